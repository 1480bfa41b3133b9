#pragma once
// The skeleton a skeletal animation moves and the renderer draws: bones in a tree, slots that hang
// a picture (an attachment) on a bone in draw order, and per animation timelines that key the
// bones' rotation, translation and scale and the slots' colour and attachment.
//
// A skeleton file is JSON, beside the object template that plays it in the same asset archive
// ("<folder>/<skeleton name>.json"):
//   {"bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 40,
//               "rotation": 0, "scaleX": 1, "scaleY": 1}],
//    "attachments": [{"name": "head", "picture": "set/name", "x": 0, "y": 0, "rotation": 0,
//                     "width": 60, "height": 60}],
//    "slots": [{"name": "head", "bone": "head", "attachment": "head", "color": [1, 1, 1, 1]}],
//    "animations": [{"name": "idle", "duration": 1, "loop": true,
//                    "events": [{"time": 0.5, "function": "step", "string": "", "float": 0, "int": 0}],
//                    "bones": {"head": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}],
//                                        "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}],
//                                        "scale": [{"time": 0, "x": 1, "y": 1}]}},
//                    "slots": {"head": {"color": [{"time": 0, "color": "#FFFFFFFF"}],
//                                        "attachment": [{"time": 0.5, "name": ""}]}}}]}
// A parent comes before its children. Rotations are degrees counter-clockwise; positions and
// sizes are in the units of the object that draws the skeleton. Rotate and translate keys are
// added to the bone's setup values and scale keys multiply them; colour and attachment keys
// replace the slot's. Between two keys a value moves linearly, or holds until the next key when
// the earlier one is "stepped"; an attachment always holds. Before its first key a timeline
// leaves the value alone, after its last it holds the last. Colours are [r, g, b(, a)] in 0..1 or
// "#RRGGBB(AA)"; an empty attachment name hides the slot.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UiGeometry.h"

namespace engine {

struct AnimationClip;
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

// A picture placed in its bone's space, centred at (x, y).
struct AttachmentData {
    std::string name;
    std::string picture;  // "set/name" of an icon set
    float x = 0.0f, y = 0.0f, rotation = 0.0f, width = 0.0f, height = 0.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: nothing hangs here in the setup pose
    Color color = Color::white();
};

struct TimelineKey {
    float time = 0.0f;
    float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // rotate: [0]; translate, scale: [0], [1]; colour: all four
    std::string attachment;
    bool stepped = false;
};

struct Timeline {
    enum class Kind { Rotate, Translate, Scale, Color, Attachment };
    Kind kind = Kind::Rotate;
    int target = 0;  // a bone for the first three kinds, else a slot
    std::vector<TimelineKey> keys;  // by time
};

struct SkeletonAnimationData {
    std::string name;
    std::vector<Timeline> timelines;
};

// Raised for a skeleton file that cannot be read; the message names the file and the fault.
class SkeletonFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A skeleton's data: the clips its animations play by (names, lengths, events: the timing the game
// waits on) and, when it came from a file, the bones, slots and timelines that draw it.
struct SkeletonData {
    std::string name;
    std::vector<AnimationClipPtr> animations;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<AttachmentData> attachments;
    std::vector<SkeletonAnimationData> timelines;

    AnimationClipPtr FindAnimation(const std::string& name) const;
    const SkeletonAnimationData* FindTimelines(const std::string& name) const;
    const AttachmentData* FindAttachment(const std::string& name) const;
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    // Whether there is anything to draw: a skeleton without a file has no bones.
    bool drawable() const { return !bones.empty(); }

    // Reads a skeleton file (the format above); `file` names it in the errors.
    static std::shared_ptr<SkeletonData> FromJson(std::string_view text, const std::string& file);
    // The file's bones, slots and timelines under the clips a template already gives: a clip the
    // template names keeps its own length, loop and events; the file's other animations are added.
    void TakeFileParts(const SkeletonData& file);
};
using SkeletonDataPtr = std::shared_ptr<SkeletonData>;

// A 2D affine map: (x, y) -> (a x + b y + x0, c x + d y + y0).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, x0 = 0.0f, y0 = 0.0f;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x0, c * p.x + d * p.y + y0}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
                a * o.x0 + b * o.y0 + x0, c * o.x0 + d * o.y0 + y0};
    }
    // Translation, then rotation (degrees counter-clockwise), then scale, as a bone is placed.
    static Affine2 Of(float x, float y, float rotation, float scaleX, float scaleY);
};

// Where every bone and slot of a skeleton stands at one moment.
class SkeletonPose {
public:
    struct Bone {
        float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
        Affine2 world;  // in the drawing object's space
    };
    struct Slot {
        Color color = Color::white();
        std::string attachment;
    };

    void SetToSetupPose(const SkeletonData& data);
    // Applies the animation's timelines at `time` seconds over what the pose holds.
    void Apply(const SkeletonData& data, const SkeletonAnimationData& animation, float time);
    void UpdateWorld(const SkeletonData& data);

    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Slot>& slots() const { return slots_; }

private:
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine

/*
 * Turns the text of a skeleton file into SkeletonData and poses that data at a moment in time.
 * FromJson parses the JSON and then reads bones, attachments, slots and animations in that order,
 * since the later parts look up names in the earlier ones; a failed check throws
 * SkeletonFileError, so no half-read skeleton is returned. Bone and slot names become vector
 * indexes while reading, and posing uses them with no further check, so a pose must stay with the
 * data it was set up from. For a frame, SetToSetupPose sizes and resets the pose, Apply lays an
 * animation over it, and UpdateWorld chains the bones' maps.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Animation.h"
#include "engine/HtmlColor.h"
#include "engine/JsonParse.h"
#include "engine/JsonRead.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads one skeleton file strictly: a file from the archives is outside input, and a skeleton
// half read would draw wrongly with no word of why, so the first fault stops the read.
class FileReader {
public:
    explicit FileReader(const std::string& file) : file_(file) {}

    // Never returns, so the code after a failed check can count on the check having passed, and
    // Value and ColorOf can end in this call. A message reads like "skeleton file hero.json:
    // bones[1].parent: no earlier bone is named hip".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw SkeletonFileError("skeleton file " + file_ + ": " + where + ": " + what);
    }

    // Hands back the same reference it was given, so the check can wrap a value in place without
    // copying the JSON under it.
    const Json& Object(const Json& v, const std::string& where) const {
        if (!v.is_object()) Fail(where, "is not an object");
        return v;
    }
    // The list under the key, empty when absent.
    const Json& List(const Json& o, const char* key, const std::string& where) const {
        // Static because the function returns a reference: a local empty list would be gone by the
        // time the caller looped over it.
        static const Json none = Json::array();
        auto it = o.find(key);
        if (it == o.end()) return none;
        // The document's own lists pass an empty place, so the message says "bones" and not
        // ".bones".
        if (!it->is_array()) Fail(where.empty() ? std::string(key) : where + "." + key, "is not a list");
        return *it;
    }
    // A value of T's kind under the key, the fallback when absent.
    template <class T>
    T Value(const Json& o, const char* key, T fallback, const std::string& where) const {
        // The fallback covers a missing key only. A value that is there but that ReadJson refuses
        // ends the read instead of quietly becoming the default.
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        T v{};
        if (!ReadJson(*it, v)) Fail(where + "." + key, "is not " + JsonKind<T>());
        return v;
    }
    float Number(const Json& o, const char* key, float fallback, const std::string& where) const {
        return Value<float>(o, key, fallback, where);
    }
    // `required` asks only that the key is there: an empty text passes. Attachment keys depend on
    // this, since their "name" must be written out but may be "" to hide the slot.
    std::string Text(const Json& o, const char* key, const std::string& where, bool required) const {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) Fail(where, std::string("has no ") + key);
            return {};
        }
        if (!it->is_string()) Fail(where + "." + key, "is not a text");
        return it->get<std::string>();
    }
    // A text that does not parse, a list of the wrong length and a list with a refused element all
    // fall through to the one failure at the end. Numbers are taken as they stand, without
    // clamping to 0..1.
    Color ColorOf(const Json& o, const char* key, Color fallback, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (it->is_string()) {
            if (auto c = HtmlColor::Parse(it->get<std::string>())) return *c;
        } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
            // Alpha starts at 1 so that a list of three is opaque: [1, 0.5, 0] gives (1, 0.5, 0,
            // 1).
            float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            bool ok = true;
            for (std::size_t i = 0; i < it->size(); ++i) ok = ok && ReadJson((*it)[i], v[i]);
            if (ok) return {v[0], v[1], v[2], v[3]};
        }
        Fail(where + "." + key, "is not a colour ([r, g, b(, a)] or \"#RRGGBB(AA)\")");
    }

private:
    // A reference, not a copy: the string given to the constructor must outlive the reader, as
    // FromJson's parameter does.
    const std::string& file_;
};

std::string At(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Each entry of a list of named things: `read` gets the entry, its place and its name, which
// `taken` must not know yet.
template <class Taken, class Read>
void EachNamed(const FileReader& in, const Json& doc, const char* key, const char* noun, Taken taken, Read read) {
    const Json& list = in.List(doc, key, "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = At(key, i);
        const Json& entry = in.Object(list[i], where);
        std::string name = in.Text(entry, "name", where, true);
        // Checked before `read` adds the entry, so `taken` sees just the entries above this one.
        // Were it asked afterwards, each entry would find itself and fail.
        if (taken(name)) in.Fail(where, std::string("a second ") + noun + " named " + name);
        read(entry, where, std::move(name));
    }
}

void ReadBones(const FileReader& in, const Json& doc, SkeletonData& out) {
    // A missing list and an empty one both stop here, so a skeleton read from a file is always
    // drawable(). The other lists may be left out.
    if (in.List(doc, "bones", "").empty()) in.Fail("bones", "a skeleton needs at least one bone");
    EachNamed(in, doc, "bones", "bone", [&](const std::string& n) { return out.FindBone(n) >= 0; },
              [&](const Json& b, const std::string& where, std::string name) {
                  BoneData bone;
                  bone.name = std::move(name);
                  // An empty parent text counts as no parent and leaves the index at -1, a root.
                  if (std::string parent = in.Text(b, "parent", where, false); !parent.empty()) {
                      // The search covers only the bones already added, so a bone that names
                      // itself or a later one is refused. This keeps each parent's index below its
                      // child's, which UpdateWorld relies on and which rules out cycles.
                      bone.parent = out.FindBone(parent);
                      if (bone.parent < 0) in.Fail(where + ".parent", "no earlier bone is named " + parent);
                  }
                  bone.x = in.Number(b, "x", 0.0f, where);
                  bone.y = in.Number(b, "y", 0.0f, where);
                  bone.rotation = in.Number(b, "rotation", 0.0f, where);
                  bone.scaleX = in.Number(b, "scaleX", 1.0f, where);
                  bone.scaleY = in.Number(b, "scaleY", 1.0f, where);
                  out.bones.push_back(std::move(bone));
              });
}

void ReadAttachments(const FileReader& in, const Json& doc, SkeletonData& out) {
    EachNamed(in, doc, "attachments", "attachment", [&](const std::string& n) { return out.FindAttachment(n) != nullptr; },
              [&](const Json& a, const std::string& where, std::string name) {
                  AttachmentData att;
                  att.name = std::move(name);
                  att.picture = in.Text(a, "picture", where, true);
                  att.x = in.Number(a, "x", 0.0f, where);
                  att.y = in.Number(a, "y", 0.0f, where);
                  att.rotation = in.Number(a, "rotation", 0.0f, where);
                  att.width = in.Number(a, "width", 0.0f, where);
                  att.height = in.Number(a, "height", 0.0f, where);
                  // Both sizes default to 0, so leaving one out fails here too.
                  if (att.width <= 0.0f || att.height <= 0.0f) in.Fail(where, "needs a width and a height above 0");
                  out.attachments.push_back(std::move(att));
              });
}

// An empty name passes because it means that nothing is shown. The attachments must already be
// read, or every other name would be refused.
void CheckAttachment(const FileReader& in, const SkeletonData& data, const std::string& name, const std::string& where) {
    if (!name.empty() && !data.FindAttachment(name)) in.Fail(where, "no attachment is named " + name);
}

void ReadSlots(const FileReader& in, const Json& doc, SkeletonData& out) {
    EachNamed(in, doc, "slots", "slot", [&](const std::string& n) { return out.FindSlot(n) >= 0; },
              [&](const Json& s, const std::string& where, std::string name) {
                  SlotData slot;
                  slot.name = std::move(name);
                  const std::string bone = in.Text(s, "bone", where, true);
                  slot.bone = out.FindBone(bone);
                  if (slot.bone < 0) in.Fail(where + ".bone", "no bone is named " + bone);
                  slot.attachment = in.Text(s, "attachment", where, false);
                  CheckAttachment(in, out, slot.attachment, where + ".attachment");
                  slot.color = in.ColorOf(s, "color", Color::white(), where);
                  // Slots keep the file's order, which is their draw order, and the index given
                  // here is what colour and attachment timelines target.
                  out.slots.push_back(std::move(slot));
              });
}

// The keys of one timeline; `value` reads a key's values into it.
template <class ReadValue>
Timeline ReadKeys(const FileReader& in, const Json& keys, Timeline::Kind kind, int target, const std::string& where,
                  ReadValue value) {
    // A timeline therefore always holds at least one key.
    if (!keys.is_array() || keys.empty()) in.Fail(where, "is not a list of keys");
    Timeline t{kind, target, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = At(where, i);
        const Json& k = in.Object(keys[i], at);
        TimelineKey key;
        key.time = in.Number(k, "time", 0.0f, at);
        // KeyAt's binary search needs the keys sorted by time. Equal times are allowed and make a
        // jump: with keys at 0, 0.5 and 0.5, time 0.5 picks the third.
        if (!t.keys.empty() && key.time < t.keys.back().time) in.Fail(at + ".time", "comes before the key above it");
        if (std::string curve = in.Text(k, "curve", at, false); curve == "stepped") key.stepped = true;
        else if (!curve.empty() && curve != "linear") in.Fail(at + ".curve", "is neither \"linear\" nor \"stepped\"");
        value(k, key, at);
        t.keys.push_back(std::move(key));
    }
    return t;
}

// One timeline of a bone or a slot, by its kind's name.
Timeline ReadTimeline(const FileReader& in, bool ofBone, int target, const std::string& kind, const Json& keys,
                      const std::string& where, const SkeletonData& data) {
    using Kind = Timeline::Kind;
    if (ofBone && kind == "rotate")
        return ReadKeys(in, keys, Kind::Rotate, target, where, [&](const Json& k, TimelineKey& key, const std::string& w) {
            key.value[0] = in.Number(k, "value", 0.0f, w);
        });
    if (ofBone && (kind == "translate" || kind == "scale")) {
        // The value for an axis the key leaves out, chosen to keep the bone's setup value: scale
        // keys multiply, so 1, and translate keys add, so 0. It holds exactly one of these two
        // constants, so the == below is exact.
        const float none = kind == "scale" ? 1.0f : 0.0f;
        return ReadKeys(in, keys, none == 1.0f ? Kind::Scale : Kind::Translate, target, where,
                        [&](const Json& k, TimelineKey& key, const std::string& w) {
                            key.value[0] = in.Number(k, "x", none, w);
                            key.value[1] = in.Number(k, "y", none, w);
                        });
    }
    if (!ofBone && kind == "color")
        return ReadKeys(in, keys, Kind::Color, target, where, [&](const Json& k, TimelineKey& key, const std::string& w) {
            // A key without a colour means white, not the slot's setup colour.
            const Color c = in.ColorOf(k, "color", Color::white(), w);
            key.value[0] = c.r;
            key.value[1] = c.g;
            key.value[2] = c.b;
            key.value[3] = c.a;
        });
    if (!ofBone && kind == "attachment")
        return ReadKeys(in, keys, Kind::Attachment, target, where, [&](const Json& k, TimelineKey& key, const std::string& w) {
            key.attachment = in.Text(k, "name", w, true);
            CheckAttachment(in, data, key.attachment, w + ".name");
            // Set whatever the key's curve says, since there is nothing between two names to
            // blend.
            key.stepped = true;
        });
    // Reached by an unknown kind and also by one from the other group, such as "color" under a
    // bone.
    in.Fail(where, ofBone ? "is not a bone timeline (rotate, translate, scale)" : "is not a slot timeline (color, attachment)");
}

// The timelines of an animation's bones ("bones") or slots ("slots"), by target name.
void ReadTimelines(const FileReader& in, const Json& anim, const std::string& where, bool ofBones, const SkeletonData& data,
                   SkeletonAnimationData& out) {
    const std::string group = ofBones ? "bones" : "slots";
    auto it = anim.find(group);
    if (it == anim.end()) return;
    // Walks the names in sorted order, not the file's. That does not change the pose: a target has
    // at most one timeline of a kind, and each kind writes fields of its own.
    for (const auto& [name, timelines] : in.Object(*it, where + "." + group).items()) {
        const std::string at = where + "." + group + "." + name;
        const int target = ofBones ? data.FindBone(name) : data.FindSlot(name);
        if (target < 0) in.Fail(at, std::string("no ") + (ofBones ? "bone" : "slot") + " is named " + name);
        for (const auto& [kind, keys] : in.Object(timelines, at).items())
            out.timelines.push_back(ReadTimeline(in, ofBones, target, kind, keys, at + "." + kind, data));
    }
}

void ReadAnimations(const FileReader& in, const Json& doc, SkeletonData& out) {
    EachNamed(in, doc, "animations", "animation", [&](const std::string& n) { return out.FindAnimation(n) != nullptr; },
              [&](const Json& a, const std::string& where, std::string name) {
                  auto clip = std::make_shared<AnimationClip>();
                  clip->name = std::move(name);
                  clip->length = in.Number(a, "duration", 1.0f, where);
                  // A length of 0 is accepted.
                  if (clip->length < 0.0f) in.Fail(where + ".duration", "is below 0");
                  clip->loop = in.Value<bool>(a, "loop", false, where);
                  const Json& events = in.List(a, "events", where);
                  for (std::size_t e = 0; e < events.size(); ++e) {
                      const std::string at = At(where + ".events", e);
                      const Json& ev = in.Object(events[e], at);
                      clip->events.push_back({in.Number(ev, "time", 0.0f, at), in.Text(ev, "function", at, true),
                                              in.Text(ev, "string", at, false), in.Number(ev, "float", 0.0f, at),
                                              in.Value<int>(ev, "int", 0, at)});
                  }
                  // Made even when the animation keys nothing, so FindTimelines finds an entry for
                  // each animation in the file. The name is copied here, before the clip pointer
                  // is moved away below.
                  SkeletonAnimationData timelines{clip->name, {}};
                  ReadTimelines(in, a, where, true, out, timelines);
                  ReadTimelines(in, a, where, false, out, timelines);
                  out.animations.push_back(std::move(clip));
                  out.timelines.push_back(std::move(timelines));
              });
}

// The index of the last key at or before `time`; -1 before the first.
int KeyAt(const std::vector<TimelineKey>& keys, float time) {
    // Finds the first key later than `time` and steps back one. With keys at 0, 0.5 and 1, time
    // 0.5 gives 1, time 2 gives 2 and time -0.1 gives -1.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& k) { return t < k.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// The timeline's value `n` at `time` (the key's index is known to be valid).
float Sample(const std::vector<TimelineKey>& keys, int k, float time, int n) {
    const TimelineKey& from = keys[static_cast<std::size_t>(k)];
    // A stepped key holds its value, and so does the last key, which has no next one to move
    // towards.
    if (from.stepped || k + 1 >= static_cast<int>(keys.size())) return from.value[n];
    const TimelineKey& to = keys[static_cast<std::size_t>(k + 1)];
    const float span = to.time - from.time;
    // Keeps the division below from a zero span. With an index from KeyAt the next key is later
    // than `time`, so the span is above 0.
    if (span <= 0.0f) return to.value[n];
    const float t = (time - from.time) / span;
    // Plain number blending: from 0 at time 0 to 10 at 0.5, time 0.2 gives t = 0.4 and the value
    // 4. Rotations get no shortest-way handling, so 350 to 10 turns back through 340 degrees.
    return from.value[n] + (to.value[n] - from.value[n]) * t;
}

}  // namespace

AnimationClipPtr SkeletonData::FindAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a->name == name) return a;
    return nullptr;
}

// The pointer leads into the vector, so it holds only until `timelines` is changed or the data
// goes away. FindAttachment's result has the same limit.
const SkeletonAnimationData* SkeletonData::FindTimelines(const std::string& name) const {
    for (const auto& t : timelines)
        if (t.name == name) return &t;
    return nullptr;
}

const AttachmentData* SkeletonData::FindAttachment(const std::string& name) const {
    for (const auto& a : attachments)
        if (a.name == name) return &a;
    return nullptr;
}

int SkeletonData::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, const std::string& file) {
    std::string error;
    const Json doc = ParseJson(text, &error);
    const FileReader in(file);
    // Tested before the object check so that the error carries the parser's own message.
    if (doc.is_discarded()) in.Fail("the text", "is not JSON (" + error + ")");
    in.Object(doc, "the document");
    auto data = std::make_shared<SkeletonData>();
    ReadBones(in, doc, *data);
    ReadAttachments(in, doc, *data);
    ReadSlots(in, doc, *data);
    ReadAnimations(in, doc, *data);
    return data;
}

void SkeletonData::TakeFileParts(const SkeletonData& file) {
    // These four are replaced together because slots and timelines hold indexes into the bones and
    // slots, and name attachments. Mixing parts of two skeletons would point them at the wrong
    // entries.
    bones = file.bones;
    slots = file.slots;
    attachments = file.attachments;
    timelines = file.timelines;
    // Clips are shared with `file`, not copied. If the template has "idle" of length 2 and the
    // file has "idle" of length 1 and "walk", "idle" stays at 2 and "walk" is added; the file's
    // keys for "idle" are still found by name.
    for (const auto& clip : file.animations)
        if (!FindAnimation(clip->name)) animations.push_back(clip);
}

Affine2 Affine2::Of(float x, float y, float rotation, float scaleX, float scaleY) {
    const float radians = rotation * 3.14159265f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The columns are the scaled and turned x and y axes. Rotation 90 with scales 2 and 1 gives
    // about a = 0, b = -1, c = 2, d = 0, so the point (1, 0) lands at (x, y + 2).
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
}

// Needed before the first Apply, which indexes these arrays unchecked, and again whenever values
// left by an earlier animation must go, since Apply writes only what its timelines key.
void SkeletonPose::SetToSetupPose(const SkeletonData& data) {
    bones_.assign(data.bones.size(), {});
    for (std::size_t i = 0; i < data.bones.size(); ++i) {
        const BoneData& b = data.bones[i];
        // The world map starts as the identity and means nothing until UpdateWorld runs.
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY, {}};
    }
    slots_.assign(data.slots.size(), {});
    for (std::size_t i = 0; i < data.slots.size(); ++i) slots_[i] = {data.slots[i].color, data.slots[i].attachment};
}

// Results build on the setup values in `data`, not on the pose, so applying twice at one time does
// not add up, and a second animation replaces the first where both key the same thing. `time` is
// not wrapped, so a looping caller must bring it back into the clip's length.
void SkeletonPose::Apply(const SkeletonData& data, const SkeletonAnimationData& animation, float time) {
    for (const Timeline& t : animation.timelines) {
        const int k = KeyAt(t.keys, time);
        if (k < 0) continue;
        const auto target = static_cast<std::size_t>(t.target);
        switch (t.kind) {
        case Timeline::Kind::Rotate:
            // A setup rotation of 30 with a sampled 10 gives 40.
            bones_[target].rotation = data.bones[target].rotation + Sample(t.keys, k, time, 0);
            break;
        case Timeline::Kind::Translate:
            bones_[target].x = data.bones[target].x + Sample(t.keys, k, time, 0);
            bones_[target].y = data.bones[target].y + Sample(t.keys, k, time, 1);
            break;
        case Timeline::Kind::Scale:
            // A setup scale of 2 with a sampled 1.5 gives 3.
            bones_[target].scaleX = data.bones[target].scaleX * Sample(t.keys, k, time, 0);
            bones_[target].scaleY = data.bones[target].scaleY * Sample(t.keys, k, time, 1);
            break;
        case Timeline::Kind::Color:
            slots_[target].color = {Sample(t.keys, k, time, 0), Sample(t.keys, k, time, 1), Sample(t.keys, k, time, 2),
                                    Sample(t.keys, k, time, 3)};
            break;
        case Timeline::Kind::Attachment:
            // Takes the name straight from the key in force, with no Sample, which handles numbers
            // only.
            slots_[target].attachment = t.keys[static_cast<std::size_t>(k)].attachment;
            break;
        }
    }
}

void SkeletonPose::UpdateWorld(const SkeletonData& data) {
    // One pass forward is enough: a parent comes before its children, so its world map is already
    // up to date when a child uses it.
    for (std::size_t i = 0; i < bones_.size() && i < data.bones.size(); ++i) {
        Bone& b = bones_[i];
        const Affine2 local = Affine2::Of(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        const int parent = data.bones[i].parent;
        // The local map acts first, then the parent's. Under a root at (10, 0) turned by 90
        // degrees, a child at (5, 0) stands at (10, 5).
        b.world = parent >= 0 ? bones_[static_cast<std::size_t>(parent)].world * local : local;
    }
}

}  // namespace engine

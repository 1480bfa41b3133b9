#pragma once
// Animation players as data: named clips with lengths, loop flags and
// events, played on the frame clock. A clip moves nothing but the local turns it
// keys (a card turning over); what else it would show is left to its length and
// its events, which is what the game code waits on.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Skeleton.h"
#include "engine/UIEvent.h"
#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// A local turn keyed on the clip: the object at `path` under the animated one (empty: itself) turns
// from `from` to `to` (Euler degrees) evenly over the clip, and rests at `to` when it ends.
struct AnimationTurn {
    std::string path;
    Vector3 from;
    Vector3 to;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float frameRate = 30.0f;
    std::vector<AnimationEvent> events;
    std::vector<AnimationTurn> turns;
};
using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// A component that receives the animation events of its object, by function name.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

// Time of one clip being played: fires the events it passes and wraps or stops at the end.
class ClipPlayback {
public:
    void Start(AnimationClipPtr clip, float normalizedTime = 0.0f);
    void Stop() { clip_.reset(); }
    bool playing() const { return clip_ != nullptr; }
    const AnimationClipPtr& clip() const { return clip_; }
    float time() const { return time_; }
    void set_time(float t) { time_ = t; }
    float normalizedTime() const;
    // Advances; returns false when a clip that does not loop has ended.
    bool Advance(float dt, SceneObject& owner);

private:
    void Fire(float from, float to, bool includeFrom, SceneObject& owner);
    AnimationClipPtr clip_;
    float time_ = 0.0f;
    bool firstStep_ = true;
};

void SendAnimationEvent(SceneObject& owner, const AnimationEvent& e);

// The clip player: a default clip and named clips.
class Animation : public Copyable<Animation> {
public:
    bool playAutomatically = true;
    float speed = 1.0f;

    void AddClip(AnimationClipPtr clip);
    AnimationClipPtr GetClip(const std::string& name) const;
    const std::vector<AnimationClipPtr>& clips() const { return clips_; }
    AnimationClipPtr clip() const { return defaultClip_; }
    void set_clip(AnimationClipPtr clip) { defaultClip_ = std::move(clip); }
    int GetClipCount() const { return static_cast<int>(clips_.size()); }

    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return playback_.playing(); }
    bool IsPlaying(const std::string& name) const;
    // The clip playing and its time.
    const ClipPlayback& state() const { return playback_; }
    void SampleAt(float time) { playback_.set_time(time); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override { playback_.Stop(); }

private:
    void Pose(const AnimationClip& clip, float time);
    std::vector<AnimationClipPtr> clips_;
    AnimationClipPtr defaultClip_;
    ClipPlayback playback_;
};

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

// States by name, each playing a clip; the first is the default state.
struct AnimatorController {
    std::string name;
    std::vector<std::pair<std::string, AnimationClipPtr>> states;
    std::vector<AnimationClipPtr> animationClips() const;
};
using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

class Animator : public Copyable<Animator> {
public:
    float speed = 1.0f;

    AnimatorControllerPtr runtimeAnimatorController() const { return controller_; }
    void set_runtimeAnimatorController(AnimatorControllerPtr c) { controller_ = std::move(c); }
    // Enters a state at once; an unknown state logs a warning and changes nothing.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool isPlaying() const { return playback_.playing(); }

    // Parameters are recorded for the code that reads them back.
    void SetTrigger(const std::string& name) { triggers_.push_back(name); }
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int v) { ints_[name] = v; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    const std::vector<std::string>& triggers() const { return triggers_; }

protected:
    void Start() override;
    void Update() override;

private:
    AnimatorControllerPtr controller_;
    std::string state_;
    bool loop_ = false;
    ClipPlayback playback_;
    std::vector<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

class TrackEntry {
public:
    const AnimationClipPtr& animation() const { return animation_; }
    bool loop = false;
    float timeScale = 1.0f;
    float delay = 0.0f;
    float trackTime() const { return trackTime_; }
    void set_trackTime(float t) { trackTime_ = t; }
    float animationEnd() const { return animation_ ? animation_->length : 0.0f; }
    // Raised at the end of each pass (every loop, or the one pass of a play).
    std::function<void(TrackEntry&)> Complete;
    std::function<void(TrackEntry&)> End;
    std::function<void(TrackEntry&, const AnimationEvent&)> Event;

private:
    friend class SkeletalAnimation;
    AnimationClipPtr animation_;
    float trackTime_ = 0.0f;
    bool completedOnce_ = false;
};

// Skeletal animation: animations of a skeleton by name and duration, played on tracks. Each step
// of the frame clock poses the skeleton at its tracks' times, the tracks in order, so a later
// track overrides what an earlier one keys; a skeleton without bones (no file) poses nothing.
class SkeletalAnimation : public Copyable<SkeletalAnimation> {
public:
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;
    Color color = Color::white();

    SkeletalAnimation() = default;
    SkeletalAnimation(const SkeletalAnimation& other);

    SkeletonDataPtr skeletonData() const { return data_; }
    // Puts the skeleton in its setup pose.
    void set_skeletonData(SkeletonDataPtr data);
    // Replaces the track's animation now; null when the name is unknown.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the current one (after its end plus delay when it does not loop).
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    // Events of every track: start, complete, end and the clip's own events.
    UIEvent<TrackEntry&> onStart, onComplete, onEnd;

    // One step of the frame clock (Update calls it with scaled time), then the pose.
    void Advance(float dt);
    // The pose at the tracks' current times (after a track time was set by hand, say).
    void UpdatePose();
    const SkeletonPose& pose() const { return pose_; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    Track& TrackAt(int index);
    std::unique_ptr<TrackEntry> Make(const std::string& name, bool loop);
    void Begin(Track& track, std::unique_ptr<TrackEntry> entry);
    // The tracks' times, events and queues for one step.
    void Step(float dt);

    SkeletonDataPtr data_;
    std::vector<Track> tracks_;
    SkeletonPose pose_;
};

// The face of a skeletal animation on the UI canvas: a graphic, so that its colour, its material
// and a shader effect put on it tint the whole body. The tracks are the SkeletalAnimation's on the
// same object.
class SkeletonGraphic : public Copyable<SkeletonGraphic, MaskableGraphic> {
public:
    SkeletalAnimation* animation() const;
};

// A particle system as data: its settings, and particles emitted and aged on the frame clock.
class ParticleSystem : public Copyable<ParticleSystem> {
public:
    enum class SimulationSpace { Local = 0, World = 1, Custom = 2 };
    enum class StopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
    };

    // Main settings.
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float gravityModifier = 0.0f;
    // The start colour is one colour, or in two-colour mode a colour drawn for each particle
    // between a lower and an upper one.
    enum class ColorMode { Color = 0, TwoColors = 2 };
    ColorMode startColorMode = ColorMode::Color;
    Color startColor = Color::white();
    Color startColorMin = Color::white();
    Color startColorMax = Color::white();
    int maxParticles = 1000;
    bool playOnAwake = true;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    Transform* customSimulationSpace() const { return customSpace_.Get(*this); }
    void set_customSimulationSpace(Transform* t) { customSpace_.Set(*this, t); }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isStopped() const { return !playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_; }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles, int count);
    // One step of the frame clock.
    void Advance(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForSystems(bool withChildren, F f);

    ObjectRef<Transform> customSpace_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
};

// The renderer of a particle system: its sorting order and material.
class ParticleSystemRenderer : public Copyable<ParticleSystemRenderer, Renderer> {};

}  // namespace engine

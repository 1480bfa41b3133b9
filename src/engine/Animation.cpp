/*
 * Advances clips, skeletal tracks and particles by the frame time and sends clip events to the
 * components of the owning object. Animation and Animator both run on ClipPlayback, which holds
 * one clip and its time, while SkeletalAnimation keeps its own tracks, each with a current entry
 * and a queue, and rebuilds its pose after every step. Event handlers may replace what is playing
 * or destroy the object in the middle of a step. The stepping code therefore holds weak references
 * and compares the clip or entry after callbacks before it goes on.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void SendAnimationEvent(SceneObject& owner, const AnimationEvent& e) {
    WeakRef<SceneObject> alive(&owner);
    // Receivers are gathered before any is called, because a handler may add or remove components
    // and upset a walk by index. Weak references let the second loop notice those destroyed
    // meanwhile.
    std::vector<WeakRef<Component>> receivers;
    for (int i = 0; i < owner.componentCount(); ++i)
        if (dynamic_cast<IAnimationEventReceiver*>(owner.GetComponentAt(i))) receivers.emplace_back(owner.GetComponentAt(i));
    for (auto& ref : receivers) {
        Component* c = ref.get();
        // Checked just before each call, so a receiver disabled or destroyed by an earlier one is
        // skipped, and nobody is called once the owner is gone.
        if (!c || !alive || !c->isActiveAndEnabled()) continue;
        try {
            dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(e);
        } catch (const std::exception& ex) {
            // Logged and swallowed so one failing receiver doesn't keep the event from the others
            // or break the playback step.
            EngineLog::Exception(ex);
        }
    }
}

// ---- ClipPlayback ----

void ClipPlayback::Start(AnimationClipPtr clip, float normalizedTime) {
    clip_ = std::move(clip);
    // The start is a share of the length: 0.25 of a 2 second clip starts at 0.5 seconds.
    time_ = clip_ ? clip_->length * normalizedTime : 0.0f;
    firstStep_ = true;
}

float ClipPlayback::normalizedTime() const {
    // No clip or a clip without length counts as finished, which also avoids dividing by zero.
    if (!clip_ || clip_->length <= 0.0f) return 1.0f;
    return time_ / clip_->length;
}

void ClipPlayback::Fire(float from, float to, bool includeFrom, SceneObject& owner) {
    // Copied: a receiver may replace the clip.
    AnimationClipPtr clip = clip_;
    for (const auto& e : clip->events) {
        // The range leaves out its start and includes its end, so an event exactly on the border
        // of two steps fires once. Only the first step of a pass includes the start; otherwise an
        // event at time 0 would never fire.
        bool after = includeFrom ? e.time >= from : e.time > from;
        if (after && e.time <= to) SendAnimationEvent(owner, e);
    }
}

// Returns whether a clip is still playing. Each turn of the loop either ends inside the clip or
// plays it to its end and carries the rest into the next pass, so one long frame can cross several
// passes.
bool ClipPlayback::Advance(float dt, SceneObject& owner) {
    WeakRef<SceneObject> alive(&owner);
    float remaining = dt;
    while (clip_) {
        float length = clip_->length;
        float end = time_ + remaining;
        if (end < length) {
            Fire(time_, end, firstStep_, owner);
            firstStep_ = false;
            time_ = end;
            return true;
        }
        // Kept to detect a receiver that starts another clip during the events below.
        AnimationClipPtr clip = clip_;
        Fire(time_, length, firstStep_, owner);
        // The leftover time belonged to the old clip and is not spent on a new one.
        if (!alive || clip_ != clip) return clip_ != nullptr;
        firstStep_ = false;
        // A looping clip without length must stop here too: it would use up none of the remaining
        // time and the loop would never end.
        if (!clip_->loop || length <= 0.0f) {
            time_ = length;
            // Dropping the clip is what marks the playback as finished; time_ stays at the end.
            clip_.reset();
            return false;
        }
        // With length 1, time 0.9 and a step of 0.3, the pass ends with 0.2 left to play from the
        // start.
        remaining = end - length;
        time_ = 0.0f;
        // The next pass starts now: its events at time 0 fire in this step.
        firstStep_ = true;
    }
    return false;
}

// ---- Animation ----

void Animation::AddClip(AnimationClipPtr clip) {
    if (!clip) return;
    // The first clip added becomes the default when none is set, and it is the one Play() without
    // a name uses.
    if (!defaultClip_) defaultClip_ = clip;
    clips_.push_back(std::move(clip));
}

AnimationClipPtr Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c;
    return nullptr;
}

bool Animation::Play() {
    if (!defaultClip_) return false;
    playback_.Start(defaultClip_);
    // Posed at once, so the object doesn't show its old rotation until the next Update.
    Pose(*defaultClip_, 0.0f);
    return true;
}

bool Animation::Play(const std::string& name) {
    AnimationClipPtr c = GetClip(name);
    if (!c) {
        EngineLog::Warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    playback_.Start(c);
    Pose(*c, 0.0f);
    return true;
}

void Animation::Pose(const AnimationClip& clip, float time) {
    // A clip without length goes straight to its end pose. Otherwise time 0.5 of a 2 second clip
    // gives 0.25, and a turn from 0 to 90 degrees stands at 22.5.
    const float k = clip.length > 0.0f ? std::clamp(time / clip.length, 0.0f, 1.0f) : 1.0f;
    for (const AnimationTurn& turn : clip.turns) {
        Transform* t = turn.path.empty() ? &transform() : transform().Find(turn.path);
        if (t) t->SetLocalEulerAngles(turn.from + (turn.to - turn.from) * k);
    }
}

void Animation::Stop() { playback_.Stop(); }

bool Animation::IsPlaying(const std::string& name) const {
    return playback_.playing() && playback_.clip()->name == name;
}

void Animation::Start() {
    // Leaves alone a clip that other code started before this component's Start.
    if (playAutomatically && !playback_.playing()) Play();
}

void Animation::Update() {
    if (!playback_.playing()) return;
    // Held here because the playback drops its clip on finishing, and the end pose below still
    // needs it.
    const AnimationClipPtr clip = playback_.clip();
    WeakRef<Component> alive(this);
    const bool going = playback_.Advance(Time::deltaTime() * speed, gameObject());
    // An event may have replaced the clip or removed the player: the new clip poses itself.
    if (!alive || clip->turns.empty()) return;
    if (going && playback_.clip() == clip) Pose(*clip, playback_.time());
    else if (!playback_.playing()) Pose(*clip, clip->length);
}

// ---- Animator ----

std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> out;
    for (const auto& [name, clip] : states)
        if (clip) out.push_back(clip);
    return out;
}

void Animator::Play(const std::string& stateName, int, float normalizedTime) {
    if (!controller_) return;
    for (const auto& [name, clip] : controller_->states) {
        if (name != stateName) continue;
        state_ = name;
        // Remembered apart from the clip, so the state info can still report it after the playback
        // has dropped the clip.
        loop_ = clip && clip->loop;
        // A state may have no clip; it becomes the current state but nothing plays.
        playback_.Start(clip, normalizedTime);
        return;
    }
    EngineLog::Warning("Animator.Play: State could not be found: " + stateName);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    info.name = state_;
    info.loop = loop_;
    if (const auto& clip = playback_.clip()) {
        info.length = clip->length;
        info.normalizedTime = playback_.normalizedTime();
    } else if (!state_.empty()) {
        // The playback has no clip once a single pass is over, or when the state has none. The
        // state then reads as complete, with its length looked up in the controller again.
        info.normalizedTime = 1.0f;
        for (const auto& [name, clip] : controller_->states)
            if (name == state_ && clip) info.length = clip->length;
    }
    return info;
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::GetBool(const std::string& name) const {
    // A parameter that was never set reads as false here, and as 0 in the integer and float
    // getters.
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Start() {
    // Without an earlier Play, the controller's first state is the one entered.
    if (state_.empty() && controller_ && !controller_->states.empty()) Play(controller_->states.front().first);
}

void Animator::Update() {
    if (playback_.playing()) playback_.Advance(Time::deltaTime() * speed, gameObject());
}

// ---- SkeletalAnimation ----

SkeletalAnimation::SkeletalAnimation(const SkeletalAnimation& other)
    : Copyable(other), startingAnimation(other.startingAnimation), startingLoop(other.startingLoop),
      timeScale(other.timeScale), color(other.color), data_(other.data_), pose_(other.pose_) {}

void SkeletalAnimation::set_skeletonData(SkeletonDataPtr data) {
    data_ = std::move(data);
    pose_ = {};
    if (data_) pose_.SetToSetupPose(*data_);
    if (data_) pose_.UpdateWorld(*data_);
}

void SkeletalAnimation::UpdatePose() {
    if (!data_ || !data_->drawable()) return;
    // Each pose is built anew from the setup pose, so nothing from the previous frame remains when
    // a track is cleared. Tracks are then applied in index order, and world transforms are worked
    // out once after the last.
    pose_.SetToSetupPose(*data_);
    for (const Track& track : tracks_) {
        const TrackEntry* e = track.current.get();
        if (!e || !e->animation_) continue;
        const SkeletonAnimationData* timelines = data_->FindTimelines(e->animation_->name);
        if (!timelines) continue;
        // A loop starts over at its length; a single pass holds its last pose once played.
        const float length = e->animationEnd();
        // At track time 5 a looping entry of length 2 is posed at 1, a single pass at 2.
        float time = e->trackTime_;
        if (length <= 0.0f) time = 0.0f;
        else if (e->loop) time = std::fmod(time, length);
        else time = std::min(time, length);
        pose_.Apply(*data_, *timelines, time);
    }
    pose_.UpdateWorld(*data_);
}

SkeletalAnimation::Track& SkeletalAnimation::TrackAt(int index) {
    // Growing the list may move the tracks, so a Track reference must not be kept across a call
    // that can get here. The entries themselves are held by pointer and stay where they are.
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<std::size_t>(index + 1));
    return tracks_[static_cast<std::size_t>(index)];
}

std::unique_ptr<TrackEntry> SkeletalAnimation::Make(const std::string& name, bool loop) {
    AnimationClipPtr clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip) {
        EngineLog::Error("Animation not found: " + name);
        return nullptr;
    }
    auto entry = std::make_unique<TrackEntry>();
    entry->animation_ = std::move(clip);
    entry->loop = loop;
    return entry;
}

void SkeletalAnimation::Begin(Track& track, std::unique_ptr<TrackEntry> entry) {
    if (track.current) {
        TrackEntry& old = *track.current;
        // The old entry is still current while its end handlers run and is destroyed only by the
        // assignment below, so handlers must not keep the reference.
        if (old.End) old.End(old);
        onEnd.Invoke(old);
    }
    track.current = std::move(entry);
    if (track.current) onStart.Invoke(*track.current);
}

TrackEntry* SkeletalAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return nullptr;
    // Made before the track is touched, so an unknown name leaves the current animation and the
    // queue as they were.
    auto entry = Make(name, loop);
    if (!entry) return nullptr;
    TrackEntry* raw = entry.get();
    Track& t = TrackAt(track);
    t.queue.clear();
    Begin(t, std::move(entry));
    // The track owns the entry. The returned pointer is for setting handlers and options and dies
    // with the entry when it is replaced or cleared.
    return raw;
}

TrackEntry* SkeletalAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (track < 0) return nullptr;
    auto entry = Make(name, loop);
    if (!entry) return nullptr;
    entry->delay = delay;
    TrackEntry* raw = entry.get();
    Track& t = TrackAt(track);
    // On an empty track the animation begins right away and its delay has no effect.
    if (!t.current) Begin(t, std::move(entry));
    else t.queue.push_back(std::move(entry));
    return raw;
}

TrackEntry* SkeletalAnimation::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current.get();
}

void SkeletalAnimation::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.queue.clear();
    Begin(t, nullptr);
}

void SkeletalAnimation::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

void SkeletalAnimation::Advance(float dt) {
    WeakRef<SceneObject> alive(&gameObject());
    Step(dt);
    // Handlers called in Step may destroy the object, and then there is nothing to pose.
    if (alive) UpdatePose();
}

void SkeletalAnimation::Step(float dt) {
    WeakRef<SceneObject> alive(&gameObject());
    for (std::size_t ti = 0; ti < tracks_.size(); ++ti) {
        TrackEntry* e = tracks_[ti].current.get();
        if (!e) continue;
        float len = e->animationEnd();
        float from = e->trackTime_;
        float to = from + dt * e->timeScale;
        // Stored before any handler runs, so handlers see the new time. It keeps growing over all
        // passes instead of wrapping, which is why the pass numbers below come from dividing by
        // the length.
        e->trackTime_ = to;
        // Events of each pass the step crosses.
        if (len > 0.0f) {
            int firstPass = static_cast<int>(std::floor(from / len));
            // A single pass has only pass 0, so once its time is beyond the end the loop below
            // runs no more.
            int lastPass = e->loop ? static_cast<int>(std::floor(to / len)) : 0;
            for (int pass = firstPass; pass <= lastPass; ++pass) {
                for (const auto& ev : e->animation_->events) {
                    // Event times are moved onto the growing track time. With length 1 and a step
                    // from 0.8 to 1.3, an event at 0.1 is tried at 0.1 and 1.1, and fires for the
                    // second.
                    float at = static_cast<float>(pass) * len + ev.time;
                    if ((at > from || (from == 0.0f && at == 0.0f)) && at <= to) {
                        if (e->Event) e->Event(*e, ev);
                        SendAnimationEvent(gameObject(), ev);
                        // If the handler destroyed the object or replaced the entry, e may be
                        // dangling, so the whole step ends here, later tracks included.
                        if (!alive || tracks_.size() <= ti || tracks_[ti].current.get() != e) return;
                    }
                }
            }
        }
        int passesBefore = len > 0.0f ? static_cast<int>(std::floor(from / len)) : 0;
        // A loop completes once for each length it crosses: length 1 and a step from 0.8 to 2.1
        // complete twice. A loop without length completes once per step.
        int passesAfter = len > 0.0f ? static_cast<int>(std::floor(to / len)) : 1;
        if (e->loop) {
            for (int p = passesBefore; p < passesAfter; ++p) {
                if (e->Complete) e->Complete(*e);
                onComplete.Invoke(*e);
                if (!alive || tracks_[ti].current.get() != e) return;
            }
            // A looping entry never hands over to the queue by itself; queued entries wait until
            // it stops looping or is replaced.
            continue;
        }
        // The time goes on past the end while a queued entry waits for its delay, so the flag
        // keeps completion from being reported again every frame.
        if (to >= len && !e->completedOnce_) {
            e->completedOnce_ = true;
            if (e->Complete) e->Complete(*e);
            onComplete.Invoke(*e);
            if (!alive || tracks_[ti].current.get() != e) return;
        }
        // Looked up only now, since the handlers above may have added tracks and moved the list.
        Track& t = tracks_[ti];
        // The delay counts from the end of the current entry: with length 1 and delay 0.5 the next
        // begins at track time 1.5.
        if (e->completedOnce_ && !t.queue.empty() && to >= len + t.queue.front()->delay) {
            auto next = std::move(t.queue.front());
            t.queue.erase(t.queue.begin());
            Begin(t, std::move(next));
        }
    }
}

void SkeletalAnimation::Start() {
    // An animation already set on track 0 takes precedence over the starting one.
    if (!startingAnimation.empty() && !GetCurrent(0)) SetAnimation(0, startingAnimation, startingLoop);
}

// This scale covers all tracks; each entry's own timeScale multiplies it in Step.
void SkeletalAnimation::Update() { Advance(Time::deltaTime() * timeScale); }

SkeletalAnimation* SkeletonGraphic::animation() const { return GetComponent<SkeletalAnimation>(); }

// ---- ParticleSystem ----

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Copyable(other), duration(other.duration), loop(other.loop), startDelay(other.startDelay),
      startLifetime(other.startLifetime), startSpeed(other.startSpeed), startSize(other.startSize),
      gravityModifier(other.gravityModifier), startColorMode(other.startColorMode), startColor(other.startColor),
      startColorMin(other.startColorMin), startColorMax(other.startColorMax), maxParticles(other.maxParticles),
      playOnAwake(other.playOnAwake), simulationSpace(other.simulationSpace), emissionEnabled(other.emissionEnabled),
      rateOverTime(other.rateOverTime), customSpace_(other.customSpace_) {}

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        // Only a stopped system starts from time 0. Playing a paused or running one resumes it
        // without repeating its start delay.
        if (!p.playing_) {
            p.time_ = 0.0f;
            p.emitCarry_ = 0.0f;
        }
        p.playing_ = true;
        p.paused_ = false;
        p.emitting_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& p) {
        p.emitting_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            p.particles_.clear();
            p.playing_ = false;
            p.paused_ = false;
        }
        // With particles still alive the system stays playing, so Advance can let them live out;
        // Advance then ends it when the last one is gone.
        if (p.particles_.empty()) p.playing_ = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    // At maxParticles the rest of the request is dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.velocity = {0.0f, startSpeed, 0.0f};
        p.startLifetime = p.remainingLifetime = startLifetime;
        p.startSize = startSize;
        // One random share serves all channels, so the colour lies on the line between the two.
        p.startColor = startColorMode == ColorMode::TwoColors
                           ? Color::LerpUnclamped(startColorMin, startColorMax, ViewRandom::Range(0.0f, 1.0f))
                           : startColor;
        particles_.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // The caller gets a copy, so changes take effect only when handed back through SetParticles.
    out = particles_;
    return static_cast<int>(particles_.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    count = std::clamp(count, 0, static_cast<int>(particles.size()));
    particles_.assign(particles.begin(), particles.begin() + count);
}

void ParticleSystem::Advance(float dt) {
    if (!playing_ || paused_) return;
    // Living particles move and age before new ones are emitted, so a new one keeps its full
    // lifetime and start position for this step.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    float before = time_;
    time_ += dt;
    if (emitting_) {
        // Emission counts only the part of the step inside the active window. With a start delay
        // of 0.5, a step from 0.4 to 0.6 emits for 0.1 seconds.
        float activeFrom = std::max(before, startDelay);
        float activeTo = time_;
        if (!loop) activeTo = std::min(activeTo, startDelay + duration);
        if (emissionEnabled && activeTo > activeFrom) {
            // The fraction of a particle is carried over, or a low rate would never emit: at 10
            // per second and steps of 0.016 each step adds 0.16, and the first particle comes on
            // the seventh.
            emitCarry_ += (activeTo - activeFrom) * rateOverTime;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (!loop && time_ >= startDelay + duration) emitting_ = false;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
    // Starts this system alone; child systems follow their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() { Advance(Time::deltaTime()); }

}  // namespace engine

#pragma once
// The tweening facility: a value of a target runs from where it stands (or a
// given start) to an end over a duration, with an ease, a delay and loops;
// sequences place tweens, intervals and callbacks on one timeline. Every
// tween is advanced by TweenManager from the frame loop, on scaled or on
// unscaled time, so the virtual clock decides exactly when values land.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    // Settings return the tween so they chain: Tween::Scale(...)->SetEase(Ease::OutBack)->OnComplete(f).
    TweenPtr SetEase(Ease ease) { ease_ = ease; return self(); }
    TweenPtr SetDelay(float seconds) { delay_ = seconds; return self(); }
    // loops = -1 plays forever; 1 (the default) plays once.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return self(); }
    TweenPtr SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; return self(); }
    TweenPtr OnUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return self(); }
    TweenPtr OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return self(); }
    TweenPtr OnKill(std::function<void()> f) { onKill_ = std::move(f); return self(); }
    // Tag used by kill and complete by target; the typed makers set the target object.
    TweenPtr SetTarget(const void* target);

    // Jumps to the end, runs on-complete once, and ends the tween.
    void Complete();
    // Ends the tween where it stands; with complete set, first jumps to the end as Complete does.
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsComplete() const { return completed_; }
    const void* target() const { return target_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    // One play of all loops; infinite loops count as one.
    float FullDuration() const;
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    int completedLoops() const { return completedLoops_; }

    // Advances by a frame's time; called by the manager or by the sequence that owns it.
    void Advance(float seconds);

protected:
    explicit Tween(float duration) : duration_(duration) {}
    // Reads the start value from the target at the moment the tween starts moving.
    virtual void Capture() {}
    // Writes the value at eased progress p (0 at the start, 1 at the end, past 1 for overshoots).
    virtual void Apply(float p) = 0;
    // Places the tween at a time within its current loop; the base eases and applies.
    virtual void ApplyLoopTime(float loopTime, bool atEnd);
    virtual void Rewind();
    // False once the target is gone: the tween is killed without callbacks.
    virtual bool TargetAlive() const { return true; }
    TweenPtr self() { return shared_from_this(); }
    void Finish();

    float duration_;
    float delay_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool ignoreTimeScale_ = false;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
    const void* target_ = nullptr;

    float total_ = 0.0f;  // time advanced since the tween began, delay included
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    int completedLoops_ = 0;
    // Set while the manager holds the tween, so that a new target moves it in the manager's index.
    bool managed_ = false;
    std::uint64_t order_ = 0;  // the manager's order of adding, which kills by target keep

    friend class Sequence;
    friend class TweenManager;

private:
    void Invoke(const std::function<void()>& f);
};

// A tween over any value reached through a getter and a setter.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Lerp = T (*)(const T&, const T&, float);

    ValueTween(Getter get, Setter set, T to, float duration, Lerp lerp)
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), to_(to), lerp_(lerp) {}

    // A fixed start instead of the value the target holds when the tween starts.
    std::shared_ptr<ValueTween> From(T from) { from_ = from; fixedFrom_ = true; return std::static_pointer_cast<ValueTween>(self()); }
    std::shared_ptr<ValueTween> SetAlive(std::function<bool()> alive) { alive_ = std::move(alive); return std::static_pointer_cast<ValueTween>(self()); }

protected:
    void Capture() override { if (!fixedFrom_) from_ = get_(); }
    void Apply(float p) override { set_(p >= 1.0f && p <= 1.0f ? to_ : lerp_(from_, to_, p)); }
    bool TargetAlive() const override { return !alive_ || alive_(); }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
    bool fixedFrom_ = false;
    Lerp lerp_;
    std::function<bool()> alive_;
};

class Sequence : public Tween {
public:
    static SequencePtr Create();

    SequencePtr Append(TweenPtr tween);
    // Starts with the last appended item instead of after it.
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atSeconds, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> callback);
    SequencePtr InsertCallback(float atSeconds, std::function<void()> callback);

protected:
    Sequence() : Tween(0.0f) { ease_ = Ease::Linear; }
    void Apply(float) override {}
    void ApplyLoopTime(float loopTime, bool atEnd) override;
    void Rewind() override;

private:
    struct Item {
        float at = 0.0f;
        TweenPtr tween;                   // empty for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    SequencePtr selfSeq() { return std::static_pointer_cast<Sequence>(self()); }
    void Place(float at, TweenPtr tween);

    std::vector<Item> items_;
    float lastAppendAt_ = 0.0f;
};

// Holds every tween that runs on its own (not inside a sequence).
class TweenManager {
public:
    static TweenManager& Instance();

    void Add(TweenPtr tween);
    // One frame: scaled seconds for tweens on game time, unscaled for the others.
    void Update(float deltaTime, float unscaledDeltaTime);
    // Returns how many tweens of the target were ended.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    void KillAll();
    int ActiveCount() const;
    // Tweens of a target still running, so views can ask before starting another.
    bool IsTweening(const void* target) const;

private:
    friend class Tween;
    void Index(Tween* tween);
    void Unindex(Tween* tween);
    // The tweens of one target, in the order they were added, taken before any is ended: a kill
    // callback may start or end other tweens.
    std::vector<TweenPtr> Matching(const void* target) const;

    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> updating_;
    // The held tweens by target, so that ending the tweens of one target among many (every drop of
    // a battle ends its own) does not walk the whole list. Untargeted tweens are not indexed.
    std::unordered_map<const void*, std::vector<Tween*>> byTarget_;
    std::uint64_t added_ = 0;
};

// Creates a tween and hands it to the manager, which starts it on the next frame's update.
template <class T>
std::shared_ptr<ValueTween<T>> MakeTween(typename ValueTween<T>::Getter get, typename ValueTween<T>::Setter set, T to,
                                         float duration, typename ValueTween<T>::Lerp lerp, const void* target) {
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration, lerp);
    tween->SetTarget(target);
    TweenManager::Instance().Add(tween);
    return tween;
}

}  // namespace engine

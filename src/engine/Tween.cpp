/*
 * Turns elapsed time into written values. Each frame TweenManager::Update calls Advance on the
 * tweens it holds, which works out the time within the current loop and passes it to
 * ApplyLoopTime, where it is eased and written through Apply. A sequence is itself a tween whose
 * ApplyLoopTime advances its children instead, so the manager leaves those alone. Finish and Kill
 * only flag a tween as ended; the sweep that closes Update drops it from the list and the target
 * index.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <exception>

#include "engine/EngineLog.h"
#include "engine/UiRuntime.h"

namespace engine {

// Delay is counted once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
float Tween::FullDuration() const { return delay_ + duration_ * static_cast<float>(loops_ > 0 ? loops_ : 1); }

void Tween::Invoke(const std::function<void()>& f) {
    if (!f) return;
    // A throwing callback must not leave the tween half finished.
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    }
}

void Tween::ApplyLoopTime(float loopTime, bool atEnd) {
    float t = atEnd || duration_ <= 0.0f ? 1.0f : std::clamp(loopTime / duration_, 0.0f, 1.0f);
    bool backward = loopType_ == LoopType::Yoyo && completedLoops_ % 2 == 1;
    if (backward) t = 1.0f - t;
    // Both ends bypass the ease, so the landing value is exact whatever the curve. An odd Yoyo
    // loop runs backward and lands on 0.
    Apply(t >= 1.0f ? 1.0f : t <= 0.0f ? 0.0f : EaseValue(ease_, t));
}

void Tween::Rewind() {
    total_ = 0.0f;
    completedLoops_ = 0;
    killed_ = completed_ = false;
    // started_ stays set, so a replay reuses the captured start; before the capture there is no
    // start value to write back.
    if (started_) Apply(0.0f);
}

void Tween::Advance(float seconds) {
    if (killed_ || paused_) return;
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    total_ += seconds;
    if (total_ < delay_) return;
    if (!started_) {
        started_ = true;
        Capture();
    }
    // With delay 0.5, duration 1, 3 loops and total_ 2.7, loopTime begins at 2.2 and the while
    // steps twice, to 0.2 in the third loop. The last loop is not stepped past, so completedLoops_
    // ends at 2.
    float loopTime = total_ - delay_ - duration_ * static_cast<float>(completedLoops_);
    while (duration_ > 0.0f && loopTime >= duration_ && (loops_ < 0 || completedLoops_ + 1 < loops_)) {
        ++completedLoops_;
        loopTime -= duration_;
    }
    bool last = loops_ >= 0 && completedLoops_ + 1 >= loops_;
    bool atEnd = duration_ <= 0.0f || loopTime >= duration_;
    ApplyLoopTime(loopTime, atEnd);
    Invoke(onUpdate_);
    if (atEnd && last) Finish();
}

void Tween::Finish() {
    // Both flags are set before the callbacks, so a callback that kills or completes this tween
    // again returns at once.
    completed_ = true;
    killed_ = true;
    Invoke(onComplete_);
    Invoke(onKill_);
}

void Tween::Complete() {
    if (killed_) return;
    if (!started_) {
        started_ = true;
        Capture();
    }
    // The loop count decides the direction: a Yoyo of 2 loops completes at its start value, one of
    // 3 at its end.
    if (loops_ > 0) completedLoops_ = loops_ - 1;
    ApplyLoopTime(duration_, true);
    Finish();
}

TweenPtr Tween::SetTarget(const void* target) {
    if (managed_ && target != target_) {
        TweenManager& manager = TweenManager::Instance();
        // The index is keyed by target_, so the entry must leave under the old target before the
        // field changes.
        manager.Unindex(this);
        target_ = target;
        manager.Index(this);
    } else {
        target_ = target;
    }
    return self();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        Complete();
        return;
    }
    killed_ = true;
    Invoke(onKill_);
}

// ---- Sequence ----

SequencePtr Sequence::Create() {
    // An empty sequence has duration 0 and finishes on its first update, so place items before
    // that.
    SequencePtr seq(new Sequence());
    TweenManager::Instance().Add(seq);
    return seq;
}

void Sequence::Place(float at, TweenPtr tween) {
    // Makes the manager skip the child and let go of it at the next sweep; items_ keeps it alive.
    // Its length is read here, so set delay and loops before placing.
    tween->inSequence_ = true;
    items_.push_back({at, tween, {}, false});
    duration_ = std::max(duration_, at + tween->FullDuration());
}

SequencePtr Sequence::Append(TweenPtr tween) {
    if (!tween) return selfSeq();
    // Saved before Place extends duration_: after appends of 2 s and 1 s it is 2, where Join then
    // starts.
    lastAppendAt_ = duration_;
    Place(duration_, std::move(tween));
    return selfSeq();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    if (!tween) return selfSeq();
    Place(lastAppendAt_, std::move(tween));
    return selfSeq();
}

SequencePtr Sequence::Insert(float atSeconds, TweenPtr tween) {
    if (!tween) return selfSeq();
    Place(atSeconds, std::move(tween));
    return selfSeq();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    lastAppendAt_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return selfSeq();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

SequencePtr Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    items_.push_back({atSeconds, nullptr, std::move(callback), false});
    duration_ = std::max(duration_, atSeconds);
    return selfSeq();
}

void Sequence::ApplyLoopTime(float loopTime, bool atEnd) {
    float time = atEnd ? duration_ : loopTime;
    for (auto& item : items_) {
        if (time < item.at) continue;
        if (item.tween) {
            // The child sees exactly the timeline's time, so it lands when the timeline says.
            float local = time - item.at;
            if (!item.tween->killed_ && local > item.tween->total_) item.tween->Advance(local - item.tween->total_);
            else if (!item.tween->killed_ && local == 0.0f && !item.tween->started_) item.tween->Advance(0.0f);
        } else if (!item.fired) {
            item.fired = true;
            Invoke(item.callback);
        }
    }
    if (atEnd && (loops_ < 0 || completedLoops_ + 1 < loops_)) Rewind();
}

void Sequence::Rewind() {
    // Children go back to their starts last-placed first, so earlier ones win on shared targets.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (it->tween) it->tween->Rewind();
    }
}

// ---- TweenManager ----

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(TweenPtr tween) {
    UiRuntime::Ensure();
    tween->managed_ = true;
    tween->order_ = ++added_;
    Index(tween.get());
    tweens_.push_back(std::move(tween));
}

void TweenManager::Index(Tween* tween) {
    if (tween->target_) byTarget_[tween->target_].push_back(tween);
}

void TweenManager::Unindex(Tween* tween) {
    if (!tween->target_) return;
    auto it = byTarget_.find(tween->target_);
    if (it == byTarget_.end()) return;
    std::erase(it->second, tween);
    if (it->second.empty()) byTarget_.erase(it);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Over a snapshot: callbacks may start tweens (they wait for the next
    // frame) or kill every tween.
    updating_.assign(tweens_.begin(), tweens_.end());
    for (const TweenPtr& tween : updating_) {
        if (tween->inSequence_ || tween->killed_) continue;
        tween->Advance(tween->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
    }
    updating_.clear();
    std::erase_if(tweens_, [this](const TweenPtr& t) {
        if (!t->killed_ && !t->inSequence_) return false;
        // The index holds raw pointers, so the entry goes before the owning pointer does.
        Unindex(t.get());
        t->managed_ = false;
        return true;
    });
}

std::vector<TweenPtr> TweenManager::Matching(const void* target) const {
    std::vector<TweenPtr> found;
    // Children of a sequence are left out, so ending them by target means ending the sequence
    // itself. A paused tween does count.
    const auto live = [target](const Tween& t) { return !t.killed_ && !t.inSequence_ && t.target_ == target; };
    if (!target) {
        for (const TweenPtr& t : tweens_)
            if (live(*t)) found.push_back(t);
        return found;
    }
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return found;
    for (Tween* t : it->second)
        if (live(*t)) found.push_back(t->shared_from_this());
    // A tween given this target after it was added stands last in the index, not in adding order.
    std::sort(found.begin(), found.end(), [](const TweenPtr& a, const TweenPtr& b) { return a->order_ < b->order_; });
    return found;
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    for (const TweenPtr& tween : Matching(target)) {
        // Checked again because a callback run earlier in this loop may have ended, retargeted or
        // sequenced this one.
        if (tween->killed_ || tween->inSequence_ || tween->target_ != target) continue;
        tween->Kill(complete);
        ++n;
    }
    return n;
}

int TweenManager::Complete(const void* target) { return Kill(target, true); }

// Only flags are set: neither onComplete_ nor onKill_ runs.
void TweenManager::KillAll() {
    auto tweens = std::move(tweens_);
    tweens_.clear();
    byTarget_.clear();
    for (auto& tween : tweens) {
        tween->killed_ = true;
        tween->managed_ = false;
    }
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return !t->killed_ && !t->inSequence_; }));
}

bool TweenManager::IsTweening(const void* target) const { return !Matching(target).empty(); }

}  // namespace engine

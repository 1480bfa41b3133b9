/*
 * Runs a chain of timed callbacks in which each step does its work and leaves the next one to a
 * clip's end or a timer. The loop goes from chooseStep to tokenStep to arrival and back, with
 * index_ counting arrivals, until arrival hands over to endSequence. The chain's callbacks are
 * wrapped by inRun, so raising the counter in run_ cuts it wherever it stands.
 */
#include "features/viewparts/UpgradeAnimationSequence.h"

#include <utility>

#include "engine/EngineRandom.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "foundation/OrbexUtil.h"

const std::array<engine::Vector3, UpgradeAnimationSequence::StartPointCount>& UpgradeAnimationSequence::StartPoints() {
    static const std::array<engine::Vector3, StartPointCount> points{{{-800, 115, 0},
                                                                      {-800, -456, 0},
                                                                      {-800, 497, 0},
                                                                      {800, 115, 0},
                                                                      {800, -456, 0},
                                                                      {800, 497, 0}}};
    return points;
}

UpgradeAnimationSequence::UpgradeAnimationSequence() : run_(std::make_shared<std::uint64_t>(0)) {}

// The holder is emptied before the source is checked, so a missing source still removes the
// previous burst.
void UpgradeAnimationSequence::PlayEffect(engine::SceneObject* holder, engine::SceneObject* source, float scale) {
    if (!holder) return;
    OrbexUtil::ClearChildrenImmediate(&holder->transform());
    if (!source) return;
    engine::SceneObject* effect = engine::SceneObject::Instantiate(*source, holder, false);
    effect->SetActive(true);
    effect->transform().SetPosition({0, 0, 0});
    effect->transform().SetLocalScale({scale, scale, scale});
}

// Sets alpha 0 at once, then 190/255 (about 0.75) after 0.2 s and 1 after 0.25 s. Each change asks
// current when it fires, and the weak reference covers an image destroyed in the meantime.
void UpgradeAnimationSequence::FadeToken(engine::Image* black, engine::Component* host, std::function<bool()> current) {
    if (!black || !host) return;
    engine::WeakRef<engine::Image> overlay = black;
    auto alpha = [overlay, current](float a) {
        return [overlay, current, a] {
            if (current() && overlay) overlay->set_color({1, 1, 1, a / 255.0f});
        };
    };
    alpha(0)();
    OrbexUtil::DelayTimeCall(0.2f, host, alpha(190));
    OrbexUtil::DelayTimeCall(0.25f, host, alpha(255));
}

void UpgradeAnimationSequence::Cancel() { ++*run_; }

// The stamp is taken when the step is wrapped, not when it fires: wrapped at run 3, it does
// nothing once Cancel has made the counter 4. The weak pointer lets the counter die with the
// sequence, so a late timer fails the lock instead of using a dangling this.
std::function<void()> UpgradeAnimationSequence::inRun(std::function<void()> step) {
    return [run = std::weak_ptr<std::uint64_t>(run_), stamp = *run_, step = std::move(step)] {
        const auto current = run.lock();
        if (current && *current == stamp) step();
    };
}

void UpgradeAnimationSequence::after(float seconds, std::function<void()> step) {
    OrbexUtil::SetTimeOut(seconds, inRun(std::move(step)));
}

void UpgradeAnimationSequence::Begin(Stage stage, int count, Tokens tokens) {
    Cancel();
    stage_ = std::move(stage);
    tokens_ = tokens;
    count_ = count < 0 ? 0 : count;
    index_ = 0;
    if (!stage_.PlayClip) return;
    stage_.PlayClip(StartClip, inRun([this] { after(PauseAfterClip, [this] { chooseStep(); }); }));
}

void UpgradeAnimationSequence::chooseStep() {
    if (tokens_ == Tokens::None) return;
    tokenStep();
}

void UpgradeAnimationSequence::tokenStep() {
    // With a count of 2, index_ is 2 after the second flash; this call raises it to 3, which
    // arrival takes as the end. A count of 0 goes from the opening clip straight to the end the
    // same way.
    if (index_ >= count_) {
        arrival();
        return;
    }
    // The start point is a display choice: the engine's general source, never a battle stream.
    const int point = engine::EngineRandom::Range(0, StartPointCount);
    if (stage_.FlyToken) stage_.FlyToken(index_, StartPoints()[static_cast<std::size_t>(point)]);
    after(TokenFlight, [this] { arrival(); });
}

void UpgradeAnimationSequence::arrival() {
    ++index_;
    if (index_ > count_) {
        endSequence();
        return;
    }
    if (stage_.Burst) stage_.Burst();
    if (stage_.Sound) stage_.Sound(BurstSound);
    auto flash = [this] {
        if (stage_.PlayClip)
            stage_.PlayClip(FlashClip, inRun([this] { after(PauseAfterClip, [this] { chooseStep(); }); }));
    };
    if (tokens_ == Tokens::PerCostEntry) OrbexUtil::SetFrameOut(1, inRun(flash));
    else flash();
}

void UpgradeAnimationSequence::endSequence() {
    // This timer and the final clip start together, so a cancel within 0.73 s drops the final
    // burst too.
    after(EndEffectTime, [this] {
        if (stage_.FinalBurst) stage_.FinalBurst();
        if (stage_.Sound) stage_.Sound(FinalSound);
    });
    if (stage_.PlayClip)
        stage_.PlayClip(FinalClip, inRun([this] {
            if (stage_.Finish) stage_.Finish();
        }));
}

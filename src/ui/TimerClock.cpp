#include "ui/TimerClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "config/rules/RuleMath.h"
#include "engine/Format.h"
#include "engine/Time.h"

namespace {
// Milliseconds of a span in seconds, the product in float as ever (the battle's clock ticks by it),
// held within [lowest, INT_MAX]; a span that is not a number has none.
int Millis(float seconds, int lowest) { return std::max(TruncToInt(seconds * 1000), lowest); }
}  // namespace

void TimerClock::Start(float startSeconds, float totalSeconds, int repeatCount) {
    if (IsRunning) Stop(false);
    TotalCount = repeatCount;
    CompleteCount = 0;
    float round = totalSeconds > 0 ? totalSeconds : startSeconds;
    // A round past what whole milliseconds in an int hold (about 24.8 days, from a server's end
    // time) runs as the longest one they do, rather than a wrapped length that never starts.
    mRoundTotalTime = Millis(round, 0);
    mRoundPassedTime = Millis(round - startSeconds, mRoundTotalTime - std::numeric_limits<int>::max());
    mCurrentDelay = std::min(mDelay, mRoundTotalTime);
    if (mRoundTotalTime < 1) {
        FixUpdate();
        return;
    }
    IsRunning = true;
}

void TimerClock::Stop(bool isComFun) {
    IsRunning = false;
    mRoundPassedTime = 0;
    mPassedTime = 0;
    CompleteCount = 0;
    if (isComFun && !OnComplete.Empty()) complete();
}

void TimerClock::complete() {
    OnComplete.Invoke();
    OnUpdate.Clear();
    OnComplete.Clear();
}

void TimerClock::Update() {
    if (!IsRunning) return;
    // Whole milliseconds of the frame: a 16.7 ms frame counts 16, so clocks run slightly slow.
    int frame = static_cast<int>(engine::Time::deltaTime() * 1000);
    // Held at the top: the longest round ends there instead of wrapping back to its start.
    mRoundPassedTime = Clamp32(std::int64_t{mRoundPassedTime} + frame);
    mPassedTime = Clamp32(std::int64_t{mPassedTime} + frame);
    if (mPassedTime < mCurrentDelay) return;
    mPassedTime -= mCurrentDelay;
    mCurrentDelay = std::min(mCurrentDelay, LeftTime());
    if (mRoundPassedTime >= mRoundTotalTime) {
        ++CompleteCount;
        if (CompleteCount == TotalCount) Stop(false);
        else mRoundPassedTime -= mRoundTotalTime;
        if (!OnComplete.Empty()) complete();
    }
    FixUpdate();
}

void TimerClock::FixUpdate() {
    if (!OnUpdate.Empty()) OnUpdate.Invoke(Progress());
}

float TimerClock::Progress() const {
    // A round of no length has nothing left to report, rather than a quotient by zero.
    if (mRoundTotalTime == 0) return 0.0f;
    return static_cast<float>(LeftTime()) / static_cast<float>(mRoundTotalTime);
}

std::string TimerClock::LeftTimeString() const { return LeftTimeText(LeftTime()); }

std::string TimerClock::LeftTimeText(int left) {
    int h = left / 3600000;
    int s = left / 1000 - h * 3600;
    std::string text;
    auto two = [](int v, bool pad) { return (pad ? "0" : "") + std::to_string(v); };
    if (left >= 3600000) text = two(h, left <= 35999999) + ":";
    text += two(s / 60, s <= 599) + ":";
    text += two(s % 60, s % 60 < 10);
    return text;
}

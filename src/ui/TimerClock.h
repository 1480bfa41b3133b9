#pragma once
#include <string>

#include "engine/Event.h"

// A named count-down: rounds of a given length in whole milliseconds of scaled game time, progress
// reported at a fixed interval, completion at the end of a round. Handlers are one-shot: the end of
// a round that has completion handlers drops every handler. Main thread.
class TimerClock {
public:
    TimerClock(std::string id, int delay) : ID(std::move(id)), mDelay(delay) {}

    void Start(float startSeconds, float totalSeconds, int repeatCount);
    void Stop(bool isComFun);
    void Pause() { IsRunning = false; }
    void Resume() { IsRunning = true; }
    void Update();
    void FixUpdate();

    int LeftTime() const { return mRoundTotalTime - mRoundPassedTime; }
    // The fraction of the round still left; 0 for a clock without a round.
    float Progress() const;
    // "[hh:]mm:ss" of LeftTime.
    std::string LeftTimeString() const;
    static std::string LeftTimeText(int leftTimeMs);

    const std::string ID;
    bool IsRunning = false;
    int TotalCount = 0;
    int CompleteCount = 0;
    engine::Event<void(float)> OnUpdate;
    engine::Event<void()> OnComplete;

private:
    void complete();

    int mRoundTotalTime = 0;
    int mRoundPassedTime = 0;
    int mDelay = 0;
    int mCurrentDelay = 0;
    int mPassedTime = 0;
};

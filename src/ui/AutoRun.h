#pragma once
#include "ui/AutoPlay.h"

// A timed run: a delay, then a duration, played once, looped or back and forth, on game time or
// unscaled time. Subclasses read the run's time and hook its start, frames and end.
class AutoRun : public engine::Copyable<AutoRun, AutoPlay> {
public:
    enum class Style : int { Once = 0, Loop = 1, PingPong = 2 };

    Style m_style = Style::Once;
    bool m_reverse = false;
    bool m_ignoreTimeScale = false;
    float m_delay = 0.0f;
    float m_duration = 1.0f;
    float m_time = 0.0f;
    bool m_bPlaying = false;
    bool m_bRunning = false;
    bool m_bBackward = false;

    // Restarts the run from the beginning.
    void Play() override;
    virtual void Stop();
    virtual void Pause() { m_bRunning = false; }
    virtual void Resume() { m_bRunning = true; }
    void SetReverse(bool reverse) { m_reverse = reverse; }
    // The direction a subclass reads its progress in: backward on exactly one of the two counts.
    bool IsInverse() const { return m_bBackward != m_reverse; }

protected:
    virtual void PlayEnd();
    virtual void OnPlayStart() {}
    virtual void OnPlayEnd() {}
    virtual void OnUpdate() {}

    void Update() override;

private:
    void StartPlaying();
};

#pragma once
#include "engine/Component.h"

// A component that starts itself at a chosen moment of its life. It sits in the foundation because
// the foundation's tweens are built on it; the interface's own animation components derive from it too.
class AutoPlay : public engine::Component {
public:
    // reflect enum AutoPlay::PlayMoment
    enum class PlayMoment { None = 0, OnAwake = 1, OnEnable = 2, OnStart = 3 };

    PlayMoment m_playMoment = PlayMoment::None;

    virtual void Play() {}

protected:
    AutoPlay() = default;
    AutoPlay(const AutoPlay&) = default;

    void Awake() override {
        if (m_playMoment == PlayMoment::OnAwake) Play();
    }
    void OnEnable() override {
        if (m_playMoment == PlayMoment::OnEnable) Play();
    }
    void Start() override {
        if (m_playMoment == PlayMoment::OnStart) Play();
    }
};

// A timed run on the frame clock: a delay, a duration, once / loop / ping-pong, and hooks at the
// start of the run, every frame and at its end.
class AutoRun : public AutoPlay {
public:
    // reflect enum AutoRun::Style
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    Style m_style = Style::Once;
    bool m_reverse = false;
    bool m_ignoreTimeScale = false;
    float m_delay = 0.0f;
    float m_duration = 1.0f;
    float m_time = 0.0f;
    bool m_bPlaying = false;
    bool m_bRunning = false;
    bool m_bBackward = false;

    void Play() override;
    virtual void Stop();
    virtual void Pause() { m_bRunning = false; }
    virtual void Resume() { m_bRunning = true; }
    virtual void PlayEnd();
    virtual void OnPlayStart() {}
    virtual void OnPlayEnd() {}
    virtual void OnUpdate() {}

    void SetReverse(bool reverse) { m_reverse = reverse; }
    // The direction a subclass reads its progress in.
    bool IsInverse() const { return m_bBackward != m_reverse; }

protected:
    AutoRun() = default;
    AutoRun(const AutoRun&) = default;
    void Update() override;
};

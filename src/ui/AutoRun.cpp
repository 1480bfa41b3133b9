#include "ui/AutoRun.h"

#include "engine/Time.h"

void AutoRun::Play() {
    m_time = 0.0f;
    m_bPlaying = false;
    m_bRunning = true;
    m_bBackward = false;
    SetEnabled(true);
    if (m_delay < 0.00001f) StartPlaying();
}

void AutoRun::StartPlaying() {
    m_bPlaying = true;
    OnPlayStart();
}

void AutoRun::Update() {
    if (!m_bRunning) return;
    m_time += m_ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!m_bPlaying && m_time >= m_delay) StartPlaying();
    OnUpdate();
    if (m_time < m_delay + m_duration) return;
    // Every further pass waits out the delay again, without a second start.
    switch (m_style) {
        case Style::PingPong:
            m_time = 0.0f;
            m_bBackward = !m_bBackward;
            break;
        case Style::Loop:
            m_time = 0.0f;
            break;
        case Style::Once:
            PlayEnd();
            break;
    }
}

void AutoRun::PlayEnd() {
    OnPlayEnd();
    Stop();
}

void AutoRun::Stop() {
    m_bPlaying = false;
    m_bRunning = false;
    // A run that starts on enable stays enabled, or it could never start again by itself.
    if (m_playMoment != PlayMoment::OnEnable) SetEnabled(false);
}

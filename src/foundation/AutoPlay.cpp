/*
 * Runs a clock through a delay, a duration and the repeat styles: Play resets it, and Update
 * advances it and calls the hooks.
 */
#include "foundation/AutoPlay.h"

#include "engine/Time.h"

void AutoRun::Play() {
    m_time = 0.0f;
    m_bPlaying = false;
    m_bRunning = true;
    m_bBackward = false;
    SetEnabled(true);
    if (m_delay < 0.00001f) {
        m_bPlaying = true;
        OnPlayStart();
    }
}

void AutoRun::Stop() {
    m_bPlaying = false;
    m_bRunning = false;
    if (m_playMoment != PlayMoment::OnEnable) SetEnabled(false);
}

void AutoRun::PlayEnd() {
    OnPlayEnd();
    Stop();
}

void AutoRun::Update() {
    if (!m_bRunning) return;
    m_time += m_ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!m_bPlaying && m_time >= m_delay) {
        m_bPlaying = true;
        OnPlayStart();
    }
    // Also called during the delay, while m_time is still below m_delay.
    OnUpdate();
    if (m_time >= m_delay + m_duration) {
        // Each repeat counts the delay again: delay 1 and duration 2 give laps of 3 seconds.
        switch (m_style) {
            case Style::PingPong:
                m_time = 0.0f;
                m_bBackward = !m_bBackward;
                break;
            case Style::Loop: m_time = 0.0f; break;
            case Style::Once: PlayEnd(); break;
        }
    }
}

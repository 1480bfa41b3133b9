/*
 * Calls Play from the one lifecycle callback that m_playMoment selects; None starts nothing.
 */
#include "ui/AutoPlay.h"

void AutoPlay::Awake() {
    if (m_playMoment == PlayMoment::OnAwake) Play();
}

void AutoPlay::OnEnable() {
    if (m_playMoment == PlayMoment::OnEnable) Play();
}

void AutoPlay::Start() {
    if (m_playMoment == PlayMoment::OnStart) Play();
}

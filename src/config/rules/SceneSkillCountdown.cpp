/*
 * Steps the count-down, which stops at 0 until a later wave refills it.
 */
#include "config/rules/SceneSkillCountdown.h"

bool SceneSkillCountdown::OnTurnStart() {
    if (roundSkillId_ < 1 || cur_ < 1) {
        return false;
    }
    --cur_;
    // From 3, successive turns give 2 (false), 1 (true), 0 (false), so one refill casts once.
    return cur_ == 1;
}

bool SceneSkillCountdown::OnWaveStart(int waveAmount) {
    if (roundSkillId_ < 1 || waveAmount < 2) {
        return false;
    }
    const bool clearBuffs = cur_ <= 1;
    cur_ = max_;
    return clearBuffs;
}

/*
 * Reads one skill row's impact lists and timings. The enemy and friend lists hold impact ids,
 * which the searches resolve through the impact table, and the first match in list order wins. The
 * timing functions combine the row's screen and bullet times with values the caller supplies. The
 * raw pointers handed out do not own their rows.
 */
#include <algorithm>

#include "config/rules/ImpactType.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"

const ConfSkill* ConfSkill::Find(int skillId) {
    return skillId >= 1 ? Get(skillId).get() : nullptr;
}

int ConfSkill::EnemyImpactSn(std::size_t i) const {
    return RuleMiss::At(impactEnemy, static_cast<std::int64_t>(i), 0, "ConfSkill.impactEnemy", sn);
}

int ConfSkill::FriendImpactSn(std::size_t i) const {
    return RuleMiss::At(impactFriend, static_cast<std::int64_t>(i), 0, "ConfSkill.impactFriend", sn);
}

const ConfImpact* ConfSkill::BulletImpact() const {
    for (int id : impactEnemy) {
        const ConfImpact* impact = ConfImpact::Get(id).get();
        if (impact && !impact->bulletID.empty()) {
            return impact;
        }
    }
    return nullptr;
}

const ConfImpact* ConfSkill::LifeStealImpact() const {
    for (int id : impactFriend) {
        const ConfImpact* impact = ConfImpact::Get(id).get();
        if (impact && impact->type == ImpactType::DAMAGE_RECEIVE) {
            return impact;
        }
    }
    return nullptr;
}

int ConfSkill::MaxImpactDelay(const std::vector<const ConfImpact*>& applied) {
    // Starting from 0 means an empty list, or one of nulls, gives 0 and never a negative delay.
    int longest = 0;
    for (const ConfImpact* impact : applied) {
        if (impact) {
            longest = std::max(longest, impact->TotalDelay());
        }
    }
    return longest;
}

int ConfSkill::ScreenEffectStart(bool enemySpecialSkill) const {
    return enemySpecialSkill ? screenTime - ENEMY_SCREEN_LEAD : screenTime;
}

float ConfSkill::CompletionDelay(const CompletionInput& in) const {
    // A hero's common attack that kills and ends the round gets 1000 + 200 = 1200; with
    // callBackTime 300, bulletTime 400 and no other delay the result is 1300.
    std::int64_t extra = in.killedAndRoundOver ? 1000 : 0;
    if (in.commonAttack) {
        extra += in.casterIsMinion ? 50 : 200;
    }
    const std::int64_t timing = static_cast<std::int64_t>(bulletTime) + in.maxDelayTime + in.extraAddTime;
    return static_cast<float>(extra - in.callBackTime + timing);
}

ConfSkill::MazeStartLists ConfSkill::SplitMazeStartSkills(const std::vector<int>& skillIds) {
    MazeStartLists lists;
    for (int id : skillIds) {
        RowPtr skill;
        if (!GetConfig(id, skill)) {
            continue;
        }
        // The two tests are independent: a skill with both kinds of target lands in both lists,
        // one with neither in none.
        if (!skill->targetFriend.empty()) {
            lists.friendSide.push_back(id);
        }
        if (!skill->targetEnemy.empty()) {
            lists.enemySide.push_back(id);
        }
    }
    return lists;
}

/*
 * Turns a skill's bullet impact into shots toward one target and starts that target's views when
 * the first shot lands. Volley reads the wave count and makes one wave object per shot, flown at
 * once for a single wave and by timers for several; fly then picks the effect call from the bullet
 * row's type. The landing action travels with wave 0, so later waves add a hit effect and nothing
 * more. A missing bullet impact or bullet row runs the landing at once, because the views of the
 * cast wait behind it.
 */
#include "battle/skills/BattleSkillBulletWave.h"

#include "battle/rules/BattleMath.h"

#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfBullet.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

namespace {

// Answers null for an index outside bulletID as well as for an id without a row. With three waves
// and two ids, wave 2 gets null and fly lands it without a bullet.
const ConfBullet* BulletOfWave(const ConfImpact& impact, std::int32_t wave) {
    if (wave < 0 || static_cast<std::size_t>(wave) >= impact.bulletID.size()) return nullptr;
    return ConfBullet::Get(impact.bulletID[static_cast<std::size_t>(wave)]).get();
}

}  // namespace

BattleSkillBulletWave::BattleSkillBulletWave(SkillPoint* mine_, SkillPoint* t_, const ConfSkill* confSkill_,
                                             Action arriveCallBack_, std::int32_t waveNum)
    : mine(mine_), t(t_), confSkill(confSkill_), arriveCallBack(std::move(arriveCallBack_)), _waveNum(waveNum) {}

void BattleSkillBulletWave::fly(const Action& callBack) {
    const ConfImpact* b = confSkill ? BattleUtils::GetBulletImpact(*confSkill) : nullptr;
    const ConfBullet* row = b ? BulletOfWave(*b, _waveNum) : nullptr;
    if (row == nullptr) {
        // The tables always name a bullet row; a broken one lands unseen rather than never.
        engine::EngineLog::Warning("skill bullet without a bullet row, wave " + std::to_string(_waveNum));
        EventHelper::Instance.Do(callBack);
        return;
    }
    MatchEffectManager& effects = MatchEffectManager::Current();
    switch (row->type) {
    case 1: effects.showSKillBullet1(*mine, *t, *row, callBack); break;
    case 2: effects.showSKillBullet2(*mine, *t, *row, callBack, BattleMath::Add32(b->delayTime, b->delayEffect)); break;
    case 3: {
        BattleModel* model = BattleManager::Instance().battleInfo.get();
        // Type 3 plays at a fixed point of the target's side instead of flying between the two
        // anchors, so the target's class picks the point; without a battle the point is the
        // origin.
        if (dynamic_cast<BattleHeroData*>(t) != nullptr) {
            effects.showSKillBullet3(model ? model->getHeroSkillPoint() : Point3{}, *row, callBack, false);
        } else if (dynamic_cast<BattleEnemy*>(t) != nullptr) {
            effects.showSKillBullet3(model ? model->enemySkillPoint : Point3{}, *row, callBack, true);
        } else {
            // A minion has no side point to show the effect at; its views still play.
            EventHelper::Instance.Do(callBack);
        }
        break;
    }
    case 5: effects.showSKillBullet5(*mine, *t, *row, callBack); break;
    case 6: effects.showSKillBullet6(*mine, *t, *row, callBack); break;
    case 7: effects.showSKillBullet7(*mine, *t, *row, callBack); break;
    // A type without an effect call still lands, or the views waiting for it would not start.
    default: EventHelper::Instance.Do(callBack); break;
    }
}

void BattleSkillBulletWave::Volley(SkillPoint* caster, BattleHuman& t, const ConfSkill& confSkill,
                                   const Action& arriveCallBack, std::map<std::int32_t, std::int32_t>& bullet3Dic,
                                   BattleHuman* hitEffectFrom) {
    const ConfImpact* b = BattleUtils::GetBulletImpact(confSkill);
    if (b == nullptr) {
        EventHelper::Instance.Do(arriveCallBack);
        return;
    }
    const std::int32_t n = b->waveNum;
    if (n == 1) {
        const ConfBullet* first = BulletOfWave(*b, 0);
        // With three targets, the first one plays the effect and gets its views at the end of it,
        // while the other two land at once.
        if (first != nullptr && first->type == 3) {
            if (bullet3Dic.contains(confSkill.sn)) {
                EventHelper::Instance.Do(arriveCallBack);
                return;
            }
            bullet3Dic[confSkill.sn] = 1;
        }
        BattleSkillBulletWave(caster, &t, &confSkill, arriveCallBack, 0).doFly();
        return;
    }
    if (n == 0) {
        EventHelper::Instance.Do(arriveCallBack);
        return;
    }
    if (n < 0) return;
    BattleHuman* target = &t;
    for (std::int32_t i = 0; i < n; ++i) {
        Action land = arriveCallBack;
        if (i >= 1) {
            const std::size_t k = static_cast<std::size_t>(i);
            // Wave i shows hitEffect[i], or effect 0 when the list is shorter than the volley.
            const std::int32_t effect = k < b->hitEffect.size() ? b->hitEffect[k] : 0;
            land = [target, effect, hitEffectFrom] {
                MatchEffectManager::Current().showSKillEffect(*target, effect, 0, hitEffectFrom, nullptr);
            };
        }
        const std::size_t k = static_cast<std::size_t>(i);
        const std::int32_t startMs = k < b->waveTime.size() ? b->waveTime[k] : 0;
        BattleSkillBulletWave wave(caster, target, &confSkill, std::move(land), i);
        // waveTime is in milliseconds and the timer takes seconds, so 150 starts the wave after
        // 0.15 s. The closure owns a copy of the wave because the loop's object is gone by then;
        // the target and the skill row stay plain pointers and have to outlive the timer.
        Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(startMs) / 1000.0f, [wave]() mutable { wave.doFly(); });
    }
}

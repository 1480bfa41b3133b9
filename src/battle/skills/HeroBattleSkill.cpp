#include "battle/skills/HeroBattleSkill.h"

#include <utility>

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"

HeroBattleSkill::HeroBattleSkill(BattleModel* battleModel_, std::shared_ptr<const ConfSkill> confSkill_,
                                 BattleHuman* mine_, std::int32_t level_, Action completeCallBack_, bool commonAttack_,
                                 std::int32_t callBackTime)
    : battleModel(battleModel_),
      confSkill(std::move(confSkill_)),
      mine(mine_),
      level(level_),
      completeCallBack(std::move(completeCallBack_)),
      commonAttack(commonAttack_),
      CallBackTime(callBackTime) {}

// Placeholder until the cast lands: nothing is applied and the cast completes at once, so the
// turn goes on.
std::shared_ptr<HeroBattleSkill> HeroBattleSkill::doEffect(BattleHuman*, std::int32_t) {
    engine::EngineLog::Error("HeroBattleSkill.doEffect: skill casts are not built yet");
    EventHelper::Instance.Do([this] { skillComplete(); });
    return nullptr;
}

void HeroBattleSkill::playEffect() {}

void HeroBattleSkill::skillComplete(const std::any&) {
    Action callBack = std::move(completeCallBack);
    completeCallBack = nullptr;
    EventHelper::Instance.Do(callBack);
}

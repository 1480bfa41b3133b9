#include "battle/skills/ItemBattleSkill.h"

#include <utility>

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"

ItemBattleSkill::ItemBattleSkill(BattleModel* battleModel_, std::shared_ptr<const ConfSkill> confSkill_,
                                 BattleItem* mine_, Action completeCallBack_)
    : battleModel(battleModel_), confSkill(std::move(confSkill_)), mine(mine_), completeCallBack(std::move(completeCallBack_)) {}

// Placeholder until item casts land: the item is not used.
std::shared_ptr<ItemBattleSkill> ItemBattleSkill::doEffect(BattleHuman*) {
    engine::EngineLog::Error("ItemBattleSkill.doEffect: item casts are not built yet");
    return nullptr;
}

void ItemBattleSkill::playEffect() {}

void ItemBattleSkill::skillComplete(const std::any&) {
    Action callBack = std::move(completeCallBack);
    completeCallBack = nullptr;
    EventHelper::Instance.Do(callBack);
}

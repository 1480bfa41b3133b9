#include "battle/presentation/BattleItemTip.h"

#include "battle/presentation/BattleItem.h"
#include "battle/presentation/PresentationHooks.h"
#include "engine/EngineRandom.h"

bool BattleItemTip::OnUseButton() {
    const std::vector<BattleHuman*> candidates = BattleItem::AimOf(slot_.sn).enemies
                                                     ? PresentationHooks::AliveEnemies()
                                                     : PresentationHooks::GetItemChooseHeros(slot_.sn);
    if (candidates.empty()) return false;
    BattleHuman* target = candidates[static_cast<std::size_t>(engine::EngineRandom::Range(0, static_cast<int>(candidates.size())))];
    if (!target) return false;
    PresentationHooks::ItemSkillAttackOn(slot_, *target);
    return true;
}

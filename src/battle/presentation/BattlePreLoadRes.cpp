#include "battle/presentation/BattlePreLoadRes.h"

#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/MinionObj.h"
#include "engine/EngineLog.h"

BattlePreLoadRes::BattlePreLoadRes() = default;
BattlePreLoadRes::~BattlePreLoadRes() = default;

namespace {
template <class View, class Pool>
View* takeFree(Pool& pool) {
    for (auto& entry : pool)
        if (entry.free) {
            entry.free = false;
            return entry.view.get();
        }
    return pool.emplace_back(std::make_unique<View>(), false).view.get();
}

template <class View, class Pool>
void handBack(Pool& pool, View* view, const char* what) {
    for (auto& entry : pool)
        if (entry.view.get() == view) {
            entry.free = true;
            return;
        }
    if (view) engine::EngineLog::Warning(std::string("BattlePreLoadRes: a ") + what + " view of no pool was handed back");
}
}  // namespace

CommonAttackItem* BattlePreLoadRes::getFreeAttackItem(const std::string& spriteName) {
    CommonAttackItem* troop = takeFree<CommonAttackItem>(troops_);
    *troop = CommonAttackItem{};
    troop->spriteName = spriteName;
    return troop;
}

void BattlePreLoadRes::unSpawnAttackItem(CommonAttackItem* view) {
    if (view) {
        view->active = false;
        view->moving = false;
    }
    handBack(troops_, view, "troop");
}

MinionObj* BattlePreLoadRes::getFreeMinionItem() {
    MinionObj* view = takeFree<MinionObj>(minions_);
    *view = MinionObj{};
    return view;
}

void BattlePreLoadRes::unSpawnMinionItem(MinionObj* view) { handBack(minions_, view, "minion"); }

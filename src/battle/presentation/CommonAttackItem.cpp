#include "battle/presentation/CommonAttackItem.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

void CommonAttackItem::Show(Point3 at) {
    position = at;
    scale = 1.0f;
    active = true;
    paused = false;
}

void CommonAttackItem::PlayMove(Action callback, float endY, bool) {
    paused = false;
    moving = true;
    BattleManager::Instance().AddMoveTroop(this);
    Framework::Util::TimeUtil::SetTimeOut(kFlightSeconds, [this, endY, callback] {
        moving = false;
        position.y = endY - 0.8f;
        BattleManager::Instance().RemoveMoveTroop(this);
        EventHelper::Instance.Do(callback);
    });
}

CommonAttackItem* BattlePreLoadRes::getFreeAttackItem(const std::string& sprite) {
    CommonAttackItem* item = nullptr;
    if (free_.empty()) {
        items_.push_back(std::make_unique<CommonAttackItem>());
        item = items_.back().get();
    } else {
        item = free_.back();
        free_.pop_back();
    }
    item->sprite = sprite;
    item->SpecialSoundId = 0;
    return item;
}

void BattlePreLoadRes::unSpawnAttackItem(CommonAttackItem* item) {
    if (item == nullptr || std::find(free_.begin(), free_.end(), item) != free_.end()) return;
    item->active = false;
    item->moving = false;
    free_.push_back(item);
}

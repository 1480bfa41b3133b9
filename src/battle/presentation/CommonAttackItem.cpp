#include "battle/presentation/CommonAttackItem.h"

#include "battle/flow/BattleManager.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"

void CommonAttackItem::Show(Point3 at) {
    position = at;
    scale = 1.0f;
    active = true;
    paused = false;
}

void CommonAttackItem::PlayMove(Action callback, float endY, bool hasTarget) {
    paused = false;
    moving = true;
    hadTarget = hasTarget;
    BattleManager::Instance().AddMoveTroop(this);
    Framework::Util::TimeUtil::SetTimeOut(kFlightSeconds, [this, endY, callback] {
        moving = false;
        position.y = endY - StopBelow;
        BattleManager::Instance().RemoveMoveTroop(this);
        EventHelper::Instance.Do(callback);
    });
}

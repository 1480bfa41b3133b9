#include "battle/presentation/CommonAttackItem.h"

#include "battle/presentation/PresentationHooks.h"
#include "foundation/EventHelper.h"

void CommonAttackItem::PlayMove(Action callback, float endY, bool hasTarget) {
    hadTarget = hasTarget;
    PresentationHooks::AddMoveTroop(*this);
    y = endY - StopBelow;
    // The troop stops moving before its arrival runs: the arrival may hand the troop back to the
    // pool or end the turn, which asks whether any troop still moves.
    PresentationHooks::RemoveMoveTroop(*this);
    EventHelper::Instance.Do(callback);
}

#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"

// The battle screen's target overlay while an item waits for its target: a finger lifted on it is
// handed to what lies below. An item slot's click area ("BattleItemClick") gets a click, a unit of
// the enemy group ("npcGroupClick") a press and release, and the walk ends there; anything else
// only gets the release. When nothing took it, the overlay hides and the choice closes.
class ItemUsePost : public engine::Copyable<ItemUsePost>,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr const char* kItemClick = "BattleItemClick";
    static constexpr const char* kEnemyGroup = "npcGroupClick";

    // Taking the press is what brings the release back to the overlay.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData& e) override;
};

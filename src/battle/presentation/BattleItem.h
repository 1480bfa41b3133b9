#pragma once
#include <any>
#include <cstdint>
#include <vector>

#include "battle/presentation/SkillPoint.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

// One of the battle screen's four item slots, the point item bullets fly from. A tap starts the
// choice of the item's target: the battle marks whom it may aim at and the screen opens its target
// overlay and the item tip on "ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE". Without a bound view the
// slot keeps its numbers only.
class BattleItem : public SkillPoint {
public:
    // Whom an item's skill may aim at: enemies (the skill lists enemy targets), else heroes, only
    // the fallen ones for a revive, by the last heal (1) or power (2) impact otherwise.
    struct Aim {
        bool enemies = false;
        bool onlyDead = false;
        std::int32_t useItemType = 0;
    };
    static Aim AimOf(std::int32_t itemSn);
    // The heroes' side of that: whom the item's friend impacts aim at (the last heal or power
    // impact wins), whatever its enemy targets.
    static Aim FriendAimOf(std::int32_t itemSn);

    // The item whose slot is the tutorial's target, and the tutorial step that points at it.
    static constexpr std::int32_t kGuideItemSn = 601;
    static constexpr int kGuideStep = 1030001;

    std::int32_t sn = 0;
    std::int32_t amount = 0;
    std::int32_t position = 0;
    // The slot's world position, taken at the first request; zero until then.
    Point3 point;
    // What the last tap sent: side ("enemy" or "friend"), item sn, whether any target was marked,
    // this slot.
    std::vector<std::any> dataResult{1, 1, 1, 1};

    // The slot's view: its picture "itemIcon", count "itemAmountLabel" and click area
    // ("BattleItemClick", or "Bg"). The click
    // area and the count move up to the slot's parent, last, so they draw above every slot.
    void Bind(engine::SceneObject& slotView);

    void setEmpty();
    void setItem(std::int32_t itemSn, std::int32_t itemAmount, std::int32_t slotPosition);
    bool canUse() const { return sn != 0 && amount > 0; }
    void reduceAmount();
    void refreshAmount();
    // The tap: ends any earlier choice, makes this slot the chosen item and marks whom it may aim
    // at; false when ignored or when nobody could be marked.
    bool OnClick();

    Point3 getSkillStartPoint() override { return takePoint(); }
    Point3 getSkillEndPoint() override { return takePoint(); }
    Point3 getSkillBottomPoint() { return takePoint(); }
    // A slot stays on its layer when a beam raises its caster.
    void ChangeLayer(bool /*raise*/) {}

    engine::Image* itemIcon = nullptr;
    engine::Text* itemAmountLabel = nullptr;
    engine::SceneObject* Bg = nullptr;

private:
    Point3 takePoint();
    void showParts(bool shown);
    engine::SceneObject* view_ = nullptr;
};

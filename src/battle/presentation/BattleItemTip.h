#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BattleItem;

// The tip that shows while an item waits for its target ("Battle/BattleItemTip"). Tapping it spends
// the item on a target picked with the engine's unseeded random, so the seeded stream never sees
// the pick.
class BattleItemTip : public engine::Copyable<BattleItemTip> {
public:
    static constexpr const char* TemplatePath = "Battle/BattleItemTip";
    // `TargetType`: nothing was marked; one target (the tip offers to pick it); a whole side.
    static constexpr std::int32_t kCannotUse = -1;
    static constexpr std::int32_t kSingle = 1;
    static constexpr std::int32_t kWholeSide = 2;

    std::int32_t ItemSn = 0;
    std::int32_t TargetType = kCannotUse;
    bool IsFriendItem = false;

    // Fills the tip for the slot's item; isHavdSelect says whether the slot's tap marked anyone.
    void OnUpdate(std::int32_t sn, bool isHavdSelect, BattleItem* battleItem);
    // The tap on the tip; false when it used nothing.
    bool ClickUseText();

    engine::Image* Icon_Image = nullptr;
    engine::Text* NameTxt = nullptr;
    engine::Text* DescTxt = nullptr;
    engine::Text* UseTxt = nullptr;

protected:
    void Awake() override;

private:
    BattleItem* _battleItem = nullptr;
};

#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/LayoutGroup.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"

#include "protocol/schema/records.pb.h"

// The reward panel: a row of reward cells for a server drop, revealed one cell at a time (each with
// its highlight and sound, the row sliding as it fills) or laid out at once. The hosting window
// starts a reveal on itself and, when the skip area is touched, hides that area, stops its
// routines and lays out the same drop at once. Built from the view template "BoxReward/BoxReward"
// (or any template carrying the component with the same children).
class BoxRewardScript : public engine::Copyable<BoxRewardScript> {
public:
    static constexpr const char* TemplatePath = "BoxReward/BoxReward";
    static constexpr int GuideTarget = 1061005;

    static void Register();
    // A new panel from its template under the parent; null without the template. The skip area is
    // the host's, which the reveal hides as it ends; without one, the panel's own.
    static BoxRewardScript* Create(engine::SceneObject* parent, engine::SceneObject* skipArea = nullptr);

    engine::Routine RefreshAllContent(msg::DDropInfo dropInfo);
    engine::Routine WheelDropInfoAllContent(std::vector<msg::DDropInfo> dDrops);
    void OnClickButtonEffectBg(const msg::DDropInfo& dropInfo);
    void OnClickButtonEffectBg(const std::vector<msg::DDropInfo>& dDrops);

    // The entries of a drop: the resource amounts above 0 and every bonus entry.
    static int EntryCount(const msg::DDropInfo& drop);
    // How far left the row of that many cells stands so that its last cell is in view: 0 while it fits.
    float RowShift(int cells) const;

    engine::WeakRef<engine::SceneObject> Rect_RewardsContent;
    engine::WeakRef<engine::RectTransform> Rect_RewardsContentRect;
    engine::WeakRef<engine::GridLayoutGroup> ContentGrid;
    engine::WeakRef<engine::SceneObject> Scroll_Rewards;
    engine::WeakRef<engine::SceneObject> TokenItem, MatetialItem, HeroItem, TroopItem, EquipItem, AvatarItem;
    engine::WeakRef<engine::SceneObject> GameButton_EffectBg;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    enum class Cell { None, Token, Item, Hero, Troop, Avatar, Equip };
    struct Placed {
        Cell cell = Cell::None;
        int star = 0;
        bool hasRow = false;
    };

    engine::Routine revealOne(const msg::DDropInfo& drop, bool wheel);
    // Adds the cell of a bonus entry (with the highlight and its animation started when revealed).
    Placed addBonus(const msg::DBonus& bonus, bool reveal);
    void addToken(int resource, int amount, bool reveal);
    void layOut(const msg::DDropInfo& drop);
    void setCellSize(const msg::DDropInfo& drop);
    void slide(int n);
    void clear(engine::SceneObject* content);
    void hideSkipArea();
    void relayout();
    void setContentX(float x);
    float viewWidth() const;
    float rowWidth(int cells) const;
};

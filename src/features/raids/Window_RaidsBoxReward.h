#pragma once
// The PvP box preview (1906): the box of every trophy rank, the highest first, with its rewards
// (tokens, heroes, items, troops); the player's own rank is highlighted and stands at the start.
#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/ConfRaidRank.h"
#include "engine/Component.h"
#include "ui/DialogWindow.h"

// One rank's row: its box image and effect, its level text and its reward grid.
class RaidBoxRewardItem : public engine::Copyable<RaidBoxRewardItem> {
public:
    static constexpr const char* TemplateName = "Window_Raids/RaidBoxRewardItem";
    // Fills the row of list index `index` (of `count` ranks) with the rank row `rank`.
    void SetItemData(const ConfRaidRank& rank, int index, int count);

    // The reward cells by kind: an id without a config row hides its cell.
    engine::SceneObject* AddToken(std::int32_t resourceSn, std::int32_t amount);
    engine::SceneObject* AddHero(std::int32_t heroSn);
    engine::SceneObject* AddMaterial(std::int32_t itemSn, std::int32_t count);
    engine::SceneObject* AddTroop(std::int32_t troopSn);

private:
    engine::SceneObject* cell(const char* templateName);
};

class Window_RaidsBoxReward : public DialogWindow {
public:
    static constexpr int Id = 1906;
    // The row list, in list order (the highest rank first).
    const std::vector<RaidBoxRewardItem*>& rows() const { return rows_; }
    // The list index standing at the start: the player's own rank.
    int startIndex() const { return startIndex_; }

protected:
    void OnInit() override;
    void OnOpen() override;

private:
    std::vector<RaidBoxRewardItem*> rows_;
    int startIndex_ = 0;
};

#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "protocol/schema/records.pb.h"

// The ways the gift pop-ups lay a pack's reward record out in reward cells.
namespace GiftRewards {

// One reward cell: reward type (1 resource, 2 item, 3 hero, 4 troop), id and count.
struct Cell {
    int type = 0, id = 0, num = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Resource ids of reward type 1.
inline constexpr int kGems = 1, kFood = 2, kIron = 3, kFarmers = 4, kExp = 101;

// The frame's fixed cells: the bonus entries first, then food once, then iron only after food;
// the cells left over stay empty (hidden).
std::vector<std::optional<Cell>> FrameCells(const msg::DDropInfo& drop, std::size_t cells);
// Only the bonus entries, in the first `cells` cells.
std::vector<std::optional<Cell>> BonusCells(const msg::DDropInfo& drop, std::size_t cells);
// The scrolling list: the gems first when there are any, then every bonus entry.
std::vector<Cell> ListRewards(const msg::DDropInfo& drop);
// A multi-offer slot: each non-zero resource (gems, food, iron, farmers, experience), then every
// bonus entry, at most `maxCount` of them.
std::vector<Cell> SlotRewards(const msg::DDropInfo& drop, std::size_t maxCount);

}  // namespace GiftRewards

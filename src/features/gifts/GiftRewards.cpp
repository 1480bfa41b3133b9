/*
 * Turns a reward record into cells in two styles: rows of a fixed size whose unfilled places are
 * nullopt, and lists that hold just the rewards present. Both keep the bonus entries in the
 * record's order.
 */
#include "features/gifts/GiftRewards.h"

namespace GiftRewards {

namespace {

Cell Bonus(const msg::DBonus& bonus) { return {bonus.type(), bonus.amounttype(), bonus.amount()}; }

}  // namespace

std::vector<std::optional<Cell>> FrameCells(const msg::DDropInfo& drop, std::size_t cells) {
    std::vector<std::optional<Cell>> out(cells);
    // Each flag limits its resource to one cell. Two bonuses, food 500, iron 300 and five cells
    // give bonus, bonus, food, iron, empty; with food 0 the last three stay empty.
    bool food = false, iron = false;
    for (std::size_t i = 0; i < cells; ++i) {
        if (i < static_cast<std::size_t>(drop.bonus_size())) {
            out[i] = Bonus(drop.bonus(static_cast<int>(i)));
        } else if (!food && drop.food() >= 1) {
            food = true;
            out[i] = Cell{1, kFood, drop.food()};
        } else if (food && !iron && drop.iron() >= 1) {
            iron = true;
            out[i] = Cell{1, kIron, drop.iron()};
        }
    }
    return out;
}

std::vector<std::optional<Cell>> BonusCells(const msg::DDropInfo& drop, std::size_t cells) {
    std::vector<std::optional<Cell>> out(cells);
    for (std::size_t i = 0; i < cells && i < static_cast<std::size_t>(drop.bonus_size()); ++i)
        out[i] = Bonus(drop.bonus(static_cast<int>(i)));
    return out;
}

std::vector<Cell> ListRewards(const msg::DDropInfo& drop) {
    std::vector<Cell> out;
    if (drop.diamond() > 0) out.push_back({1, kGems, drop.diamond()});
    for (const msg::DBonus& bonus : drop.bonus()) out.push_back(Bonus(bonus));
    return out;
}

std::vector<Cell> SlotRewards(const msg::DDropInfo& drop, std::size_t maxCount) {
    std::vector<Cell> out;
    const auto add = [&](Cell cell) {
        // Rewards past the limit are dropped silently, so the order of the calls decides which
        // survive.
        if (out.size() < maxCount) out.push_back(cell);
    };
    // Gems 100, iron 50 and two bonuses with a limit of 3 give gems, iron and the first bonus.
    for (const auto& [id, amount] : {std::pair{kGems, drop.diamond()}, std::pair{kFood, drop.food()},
                                     std::pair{kIron, drop.iron()}, std::pair{kFarmers, drop.farmer()},
                                     std::pair{kExp, drop.exp()}})
        if (amount != 0) add({1, id, amount});
    for (const msg::DBonus& bonus : drop.bonus()) add(Bonus(bonus));
    return out;
}

}  // namespace GiftRewards

#pragma once
// The hero windows' gem exchanges (sent through PlayerModel::CSExchangeFunc): the server reads the
// function type (level-up 9, break-up 11 and 12, talent 13 and 14) and its params.
#include <cstdint>
#include <vector>

struct HeroExchange {
    static constexpr std::int32_t LevelUp = 9, BreakUpBothShort = 11, BreakUpOneShort = 12;
    // What no gems can buy: the one-button notice that an item is short.
    static void ShowItemsShort();
    // Gems for the food and iron a cost lacks, each shortfall priced by its own table: an exchange
    // that buys both must show the price of both.
    static std::int32_t ShortfallGems(std::int64_t food, std::int64_t foodCost, std::int64_t iron, std::int64_t ironCost);
};

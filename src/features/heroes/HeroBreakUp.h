#pragma once
// Breaking heroes up into class items: which heroes may go (four stars or more, a class, never
// levelled or ranked up, free of teams and locks), what each yields and costs by the college's
// level and its star count, and the picks' totals. The picks are kept as hero ids and checked
// against the store again whenever it changes and before they are sent, so a hero locked, teamed
// or gone since it was picked is never broken up.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class HeroData;

struct HeroBreakUp {
    static constexpr std::int32_t ExchangeBothShort = 11, ExchangeOneShort = 12;

    // The window's picks in the order of picking, shared with the hero rows.
    inline static std::vector<std::int32_t> SelectHeroDatas;

    // The text key of the first reason the hero cannot be broken up; null when it can.
    static const char* BlockReason(const HeroData& hero);
    // The loot row's key: the college's level, then the star count, as digits.
    static std::optional<int> LootKey(std::int32_t collegeLevel, std::int32_t star);

    struct Yield {
        std::int32_t itemSn = 0;
        std::int32_t count = 0;
        std::int64_t food = 0, iron = 0;
    };
    // Nothing for a hero whose class has no item or whose key has no loot row.
    static std::optional<Yield> YieldOf(const HeroData& hero, std::int32_t collegeLevel);

    struct Totals {
        // item sn → count gained; two picks of a row's count may pass what one count holds
        std::map<std::int32_t, std::int64_t> items;
        std::int64_t food = 0, iron = 0;
    };
    static Totals Sum(const std::vector<std::int32_t>& ids, std::int32_t collegeLevel);

    // Drops the picks whose hero left the store or can no longer be broken up; true when any went.
    static bool Revalidate(std::vector<std::int32_t>& ids);
    // The exchange that buys what is short: both short, one short, or 0 when nothing is.
    static std::int32_t ExchangeType(std::int64_t food, std::int64_t costFood, std::int64_t iron, std::int64_t costIron);

    // Pickable heroes first, then the order's own keys.
    static void SortByPower(std::vector<std::shared_ptr<HeroData>>& heroes);
    static void SortByElement(std::vector<std::shared_ptr<HeroData>>& heroes);
    static void SortByName(std::vector<std::shared_ptr<HeroData>>& heroes);
};

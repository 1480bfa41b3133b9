#pragma once
#include <cstdint>
#include <vector>

// One point of a gem price curve: `diamond` gems buy exactly `value` of a resource.
struct DiamondPair {
    std::int64_t value = 0;
    std::int64_t diamond = 0;
};

// Gem prices of a missing amount of food or iron, from a curve of rising amounts.
class DiamondPrice {
public:
    // The curve of a price table (food or iron): one point per row, in file order.
    template <class PriceTable>
    static std::vector<DiamondPair> InitDiamondPairs() {
        std::vector<DiamondPair> pairs;
        pairs.reserve(PriceTable::array.size());
        for (const auto& row : PriceTable::array) pairs.push_back({row->resource, row->diamond});
        return pairs;
    }

    // Up to the first point its price; between two points the straight line between them,
    // rounded up; beyond the last point as many whole last points as fit plus the price of the
    // rest. Nothing to buy, or no curve, costs 0. A curve whose amounts are not positive and
    // strictly rising cannot price anything without dividing by zero or picking a wrong segment:
    // it is logged and prices at 0, which no offer can be made from.
    static std::int64_t GetLackTokForGem(std::int64_t amount, const std::vector<DiamondPair>& list);

    // Whether every amount is positive and above the one before.
    static bool IsPriceCurve(const std::vector<DiamondPair>& list);

private:
    static std::int64_t PriceOnCurve(std::int64_t amount, const std::vector<DiamondPair>& list);
};

/*
 * Prices a missing amount of a resource along a curve of points. The public entry rejects empty
 * and non-rising curves before the private pricing runs, which relies on that check for its
 * divisions and segment search.
 */
#include <cmath>
#include <limits>

#include "config/rules/DiamondPrice.h"
#include "config/rules/RuleMiss.h"

bool DiamondPrice::IsPriceCurve(const std::vector<DiamondPair>& list) {
    // Starting at 0 makes the same comparison demand a positive first amount. An empty list
    // passes, so callers test for it separately.
    std::int64_t previous = 0;
    for (const DiamondPair& pair : list) {
        if (pair.value <= previous) return false;
        previous = pair.value;
    }
    return true;
}

std::int64_t DiamondPrice::GetLackTokForGem(std::int64_t amount, const std::vector<DiamondPair>& list) {
    if (amount < 1) return 0;
    if (list.empty()) {
        RuleMiss::Log("gem price of " + std::to_string(amount) + ": the price curve is empty");
        return 0;
    }
    if (!IsPriceCurve(list)) {
        RuleMiss::Log("gem price of " + std::to_string(amount) + ": the price curve does not rise");
        return 0;
    }
    return PriceOnCurve(amount, list);
}

std::int64_t DiamondPrice::PriceOnCurve(std::int64_t amount, const std::vector<DiamondPair>& list) {
    // The recursive call below can arrive with a rest of 0, which would otherwise be charged the
    // first point's price.
    if (amount < 1) return 0;
    if (list.front().value >= amount) return list.front().diamond;
    const DiamondPair& last = list.back();
    if (last.value < amount) {
        // With points (100, 10) and (1000, 80), an amount of 2100 is 2 whole last points for 160
        // plus a rest of 100 for 10, so 170. The rest is below the last amount, so the recursion
        // goes one level deep.
        const std::int64_t whole = amount / last.value;
        // A price past the 64-bit range is held at its end: wrapped, it would read as a gift.
        std::int64_t wholePrice = 0, price = 0;
        if (__builtin_mul_overflow(whole, last.diamond, &wholePrice) ||
            __builtin_add_overflow(PriceOnCurve(amount - whole * last.value, list), wholePrice, &price))
            return last.diamond < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        return price;
    }
    for (std::size_t i = 1; i < list.size(); ++i) {
        const DiamondPair& low = list[i - 1];
        const DiamondPair& high = list[i];
        if (low.value <= amount && high.value >= amount) {
            // On the same curve 551 gives 451 x 70 / 900 + 10 = 45.08, rounded up to 46.
            const double price = static_cast<double>(amount - low.value) * static_cast<double>(high.diamond - low.diamond) /
                                     static_cast<double>(high.value - low.value) +
                                 static_cast<double>(low.diamond);
            return static_cast<std::int64_t>(std::ceil(price));
        }
    }
    return 0;  // unreachable on a rising curve: every amount lies up to, on or past it
}

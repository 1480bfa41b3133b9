#pragma once
// The price of a hero's talent reset, from the four reset constants: the talent items given back
// and the gems that pay for them. The client's reset window and the loopback server both ask here.
#include <cstdint>
#include <vector>

struct TalentResetPrice {
    std::int32_t costItemId = 0;   // the reset item
    std::int32_t costItemNum = 0;  // reset items one reset costs
    // Both rates in ten-thousandths: 8000 gives back 80 %, 15000 asks 1.5 gems an item.
    std::int64_t emblemReturnRate = 0;  // share of the spent talent items given back
    std::int64_t costGemRate = 0;       // gems per item given back

    // The constants as they stand now; a value that does not read counts as 0.
    static TalentResetPrice Read();

    // The summed item cost of the learnt nodes (a node without a row costs nothing) times the return
    // rate, cut toward zero, and at least 1.
    std::int32_t GivenBack(const std::vector<std::int32_t>& talentGrids) const;
    // The items given back times the cost rate, rounded up.
    std::int32_t GemCost(std::int32_t givenBack) const;
};

#pragma once
// Power losses at the 32-bit ends, for every body of reducePower: the loss wraps as the gain does
// and is then floored at 0, so a loss of INT32_MIN (a truncated base past the range) or one after a
// wrapped gain gives the figure the server replays. The sanitized tree stops on the plain overflow.
#include <cstdint>
#include <vector>

struct PowerLossRow {
    std::int32_t power, loss, expected;
};

inline const std::vector<PowerLossRow>& PowerLossRows() {
    static const std::vector<PowerLossRow> rows{
        {50, INT32_MIN, 0},                  // 50 + 2^31 wraps negative
        {INT32_MAX, -1, 0},                  // a negative loss past the top
        {50, INT32_MAX, 0},
        {INT32_MIN + 9, 100, 2'147'483'557},  // after the wrapped gain of 10 + INT32_MAX
        {INT32_MIN + 9, INT32_MAX, 10},
    };
    return rows;
}

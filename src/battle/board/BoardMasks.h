#pragma once
// A board as bit masks: one bit a place, column x in bits 8x to 8x + 7, row y in bit y of it, so a
// step along a column is a shift by 1 and along a row a shift by 8. Boards of up to 8 columns and
// 6 rows fit; the two unused bits of each column keep a shift by two from reaching the next one.
// From the places of each colour, shifts and ANDs find every swap of the board that lines up three.
#include <cstdint>

namespace BoardMasks {

constexpr int kStride = 8;
constexpr int kMaxColumns = 8;
constexpr int kMaxRows = 6;

constexpr std::uint64_t Bit(int x, int y) { return std::uint64_t{1} << (x * kStride + y); }

// Places whose cell lines up three when swapped with its neighbour below (row + 1), above, to the
// right (column + 1) and to the left.
struct Swaps {
    std::uint64_t down = 0;
    std::uint64_t up = 0;
    std::uint64_t right = 0;
    std::uint64_t left = 0;
    std::uint64_t Any() const { return down | up | right | left; }
};

// Adds the swaps of the colour whose places are `t`.
inline void AddSwaps(std::uint64_t t, Swaps& m) {
    constexpr int across = kStride;
    // Pairs of the colour beside a place, at that place: both after, one on each side, both before.
    const std::uint64_t below = (t >> 1) & (t >> 2);
    const std::uint64_t above = (t << 1) & (t << 2);
    const std::uint64_t column = below | above | ((t >> 1) & (t << 1));
    const std::uint64_t after = (t >> across) & (t >> (2 * across));
    const std::uint64_t before = (t << across) & (t << (2 * across));
    const std::uint64_t row = after | before | ((t >> across) & (t << across));
    // A swap's mover stops its runs at its own place, which the other jewel takes: moved down it
    // counts nothing above its new place, and so on.
    m.down |= t & ((below | row) >> 1);
    m.up |= t & ((above | row) << 1);
    m.right |= t & ((after | column) >> across);
    m.left |= t & ((before | column) << across);
}

// Keeps the swaps whose neighbour's place holds a cell (`board`: the places with one).
inline void KeepOccupied(std::uint64_t board, Swaps& m) {
    m.down &= board >> 1;
    m.up &= board << 1;
    m.right &= board >> kStride;
    m.left &= board << kStride;
}

}  // namespace BoardMasks

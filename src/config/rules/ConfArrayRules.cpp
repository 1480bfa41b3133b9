/*
 * Reads a formation row by enemy position, counted from 1. Columns are chosen by a switch,
 * per-enemy lists through EntryOf, whose empty result each caller turns into its own default.
 */
#include "config/tables/ConfArray.h"

namespace {
// In a list of three, position 3 reads index 2, while 0 and 4 give nothing.
std::optional<int> EntryOf(const ConfList<int>& list, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(position - 1)];
}
}  // namespace

// The pointer refers into this row and is valid only while the row lives.
const ConfList<int>* ConfArray::PosList(int position) const {
    switch (position) {
        case 1: return &pos1;
        case 2: return &pos2;
        case 3: return &pos3;
        case 4: return &pos4;
        case 5: return &pos5;
        default: return nullptr;
    }
}

const ConfList<int>* ConfArray::NearList(int position) const {
    switch (position) {
        case 1: return &near1;
        case 2: return &near2;
        case 3: return &near3;
        case 4: return &near4;
        case 5: return &near5;
        default: return nullptr;
    }
}

int ConfArray::RingSize(int position) const { return EntryOf(ringSize, position).value_or(100); }

// A posRow of 3 becomes map row 1.
int ConfArray::MapRow(int position) const { return 4 - EntryOf(posRow, position).value_or(1); }

std::optional<int> ConfArray::FirstCountdown(int position) const { return EntryOf(atkFrist, position); }

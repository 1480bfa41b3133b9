#pragma once
#include <algorithm>
#include <optional>

// A hero's or a piece's record as its row allows it: a rank from 1 to the row's last, a level from
// 1 to that rank's cap and no negative experience. Outside, the stats, the power and the level
// figures computed from it go negative or wrap on their way to the screen.
template <class Record, class Row>
void BoundRankAndLevel(Record& record, const Row& row) {
    const int ranks = static_cast<int>(row.titleLv.size());
    if (ranks > 0) record.set_rank(std::clamp(record.rank(), 1, ranks));
    if (const std::optional<int> cap = row.RankCap(record.rank()); cap && *cap >= 1)
        record.set_level(std::clamp(record.level(), 1, *cap));
    record.set_exp(std::max(record.exp(), 0));
}

#pragma once
#include <cstdint>
#include <utility>
#include <vector>

class MatchItem;

// One board column's cleared cells, with the lowest and highest row seen as each was added.
class MoveTeam {
public:
    std::vector<MatchItem*> arrList;
    std::int32_t minY = -1;
    std::int32_t maxY = -1;

    void pushItem(MatchItem* item, std::int32_t row) {
        arrList.push_back(item);
        if (minY < 0 || row < minY) minY = row;
        if (maxY < 0 || row > maxY) maxY = row;
    }
};

// Column -> its cleared cells, in the order the columns were first met.
using MoveTeamDic = std::vector<std::pair<std::int32_t, MoveTeam>>;

#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/simulator/ServerMatchItem.h"

// One cleared jewel of a resolution: the driver sends a troop up its column.
class ServerMatchFightData {
public:
    void updateData(const ServerMatchItem& cell) {
        gridPos_ = {static_cast<float>(cell.OrderX), static_cast<float>(cell.OrderY)};
        type_ = cell._type;
    }
    std::pair<float, float> gridPos() const { return gridPos_; }
    std::int32_t type() const { return type_; }

private:
    std::pair<float, float> gridPos_{0.0f, 0.0f};
    std::int32_t type_ = 0;
};

// The cleared cells of one column. The cells are the board's own, which the refill changes right
// after; `minY` and `maxY` keep the rows of the moment they were recorded.
class ServerMoveTeam {
public:
    ServerMatchItem::List arrList;

    void pushItem(ServerMatchItem* cell) {
        arrList.push_back(cell);
        const std::int32_t a = cell->OrderY < 0 ? -cell->OrderY : cell->OrderY;
        if (minY_ == -1 || minY_ > a) minY_ = a;
        if (maxY_ == -1 || maxY_ < a) maxY_ = a;
    }
    std::int32_t minY() const { return minY_; }
    std::int32_t maxY() const { return maxY_; }
    // Empty again, keeping the list's room for the next resolution.
    void reset() {
        arrList.clear();
        minY_ = maxY_ = -1;
    }

private:
    std::int32_t minY_ = -1;
    std::int32_t maxY_ = -1;
};

// Column -> its cleared cells, in the order the columns were first met. A clear keeps the entries'
// lists for the next resolution, which fills them again.
class ServerMoveTeamMap {
public:
    using Entry = std::pair<std::int32_t, ServerMoveTeam>;

    // Room for every column and row of the largest board the masks hold, so that no resolution of
    // a later battle grows a list.
    static constexpr std::size_t kBoardSide = 8;
    // Every entry is made up front: a board's first resolutions over new columns then make none.
    ServerMoveTeamMap() {
        entries_.resize(kBoardSide);
        for (Entry& entry : entries_) entry.second.arrList.reserve(kBoardSide);
    }

    ServerMoveTeam& operator[](std::int32_t column) {
        for (std::size_t i = 0; i < used_; ++i) {
            if (entries_[i].first == column) return entries_[i].second;
        }
        if (used_ == entries_.size()) entries_.emplace_back().second.arrList.reserve(kBoardSide);
        Entry& entry = entries_[used_++];
        entry.first = column;
        entry.second.reset();
        return entry.second;
    }
    const ServerMoveTeam* find(std::int32_t column) const {
        for (std::size_t i = 0; i < used_; ++i) {
            if (entries_[i].first == column) return &entries_[i].second;
        }
        return nullptr;
    }
    void clear() { used_ = 0; }
    std::size_t size() const { return used_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.begin() + static_cast<std::ptrdiff_t>(used_); }

private:
    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};

// The result of one resolution, as the board hands it to the driver ("sl", "iscombonext",
// "comboNum", "moveDic", "removePreDic").
struct ServerMatch3Result {
    const std::vector<ServerMatchFightData>& sl;
    bool iscombonext;
    std::int32_t comboNum;
    const ServerMoveTeamMap& moveDic;
    const ServerMoveTeamMap& removePreDic;
};

#include "battle/simulator/ServerMatchItem.h"

#include <algorithm>

#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/SimulatorHooks.h"

void ServerMatchItem::_Type(std::int32_t type) {
    _type = type;
    if (!sysModel) sysModel = &ServerMatch3Model::Instance();
}

void ServerMatchItem::SetIsRealChange(bool value) {
    IsRealChange = value;
    if (value) isOldSpicelChange = 0;
}

ServerMatch3Model& ServerMatchItem::board() const { return sysModel ? *sysModel : ServerMatch3Model::Instance(); }

// A run stops at the edge, at another type, or where it reaches the cell's own place: a cell tried
// at a neighbour's place leaves its own place to the other jewel of the swap.
ServerMatchItem::List ServerMatchItem::walk(int x, int y, int dx, int dy, std::int32_t type) const {
    List run;
    const ServerMatch3Model& model = board();
    for (int cx = x + dx, cy = y + dy;; cx += dx, cy += dy) {
        if (dx != 0 && (cx == OrderX || cx >= model.XLEN)) break;
        if (dy != 0 && (cy == OrderY || cy >= model.YLEN)) break;
        ServerMatchItem* cell = model.getItem(cx, cy);
        if (!cell || cell->_type != type) break;
        run.push_back(cell);
    }
    return run;
}

ServerMatchItem::List ServerMatchItem::GetLeft(float x, float y, std::int32_t type) const {
    return walk(static_cast<int>(x), static_cast<int>(y), -1, 0, type);
}
ServerMatchItem::List ServerMatchItem::GetRight(float x, float y, std::int32_t type) const {
    return walk(static_cast<int>(x), static_cast<int>(y), 1, 0, type);
}
ServerMatchItem::List ServerMatchItem::GetTop(float x, float y, std::int32_t type) const {
    return walk(static_cast<int>(x), static_cast<int>(y), 0, -1, type);
}
ServerMatchItem::List ServerMatchItem::GetBot(float x, float y, std::int32_t type) const {
    return walk(static_cast<int>(x), static_cast<int>(y), 0, 1, type);
}

ServerMatchItem::List ServerMatchItem::joined(List first, ServerMatchItem* bonus, const List& second) {
    if (first.size() + second.size() < 2) return {};
    if (bonus) first.push_back(bonus);
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

ServerMatchItem::List ServerMatchItem::GetRow(float x, float y, std::int32_t type, ServerMatchItem* bonus) const {
    return joined(GetLeft(x, y, type), bonus, GetRight(x, y, type));
}

ServerMatchItem::List ServerMatchItem::GetColl(float x, float y, std::int32_t type, ServerMatchItem* bonus) const {
    return joined(GetTop(x, y, type), bonus, GetBot(x, y, type));
}

ServerMatchItem::List ServerMatchItem::GetCurList(std::int32_t type) {
    if (type < 0) type = _type;
    const auto x = static_cast<float>(OrderX);
    const auto y = static_cast<float>(OrderY);
    List list = GetRow(x, y, type, nullptr);
    list.push_back(this);
    const List column = GetColl(x, y, type, nullptr);
    list.insert(list.end(), column.begin(), column.end());
    return list;
}

bool ServerMatchItem::RulerChecker() {
    if (_type == 99) return false;
    const List list = GetCurList(_type);
    if (list.size() <= 2) return false;
    listProcess(list);
    Checked = true;
    return true;
}

// The member crossed by most cells carries the line, so an L or T is taken whole at its corner.
void ServerMatchItem::listProcess(const List& list) {
    ServerMatchItem* best = nullptr;
    std::size_t bestCount = 0;
    for (ServerMatchItem* member : list) {
        const std::size_t count = member->Checked ? list.size() : member->GetCurList(-1).size();
        if (!best || count > bestCount) {
            best = member;
            bestCount = count;
        }
    }
    if (best) board().JewelProcess(best->GetCurList(-1), this);
}

void ServerMatchItem::refreshBit(const BattleRandomClass& reason, std::span<const Param> args) {
    Level = 1;
    SetIsRealChange(true);
    _Type(SimulatorHooks::LevelModelGetRandomNum(reason, args));
}

void ServerMatchItem::refreshBitNoPos(std::int32_t type) {
    Level = 1;
    SetIsRealChange(true);
    _Type(type);
}

void ServerMatchItem::ChangeTypeNoRefresh(std::int32_t type, std::int32_t level) {
    _Type(type);
    Level = level;
}

void ServerMatchItem::AddSuperBoomItem(ServerMatchItem* cell) {
    if (std::find(superBoomArr.begin(), superBoomArr.end(), cell) == superBoomArr.end()) superBoomArr.push_back(cell);
}

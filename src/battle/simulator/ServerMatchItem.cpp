#include "battle/simulator/ServerMatchItem.h"

#include <algorithm>

#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/SimulatorHooks.h"

void ServerMatchItem::_Type(std::int32_t type) {
    _type = type;
    if (!sysModel) sysModel = &ServerMatch3Model::Instance();
    ++sysModel->changes;
    sysModel->Recoloured(*this);
}

void ServerMatchItem::SetIsRealChange(bool value) {
    IsRealChange = value;
    if (value) isOldSpicelChange = 0;
}

// Inline: every line check asks it, and the board is nearly always bound already.
inline ServerMatch3Model& ServerMatchItem::board() const { return sysModel ? *sysModel : ServerMatch3Model::Instance(); }

// A run stops at the edge, at another type, or where it reaches the cell's own place: a cell tried
// at a neighbour's place leaves its own place to the other jewel of the swap. It stops after `cap`
// cells too, for the checks that only ask whether a line forms. It reads the board's colours, and
// a cell only to append it.
namespace {
[[gnu::always_inline]] inline std::size_t runOf(const ServerMatch3Model& model, const ServerMatchItem& self, int x, int y, int dx, int dy,
                         std::int32_t type, std::size_t cap, ServerMatchItem::List* run) {
    const auto width = static_cast<int>(model.cellList.size());
    const int rows = model.ColourRows();
    std::size_t length = 0;
    if (dx == 0) {
        if (x < 0 || x >= width) return 0;
        const int end = std::min(model.YLEN, rows);
        for (int cy = y + dy; length < cap && cy != self.OrderY && cy >= 0 && cy < end; cy += dy) {
            if (model.ColourAt(x, cy) != type) break;
            if (run) run->push_back(model.cellList[static_cast<std::size_t>(x)][static_cast<std::size_t>(cy)]);
            ++length;
        }
        return length;
    }
    if (y < 0 || y >= rows) return 0;
    const int end = std::min(model.XLEN, width);
    for (int cx = x + dx; length < cap && cx != self.OrderX && cx >= 0 && cx < end; cx += dx) {
        if (model.ColourAt(cx, y) != type) break;
        if (run) run->push_back(model.cellList[static_cast<std::size_t>(cx)][static_cast<std::size_t>(y)]);
        ++length;
    }
    return length;
}
constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
}  // namespace

std::size_t ServerMatchItem::walk(int x, int y, int dx, int dy, std::int32_t type, List* run) const {
    return runOf(board(), *this, x, y, dx, dy, type, kWhole, run);
}

bool ServerMatchItem::LinesAt(int x, int y) const {
    // Two of the type beside the place, on one axis, make the line: the runs of `runOf` capped at
    // two, colour by colour. The automatic player asks this of every neighbour of every cell.
    const ServerMatch3Model& model = board();
    const int width = static_cast<int>(model.cellList.size());
    const int rows = model.ColourRows();
    const std::int32_t type = _type;
    if (x >= 0 && x < width && y >= 0 && y < rows && model.YLEN >= rows && model.XLEN >= width) {
        // Inside the board the border stands for the edges: no bound to test.
        const std::int32_t* c = model.Colours(x, y);
        const int stride = model.ColourStride();
        const auto up = [&](int d) { return y + d != OrderY && c[d] == type; };
        if (up(-1) ? (up(-2) || up(1)) : (up(1) && up(2))) return true;
        const auto along = [&](int d) { return x + d != OrderX && c[d * stride] == type; };
        return along(-1) ? (along(-2) || along(1)) : (along(1) && along(2));
    }
    if (x >= 0 && x < width) {
        const int end = std::min(model.YLEN, rows);
        const auto at = [&](int cy) { return cy != OrderY && cy >= 0 && cy < end && model.ColourAt(x, cy) == type; };
        if (at(y - 1) ? (at(y - 2) || at(y + 1)) : (at(y + 1) && at(y + 2))) return true;
    }
    if (y < 0 || y >= rows) return false;
    const int end = std::min(model.XLEN, width);
    const auto at = [&](int cx) { return cx != OrderX && cx >= 0 && cx < end && model.ColourAt(cx, y) == type; };
    return at(x - 1) ? (at(x - 2) || at(x + 1)) : (at(x + 1) && at(x + 2));
}

std::size_t ServerMatchItem::joined(int x, int y, int dx, int dy, std::int32_t type, ServerMatchItem* bonus,
                                    bool withBonus, List* out) const {
    const ServerMatch3Model& model = board();
    // Filled as it is counted; taken back when the runs make no line.
    const std::size_t mark = out ? out->size() : 0;
    const std::size_t before = runOf(model, *this, x, y, -dx, -dy, type, kWhole, out);
    if (out && withBonus && bonus) out->push_back(bonus);
    const std::size_t after = runOf(model, *this, x, y, dx, dy, type, kWhole, out);
    if (before + after < 2) {
        if (out) out->resize(mark);
        return 0;
    }
    return before + after + (withBonus ? 1 : 0);
}

ServerMatchItem::List ServerMatchItem::GetLeft(float x, float y, std::int32_t type) const {
    List run;
    walk(static_cast<int>(x), static_cast<int>(y), -1, 0, type, &run);
    return run;
}
ServerMatchItem::List ServerMatchItem::GetRight(float x, float y, std::int32_t type) const {
    List run;
    walk(static_cast<int>(x), static_cast<int>(y), 1, 0, type, &run);
    return run;
}
ServerMatchItem::List ServerMatchItem::GetTop(float x, float y, std::int32_t type) const {
    List run;
    walk(static_cast<int>(x), static_cast<int>(y), 0, -1, type, &run);
    return run;
}
ServerMatchItem::List ServerMatchItem::GetBot(float x, float y, std::int32_t type) const {
    List run;
    walk(static_cast<int>(x), static_cast<int>(y), 0, 1, type, &run);
    return run;
}

ServerMatchItem::List ServerMatchItem::GetRow(float x, float y, std::int32_t type, ServerMatchItem* bonus) const {
    List row;
    joined(static_cast<int>(x), static_cast<int>(y), 1, 0, type, bonus, bonus != nullptr, &row);
    return row;
}

ServerMatchItem::List ServerMatchItem::GetColl(float x, float y, std::int32_t type, ServerMatchItem* bonus) const {
    List column;
    joined(static_cast<int>(x), static_cast<int>(y), 0, 1, type, bonus, bonus != nullptr, &column);
    return column;
}

std::size_t ServerMatchItem::RowLength(int x, int y, std::int32_t type, bool bonus) const {
    return joined(x, y, 1, 0, type, nullptr, bonus, nullptr);
}

std::size_t ServerMatchItem::CollLength(int x, int y, std::int32_t type, bool bonus) const {
    return joined(x, y, 0, 1, type, nullptr, bonus, nullptr);
}

ServerMatchItem::List ServerMatchItem::GetCurList(std::int32_t type) {
    List list;
    CurList(type, list);
    return list;
}

namespace {
// The cells of the runs from (x, y) whose lengths are known, in the walks' order: only the cells are
// looked up. The row part, `middle`, the column part; or the column part first.
void listRuns(const ServerMatch3Model& model, int x, int y, const ServerMatch3Model::Runs& runs, ServerMatchItem* middle,
              bool rowFirst, ServerMatchItem::List& out) {
    const auto add = [&](int count, int dx, int dy) {
        for (int k = 1; k <= count; ++k) out.push_back(model.getItem(x + k * dx, y + k * dy));
    };
    const auto rowPart = [&] {
        if (runs.left + runs.right < 2) return;
        add(runs.left, -1, 0);
        add(runs.right, 1, 0);
    };
    const auto columnPart = [&] {
        if (runs.top + runs.bottom < 2) return;
        add(runs.top, 0, -1);
        add(runs.bottom, 0, 1);
    };
    if (rowFirst) {
        rowPart();
        out.push_back(middle);
        columnPart();
    } else {
        columnPart();
        out.push_back(middle);
        rowPart();
    }
}
}  // namespace

void ServerMatchItem::CurList(std::int32_t type, List& out) {
    if (type < 0) type = _type;
    out.clear();
    const ServerMatch3Model& model = board();
    if (ServerMatch3Model::Runs runs{}; model.RunsAt(*this, type, runs)) {
        listRuns(model, OrderX, OrderY, runs, this, true, out);
        return;
    }
    joined(OrderX, OrderY, 1, 0, type, nullptr, false, &out);
    out.push_back(this);
    joined(OrderX, OrderY, 0, 1, type, nullptr, false, &out);
}

void ServerMatchItem::SwapLine(int x, int y, ServerMatchItem* at, List& out) const {
    out.clear();
    const ServerMatch3Model& model = board();
    if (ServerMatch3Model::Runs runs{}; model.SwapRunsAt(*this, x, y, runs)) {
        listRuns(model, x, y, runs, at, false, out);
        return;
    }
    joined(x, y, 0, 1, _type, nullptr, false, &out);
    out.push_back(at);
    joined(x, y, 1, 0, _type, nullptr, false, &out);
}

std::size_t ServerMatchItem::CurLength(std::int32_t type) const {
    if (type < 0) type = _type;
    // The row and column parts as `joined` counts them, without a list: this runs for every cell
    // a resolution touches, several times over.
    const ServerMatch3Model& model = board();
    if (ServerMatch3Model::Runs runs{}; model.RunsAt(*this, type, runs)) return ServerMatch3Model::LineLength(runs);
    const auto part = [&](int dx, int dy) {
        const std::size_t n = runOf(model, *this, OrderX, OrderY, -dx, -dy, type, kWhole, nullptr) +
                              runOf(model, *this, OrderX, OrderY, dx, dy, type, kWhole, nullptr);
        return n >= 2 ? n : 0;
    };
    return part(1, 0) + 1 + part(0, 1);
}

bool ServerMatchItem::RulerChecker() {
    if (_type == 99 || !board().Lined(*this)) return false;
    // An L or T shares a cell between two lines, and a line's other cells come up in the same
    // check: once all its lines are queued, going through them again would change nothing.
    if (board().JoinedLinesQueued(*this)) {
        Checked = true;
        return true;
    }
    // No check below starts another, so the board's two work lists serve every cell in turn.
    List& line = board().lineWork;
    CurList(_type, line);
    listProcess(line, true);
    Checked = true;
    return true;
}

// The member crossed by most cells carries the line, so an L or T is taken whole at its corner.
void ServerMatchItem::listProcess(const List& list) { listProcess(list, false); }

void ServerMatchItem::listProcess(const List& list, bool ownLine) {
    ServerMatchItem* best = nullptr;
    std::size_t bestCount = 0;
    for (ServerMatchItem* member : list) {
        // The own line's length is its own count.
        const std::size_t count =
            member->Checked || (member == this && ownLine) ? list.size() : member->CurLength(-1);
        if (!best || count > bestCount) {
            best = member;
            bestCount = count;
        }
    }
    if (!best) return;
    // This cell carrying its own line would list it again, unchanged: the list is at hand.
    if (best == this && ownLine) {
        board().JewelProcess(list, this);
        return;
    }
    List& line = board().bestLineWork;
    best->CurList(-1, line);
    board().JewelProcess(line, this);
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

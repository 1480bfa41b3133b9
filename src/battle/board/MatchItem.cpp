#include "battle/board/MatchItem.h"

#include <algorithm>

#include "battle/board/LevelModel.h"
#include "battle/board/SysModel.h"
#include "battle/presentation/MatchEffectManager.h"
#include "engine/Format.h"
#include "foundation/TimeUtil.h"

SysModel& MatchItem::board() { return SysModel::Instance(); }

void MatchItem::recoloured() { board().Recoloured(*this); }

void MatchItem::noteHint() { board().NoteHint(this); }

float MatchItem::BoardX(std::int32_t x) { return static_cast<float>(SysModel::RectWH * x - 315); }
float MatchItem::BoardY(std::int32_t y) { return static_cast<float>(216 - SysModel::RectWH * y); }

void MatchItem::refreshBit(const BattleRandomClass& reason, std::initializer_list<Param> params) {
    Level = 1;
    IsRealChange = true;
    isOldSpicelChange = 0;
    _Type(LevelModel::getRandomNum(reason, params));
}

void MatchItem::refreshBitNoPos(std::int32_t colour) {
    Level = 1;
    IsRealChange = true;
    isOldSpicelChange = 0;
    type_ = colour;
    FillBit2();
    recoloured();
}

void MatchItem::change(std::int32_t colour, float x, float y, int timeMs) {
    const unsigned slide = ++slide_;
    scale = 1;
    highlight = false;
    // The board may be reset before the slide ends: a cell that is gone takes nothing.
    Framework::Util::TimeUtil::SetTimeOut(static_cast<float>(timeMs) / 1000.0f, [self = weak_from_this(), slide, colour, x, y] {
        auto cell = self.lock();
        if (!cell || slide != cell->slide_) return;
        cell->picX = x;
        cell->picY = y;
        cell->_Type(colour);
    });
}

void MatchItem::slideTo(float x, float y, float seconds) {
    const unsigned slide = ++slide_;
    Framework::Util::TimeUtil::SetTimeOut(seconds, [self = weak_from_this(), slide, x, y] {
        auto cell = self.lock();
        if (!cell || slide != cell->slide_) return;
        cell->picX = x;
        cell->picY = y;
    });
}

void MatchItem::fillBit() {
    picX = BoardX(OrderX);
    picY = BoardY(OrderY);
    FillBit2();
}

void MatchItem::FillBit2() {
    selectShown = false;
    // Named on every refill of every cell: built in place rather than through the formatter.
    sprite = std::to_string(type_);
    sprite += '_';
    sprite += std::to_string(IsRealChange ? Level : 1);
    hintPulse = false;
}

namespace {
// Visits the cells of the colour from the place outwards in one direction; it stops at the board's
// edge, at a missing cell or another colour, and at the calling cell's own column or row (ownX,
// ownY), which holds the other jewel of the swap being tried.
template <class Visit>
void walkFrom(const SysModel& model, std::int32_t ownX, std::int32_t ownY, std::int32_t x, std::int32_t y,
              std::int32_t colour, int dx, int dy, Visit visit) {
    // Stepped in 64 bits: a place at the end of the int range has its first neighbour past it.
    for (std::int64_t i = std::int64_t{x} + dx, j = std::int64_t{y} + dy; i >= 0 && j >= 0 && i < model.XLEN && j < model.YLEN;
         i += dx, j += dy) {
        if ((dx != 0 && i == ownX) || (dy != 0 && j == ownY)) break;
        MatchItem* c = model.getItem(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
        if (!c || c->_Type() != colour) break;
        visit(c);
    }
}
}  // namespace

void MatchItem::walk(std::int32_t x, std::int32_t y, std::int32_t colour, int dx, int dy, Cells& out) const {
    walkFrom(board(), OrderX, OrderY, x, y, colour, dx, dy, [&out](MatchItem* c) { out.push_back(c); });
}

namespace {
// How many cells of the colour follow the place one way along its row (dx) or its column (dy), up
// to the board's edge, a missing cell or another colour: what a walk from the cell's own place
// collects, counted straight off the columns (the line counts run for every cell a move touches).
inline std::size_t runLength(const SysModel& model, std::int32_t x, std::int32_t y, std::int32_t colour, int dx, int dy) {
    const auto& columns = model.cellList;
    const std::int32_t width = std::min(model.XLEN, static_cast<std::int32_t>(columns.size()));
    std::size_t n = 0;
    const auto matches = [colour](const MatchItem* c) { return c && c->_Type() == colour; };
    if (dy == 0) {
        if (y < 0 || y >= model.YLEN) return 0;
        for (std::int32_t i = x + dx; i >= 0 && i < width; i += dx, ++n) {
            const auto& column = columns[static_cast<std::size_t>(i)];
            if (static_cast<std::size_t>(y) >= column.size() || !matches(column[static_cast<std::size_t>(y)])) break;
        }
        return n;
    }
    if (x < 0 || x >= width) return 0;
    const auto& column = columns[static_cast<std::size_t>(x)];
    const std::int32_t height = std::min(model.YLEN, static_cast<std::int32_t>(column.size()));
    for (std::int32_t j = y + dy; j >= 0 && j < height && matches(column[static_cast<std::size_t>(j)]); j += dy) ++n;
    return n;
}
}  // namespace

MatchItem::Cells MatchItem::GetLeft(std::int32_t x, std::int32_t y, std::int32_t colour) const { return walk(x, y, colour, -1, 0); }
MatchItem::Cells MatchItem::GetRight(std::int32_t x, std::int32_t y, std::int32_t colour) const { return walk(x, y, colour, 1, 0); }
MatchItem::Cells MatchItem::GetTop(std::int32_t x, std::int32_t y, std::int32_t colour) const { return walk(x, y, colour, 0, -1); }
MatchItem::Cells MatchItem::GetBot(std::int32_t x, std::int32_t y, std::int32_t colour) const { return walk(x, y, colour, 0, 1); }

void MatchItem::appendLine(std::int32_t x, std::int32_t y, std::int32_t colour, int dx, int dy, MatchItem* middle,
                           Cells& out) const {
    const std::size_t start = out.size();
    walk(x, y, colour, -dx, -dy, out);
    const std::size_t between = out.size();
    walk(x, y, colour, dx, dy, out);
    if (out.size() - start < 2) {
        out.resize(start);
        return;
    }
    if (middle) out.insert(out.begin() + static_cast<std::ptrdiff_t>(between), middle);
}

MatchItem::Cells MatchItem::GetRow(std::int32_t x, std::int32_t y, std::int32_t colour, MatchItem* middle) const {
    Cells out;
    appendLine(x, y, colour, 1, 0, middle, out);
    return out;
}

MatchItem::Cells MatchItem::GetColl(std::int32_t x, std::int32_t y, std::int32_t colour, MatchItem* middle) const {
    Cells out;
    appendLine(x, y, colour, 0, 1, middle, out);
    return out;
}

MatchItem::Cells MatchItem::GetCurList(std::int32_t colour) {
    Cells out;
    AppendCurList(out, colour);
    return out;
}

void MatchItem::AppendCurList(Cells& out, std::int32_t colour) {
    const std::int32_t c = colour < 0 ? type_ : colour;
    AppendRow(OrderX, OrderY, c, out);
    out.push_back(this);
    AppendColl(OrderX, OrderY, c, out);
}

std::size_t MatchItem::CurListSize(std::int32_t colour) const {
    const std::int32_t c = colour < 0 ? type_ : colour;
    const SysModel& model = board();
    const auto line = [&](int dx, int dy) {
        const std::size_t n = runLength(model, OrderX, OrderY, c, -dx, -dy) + runLength(model, OrderX, OrderY, c, dx, dy);
        return n < 2 ? 0 : n;
    };
    return line(1, 0) + 1 + line(0, 1);
}

namespace {
// The line sets of a cell's line test and of the cell it picks, kept from test to test. The test
// runs on the main thread and never inside another (what it calls clears, it does not test).
MatchItem::Cells& keptLine(int which) {
    thread_local MatchItem::Cells lines[2];
    MatchItem::Cells& line = lines[which];
    line.clear();
    return line;
}
}  // namespace

bool MatchItem::RulerChecker() {
    if (type_ == 99 || CurListSize() <= 2) return false;
    Cells& s = keptLine(0);
    AppendCurList(s);
    listProcess(s);
    Checked = true;
    return true;
}

void MatchItem::listProcess(const Cells& s) {
    MatchItem* best = nullptr;
    std::size_t bestCount = 0;
    for (MatchItem* c : s) {
        const std::size_t count = c->Checked ? s.size() : c->CurListSize();
        if (!best || count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    if (!best) return;
    Cells& line = keptLine(1);
    best->AppendCurList(line);
    board().JewelProcess(line, this);
}

MatchItem* MatchItem::GetLeftOne() const { return board().getItem(OrderX - 1, OrderY); }
MatchItem* MatchItem::GetRightOne() const { return board().getItem(OrderX + 1, OrderY); }
MatchItem* MatchItem::GetTopOne() const { return board().getItem(OrderX, OrderY - 1); }
MatchItem* MatchItem::GetBotOne() const { return board().getItem(OrderX, OrderY + 1); }

void MatchItem::AddSuperBoomItem(MatchItem* item) {
    for (MatchItem* c : superBoomArr)
        if (c == item) return;
    superBoomArr.push_back(item);
}

void MatchItem::ClearSuperBoomArr() { superBoomArr.clear(); }

void MatchItem::PlaySuperBoom() {
    beamsShown = false;
    for (MatchItem* target : superBoomArr)
        if (target != this) beamsShown = true;
    ClearSuperBoomArr();
}

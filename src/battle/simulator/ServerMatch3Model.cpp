/*
 * Keeps the simulated board and turns a tap or swap on it into a move for `ServerMatch3Calculate`
 * to resolve. The same board is held as cell pointers by column, as a flat grid, as a colour array
 * and as one bit mask per small type; masks derived from these are stamped with `changes`, which
 * goes up whenever the board is laid out or cleared. Set-up runs `curLv`, then `LayOut`, then
 * places cells from `NewCell`; `ClearBoard` returns columns and cells to spare lists for the next
 * battle. A move enters at `checkOperate`, is tested by `RulerChecker` and leaves through
 * `checkCell2` or `checkCell3_click`, with `isMoving` and `isLocked` holding off further input.
 */
#include "battle/simulator/ServerMatch3Model.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "assets/media/SoundManager.h"
#include "battle/board/BoardMasks.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/ServerMatchDriver.h"
#include "battle/simulator/SimulatorHooks.h"
#include "config/tables/ConfSpecialBlock.h"

namespace {
constexpr int kBoardColumns = 7;  // LevelModel.getXlv: every level
constexpr int kBoardRows = 5;     // LevelModel.getYlv: every level
constexpr int kColourDraws = 101;
constexpr int kRefusedSwapSound = 6;
constexpr std::int32_t kLineFreeType = 7;

// Side by side in one column or one row: (2,3) and (2,4) are neighbours, (2,3) and (3,4) are not,
// and neither is a cell with itself.
bool neighbours(const ServerMatchItem& a, const ServerMatchItem& b) {
    return (a.OrderX == b.OrderX && std::abs(a.OrderY - b.OrderY) == 1) ||
           (a.OrderY == b.OrderY && std::abs(a.OrderX - b.OrderX) == 1);
}
}  // namespace

// The room reserved below comes from the constants because `XLEN` and `YLEN` are set by `curLv`,
// which runs later.
ServerMatch3Model::ServerMatch3Model() {
    ConfSpecialBlock::MatchWeights weights = ConfSpecialBlock::ReadMatchWeights();
    MatchControlNumList = std::move(weights.MatchControlNumList);
    TotalMatchControl = weights.TotalMatchControl;
    // A line check lists a cell's row and column at most: room for the whole board up front.
    lineWork.reserve(static_cast<std::size_t>(kBoardColumns * kBoardRows));
    bestLineWork.reserve(static_cast<std::size_t>(kBoardColumns * kBoardRows));
    // So do a swap's two lines.
    NeiObj1.reserve(static_cast<std::size_t>(kBoardColumns * kBoardRows));
    NeiObj2.reserve(static_cast<std::size_t>(kBoardColumns * kBoardRows));
}

// The size does not depend on the level, but this must run before `LayOut`, which sizes every list
// from `XLEN` and `YLEN`.
void ServerMatch3Model::curLv(std::int32_t level) {
    curLv_ = level;
    XLEN = kBoardColumns;
    YLEN = kBoardRows;
}

// Starts an empty board: old columns go to the spare list first, so their storage is taken up
// again. Afterwards every place is null until a cell is saved there.
void ServerMatch3Model::LayOut() {
    for (List& column : cellList) spareColumns_.push_back(std::move(column));
    cellList.clear();
    for (int x = 0; x < XLEN; ++x) {
        List column;
        if (!spareColumns_.empty()) {
            column = std::move(spareColumns_.back());
            spareColumns_.pop_back();
        }
        // A spare column still holds the last board's pointers; this overwrites them all with
        // null.
        column.assign(static_cast<std::size_t>(YLEN), nullptr);
        cellList.push_back(std::move(column));
    }
    gridColumns_ = static_cast<unsigned>(std::max(XLEN, 0));
    gridRows_ = static_cast<unsigned>(std::max(YLEN, 0));
    grid_.assign(static_cast<std::size_t>(gridColumns_) * gridRows_, nullptr);
    colourRows_ = YLEN;
    // `kColourBorder` extra columns lie on each side, and they start as `kNoCell` like the empty
    // places.
    colours_.assign(static_cast<std::size_t>((XLEN + 2 * kColourBorder) * ColourStride()), kNoCell);
    forgetPlaces();
    // Masks stamped with the old count no longer pass for current.
    ++changes;
}

// Also derives the lined places, so both stamps are set and a later request for those alone need
// not gather the types again.
const ServerMatch3Model::Masks& ServerMatch3Model::readMasks() const {
    masksAt_ = linedAt_ = changes;
    std::uint64_t board = 0;
    const std::size_t kinds = gatherTypes(board);
    deriveLined(kinds);
    return deriveSwaps(kinds, board);
}

// The cheaper half of `readMasks`: `masksAt_` is left alone, because the swap masks are not
// derived here.
std::uint64_t ServerMatch3Model::readLined() const {
    linedAt_ = changes;
    std::uint64_t board = 0;
    deriveLined(gatherTypes(board));
    return masks_.lined;
}

// Fills the front of `types_` with each type on the board and the mask of its places, and returns
// how many entries are valid; entries beyond that are left from earlier calls. `occupied` gets the
// places holding any cell. The order of the types differs between the two paths, so nothing may
// depend on it.
std::size_t ServerMatch3Model::gatherTypes(std::uint64_t& occupied) const {
    if (placesKept_ && oddPlaces_ == 0) {
        // The common case: every type is a small one, whose places are kept as cells are placed
        // and recoloured.
        std::size_t kinds = 0;
        // `seen &= seen - 1` drops the lowest set bit, so the loop runs once per type seen. With
        // types 1 and 3, `seen` goes from 1010 to 1000 to 0 in binary.
        for (std::uint64_t seen = typesSeen_; seen; seen &= seen - 1) {
            const auto type = static_cast<std::int32_t>(std::countr_zero(seen));
            // A type seen earlier may have no places left, hence the test for an empty mask.
            if (const std::uint64_t places = smallPlaces_[static_cast<std::size_t>(type)]) types_[kinds++] = {type, places};
        }
        occupied = occupied_;
        return kinds;
    }
    std::uint64_t board = 0;
    // The colours of a level are small numbers, each with its own slot; other types (a guide
    // board's) are looked up among the few there are.
    std::uint64_t small = 0;
    std::size_t kinds = 0;
    // After `ClearBoard`, `XLEN` keeps its value while the columns and colours are gone; the
    // smaller width keeps the loop from reading them.
    const int width = std::min(XLEN, static_cast<int>(cellList.size()));
    for (int x = 0; x < width; ++x) {
        const std::int32_t* column = Colours(x, 0);
        for (int y = 0; y < colourRows_; ++y) {
            const std::int32_t type = column[y];
            if (type == kNoCell) continue;
            const std::uint64_t bit = MaskBit(x, y);
            board |= bit;
            // The unsigned cast turns a negative type into a huge number, so it goes to the lookup
            // below instead of indexing the small slots.
            if (static_cast<std::uint32_t>(type) < kSmallTypes) {
                small |= std::uint64_t{1} << type;
                scratchPlaces_[static_cast<std::size_t>(type)] |= bit;
                continue;
            }
            std::size_t k = 0;
            while (k < kinds && types_[k].type != type) ++k;
            if (k == kinds) types_[kinds++] = {type, 0};
            types_[k].places |= bit;
        }
    }
    for (; small; small &= small - 1) {
        const auto type = static_cast<std::int32_t>(std::countr_zero(small));
        std::uint64_t& places = scratchPlaces_[static_cast<std::size_t>(type)];
        types_[kinds++] = {type, places};
        // The scratch slots must be all zero between calls, since the scan above only adds bits to
        // them.
        places = 0;
    }
    occupied = board;
    return kinds;
}

void ServerMatch3Model::deriveLined(std::size_t kinds) const {
    std::uint64_t lined = 0;
    for (std::size_t k = 0; k < kinds; ++k) lined |= LinedOf(types_[k].places);
    masks_.lined = lined;
}

const ServerMatch3Model::Masks& ServerMatch3Model::deriveSwaps(std::size_t kinds, std::uint64_t board) const {
    BoardMasks::Swaps swaps;
    for (std::size_t k = 0; k < kinds; ++k) BoardMasks::AddSwaps(types_[k].places, swaps);
    BoardMasks::KeepOccupied(board, swaps);
    masks_.down = swaps.down;
    masks_.up = swaps.up;
    masks_.right = swaps.right;
    masks_.left = swaps.left;
    return masks_;
}

// Reads the runs the mover's type would have at (x, y) without changing the board. Returns false
// with `runs` untouched when the masks cannot answer.
bool ServerMatch3Model::SwapRunsAt(const ServerMatchItem& mover, int x, int y, Runs& runs) const {
    // A neighbour's place only: a walk stops at the mover's row or column, which is its own place
    // only there.
    if (std::abs(x - mover.OrderX) + std::abs(y - mover.OrderY) != 1) return false;
    if (!placesFor(mover) || x < 0 || x >= XLEN || y < 0 || y >= YLEN) return false;
    // The mover's own place is taken out because it leaves it: otherwise a mover going from (2,0)
    // to (3,0) would still count itself at (2,0).
    runsFrom(placesOf(mover._type) & ~MaskBit(mover.OrderX, mover.OrderY), x, y, runs);
    return true;
}

// True only if the cell is queued, stands on a line, and every cell of the lines joined to it is
// queued too. A single unqueued member makes it false.
bool ServerMatch3Model::JoinedLinesQueued(const ServerMatchItem& cell) const {
    if (!cell.Queued || !placesFor(cell)) return false;
    constexpr int across = kMaskStride;
    const std::uint64_t lined = LinedOf(placesOf(cell._type));
    // Spread from the cell over the lined places of its type: a line through any cell reached lies
    // wholly among them, since its cells are lined and side by side.
    std::uint64_t reach = MaskBit(cell.OrderX, cell.OrderY) & lined;
    for (;;) {
        // Each pass adds the neighbours one row up or down and one column left or right; masking
        // with `lined` keeps the spread on the type's lines. It stops when a pass adds nothing.
        const std::uint64_t next = (reach | (reach << 1) | (reach >> 1) | (reach << across) | (reach >> across)) & lined;
        if (next == reach) break;
        reach = next;
    }
    if (!reach) return false;
    for (; reach; reach &= reach - 1) {
        const int at = std::countr_zero(reach);
        const ServerMatchItem* member = getItem(at / kMaskStride, at % kMaskStride);
        if (!member || !member->Queued) return false;
    }
    return true;
}

// Writes the cell's line to `line` from its lowest place upwards and returns its length, or 0 if
// the joined lines are not one straight run of at most `kLongestRun`. `across` is true for a row,
// but has no meaning when the result is 0.
std::size_t ServerMatch3Model::StraightRun(const ServerMatchItem& cell, std::array<ServerMatchItem*, kLongestRun>& line,
                                           bool& across) const {
    if (!placesFor(cell)) return 0;
    constexpr int kAcross = kMaskStride;
    const std::uint64_t lined = LinedOf(placesOf(cell._type));
    std::uint64_t reach = MaskBit(cell.OrderX, cell.OrderY) & lined;
    if (!reach) return 0;
    for (;;) {
        const std::uint64_t next = (reach | (reach << 1) | (reach >> 1) | (reach << kAcross) | (reach >> kAcross)) & lined;
        if (next == reach) break;
        reach = next;
    }
    // The run from the lowest place up its column, or along its row, must be the whole of it.
    const int low = std::countr_zero(reach);
    const auto run = [&](int step) {
        std::uint64_t seen = 0;
        std::size_t n = 0;
        // A step of 1 moves up a column, so it must stop once the place belongs to the next
        // column.
        for (int at = low; at < 64 && n < kLongestRun && ((reach >> at) & 1) && (step != 1 || at / kAcross == low / kAcross);
             at += step, ++n)
            seen |= std::uint64_t{1} << at;
        // For an L of three up and three along, either walk sees only one arm, `seen` differs from
        // `reach`, and the result is 0. A run cut off at `kLongestRun` fails the same way.
        return seen == reach ? n : 0;
    };
    std::size_t n = run(1);
    across = n == 0;
    if (across) n = run(kAcross);
    const int step = across ? kAcross : 1;
    for (std::size_t k = 0; k < n; ++k) {
        const int at = low + static_cast<int>(k) * step;
        line[k] = getItem(at / kMaskStride, at % kMaskStride);
    }
    return n;
}

// Zero masks are right only for a board without cells, so this is called just where the board is
// emptied. The board's size must be set beforehand.
void ServerMatch3Model::forgetPlaces() {
    smallPlaces_.fill(0);
    typesSeen_ = 0;
    occupied_ = 0;
    oddPlaces_ = 0;
    placesKept_ = HasMasks();
}

void ServerMatch3Model::LastSelItem(ServerMatchItem* cell) {
    resetSel();
    lastSelItem = cell;
}

// Exchanges the types, not the cells: both objects keep their places in the grid, and pointers to
// them stay valid. Levels are exchanged separately by `SpanLevel`.
void ServerMatch3Model::SpanItem(ServerMatchItem* item1, ServerMatchItem* item2, int) {
    const std::int32_t type = item1->_type;
    item1->_Type(item2->_type);
    item2->_Type(type);
}

void ServerMatch3Model::SpanLevel(ServerMatchItem* item1, ServerMatchItem* item2) { std::swap(item1->Level, item2->Level); }

void ServerMatch3Model::SpanItemNoRefresh(ServerMatchItem* item1, ServerMatchItem* item2) {
    SpanItem(item1, item2, 0);
    SpanLevel(item1, item2);
}

void ServerMatch3Model::SpanItemOnlyPos(ServerMatchItem* item1, ServerMatchItem* item2, int) {
    item1->_Type(item1->_type);
    item2->_Type(item2->_type);
}

ServerMatch3Model::List ServerMatch3Model::SwapLine(const ServerMatchItem& mover, const ServerMatchItem& at) const {
    List line;
    SwapLine(mover, at, line);
    return line;
}

void ServerMatch3Model::SwapLine(const ServerMatchItem& mover, const ServerMatchItem& at, List& out) const {
    mover.SwapLine(at.OrderX, at.OrderY, const_cast<ServerMatchItem*>(&at), out);
}

// Must run before the types are exchanged: each line is worked out as if its jewel already stood
// in the other's place. The two lines stay in `NeiObj1` and `NeiObj2` for `checkOperate` to hand
// on.
bool ServerMatch3Model::RulerChecker(ServerMatchItem* obj1, ServerMatchItem* obj2) {
    // Guide boards only: a type-7 jewel never swaps with a blocked one. A type-7 swap without a
    // line is refused like any other, so that the board never stays busy with nothing to clear.
    if (obj1->_type == kLineFreeType && (obj1->_type == kBlockType || obj2->_type == kBlockType)) return false;
    SwapLine(*obj1, *obj2, NeiObj1);
    SwapLine(*obj2, *obj1, NeiObj2);
    if (NeiObj1.size() > 2 || NeiObj2.size() >= 3) {
        JewelProcess2(NeiObj1, NeiObj2, obj1, obj2);
        return true;
    }
    return false;
}

// The first line forms where `obj2` stands and the second where `obj1` stands, so a special jewel
// earned by a line appears at the place its mover arrives at.
void ServerMatch3Model::JewelProcess2(const List& list1, const List& list2, ServerMatchItem* obj1, ServerMatchItem* obj2) {
    if (list1.size() > 2) ListProcess(list1, obj2, obj1, obj1->_type);
    if (list2.size() > 2) ListProcess(list2, obj1, obj2, obj2->_type);
}

void ServerMatch3Model::JewelProcess(const List& list1, ServerMatchItem* obj1) {
    if (list1.size() <= 2) return;
    ListProcess(list1, obj1, nullptr, obj1->_type);
    ServerMatch3Calculate::Instance().checkCell2(list1, {}, false);
}

// Four cells earn a level 2 jewel, five or more a level 3 one; three earn none. At least one of
// `obj` and `obj1` must be non-null. The result tells only the length, even when `ReGroup`
// declines to make the jewel.
bool ServerMatch3Model::ListProcess(const List& list, ServerMatchItem* obj, ServerMatchItem* obj1, std::int32_t type) {
    const ServerMatchItem* at = obj ? obj : obj1;
    const auto x = static_cast<float>(at->OrderX);
    const auto y = static_cast<float>(at->OrderY);
    if (list.size() == 4) {
        ReGroup(list, type, 1, x, y);
    } else if (list.size() >= 5) {
        ReGroup(list, type, 8, x, y);
    }
    return list.size() >= 4;
}

void ServerMatch3Model::ReGroup(const List& list, std::int32_t, std::int32_t power, float x, float y) {
    const ServerMatchDriver* driver = ServerMatch3Manager::battleManager;
    if (!driver || !driver->IsCanSpecialElement()) return;
    const ServerMatch3Calculate& calculate = ServerMatch3Calculate::Instance();
    for (const ServerMatchItem* cell : list) {
        // One cell already in the saved list is enough to give up the special jewel for the whole
        // line.
        if (calculate.isInSaveArr(cell)) return;
    }
    ServerMatchItem* cell = getItem(static_cast<int>(x), static_cast<int>(y));
    if (!cell) return;
    // The old level is kept before it is overwritten, and only if the cell was already special.
    if (cell->Level > 1) cell->isOldSpicelChange = cell->Level;
    const bool blast = power == 1;
    cell->Level = blast ? 2 : 3;
    cell->IsRealChange = false;
    cell->SpecilSoundId = blast ? 20 : 21;
}

ServerMatch3Model::List ServerMatch3Model::PBoom(int x, int y) const {
    List area;
    PBoom(x, y, area);
    return area;
}

// A plus shape with the centre last. Places off the board give no cell, so a corner such as (0,0)
// yields three cells: (1,0), (0,1) and (0,0).
void ServerMatch3Model::PBoom(int x, int y, List& area) const {
    area.clear();
    const int around[5][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}, {x, y}};
    for (const auto& p : around) {
        if (ServerMatchItem* cell = getItem(p[0], p[1])) area.push_back(cell);
    }
}

ServerMatch3Model::List ServerMatch3Model::pDestroyType(std::int32_t type, int x, int y) {
    List area;
    pDestroyType(type, x, y, area);
    return area;
}

// Lists every cell of `type`, column by column, and records the same cells on the cell at (x, y).
// That cell is itself listed only if it has this type; if there is none, the area is still filled.
void ServerMatch3Model::pDestroyType(std::int32_t type, int x, int y, List& area) {
    area.clear();
    ServerMatchItem* firing = getItem(x, y);
    // The list has a whole board's room from the cell's making (`NewCell`).
    if (firing) firing->ClearSuperBoomArr();
    for (int cx = 0; cx < XLEN; ++cx) {
        for (int cy = 0; cy < YLEN; ++cy) {
            ServerMatchItem* cell = getItem(cx, cy);
            if (!cell || cell->_type != type) continue;
            area.push_back(cell);
            if (firing) firing->AddSuperBoomItem(cell);
        }
    }
}

// Draws until the colour would not finish a line of three with the two cells before it in its row
// or column. `Init` fills x and then y upwards, so only lower places need a look: with 3 at (0,0)
// and (1,0), a 3 for (2,0) is drawn again. After 101 refused draws it returns 0.
std::int32_t ServerMatch3Model::randomjewel(int x, int y) const {
    const BattleRandomClass::Param args[] = {x, y};
    const auto same = [this](int ax, int ay, int bx, int by, std::int32_t t) {
        const ServerMatchItem* a = getItem(ax, ay);
        const ServerMatchItem* b = getItem(bx, by);
        return a && b && a->_type == t && b->_type == t;
    };
    for (int n = 0; n < kColourDraws; ++n) {
        const std::int32_t t = SimulatorHooks::LevelModelGetRandomNum(BattleRandomType::INIT_JEWEL, args);
        if (x >= 2 && same(x - 1, y, x - 2, y, t)) continue;
        if (y >= 2 && same(x, y - 1, x, y - 2, t)) continue;
        return t;
    }
    return 0;
}

void ServerMatch3Model::specialTap(ServerMatchItem* value) {
    if (ServerMatchDriver* driver = ServerMatch3Manager::battleManager) driver->ResetBossWeak();
    // Both flags go up before the resolver is called, so that a tap arriving during the resolution
    // is turned away by `checkOperate`.
    isMoving = true;
    ServerMatch3Manager::isLocked = true;
    resetSel();
    ++movesPlayed;
    moveRecord_.assign({value->OrderX, value->OrderY});
    BattleServerModel::Instance().SetBattleResultEvent(BattleEventType::ClickMatch, moveRecord_);
    ServerMatch3Calculate::Instance().checkCell3_click(value);
}

// With nothing selected, or a selection that is not adjacent, a plain jewel becomes the selection
// and a special one (level 2 or more) fires at once. An adjacent jewel is swapped instead, special
// or not.
void ServerMatch3Model::checkOperate(ServerMatchItem* value, bool setRang) {
    if (isMoving || ServerMatch3Manager::isLocked || setRang || !value) return;
    ServerMatchItem* selected = lastSelItem;
    if (!selected) {
        if (value->Level < 2) {
            LastSelItem(value);
        } else {
            specialTap(value);
        }
        return;
    }
    if (value == selected) {
        LastSelItem(value);
        return;
    }
    if (!neighbours(*selected, *value)) {
        isMoving = false;
        if (value->Level < 2) {
            LastSelItem(value);
        } else {
            resetSel();
            specialTap(value);
        }
        return;
    }
    // Levels change places before the check because `RulerChecker` may write a new special level
    // at a destination; exchanging them afterwards would carry that level to the wrong cell.
    SpanLevel(selected, value);
    const bool valid = RulerChecker(selected, value);
    isMoving = true;
    // The lists were computed for the board after the swap, so the types must be exchanged before
    // `checkCell2` receives them.
    SpanItem(selected, value, 150);
    if (valid) {
        if (ServerMatchDriver* driver = ServerMatch3Manager::battleManager) driver->ResetBossWeak();
        ServerMatch3Manager::isLocked = true;
        ++movesPlayed;
        moveRecord_.assign({selected->OrderX, selected->OrderY, value->OrderX, value->OrderY});
        BattleServerModel::Instance().SetBattleResultLog(BattleLogType::MoveMatch, moveRecord_);
        BattleServerModel::Instance().SetBattleResultEvent(BattleEventType::MoveMatch, moveRecord_);
        resetSel();
        ServerMatch3Calculate::Instance().checkCell2(NeiObj1, NeiObj2, true);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(kRefusedSwapSound);
    // A refused swap made no line of three, so `ReGroup` changed no level, and exchanging levels
    // and types back restores the board exactly.
    SpanLevel(selected, value);
    SpanItem(selected, value, 0);
    resetSel();
    isMoving = false;
    ServerMatch3Manager::isLocked = false;
}

void ServerMatch3Model::ClearBoard() {
    ComboNum = 0;
    isMoving = false;
    // The cells go with the lists: a selection kept past them would point at a freed cell.
    lastSelItem = nullptr;
    for (List& column : cellList) spareColumns_.push_back(std::move(column));
    cellList.clear();
    grid_.clear();
    gridColumns_ = gridRows_ = 0;
    colours_.clear();
    colourRows_ = 0;
    forgetPlaces();
    ++changes;
    // The cells are kept, not freed, and hold their old contents until `NewCell` renews them.
    for (auto& cell : cellArr) spareCells_.push_back(std::move(cell));
    cellArr.clear();
}

// The caller owns the cell and must place it on the board itself.
std::unique_ptr<ServerMatchItem> ServerMatch3Model::NewCell() {
    if (spareCells_.empty()) {
        // The room a colour clear's list of hit cells needs, once in the cell's life.
        auto cell = std::make_unique<ServerMatchItem>();
        cell->superBoomArr.reserve(static_cast<std::size_t>(kBoardColumns * kBoardRows));
        return cell;
    }
    std::unique_ptr<ServerMatchItem> cell = std::move(spareCells_.back());
    spareCells_.pop_back();
    // As new, but for the room its list of hit cells had grown to.
    ServerMatchItem::List hits = std::move(cell->superBoomArr);
    hits.clear();
    *cell = ServerMatchItem{};
    cell->superBoomArr = std::move(hits);
    return cell;
}

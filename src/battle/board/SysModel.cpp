/*
 * Holds the jewel board and turns touches into moves. Cells live in a column-by-row grid, with bit
 * masks by colour kept beside it so that the move search need not walk the cells. A touch enters
 * through checkOperate, which picks a cell, fires a special or swaps two neighbours; the swap is
 * judged by the lines it would make, and Calculate4 resolves it after the slide. isMoving and
 * Match3Manager::isLocked shut out further touches until the delayed steps release them. Recorded
 * step text is parsed here too, into the list that auto play replays.
 */
#include "battle/board/SysModel.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "battle/board/BoardHooks.h"
#include "battle/board/BoardMasks.h"
#include "battle/board/Calculate4.h"
#include "battle/board/LevelModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/presentation/Match3Manager.h"
#include "config/tables/ConfSpecialBlock.h"
#include "engine/EngineLog.h"
#include "foundation/TimeUtil.h"
#include "foundation/Wrap32.h"
#include "ui/GameButton.h"

using Framework::Util::TimeUtil;

SysModel::SysModel() {
    comboNum_ = 0;
    const ConfSpecialBlock::MatchWeights weights = ConfSpecialBlock::ReadMatchWeights();
    MatchControlNumList = weights.MatchControlNumList;
    TotalMatchControl = weights.TotalMatchControl;
}

void SysModel::ComboNum(std::int32_t value) {
    comboNum_ = value;
    if (value > HighestCombo) HighestCombo = value;
}

// Sets only the counts that bound the scans; the grid keeps its old size and cells.
void SysModel::curLv(std::int32_t level) {
    curLv_ = level;
    XLEN = LevelModel::getXlv(level);
    YLEN = LevelModel::getYlv(level);
}

// The shared pointer in cells_ owns the cell, while the grid and the other lists hold plain
// pointers. The new cell has its coordinates but stands nowhere on the board until saveItem puts
// it there.
MatchItem* SysModel::NewCell(std::int32_t x, std::int32_t y) {
    cells_.push_back(std::make_shared<MatchItem>());
    MatchItem* cell = cells_.back().get();
    cell->OrderX = x;
    cell->OrderY = y;
    return cell;
}

// Columns may differ in length, so the row is tested against its own column. Null means either off
// the board or an empty place, which lets callers probe neighbours without testing bounds first.
MatchItem* SysModel::getItem(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= static_cast<std::int32_t>(cellList.size())) return nullptr;
    const auto& column = cellList[static_cast<std::size_t>(x)];
    if (y >= static_cast<std::int32_t>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(y)];
}

// Grows the grid just as far as needed: a cell at (3, 5) on an empty grid makes four columns, the
// last with six rows and the others with none. The mask is updated in the same step, since the
// move search trusts it over the cells.
void SysModel::saveItem(MatchItem* cell) {
    if (!cell || cell->OrderX < 0 || cell->OrderY < 0) return;
    const auto x = static_cast<std::size_t>(cell->OrderX);
    const auto y = static_cast<std::size_t>(cell->OrderY);
    if (x >= cellList.size()) cellList.resize(x + 1);
    if (y >= cellList[x].size()) cellList[x].resize(y + 1, nullptr);
    cellList[x][y] = cell;
    place(cell->OrderX, cell->OrderY, cell);
}

// Expects coordinates of zero or more. A null cell leaves the place empty in the masks.
void SysModel::place(std::int32_t x, std::int32_t y, const MatchItem* cell) {
    // A board past the masks is searched by its walks, which read the cells.
    if (x >= BoardMasks::kMaxColumns || y >= BoardMasks::kMaxRows) return;
    const std::uint64_t bit = BoardMasks::Bit(x, y);
    // The bit is cleared everywhere before one mask takes it, so a place never counts for two
    // colours after a recolouring.
    for (std::uint64_t& colour : places_.colours) colour &= ~bit;
    places_.wide &= ~bit;
    if (!cell) return;
    // As unsigned, a negative colour becomes a huge one and lands in `wide` with the colours that
    // have no mask. One such place inside the board makes the search fall back to walking the
    // cells.
    const auto colour = static_cast<std::uint32_t>(cell->_Type());
    if (colour < static_cast<std::uint32_t>(Places::kColours)) places_.colours[colour] |= bit;
    else places_.wide |= bit;
}

// Negative counts are taken as zero. Grid and masks are emptied together so that they agree.
void SysModel::ClearPlaces(std::int32_t columns, std::int32_t rows) {
    cellList.assign(static_cast<std::size_t>(std::max(columns, 0)),
                    std::vector<MatchItem*>(static_cast<std::size_t>(std::max(rows, 0)), nullptr));
    places_ = {};
}

// Builds the masks anew from the grid, for when cells were put into cellList without saveItem.
void SysModel::ReadPlaces() {
    places_ = {};
    for (std::size_t x = 0; x < cellList.size(); ++x)
        for (std::size_t y = 0; y < cellList[x].size(); ++y) {
            const MatchItem* cell = cellList[x][y];
            if (!cell) continue;
            const auto ix = static_cast<std::int32_t>(x), iy = static_cast<std::int32_t>(y);
            place(ix, iy, cell);
            // A cell whose coordinates differ from its slot would make the masks disagree with the
            // walks. The flag stays up until the masks are rebuilt or emptied, as place() does not
            // touch it.
            if (cell->OrderX != ix || cell->OrderY != iy) places_.away = true;
        }
}

// A cell that no longer stands in its own slot must not write the colour of the cell that replaced
// it.
void SysModel::Recoloured(const MatchItem& cell) {
    if (getItem(cell.OrderX, cell.OrderY) == &cell) place(cell.OrderX, cell.OrderY, &cell);
}

void SysModel::NoteHint(MatchItem* cell) {
    if (std::find(hinted_.begin(), hinted_.end(), cell) == hinted_.end()) hinted_.push_back(cell);
}

// Stops the hints of noted cells up to place `last`, counted down each column in turn: with a
// stride of 8, cell (2, 3) is place 19. Later cells and cells off the board stay noted. The list
// is compacted in place, which works because `kept` never passes the cell being read.
void SysModel::stopHints(int last) {
    std::size_t kept = 0;
    for (MatchItem* cell : hinted_) {
        const bool onBoard = cell->OrderX < XLEN && cell->OrderY < YLEN && getItem(cell->OrderX, cell->OrderY) == cell;
        if (onBoard && cell->OrderX * BoardMasks::kStride + cell->OrderY <= last) cell->JewelStopSuggesttion();
        else hinted_[kept++] = cell;
    }
    hinted_.resize(kept);
}

// Used after a search by walks, which stops hints on the cells themselves and leaves the list
// untouched. A cell stays noted while a highlight, a pulse or a changed scale is still to be
// undone.
void SysModel::PruneHints() {
    std::erase_if(hinted_, [](const MatchItem* c) { return !c->highlight && !c->hintPulse && c->scale == 1; });
}

// Null just drops the selection. A special can be selected but shows no mark.
void SysModel::LastSelItem(MatchItem* cell) {
    resetSel();
    lastSelItem = cell;
    if (cell && cell->Level == 1) cell->selectShown = true;
}

void SysModel::resetSel() {
    if (lastSelItem) lastSelItem->selectShown = false;
    lastSelItem = nullptr;
}

// With `setRang` the touch only records its coordinates and hides the old mark, and the selection
// itself stays.
void SysModel::checkOperate(MatchItem* cell, bool setRang) {
    if (!cell || isMoving || Match3Manager::isLocked) return;
    if (lastSelItem) lastSelItem->selectShown = false;
    checkX = cell->OrderX;
    checkY = cell->OrderY;
    if (setRang) return;
    if (!lastSelItem) {
        // With nothing selected, a special fires at once. Both locks go up before the resolution
        // starts, so no second touch can get in.
        if (cell->Level > 1) {
            BoardHooks::ResetBossWeak();
            isMoving = true;
            Match3Manager::isLocked = true;
            resetSel();
            BattleServerModel::Instance().SetBattleResultLog(BattleLogType::ClickMatch, {cell->OrderX, cell->OrderY});
            BattleServerModel::Instance().SetBattleResultEvent(BattleEventType::ClickMatch, {cell->OrderX, cell->OrderY});
            Calculate4::Instance().checkCell3_click(cell);
            return;
        }
        LastSelItem(cell);
    } else if (lastSelItem != cell) {
        MatchItem* obj1 = lastSelItem;
        MatchItem* obj2 = cell;
        const int dx = std::abs(obj1->OrderX - obj2->OrderX);
        const int dy = std::abs(obj1->OrderY - obj2->OrderY);
        // Side neighbours only: a diagonal has dx and dy both 1 and falls through to a new
        // selection.
        if ((dx == 0 && dy == 1) || (dy == 0 && dx == 1)) {
            // Levels change places before the check because the check may turn a landing cell into
            // a new special. Done later, the exchange would carry that new level to the wrong
            // cell, and the level of a replaced special would be read from the wrong one.
            SpanLevel(obj1, obj2);
            const bool accepted = RulerChecker(obj1, obj2);
            isMoving = true;
            SpanItem(obj1, obj2, 150);
            if (accepted) {
                BoardHooks::ResetBossWeak();
                Match3Manager::isLocked = true;
                // From-cell first, then to-cell, the order in which a replayed swap step reads its
                // four numbers. A swap exchanges colours and levels, not cells, so these
                // coordinates hold throughout.
                const std::initializer_list<std::int32_t> values{obj1->OrderX, obj1->OrderY, obj2->OrderX, obj2->OrderY};
                BattleServerModel::Instance().SetBattleResultLog(BattleLogType::MoveMatch, values);
                BattleServerModel::Instance().SetBattleResultEvent(BattleEventType::MoveMatch, values);
                // The wait outlasts the 150 ms slide, so the colours have landed before the sets
                // found by RulerChecker are resolved. The sets wait in NeiObj1 and NeiObj2, which
                // nothing may refill meanwhile.
                TimeUtil::SetTimeOut(0.2f, [this] {
                    resetSel();
                    Match3Manager::isLocked = true;
                    Calculate4::Instance().checkCell2(NeiObj1, NeiObj2, true);
                });
            } else {
                GoBack(obj1->OrderX, obj1->OrderY, obj2->OrderX, obj2->OrderY);
            }
            return;
        }
        NewSelect(cell->OrderX, cell->OrderY);
    } else {
        LastSelItem(cell);
    }
    if (lastSelItem && cell->Level == 1) cell->selectShown = true;
}

// The cell is looked up again after the wait, by its place. isMoving has to drop first, or
// checkOperate would ignore the special below.
void SysModel::NewSelect(std::int32_t x, std::int32_t y) {
    TimeUtil::SetTimeOut(0.2f, [this, x, y] {
        isMoving = false;
        MatchItem* cell = getItem(x, y);
        if (!cell) {
            engine::EngineLog::Error("NewSelect fail: " + std::to_string(isMoving) + " " +
                                     std::to_string(Match3Manager::isAutoBattle) + "  X:" + std::to_string(x) +
                                     "  Y:" + std::to_string(y));
            return;
        }
        if (cell->Level < 2) {
            LastSelItem(cell);
        } else {
            // Without this, checkOperate would take the special as the second cell of a pair and
            // not fire it.
            resetSel();
            checkOperate(cell, false);
        }
    });
}

// Repeats the exchange of levels and colours, which undoes the refused swap, once the first slide
// has landed.
void SysModel::GoBack(std::int32_t lastX, std::int32_t lastY, std::int32_t x, std::int32_t y) {
    TimeUtil::SetTimeOut(0.2f, [this, lastX, lastY, x, y] {
        MatchItem* a = getItem(lastX, lastY);
        MatchItem* b = getItem(x, y);
        const auto release = [this] {
            isMoving = false;
            Match3Manager::isLocked = false;
        };
        if (a && b) {
            GameButton::SoundManagerPlaySound(6);
            SpanLevel(a, b);
            SpanItem(a, b, 150);
            resetSel();
        } else {
            engine::EngineLog::Error("GoBack fail: " + std::to_string(isMoving) + " " +
                                     std::to_string(Match3Manager::isAutoBattle) + "  X:" + std::to_string(lastX) +
                                     "  Y:" + std::to_string(lastY) + "  Xo:" + std::to_string(x) +
                                     "  Yo:" + std::to_string(y));
        }
        // Runs even when a cell was not found, so the board does not stay locked.
        TimeUtil::SetTimeOut(0.2f, release);
    });
}

// Each set is the line a mover would form on the other's place, with that place always included. A
// side adds nothing below two cells, so the size is 1 for no line and 3 or more for a line: two
// matching cells above and two to the left give 5.
void SysModel::lineSets(MatchItem* obj1, MatchItem* obj2, Cells& set1, Cells& set2) const {
    const auto through = [](MatchItem* mover, MatchItem* onto, Cells& set) {
        set.clear();
        mover->AppendColl(onto->OrderX, onto->OrderY, mover->_Type(), set);
        set.push_back(onto);
        mover->AppendRow(onto->OrderX, onto->OrderY, mover->_Type(), set);
    };
    through(obj1, obj2, set1);
    through(obj2, obj1, set2);
}

bool SysModel::RulerChecker(MatchItem* obj1, MatchItem* obj2, bool checkOnly) {
    // A real swap keeps its sets for the resolution; the replay's check only looks at them.
    Cells& set1 = checkOnly ? checkSet1_ : NeiObj1;
    Cells& set2 = checkOnly ? checkSet2_ : NeiObj2;
    lineSets(obj1, obj2, set1, set2);
    const std::int32_t t1 = obj1->_Type();
    // Colour 7 moved onto colour 99 is refused; moved onto anything else it is accepted without a
    // line. Other colours need at least one set of three.
    if ((t1 == 99 || obj2->_Type() == 99) && t1 == 7) return false;
    if (t1 != 7 && set1.size() <= 2 && set2.size() < 3) return false;
    if (!checkOnly) JewelProcess2(set1, set2, obj1, obj2);
    return true;
}

// The sets cross over: obj1's colour lands on obj2, so its special is made there, and the reverse.
void SysModel::JewelProcess2(const Cells& set1, const Cells& set2, MatchItem* obj1, MatchItem* obj2) {
    if (set1.size() > 2) ListProcess(set1, obj2, obj1, obj1->_Type());
    if (set2.size() > 2) ListProcess(set2, obj1, obj2, obj2->_Type());
}

void SysModel::JewelProcess(const Cells& set, MatchItem* cell) {
    if (set.size() <= 2) return;
    ListProcess(set, cell, nullptr, cell->_Type());
    Calculate4::Instance().checkCell2(set, {}, false);
}

// Three cells make no special, four make level 2, five or more make level 3.
bool SysModel::ListProcess(const Cells& set, MatchItem* placing, MatchItem* fallback, std::int32_t colour) {
    MatchItem* place = placing ? placing : fallback;
    if (!place || set.size() == 3) return false;
    if (set.size() == 4) ReGroup(set, colour, 1, place->OrderX, place->OrderY);
    else if (set.size() >= 5) ReGroup(set, colour, 8, place->OrderX, place->OrderY);
    return true;
}

// One cell already in Calculate4's saved cells cancels the special for the whole set.
void SysModel::ReGroup(const Cells& set, std::int32_t colour, int power, std::int32_t x, std::int32_t y) {
    if (!BoardHooks::IsCanSpecialElement()) return;
    for (MatchItem* c : set)
        if (Calculate4::Instance().isInSaveArr(c)) return;
    MatchItem* cell = getItem(x, y);
    if (!cell) return;
    if (cell->Level > 1) cell->isOldSpicelChange = cell->Level;
    if (power == 1) {
        cell->Level = 2;
        cell->SpecilSoundId = 20;
    } else {
        cell->Level = 3;
        cell->SpecilSoundId = 21;
    }
    cell->IsRealChange = false;
}

// The cell and its side neighbours that exist: in the corner (0, 0) that is right, down and
// itself.
SysModel::Cells SysModel::PBoom(std::int32_t x, std::int32_t y) const {
    Cells out;
    // Places past the 32-bit range wrap to places off the board, which hold no cell.
    const std::int32_t left = Wrap32::Sub(x, 1), right = Wrap32::Add(x, 1), up = Wrap32::Sub(y, 1), down = Wrap32::Add(y, 1);
    for (MatchItem* c : {getItem(left, y), getItem(right, y), getItem(x, up), getItem(x, down), getItem(x, y)})
        if (c) out.push_back(c);
    return out;
}

// The special at (x, y), if there is one, also gets the found cells, and its earlier list is
// dropped first.
SysModel::Cells SysModel::pDestroyType(std::int32_t colour, std::int32_t x, std::int32_t y) {
    MatchItem* special = getItem(x, y);
    if (special) special->ClearSuperBoomArr();
    Cells out;
    for (std::int32_t i = 0; i < XLEN; ++i)
        for (std::int32_t j = 0; j < YLEN; ++j) {
            MatchItem* c = getItem(i, j);
            if (!c || c->_Type() != colour) continue;
            out.push_back(c);
            if (special) special->AddSuperBoomItem(c);
        }
    return out;
}

// Squared distance: the same place gives 0, a side neighbour 1, a diagonal 2 and so fails.
bool SysModel::DistanceChecker(const MatchItem& a, const MatchItem& b) {
    const float dx = static_cast<float>(a.OrderX - b.OrderX);
    const float dy = static_cast<float>(a.OrderY - b.OrderY);
    return dx * dx + dy * dy <= 1.0f;
}

// Redraws while the colour would complete three in a row with the two cells to the left or the two
// at smaller y. Only those sides are tested, so the board has to be filled towards larger x and y.
// After 1001 refused draws it settles for colour 1.
std::int32_t SysModel::randomjewel(std::int32_t x, std::int32_t y) const {
    const auto both = [](std::int32_t colour, MatchItem* a, MatchItem* b) {
        return a && b && a->_Type() == colour && b->_Type() == colour;
    };
    for (int i = 0; i < 1001; ++i) {
        const std::int32_t colour = LevelModel::getRandomNum(BattleRandomType::INIT_JEWEL, {x, y});
        if (both(colour, getItem(x - 1, y), getItem(x - 2, y))) continue;
        if (both(colour, getItem(x, y - 1), getItem(x, y - 2))) continue;
        return colour;
    }
    return 1;
}

void SysModel::SpanLevel(MatchItem* a, MatchItem* b) { std::swap(a->Level, b->Level); }

// Both colours are read before either cell changes, otherwise one could be lost. The cells keep
// their slots; only their pictures cross.
void SysModel::SpanItem(MatchItem* a, MatchItem* b, int timeMs) {
    lastSelType = a->_Type();
    const std::int32_t bType = b->_Type();
    a->change(bType, MatchItem::BoardX(b->OrderX), MatchItem::BoardY(b->OrderY), timeMs);
    b->change(lastSelType, MatchItem::BoardX(a->OrderX), MatchItem::BoardY(a->OrderY), timeMs);
}

void SysModel::SpanItemNoRefresh(MatchItem* a, MatchItem* b) {
    const std::int32_t type = a->_Type(), level = a->Level;
    a->ChangeTypeNoRefresh(b->_Type(), b->Level);
    b->ChangeTypeNoRefresh(type, level);
}

// The pictures cross, but each cell keeps its own colour and snaps home.
void SysModel::SpanItemOnlyPos(MatchItem* a, MatchItem* b, int timeMs) {
    a->change(a->_Type(), MatchItem::BoardX(b->OrderX), MatchItem::BoardY(b->OrderY), timeMs);
    b->change(b->_Type(), MatchItem::BoardX(a->OrderX), MatchItem::BoardY(a->OrderY), timeMs);
}

namespace {
// Any one of the separator characters splits, and empty parts are kept: "a; b" gives "a", "" and
// "b". There is always at least one part, so callers may read the first untested.
std::vector<std::string> split(const std::string& text, const std::string& separators) {
    std::vector<std::string> out;
    std::string part;
    for (char ch : text) {
        if (separators.find(ch) != std::string::npos) {
            out.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    out.push_back(part);
    return out;
}

// The whole text must be a number: "12a" fails and leaves `value` as it was.
bool parseInt(const std::string& text, std::int32_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}
}  // namespace

bool SysModel::BattleStep::Init(const std::string& text) {
    StrValue = text;
    const std::vector<std::string> parts = split(text, "|");
    if (!parseInt(parts[0], StepType)) return false;
    StepList = parts.size() > 1 ? split(parts[1], ",") : std::vector<std::string>{};
    return true;
}

// Old steps go first, so text without a valid step leaves the list empty and auto play picks its
// own moves.
void SysModel::SetAutoBattleStep(const std::string& text) {
    StepList.clear();
    for (const std::string& entry : split(text, "; ")) {
        if (entry.empty()) continue;
        const std::vector<std::string> dotted = split(entry, ".");
        // Console text that does not have the step form is skipped, never thrown.
        if (dotted.size() < 2) {
            engine::EngineLog::Warning("SetAutoBattleStep: skipped '" + entry + "'");
            continue;
        }
        std::string value = dotted[1];
        const std::size_t bar = value.rfind('|');
        // A bar in front would make the cut below start before the text and throw.
        if (bar == std::string::npos || bar == 0) {
            engine::EngineLog::Warning("SetAutoBattleStep: skipped '" + entry + "'");
            continue;
        }
        // Cuts the last bar, what follows it and the one character before it: "1|2,3,2,4,|7"
        // becomes "1|2,3,2,4", a type 1 step with four values.
        value.erase(bar - 1);
        engine::EngineLog::Error(value);
        BattleStep step;
        if (!step.Init(value)) {
            engine::EngineLog::Warning("SetAutoBattleStep: skipped '" + entry + "'");
            continue;
        }
        StepList.push_back(std::move(step));
    }
}

void SysModel::ResetBattle() {
    // Holders of cell pointers, such as Supporter, compare this count and drop their cells when it
    // has moved on. It has to change with every reset, because clearing cells_ below gives up the
    // board's ownership of them.
    ++boardRun_;
    comboNum_ = 0;
    isMoving = false;
    lastSelItem = nullptr;
    NeiObj1.clear();
    NeiObj2.clear();
    cellArr.clear();
    cellList.clear();
    places_ = {};
    hinted_.clear();
    cells_.clear();
    HighestCombo = 0;
}

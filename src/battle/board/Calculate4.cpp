/*
 * Turns a swap or a tap into a chain of timed steps that runs until the board is at rest.
 * checkCell2 and checkCell3_click gather the cells to clear in checkSaveArr and the blasting
 * specials, wave by wave, in boomBoCiArr. vanishAllResult plays one wave per call and then hides
 * the gathered cells, vanishSecondPart shifts and refills the columns and decides whether a combo
 * follows, and AutoChecker either starts the next step or gives the board back. The steps are
 * joined by delayed calls, so these lists are shared state that has to stay intact between them.
 */
#include "battle/board/Calculate4.h"

#include <algorithm>
#include <string>
#include <utility>

#include "battle/board/BoardHooks.h"
#include "battle/board/BoardNotifications.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/RandomBattle.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/MatchEffectManager.h"
#include "config/tables/ConfCombos.h"
#include "config/tables/ConfSpecialBlock.h"
#include "engine/EngineLog.h"
#include "foundation/Log.h"
#include "foundation/MathUtil.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeUtil.h"
#include "foundation/ToolFuncs.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

namespace {
// Looked up once, not by name at every step.
const NotificationName kMatch3Result{"ApplicationCMD_MATCH3_RESULT"};

// A list ordered by `before` and stable: the step's lists hold a board's cells at most, so an
// insertion sort beats a merge sort that takes a buffer for them.
template <class Before>
void stableSort(MatchItem::Cells& list, Before before) {
    // Starting at 1 leaves empty and one-cell lists untouched. Equal cells keep their order only
    // while `before` is strict, since the shift stops at the first cell that c does not precede.
    for (std::size_t i = 1; i < list.size(); ++i) {
        MatchItem* c = list[i];
        std::size_t j = i;
        for (; j > 0 && before(c, list[j - 1]); --j) list[j] = list[j - 1];
        list[j] = c;
    }
}
}  // namespace

SysModel& Calculate4::board() { return sysModel ? *sysModel : SysModel::Instance(); }

// The board's run number is noted when the wait starts and compared when it ends. A step begun in
// run 4 therefore does nothing once the board is in run 5, and its cell pointers are not touched.
template <class Action>
void Calculate4::later(float seconds, Action&& action) {
    const std::uint32_t run = board().BoardRun();
    Framework::Util::TimeUtil::SetTimeOut(seconds, [this, run, action = std::forward<Action>(action)]() mutable {
        if (run == board().BoardRun()) action();
    });
}

// Caches the board and its size. The refill takes the bottom row from yLen, so this has to run
// again whenever the board's dimensions change.
void Calculate4::updateLv() {
    sysModel = &SysModel::Instance();
    xLen = sysModel->XLEN;
    yLen = sysModel->YLEN;
}

bool Calculate4::isInSaveArr(const MatchItem* cell) const {
    return std::find(checkSaveArr.begin(), checkSaveArr.end(), cell) != checkSaveArr.end();
}

bool Calculate4::inBoomArr(const MatchItem* cell) const {
    return std::find(boomArr.begin(), boomArr.end(), cell) != boomArr.end();
}

// Keeps checkSaveArr free of nulls and duplicates. vanishSecondPart moves each entry to the bottom
// of its column and draws a jewel for it, so a cell listed twice would be drawn twice.
void Calculate4::saveCheck(MatchItem* cell) {
    if (cell && !isInSaveArr(cell)) checkSaveArr.push_back(cell);
}

MatchItem* Calculate4::getItem(std::int32_t x, std::int32_t y) const { return SysModel::Instance().getItem(x, y); }

// A special made in this move counts with the level of the special it replaced.
std::int32_t Calculate4::blastLevel(const MatchItem* cell) { return cell->IsRealChange ? cell->Level : cell->isOldSpicelChange; }

// Fires a special and, through recursion, the specials its blast reaches; returns whether this
// call fired it. The caller puts the first special in front as a wave of its own. If A reaches B
// and C, and B reaches D, the list becomes {A}, {B, C}, {D}.
bool Calculate4::fun(MatchItem* cell) {
    const std::int32_t level = blastLevel(cell);
    if (level < 2 || inBoomArr(cell)) return false;
    // Marked before the blast is followed, so two specials that reach each other do not recurse
    // for ever.
    boomArr.push_back(cell);
    const Cells blast = level == 2 ? board().PBoom(cell->OrderX, cell->OrderY)
                                   : board().pDestroyType(cell->_Type(), cell->OrderX, cell->OrderY);
    Cells wave;
    for (MatchItem* c : blast) {
        if (isInSaveArr(c)) continue;
        saveCheck(c);
        if (blastLevel(c) >= 2 && !inBoomArr(c) && std::find(wave.begin(), wave.end(), c) == wave.end()) wave.push_back(c);
    }
    if (!wave.empty()) {
        // The wave is stored before its members fire, so the waves they set off come after it in
        // the playing order.
        boomBoCiArr.push_back(wave);
        for (MatchItem* c : wave) fun(c);
    }
    return true;
}

// Gathers one or two lines. With `immediate` the lists start empty and the step runs at once;
// without it, several calls add to the same lists and the caller has to start the step.
void Calculate4::checkCell2(const Cells& set1, const Cells& set2, bool immediate) {
    if (immediate) {
        boomArr.clear();
        boomBoCiArr.clear();
        checkSaveArr.clear();
    }
    for (const Cells* set : {&set1, &set2}) {
        // A line needs three cells; shorter sets are skipped without touching the combo count.
        if (set->size() <= 2) continue;
        bool anyNew = false;
        for (auto it = set->rbegin(); it != set->rend(); ++it) {
            MatchItem* c = *it;
            // Tested before saveCheck, which would make the answer false for each cell. The combo
            // count rises by one per line that adds a cell: two separate lines give 2, but a
            // second line already swallowed by the first one's blast gives nothing.
            if (!isInSaveArr(c)) anyNew = true;
            saveCheck(c);
            if (fun(c)) boomBoCiArr.insert(boomBoCiArr.begin(), Cells{c});
        }
        if (anyNew) SysModel::ComboNum(SysModel::ComboNum() + 1);
    }
    if (immediate) {
        totalBociNum = static_cast<std::int32_t>(boomBoCiArr.size());
        SortCheckArr();
        vanishAllResult();
    }
}

// Fires a single cell without a line. The blast decides what is cleared, as fun records the cell
// itself only in boomArr. An ordinary jewel gathers nothing, and vanishAllResult then just unlocks
// the board.
void Calculate4::checkCell3_click(MatchItem* cell) {
    checkSaveArr.clear();
    boomArr.clear();
    boomBoCiArr.clear();
    if (fun(cell)) boomBoCiArr.insert(boomBoCiArr.begin(), Cells{cell});
    if (!checkSaveArr.empty()) SysModel::ComboNum(SysModel::ComboNum() + 1);
    totalBociNum = static_cast<std::int32_t>(boomBoCiArr.size());
    SortCheckArr();
    vanishAllResult();
}

// Orders by row from the top, then by column from the left. This order decides which cleared cell
// draws its new jewel first and where it ends up in its column.
void Calculate4::SortCheckArr() {
    stableSort(checkSaveArr, [](const MatchItem* a, const MatchItem* b) {
        return a->OrderY != b->OrderY ? a->OrderY < b->OrderY : a->OrderX < b->OrderX;
    });
}

// The exact reverse of SortCheckArr. CheckComboRuler walks its list from the back, so the moved
// cells are still tested from the top row down, left to right.
void Calculate4::SortMoveList(Cells& list) {
    stableSort(list, [](const MatchItem* a, const MatchItem* b) {
        return a->OrderY != b->OrderY ? a->OrderY > b->OrderY : a->OrderX > b->OrderX;
    });
}

void Calculate4::vanishAllResult() {
    if (BoardHooks::isBattleEndQuickly()) {
        NotificationManager::Instance().Notify(BoardNotifications::ComboStop);
        board().isMoving = false;
        return;
    }
    if (checkSaveArr.empty()) {
        // A move accepted without a line (a colour-7 swap) leaves nothing to clear; the board must
        // not stay busy and locked for good.
        Framework::Util::Log::Info("vanishAllResult", "nothing to clear");
        board().isMoving = false;
        Match3Manager::isLocked = false;
        return;
    }
    if (BoardHooks::IsMatchOperate()) StateHooks::GuideNext();
    if (!boomBoCiArr.empty()) {
        // The wave is taken out before the delayed call is set, so each re-entry finds one wave
        // fewer and the last one falls through to the clearing below.
        const Cells wave = std::move(boomBoCiArr.front());
        boomBoCiArr.erase(boomBoCiArr.begin());
        const std::uint32_t run = board().BoardRun();
        for (auto it = wave.rbegin(); it != wave.rend(); ++it) {
            MatchItem* c = *it;
            const std::int32_t level = c->isOldSpicelChange != 0 ? c->isOldSpicelChange : c->Level;
            const auto hideLater = [this, run, c] {
                OrbexUtil::SetFrameOut(20, [this, run, c] {
                    if (run == board().BoardRun()) c->shown = false;
                });
            };
            if (level == 3) {
                MatchEffectManager::Current().playShandianStart(c->picX, c->picY, c->_Type(), [c, hideLater] {
                    c->PlaySuperBoom();
                    hideLater();
                });
            } else if (level == 2) {
                MatchEffectManager::Current().showBoomEffect(*c);
                hideLater();
            }
        }
        // The last wave gets the longer wait before the cells vanish. Three waves take 0.4 + 0.4 +
        // 0.75 = 1.55 seconds.
        later(boomBoCiArr.empty() ? 0.75f : 0.4f, [this] { vanishAllResult(); });
        return;
    }
    NotificationManager::Instance().Notify(BoardNotifications::ComboPlay, SysModel::ComboNum());
    // Both column tables stay valid from the step that filled them until this point of the next
    // one.
    recycle(removeDic);
    recycle(removePreDic);
    Framework::Util::Log::Info("vanishAllResult", [this] {
        std::string cleared;
        for (const MatchItem* c : checkSaveArr) cleared += "(" + std::to_string(c->OrderX) + "," + std::to_string(c->OrderY) + ")";
        return cleared;
    });
    specialList.clear();
    float length = 0;
    for (MatchItem* c : checkSaveArr) {
        c->scale = 1.1f;
        board().NoteHint(c);
        c->shown = false;
        // removePreDic records the places before anything moves, while removeDic is filled during
        // the shift with the rows the cells have by then.
        pushColumn(removePreDic, c);
        const float effect = MatchEffectManager::Current().ShowMatchNewSpine(*c);
        // The first non-zero duration counts, not the longest: durations of 0, 0.5 and 0.7 give
        // 0.5 and a wait of 0.46 seconds.
        if (length == 0 && effect != 0) length = effect;
    }
    later(length - 0.04f, [this] { vanishSecondPart(); });
}

// Finds the cell's column by a linear search or opens a new one, reusing a spare list if there is
// one. The row is read at the time of the call.
void Calculate4::pushColumn(MoveTeamDic& dic, MatchItem* cell) {
    for (auto& [column, team] : dic)
        if (column == cell->OrderX) return team.pushItem(cell, cell->OrderY);
    MoveTeam team;
    if (!spareColumns_.empty()) {
        team.arrList = std::move(spareColumns_.back());
        spareColumns_.pop_back();
    }
    dic.emplace_back(cell->OrderX, std::move(team));
    dic.back().second.pushItem(cell, cell->OrderY);
}

void Calculate4::recycle(MoveTeamDic& dic) {
    for (auto& [column, team] : dic) {
        // Emptied before it is kept, because pushColumn hands a spare list out as it is.
        team.arrList.clear();
        spareColumns_.push_back(std::move(team.arrList));
    }
    dic.clear();
}

void Calculate4::vanishSecondPart() {
    SysModel& model = board();
    // The fight records are taken in a pass of their own, before the loop below gives the cells
    // new colours and levels.
    fightData_.clear();
    for (const MatchItem* c : checkSaveArr) {
        MatchFightData data;
        data.updateData(*c);
        fightData_.push_back(data);
    }
    const bool tutorial = BattleHooks::IsLocalGuideBattle();
    for (MatchItem* c : checkSaveArr) {
        // listProcess rates a checked cell by the size of the line being tested, so a refilled
        // jewel must lose the mark to be counted by its own line.
        c->Checked = false;
        c->shown = false;
        c->scale = 1;
        pushColumn(removeDic, c);
        if (c->IsRealChange) {
            const std::int32_t x = c->OrderX;
            const std::int32_t b = c->OrderY;
            std::size_t n = 0;
            for (const auto& [column, team] : removeDic)
                if (column == x) n = team.arrList.size();
            // The cells below the cleared one, read before any of them moves.
            below_.clear();
            for (std::int32_t i = b + 1; i < yLen; ++i)
                if (MatchItem* m = model.getItem(x, i)) below_.push_back(m);
            // The cleared cell is reused as the column's new bottom jewel and those below it rise
            // by one. In a column a b c d e, clearing b gives a c d e b; c, now in row 1, is
            // cleared next and gives a d e b c.
            c->OrderY = yLen - 1;
            c->refreshBit(BattleRandomType::MOVE_TO_LAST, {x, yLen - 1});
            // The tutorial's colour replaces the drawn one, but the draw has still been made from
            // the random stream.
            if (tutorial) c->_Type(Match3Manager::GetRoundType(x, BattleRandomType::MOVE_TO_LAST, {x, yLen - 1}));
            for (MatchItem* m : below_) {
                --m->OrderY;
                model.saveItem(m);
            }
            model.saveItem(c);
            // New jewels start below the board, stacked by the number recorded for their column.
            // With five rows, a count of 1 starts at row 6 and a count of 2 at row 7.
            c->picY = static_cast<float>(216 - SysModel::RectWH * (yLen + static_cast<std::int32_t>(n)));
        } else {
            c->shown = false;
            // A special just made stays in its place. The flag must be set before FillBit2, which
            // names the sprite with level 1 while it is false. specialList then keeps comboControl
            // from recolouring the cell.
            c->IsRealChange = true;
            c->isOldSpicelChange = 0;
            c->FillBit2();
            specialList.push_back(c);
        }
    }
    if (tutorial) ++Match3Manager::matchStep;
    // The moved cells stay here until the cascade check has read them: a move's steps follow each
    // other, and a reset board's waits never run.
    Cells& moved = movedCells_;
    moved.clear();
    isComboNext = false;
    for (const auto& [column, team] : removeDic) {
        for (std::int32_t row = team.minY; row >= 0 && row < yLen; ++row) {
            MatchItem* c = model.getItem(column, row);
            if (!c) continue;
            moved.push_back(c);
            if (c->CurListSize() >= 3) isComboNext = true;
        }
    }
    isComboNext = comboControl(isComboNext);
    // CheckDie2 already swaps the cells in the model when it prepares a reshuffle, so the quick
    // test reads the shuffled board. The animation waits in CheckDieCallBack until AutoChecker
    // runs it.
    if (!isComboNext && CheckDie2()) isComboNext = CheckComboRuler_Quickly(model.cellArr);
    NotificationManager::Instance().NotifyBuilt(kMatch3Result, [this] {
        return ToolFuncs::HashMap("sl", fightData_, "iscombonext", isComboNext, "comboNum", SysModel::ComboNum(), "moveDic",
                                  removeDic, "removePreDic", removePreDic);
    });
    SortMoveList(moved);
    later(0.4f, [this] {
        for (MatchItem* c : movedCells_) {
            if (!BattleManager::Instance().IsInBattle) break;
            c->shown = true;
            c->scale = 1;
            c->slideTo(MatchItem::BoardX(c->OrderX), MatchItem::BoardY(c->OrderY), 0.42f);
        }
        checkSaveArr.clear();
        // Slightly longer than the 0.42 second slide, so the cells have arrived before the cascade
        // check starts.
        later(0.45f, [this] { AutoChecker(movedCells_); });
    });
}

// Decides what follows a refill or a reshuffle. A prepared reshuffle goes first, then a cascade;
// otherwise the board is released, and the combo count returns to 0 only if no reshuffle is due.
void Calculate4::AutoChecker(const Cells& list) {
    if (!BoardHooks::HasBattleModel() || !BattleManager::Instance().IsInBattle) return;
    boomArr.clear();
    boomBoCiArr.clear();
    checkSaveArr.clear();
    if (CheckDieCallBack) return DoCheckDieCallBack();
    if (CheckComboRuler(list)) {
        BoardHooks::SetIsFirstMatchAfterUse(false);
        totalBociNum = static_cast<std::int32_t>(boomBoCiArr.size());
        // A cascade clears in the order its line tests found the cells: only a swap or a tap hands
        // its lines over sorted. The refill's draws follow this order, and the server replays them.
        vanishAllResult();
        return;
    }
    NotificationManager::Instance().Notify(BoardNotifications::ComboStop);
    board().isMoving = false;
    NotificationManager::Instance().Notify(BoardNotifications::StopSupporter);
    NotificationManager::Instance().Notify(BoardNotifications::RefreshTime);
    if (!CheckDie2()) {
        SysModel::ComboNum(0);
        NotificationManager::Instance().Notify(BoardNotifications::AutoBattle);
        if (BoardHooks::IsUseMatchItem() && BoardHooks::IsFirstMatchAfterUse()) {
            BoardHooks::SetIsUseMatchItem(false);
            BoardHooks::SetIsFirstMatchAfterUse(false);
        }
        return;
    }
    DoCheckDieCallBack();
}

// Does not stop at the first hit: RulerChecker also hands its line to the board, so each line has
// to be visited to be cleared in the same step.
bool Calculate4::CheckComboRuler(const Cells& list) const {
    bool found = false;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->RulerChecker()) found = true;
    return found;
}

bool Calculate4::CheckComboRuler_Quickly(const Cells& list) const {
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->RulerChecker()) return true;
    return false;
}

// Says whether another combo follows and, if the refill made none, may force one by recolouring
// new jewels. It needs checkSaveArr still filled and the cells already in their new places.
// comboTotalNum falls by one per combo, natural or forced, and may go below zero.
bool Calculate4::comboControl(bool isCombo) {
    if (isCombo) {
        --comboTotalNum;
        return true;
    }
    if (comboTotalNum <= 0) {
        if (BoardHooks::AliveEnemyColumns(enemyColumns_) == 0 && !Supporter::ForBoard().isNoMoreMove()) comboTotalNum += 3;
        // The added 3 may not be enough: from -4 the count is still -1, and the configured chance
        // decides. From 0 it becomes 3 and the chance is not asked.
        if (comboTotalNum <= 0 && !IsComboNext()) return false;
    }
    int wanted = GetRandomMatchIndex();
    bool forced = false;
    for (MatchItem* c : checkSaveArr) {
        if (wanted < 1) break;
        if (std::find(specialList.begin(), specialList.end(), c) != specialList.end()) continue;
        for (std::int32_t colour = 1; colour <= 5; ++colour) {
            const std::size_t n = c->CurListSize(colour);
            // CurListSize counts the cell as if it had this colour, so 3 to 5 means the
            // recolouring completes a line. The lowest fitting colour wins: if 2 and 4 both fit,
            // the cell becomes 2.
            if (n >= 3 && n <= 5) {
                c->refreshBitNoPos(colour);
                --wanted;
                forced = true;
                break;
            }
        }
    }
    if (!forced) return false;
    --comboTotalNum;
    return true;
}

bool Calculate4::IsComboNext() const {
    return ConfCombos::IsComboNext(SysModel::ComboNum(), BoardHooks::ComboBRtype(), BattleHooks::IsLocalGuideBattle());
}

int Calculate4::GetRandomMatchIndex() const {
    const SysModel& model = SysModel::Instance();
    return ConfSpecialBlock::GetRandomMatchIndex({model.MatchControlNumList, model.TotalMatchControl});
}

// Changes the model at once and returns only the animation. On a board of 35 cells, 17 indices are
// drawn from 0 to 33, the last cell is never drawn, and one of the 18 others keeps its place.
std::function<void()> Calculate4::reshuffle() {
    SysModel& model = board();
    const Cells cells = model.cellArr;
    const int n = static_cast<int>(cells.size());
    constexpr int kPairs = 17;
    // Seventeen distinct indices of [0, n - 1) need at least 18 cells; fewer would draw for ever.
    if (n - 1 < kPairs) {
        engine::EngineLog::Error("Calculate4: a board of " + std::to_string(n) + " cells cannot be reshuffled");
        return {};
    }
    std::vector<int> drawn;
    for (int i = 0; i < kPairs; ++i) {
        int v = RandomBattle::GetRandomValue(n - 1, BattleRandomType::CHECK_DIE2, {i});
        while (std::find(drawn.begin(), drawn.end(), v) != drawn.end())
            v = RandomBattle::GetRandomValue(n - 1, BattleRandomType::CHECK_DIE2_CONTAIN, {i, v});
        drawn.push_back(v);
    }
    Cells first, second;
    // Split in board order, not in the order of the draws, so the pairing depends on which indices
    // were drawn and on the shuffle of the second half.
    for (int i = 0; i < n; ++i)
        (std::find(drawn.begin(), drawn.end(), i) != drawn.end() ? first : second).push_back(cells[static_cast<std::size_t>(i)]);
    Framework::Util::MathUtil::randomize(second, true);
    std::vector<std::pair<MatchItem*, MatchItem*>> pairs;
    for (int k = 0; k < kPairs; ++k) {
        SysModel::SpanItemNoRefresh(first[static_cast<std::size_t>(k)], second[static_cast<std::size_t>(k)]);
        pairs.emplace_back(first[static_cast<std::size_t>(k)], second[static_cast<std::size_t>(k)]);
    }
    const std::uint32_t run = model.BoardRun();
    return [this, pairs, run] {
        if (run != board().BoardRun()) return;
        for (const auto& [a, b] : pairs) SysModel::SpanItemOnlyPos(a, b, 400);
        later(0.5f, [this] { AutoChecker(board().cellArr); });
    };
}

// Prepares a reshuffle only when isNoMoreMove() returns false, and returns whether one is waiting.
// Any earlier prepared animation is dropped first.
bool Calculate4::CheckDie2() {
    CheckDieCallBack = nullptr;
    if (!BattleManager::Instance().IsInBattle || Supporter::ForBoard().isNoMoreMove() || board().cellArr.empty()) return false;
    CheckDieCallBack = reshuffle();
    return static_cast<bool>(CheckDieCallBack);
}

void Calculate4::DoCheckDieCallBack() {
    if (!CheckDieCallBack) return;
    // Moved out and reset before it runs, so the member can take a new reshuffle without
    // destroying the function being executed.
    const std::function<void()> animation = std::move(CheckDieCallBack);
    CheckDieCallBack = nullptr;
    animation();
}

// The caller has to run the returned animation, which leads back to AutoChecker. It can be empty,
// and calling an empty std::function throws.
std::function<void()> Calculate4::ResetMatch3() {
    board().isMoving = true;
    BoardHooks::SetIsUseMatchItem(true);
    BoardHooks::SetIsFirstMatchAfterUse(true);
    return reshuffle();
}

// Delayed calls still waiting are not cancelled here; the run check in `later` drops them once the
// board's run number has changed.
void Calculate4::ResetBattle() {
    checkSaveArr.clear();
    recycle(removePreDic);
    recycle(removeDic);
    movedCells_.clear();
    boomArr.clear();
    boomBoCiArr.clear();
    specialList.clear();
    CheckDieCallBack = nullptr;
    isComboNext = false;
}

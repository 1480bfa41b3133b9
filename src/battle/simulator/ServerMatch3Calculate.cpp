#include "battle/simulator/ServerMatch3Calculate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "battle/board/BoardNotifications.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/RandomBattle.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/ServerMatchDriver.h"
#include "battle/simulator/ServerSupporter.h"
#include "battle/simulator/SimulatorHooks.h"
#include "config/tables/ConfCombos.h"
#include "config/tables/ConfSpecialBlock.h"
#include "engine/EngineLog.h"
#include "foundation/Log.h"
#include "foundation/MathUtil.h"
#include "foundation/OrbexUtil.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

using Framework::Util::Log;

namespace {
constexpr int kReshuffledPairs = 17;
constexpr std::int32_t kColours = 5;
// Room for every place of the largest board the masks hold (8 columns of 8): a list that holds a
// board's cells, each once, then never grows in a battle, whichever battle first fills it.
constexpr std::size_t kBoardRoom = 64;
constexpr std::size_t kFirstSpares = 32;

ServerMatchDriver* driver() { return ServerMatch3Manager::battleManager; }
bool inBattle() { return driver() && driver()->IsInBattle(); }

bool contains(const ServerMatchItem::List& list, const ServerMatchItem* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

void post(const NotificationName& name) { NotificationManager::Instance().Notify(name); }
}  // namespace

ServerMatch3Calculate::ServerMatch3Calculate() {
    for (List* list : {&checkSaveArr, &boomArr, &specialList, &moveList_, &cells_, &untaken_,
                       &dieExchanged_, &resetExchanged_, &straightWork_})
        list->reserve(kBoardRoom);
    sendList_.reserve(kBoardRoom);
    taken_.reserve(kBoardRoom);
    // A special jewel fires once a resolution, so the chain's waves are at most a board's cells.
    boomBoCiArr.reserve(kBoardRoom);
    // The lists a chain of specials and a cascade take at each depth, for the deepest ones met.
    spare_.reserve(kFirstSpares * 2);
    while (spare_.size() < kFirstSpares) {
        List& list = spare_.emplace_back();
        list.reserve(kBoardRoom);
    }
}

void ServerMatch3Calculate::updateLv() {
    model = &ServerMatch3Model::Instance();
    xLen = model->XLEN;
    yLen = model->YLEN;
}

ServerMatchItem* ServerMatch3Calculate::getItem(int x, int y) const { return model ? model->getItem(x, y) : nullptr; }

bool ServerMatch3Calculate::isInSaveArr(const ServerMatchItem* cell) const { return cell && cell->Queued; }

void ServerMatch3Calculate::queue(ServerMatchItem* cell) {
    cell->Queued = true;
    checkSaveArr.push_back(cell);
}

void ServerMatch3Calculate::clearQueue() {
    for (ServerMatchItem* cell : checkSaveArr) cell->Queued = false;
    checkSaveArr.clear();
}

void ServerMatch3Calculate::saveCheck(ServerMatchItem* cell) {
    if (cell && !isInSaveArr(cell)) queue(cell);
}

void ServerMatch3Calculate::clearWork() {
    boomArr.clear();
    for (List& wave : boomBoCiArr) giveBack(std::move(wave));
    boomBoCiArr.clear();
    clearQueue();
}

void ServerMatch3Calculate::checkCell2(const List& list1, const List& list2, bool immediate) {
    if (immediate) clearWork();
    for (const List* list : {&list1, &list2}) {
        if (list->size() <= 2) continue;
        bool added = false;
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            ServerMatchItem* cell = *it;
            const bool queued = isInSaveArr(cell);
            if (!queued && cell) queue(cell);
            if (mayFire(cell) && fun(cell) == cell) boomBoCiArr.insert(boomBoCiArr.begin(), listOf(cell));
            if (!queued) added = true;
        }
        if (added) ++ServerMatch3Model::ComboNum;
    }
    if (immediate) {
        orderByPlace(checkSaveArr);
        vanishAllResult();
    }
}

void ServerMatch3Calculate::checkCell3_click(ServerMatchItem* cell) {
    clearWork();
    if (fun(cell) == cell) boomBoCiArr.insert(boomBoCiArr.begin(), listOf(cell));
    if (!checkSaveArr.empty()) ++ServerMatch3Model::ComboNum;
    orderByPlace(checkSaveArr);
    vanishAllResult();
}

bool ServerMatch3Calculate::isSpecialItem(const ServerMatchItem* cell) const {
    return !contains(boomArr, cell) && cell->FiringLevel() > 1;
}

bool ServerMatch3Calculate::specialCheck(ServerMatchItem* cell, List& area) {
    const std::int32_t level = cell->FiringLevel();
    if ((level != 2 && level != 3) || contains(boomArr, cell)) return false;
    boomArr.push_back(cell);
    if (level == 3) {
        model->pDestroyType(cell->_type, cell->OrderX, cell->OrderY, area);
    } else {
        model->PBoom(cell->OrderX, cell->OrderY, area);
    }
    return true;
}

// A plain jewel, or one made special by the resolution under way without a level before, sets
// nothing off (`specialCheck` would refuse it).
bool ServerMatch3Calculate::mayFire(const ServerMatchItem* cell) {
    if (!cell || (!cell->IsRealChange && cell->isOldSpicelChange == 0)) return false;
    const std::int32_t level = cell->FiringLevel();
    return level == 2 || level == 3;
}

// Sets off a special jewel and, depth first after each wave, the special jewels its area reaches.
ServerMatchItem* ServerMatch3Calculate::fun(ServerMatchItem* cell) {
    // No list is taken for a jewel that sets nothing off.
    if (!mayFire(cell)) return nullptr;
    // The area and the wave come from the kept lists, one pair for each depth of the chain.
    List area = takeSpare();
    if (!specialCheck(cell, area)) {
        giveBack(std::move(area));
        return nullptr;
    }
    List wave = takeSpare();
    for (ServerMatchItem* hit : area) {
        if (isInSaveArr(hit)) continue;
        saveCheck(hit);
        if (isSpecialItem(hit) && !contains(wave, hit)) wave.push_back(hit);
    }
    giveBack(std::move(area));
    if (!wave.empty()) {
        List queued = takeSpare();
        queued.assign(wave.begin(), wave.end());
        boomBoCiArr.push_back(std::move(queued));
        for (ServerMatchItem* next : wave) fun(next);
    }
    giveBack(std::move(wave));
    return cell;
}

void ServerMatch3Calculate::refillColumn(ServerMatchItem* cell, bool guide) {
    const int column = cell->OrderX;
    const int a = cell->OrderY;
    const int last = model->YLEN - 1;
    const BattleRandomClass::Param args[] = {column, last};
    cell->OrderY = last;
    cell->refreshBit(BattleRandomType::MOVE_TO_LAST, args);
    if (guide) {
        cell->_Type(ServerMatch3Manager::GetRoundType(column, BattleRandomType::MOVE_TO_LAST, args));
    }
    // The cells above drop one place each, from the lowest up: a place is read before the cell
    // below it is saved over it, so no list of them is needed. The new colour above touched no
    // place, as the cleared cell stands at none until it is saved at the top.
    for (int r = a + 1; r <= last; ++r) {
        ServerMatchItem* moved = model->getItem(column, r);
        if (!moved) continue;
        --moved->OrderY;
        model->saveItem(moved);
    }
    model->saveItem(cell);
}

void ServerMatch3Calculate::vanishAllResult() {
    for (;;) {
        if (checkSaveArr.empty()) return;
        if (SimulatorHooks::IsMatchOperate()) StateHooks::GuideNext();
        if (boomBoCiArr.empty()) break;
        List wave = std::move(boomBoCiArr.front());
        boomBoCiArr.erase(boomBoCiArr.begin());
        for (auto it = wave.rbegin(); it != wave.rend(); ++it) {
            ServerMatchItem* cell = *it;
            const std::int32_t level = cell->isOldSpicelChange != 0 ? cell->isOldSpicelChange : cell->Level;
            if (level == 3) cell->PlaySuperBoom();
        }
        giveBack(std::move(wave));
    }
    NotificationManager::Instance().Notify(BoardNotifications::ComboPlay, ServerMatch3Model::ComboNum);

    removePreDic.clear();
    removeDic.clear();
    if (Log::ShowLog) {
        std::string cells;
        for (const ServerMatchItem* cell : checkSaveArr) {
            cells += std::to_string(cell->_type) + "," + std::to_string(cell->OrderX) + "," + std::to_string(cell->OrderY) + ";";
        }
        Log::Info("vanishAllResult", cells);
    }
    specialList.clear();
    sendList_.clear();
    // Both records are taken before the first refill moves a cell.
    for (ServerMatchItem* cell : checkSaveArr) {
        removePreDic[cell->OrderX].pushItem(cell);
        sendList_.emplace_back().updateData(*cell);
    }
    const bool guide = BattleHooks::IsLocalGuideBattle();
    for (ServerMatchItem* cell : checkSaveArr) {
        cell->Checked = false;
        removeDic[cell->OrderX].pushItem(cell);
        if (cell->IsRealChange) {
            refillColumn(cell, guide);
        } else {
            cell->SetIsRealChange(true);
            specialList.push_back(cell);
        }
    }

    isComboNext = false;
    moveList_.clear();
    // The cells from each cleared column's top row down, listed at once in the order the cascade
    // check wants them (row descending, then column descending) instead of sorted afterwards.
    fromRow_.assign(static_cast<std::size_t>(std::max(model->XLEN, 0)), model->YLEN);
    // The rows below every cleared column's top list nothing.
    int lowest = model->YLEN;
    for (const auto& [column, team] : removeDic) {
        // A column off the board has no cells to list.
        if (column < 0 || column >= model->XLEN) continue;
        int& from = fromRow_[static_cast<std::size_t>(column)];
        from = std::min(from, std::max(team.minY(), 0));
        lowest = std::min(lowest, from);
    }
    // Only the cleared columns list cells, right to left.
    listedColumns_.clear();
    for (int column = model->XLEN - 1; column >= 0; --column) {
        if (fromRow_[static_cast<std::size_t>(column)] < model->YLEN) listedColumns_.push_back(column);
    }
    // Every listed cell stands at its place: on a board with masks whether one lies on a line is
    // one test of the listed places against the lined ones.
    const bool masks = model->HasMasks();
    std::uint64_t listed = 0;
    for (int row = model->YLEN - 1; row >= lowest; --row) {
        for (const int column : listedColumns_) {
            if (row < fromRow_[static_cast<std::size_t>(column)]) continue;
            ServerMatchItem* cell = model->getItem(column, row);
            if (!cell) continue;
            moveList_.push_back(cell);
            if (masks) {
                listed |= ServerMatch3Model::MaskBit(column, row);
            } else if (!isComboNext && model->Lined(*cell)) {
                isComboNext = true;
            }
        }
    }
    if (masks) isComboNext = (model->LinedMask() & listed) != 0;
    // None of the listed cells on a line: the cascade check of the same cells finds none either
    // while no cell has changed since.
    const std::uint64_t quietAt = masks && !isComboNext ? model->changes : kNotChecked;

    const bool endQuickly = driver() && driver()->isBattleEndQuickly();
    if (endQuickly) {
        isComboNext = false;
    } else {
        isComboNext = comboControl(isComboNext);
        if (!isComboNext) {
            if (CheckDie2()) {
                List cells = takeSpare();
                allCells(cells);
                isComboNext = CheckComboRuler_Quickly(cells);
                giveBack(std::move(cells));
            } else if (inBattle() && ServerMatch3Manager::supporter) {
                liveBoardAt_ = model->changes;
            }
        }
    }
    if (engine::EngineLog::Wanted(engine::LogType::Log))
        engine::EngineLog::Log("ApplicationCMD.MATCH3_RESULT : sendList.Count" + std::to_string(sendList_.size()));
    if (ServerMatchDriver* d = driver()) {
        d->match3Result(ServerMatch3Result{sendList_, isComboNext, ServerMatch3Model::ComboNum, removeDic, removePreDic});
    }

    clearQueue();
    if (endQuickly) {
        post(BoardNotifications::ComboStop);
        model->isMoving = false;
        return;
    }
    // The cascade below resolves again into moveList_: it works on a copy, taken from lists kept
    // for the purpose (one for each level of the cascade).
    List moveList = takeSpare();
    moveList.assign(moveList_.begin(), moveList_.end());
    quietAt_ = quietAt;
    AutoChecker(moveList, isComboNext);
    giveBack(std::move(moveList));
}

void ServerMatch3Calculate::orderByPlace(List& list) const {
    // Every cell of the list stands at its own place, once: the places' bits, row after row, give
    // the order of `SortCheckArr` without comparing pointers.
    constexpr int kSide = 8;
    std::uint64_t places = 0;
    bool plain = model != nullptr;
    for (const ServerMatchItem* cell : list) {
        if (!plain) break;
        const int x = cell->OrderX;
        const int y = cell->OrderY;
        const std::uint64_t bit = std::uint64_t{1} << ((y & (kSide - 1)) * kSide + (x & (kSide - 1)));
        plain = x >= 0 && x < kSide && y >= 0 && y < kSide && model->getItem(x, y) == cell && !(places & bit);
        places |= bit;
    }
    if (!plain) {
        std::sort(list.begin(), list.end(), SortCheckArr);
        return;
    }
    list.clear();
    for (; places; places &= places - 1) {
        const int at = std::countr_zero(places);
        list.push_back(model->getItem(at % kSide, at / kSide));
    }
}

ServerMatch3Calculate::List ServerMatch3Calculate::takeSpare() {
    if (spare_.empty()) {
        List fresh;
        fresh.reserve(kBoardRoom);
        return fresh;
    }
    List list = std::move(spare_.back());
    spare_.pop_back();
    return list;
}

ServerMatch3Calculate::List ServerMatch3Calculate::listOf(ServerMatchItem* cell) {
    List list = takeSpare();
    list.push_back(cell);
    return list;
}

void ServerMatch3Calculate::giveBack(List list) {
    list.clear();
    spare_.push_back(std::move(list));
}

bool ServerMatch3Calculate::comboControl(bool isCombo) {
    if (isCombo) {
        --comboTotalNum;
        return true;
    }
    if (comboTotalNum <= 0) {
        ServerSupporter* supporter = ServerMatch3Manager::supporter.get();
        aliveColumns_.clear();
        if (driver()) driver()->aliveEnemysPositionX(aliveColumns_);
        if (aliveColumns_.empty() && supporter && !supporter->isNoMoreMove()) comboTotalNum += 3;
        if (comboTotalNum <= 0 && !IsComboNext()) return false;
    }
    const std::int32_t n = GetRandomMatchIndex();
    std::int32_t left = n;
    for (ServerMatchItem* cell : checkSaveArr) {
        if (left < 1) break;
        if (contains(specialList, cell)) continue;
        if (const std::int32_t colour = model->LineColour(*cell, kColours)) {
            cell->refreshBitNoPos(colour);
            --left;
        }
    }
    if (left == n) return false;
    --comboTotalNum;
    return true;
}

bool ServerMatch3Calculate::IsComboNext() const {
    // The campaign's column, named once.
    static const std::string column = ConfCombos::ColumnName(1);
    return ConfCombos::IsComboNext(ServerMatch3Model::ComboNum, column, BattleHooks::IsLocalGuideBattle());
}

std::int32_t ServerMatch3Calculate::GetRandomMatchIndex() const {
    weights_.MatchControlNumList.assign(model->MatchControlNumList.begin(), model->MatchControlNumList.end());
    weights_.TotalMatchControl = model->TotalMatchControl;
    return ConfSpecialBlock::GetRandomMatchIndex(weights_);
}

void ServerMatch3Calculate::AutoChecker(const List& moveList, bool) {
    // The resolution that just ended found a move on this board: while no cell has changed since,
    // the dead-board check below needs no second scan.
    const bool liveBoard = liveBoardAt_ == (model ? model->changes : kNotChecked);
    liveBoardAt_ = kNotChecked;
    // The cells are the resolution's listed cells, none of them on a line, and none has changed.
    const bool quiet = quietAt_ == (model ? model->changes : kNotChecked);
    quietAt_ = kNotChecked;
    if (!inBattle()) return;
    clearWork();
    if (CheckDieCallBack) {
        DoCheckDieCallBack();
        return;
    }
    if (!quiet && CheckComboRuler(moveList)) {
        driver()->SetIsFirstMatchAfterUse(false);
        vanishAllResult();
        return;
    }
    post(BoardNotifications::ComboStop);
    model->isMoving = false;
    post(BoardNotifications::StopSupporter);
    post(BoardNotifications::RefreshTime);
    if (liveBoard && ServerMatch3Manager::supporter) {
        // What the scan would have left behind: no wait callback, no suggestion shown.
        CheckDieCallBack = nullptr;
        ServerMatch3Manager::supporter->StopSuggestionAnim();
    } else if (CheckDie2()) {
        DoCheckDieCallBack();
        return;
    }
    ServerMatch3Model::ComboNum = 0;
    post(BoardNotifications::AutoBattle);
    if (ServerMatchDriver* d = driver(); d && d->IsUseMatchItem() && d->IsFirstMatchAfterUse()) {
        d->SetIsUseMatchItem(false);
        d->SetIsFirstMatchAfterUse(false);
    }
}

// The line check of a lined cell at its place whose line is straight, the only line of those cells:
// every member's line is the same and as long, so the first member the cell lists carries it and
// lists it again (`ServerMatchItem::listProcess`); only the listing is read off the masks, and the
// line is handed on as the cell's line check hands it (`JewelProcess`: the special a long line
// makes, the queueing, what its specials set off). A line queued whole already is passed, as the
// line check passes it. False, with nothing done, for a crossing line, or one that a special's area
// has queued in part: the cell's line check then runs.
bool ServerMatch3Calculate::queueStraightLine(ServerMatchItem* cell, std::uint64_t& done) {
    // A line this check queued whole: its places and their colours stay while it runs.
    if (done & ServerMatch3Model::MaskBit(cell->OrderX, cell->OrderY)) {
        cell->Checked = true;
        return true;
    }
    std::array<ServerMatchItem*, ServerMatch3Model::kLongestRun> line;
    bool across = false;
    const std::size_t n = cell->_type == ServerMatch3Model::kBlockType ? 0 : model->StraightRun(*cell, line, across);
    if (n == 0) return false;
    std::size_t queued = 0;
    std::size_t at = 0;
    for (std::size_t k = 0; k < n; ++k) {
        queued += line[k]->Queued ? 1 : 0;
        if (line[k] == cell) at = k;
    }
    if (queued == 0) {
        // As `ServerMatchItem::CurList` lists a straight line from a member: the row part (to the
        // left, nearest first, then to the right) and the member, or the member and the column part
        // (above, nearest first, then below). The cell's list starts with the carrier.
        const std::size_t carrier = across ? (at > 0 ? at - 1 : 1) : at;
        std::array<ServerMatchItem*, ServerMatch3Model::kLongestRun> order;
        std::size_t m = 0;
        if (!across) order[m++] = line[carrier];
        for (std::size_t k = carrier; k-- > 0;) order[m++] = line[k];
        for (std::size_t k = carrier + 1; k < n; ++k) order[m++] = line[k];
        if (across) order[m++] = line[carrier];
        straightWork_.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(m));
        model->JewelProcess(straightWork_, cell);
        for (std::size_t k = 0; k < n; ++k) done |= ServerMatch3Model::MaskBit(line[k]->OrderX, line[k]->OrderY);
    } else if (queued < n) {
        return false;
    }
    cell->Checked = true;
    return true;
}

// A cell of this board off every line makes its line check refuse at once: the board's kept masks
// tell so without the call. No line check changes a colour or a place, so the board's lined places
// are read once for the whole list.
bool ServerMatch3Calculate::checkLines(const List& list, bool first) {
    const bool masks = model && model->HasMasks();
    const std::uint64_t lined = masks ? model->LinedMask() : 0;
    std::uint64_t straight = 0;
    bool found = false;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        ServerMatchItem* cell = *it;
        if (model && cell->sysModel == model) {
            if (masks && model->getItem(cell->OrderX, cell->OrderY) == cell) {
                if (!(lined & ServerMatch3Model::MaskBit(cell->OrderX, cell->OrderY))) continue;
                if (queueStraightLine(cell, straight)) {
                    found = true;
                    if (first) break;
                    continue;
                }
            } else if (!model->Lined(*cell)) {
                continue;
            }
        }
        if (cell->RulerChecker()) {
            found = true;
            if (first) break;
        }
    }
    return found;
}

bool ServerMatch3Calculate::CheckComboRuler(const List& list) { return checkLines(list, false); }

bool ServerMatch3Calculate::CheckComboRuler_Quickly(const List& list) { return checkLines(list, true); }

void ServerMatch3Calculate::allCells(List& cells) const {
    cells.clear();
    for (const auto& cell : model->cellArr) cells.push_back(cell.get());
}

void ServerMatch3Calculate::exchangeCells(List& exchanged) {
    exchanged.clear();
    allCells(cells_);
    const int range = static_cast<int>(cells_.size()) - 1;
    if (range < kReshuffledPairs) return;  // no board: 17 distinct draws would never end
    taken_.assign(cells_.size(), 0);
    for (int i = 0; i < kReshuffledPairs; ++i) {
        int d = RandomBattle::GetRandomValue(range, BattleRandomType::CHECK_DIE2, {i});
        while (taken_[static_cast<std::size_t>(d)]) {
            d = RandomBattle::GetRandomValue(range, BattleRandomType::CHECK_DIE2_CONTAIN, {i, d});
        }
        taken_[static_cast<std::size_t>(d)] = 1;
    }
    List& second = untaken_;
    second.clear();
    for (std::size_t k = 0; k < cells_.size(); ++k) (taken_[k] ? exchanged : second).push_back(cells_[k]);
    Framework::Util::MathUtil::randomize(second, true);
    for (int k = 0; k < kReshuffledPairs; ++k) {
        ServerMatch3Model::SpanItemNoRefresh(exchanged[static_cast<std::size_t>(k)], second[static_cast<std::size_t>(k)]);
    }
}

void ServerMatch3Calculate::checkAllCells() {
    List cells = takeSpare();
    allCells(cells);
    AutoChecker(cells, true);
    giveBack(std::move(cells));
}

bool ServerMatch3Calculate::CheckDie2() {
    CheckDieCallBack = nullptr;
    if (!inBattle()) return false;
    ServerSupporter* supporter = ServerMatch3Manager::supporter.get();
    if (supporter && supporter->isNoMoreMove()) return false;
    // Kept by the resolver: a new check drops the waiting step before it exchanges again.
    exchangeCells(dieExchanged_);
    CheckDieCallBack = [this] {
        for (ServerMatchItem* cell : dieExchanged_) cell->_Type(cell->_type);
        OrbexUtil::SetFrameOut(1, [this] { checkAllCells(); });
    };
    return true;
}

void ServerMatch3Calculate::startReset(List& exchanged) {
    model->isMoving = true;
    if (ServerMatchDriver* d = driver()) {
        d->SetIsUseMatchItem(true);
        d->SetIsFirstMatchAfterUse(true);
    }
    exchangeCells(exchanged);
}

void ServerMatch3Calculate::finishReset(const List& exchanged) {
    for (ServerMatchItem* cell : exchanged) cell->_Type(cell->_type);
    checkAllCells();
}

std::function<void()> ServerMatch3Calculate::ResetMatch3() {
    // A cast may hold its step past another reset: the step keeps its own cells.
    List exchanged;
    startReset(exchanged);
    return [this, exchanged = std::move(exchanged)] { finishReset(exchanged); };
}

void ServerMatch3Calculate::ResetMatch3Now() {
    // The cascade check of the step may reshuffle again, after the list has been read.
    startReset(resetExchanged_);
    finishReset(resetExchanged_);
}

void ServerMatch3Calculate::DoCheckDieCallBack() {
    if (!CheckDieCallBack) return;
    const std::function<void()> step = std::move(CheckDieCallBack);
    CheckDieCallBack = nullptr;
    step();
}

bool ServerMatch3Calculate::SortCheckArr(const ServerMatchItem* a, const ServerMatchItem* b) {
    if (a->OrderY != b->OrderY) return a->OrderY < b->OrderY;
    return a->OrderX < b->OrderX;
}

bool ServerMatch3Calculate::SortMoveList(const ServerMatchItem* a, const ServerMatchItem* b) {
    if (a->OrderY != b->OrderY) return a->OrderY > b->OrderY;
    return a->OrderX > b->OrderX;
}

void ServerMatch3Calculate::ResetRun() {
    clearWork();
    removePreDic.clear();
    removeDic.clear();
    specialList.clear();
    isComboNext = false;
    CheckDieCallBack = nullptr;
    comboTotalNum = 0;
    sendList_.clear();
    moveList_.clear();
}

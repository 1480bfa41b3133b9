#include "battle/board/Supporter.h"

#include <algorithm>
#include <bit>

#include "battle/board/BoardHooks.h"
#include "battle/board/BoardMasks.h"
#include "battle/board/SysModel.h"
#include "battle/presentation/Match3Manager.h"
#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "foundation/TimeUtil.h"
#include "foundation/Wrap32.h"
#include "ui/NotificationManager.h"
#include "ui/TimerClock.h"
#include "ui/TimerManager.h"

namespace {
constexpr int kHintClock = 1;
}  // namespace

Supporter::Supporter() : sysModel(&SysModel::Instance()) {}

Supporter::~Supporter() { Stop(); }

Supporter& Supporter::ForBoard() {
    if (Match3Manager::supporter) return *Match3Manager::supporter;
    static Supporter* search = new Supporter();
    return *search;
}

SysModel& Supporter::board() const { return sysModel ? *sysModel : SysModel::Instance(); }

void Supporter::forgetStaleBoard() {
    if (boardRun_ == board().BoardRun()) return;
    boardRun_ = board().BoardRun();
    AvaiableObj = {nullptr, nullptr};
    obj = nullptr;
    NeiObj1.clear();
    NeiObjOld.clear();
    isSuporting = false;
}

void Supporter::Start() {
    // The table may hold any int: the second taken off wraps as a 32-bit difference.
    StartDelayTime = Wrap32::Sub(ConfConstants::GetInt("Match_Tip_Showup_Time", 0), 1000);
    SP_DELAY = StartDelayTime;
    timer = TimerManager::Get(kHintClock);
    if (!timer) timer = TimerManager::Add(kHintClock, 6000.0f, 6000.0f, 1, 1000);
    else timer->Start(6000.0f, 6000.0f, 1);
    if (timer) timer->OnUpdate += engine::Delegate<void(float)>(this, &Supporter::timeProgress);
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add("StopSupporter", MsgCallbackForVoid(this, &Supporter::onStopSupporter));
    bus.Add("RefreshTime", MsgCallbackForVoid(this, &Supporter::onRefreshTime));
    bus.Add("ApplicationCMD_AUTO_BATTLE", MsgCallbackForVoid(this, &Supporter::onAutoBattle));
    listening_ = true;
    if (!board().StepList.empty()) {
        bus.Add("ApplicationCMD_AUTO_BATTLE_ROBERT", MsgCallbackForVoid(this, &Supporter::onRobert));
        robertListening_ = true;
    }
    AutoStepIndex = 0;
    IsAutoBreak = false;
}

void Supporter::Stop() {
    if (timer) {
        timer->Stop(false);
        timer->OnUpdate -= engine::Delegate<void(float)>(this, &Supporter::timeProgress);
        timer = nullptr;
    }
    StopSuggestionAnim();
    if (listening_) {
        NotificationManager& bus = NotificationManager::Instance();
        bus.Remove("StopSupporter", MsgCallbackForVoid(this, &Supporter::onStopSupporter));
        bus.Remove("RefreshTime", MsgCallbackForVoid(this, &Supporter::onRefreshTime));
        bus.Remove("ApplicationCMD_AUTO_BATTLE", MsgCallbackForVoid(this, &Supporter::onAutoBattle));
        listening_ = false;
    }
    if (robertListening_) {
        NotificationManager::Instance().Remove("ApplicationCMD_AUTO_BATTLE_ROBERT",
                                               MsgCallbackForVoid(this, &Supporter::onRobert));
        robertListening_ = false;
    }
}

void Supporter::timeProgress(float) {
    if (board().isMoving || Match3Manager::isLocked) return;
    if (Match3Manager::isAutoBattle) return startBattle();
    if (isSuporting) return;
    if (SP_DELAY < 1 && !isNomove) {
        enemyPosXArr = curEnemyPosXArr();
        RefreshTime();
        isNoMoreMove();
        PlaySuggestionAnim();
    } else if (!isNomove) {
        SP_DELAY -= 1000;
    }
}

void Supporter::RefreshTime() {
    StopSuggestionAnim();
    SP_DELAY = StartDelayTime;
}

void Supporter::appendListPos(std::int32_t x, std::int32_t y, std::vector<std::pair<std::int32_t, std::int32_t>>& out) const {
    // Places past the 32-bit range wrap to places off the board, which hold no cell.
    for (const auto& [px, py] : {std::pair{x, Wrap32::Add(y, 1)}, std::pair{x, Wrap32::Sub(y, 1)},
                                 std::pair{Wrap32::Add(x, 1), y}, std::pair{Wrap32::Sub(x, 1), y}})
        if (board().getItem(px, py)) out.emplace_back(px, py);
}

std::vector<std::pair<std::int32_t, std::int32_t>> Supporter::getListPos(std::int32_t x, std::int32_t y) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    appendListPos(x, y, out);
    return out;
}

MatchItem* Supporter::MoveChecker(std::int32_t x, std::int32_t y, MatchItem* cell) {
    forgetStaleBoard();
    // The lists are the supporter's own and keep their room, so a search allocates nothing.
    vtmplist.clear();
    appendListPos(x, y, vtmplist);
    for (const auto& [px, py] : vtmplist) {
        MatchItem* target = board().getItem(px, py);
        NeiObj1.clear();
        cell->AppendColl(px, py, cell->_Type(), NeiObj1);
        NeiObj1.push_back(target);
        cell->AppendRow(px, py, cell->_Type(), NeiObj1);
        if (NeiObj1.size() > 2) {
            NeiObjOld = NeiObj1;
            return target;
        }
    }
    return nullptr;
}

namespace {

// The places of each colour within the board, as the board keeps them, with every swap of the
// board that lines up. Only the kept move's cells are looked up, after the masks found it.
struct BoardBits {
    const SysModel* model = nullptr;
    // The board's own masks and its places within XLEN columns of YLEN rows.
    const SysModel::Places* at = nullptr;
    std::uint64_t window = 0;
    std::uint64_t occupied = 0;
    BoardMasks::Swaps swaps;
    // The cell at a place the masks hold.
    MatchItem* cell(int p) const {
        return model->cellList[static_cast<std::size_t>(p / BoardMasks::kStride)][static_cast<std::size_t>(p % BoardMasks::kStride)];
    }
    // The places of the colour standing at `p`.
    std::uint64_t placesOfColourAt(int p) const {
        const std::uint64_t bit = std::uint64_t{1} << p;
        for (const std::uint64_t places : at->colours)
            if (places & bit) return places & window;
        return 0;
    }
};

// The places of the first `columns` columns' first `rows` rows, for boards the masks hold.
std::uint64_t Window(std::int32_t columns, std::int32_t rows) {
    static_assert(BoardMasks::kStride == 8 && BoardMasks::kMaxColumns == 8);
    const std::uint64_t column = (std::uint64_t{1} << rows) - 1;
    const std::uint64_t wide = columns >= BoardMasks::kMaxColumns ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * columns)) - 1;
    return (column * 0x0101010101010101u) & wide;
}

// False when the board does not fit the masks, a cell is away from its place (a slide not landed
// ends its walks elsewhere) or a colour has no mask: the walks then decide.
bool ReadBoard(const SysModel& model, BoardBits& b) {
    if (model.XLEN > BoardMasks::kMaxColumns || model.YLEN > BoardMasks::kMaxRows || model.XLEN < 0 || model.YLEN < 0)
        return false;
    const SysModel::Places& at = model.places();
    const std::uint64_t window = Window(model.XLEN, model.YLEN);
    if (at.away || (at.wide & window)) return false;
    b.model = &model;
    b.at = &at;
    b.window = window;
    for (const std::uint64_t colour : at.colours) {
        const std::uint64_t places = colour & window;
        if (!places) continue;
        b.occupied |= places;
        BoardMasks::AddSwaps(places, b.swaps);
    }
    BoardMasks::KeepOccupied(b.occupied, b.swaps);
    return true;
}

// The place a mover at `p` swaps with: the first neighbour in the walks' order (below, above,
// right, left) whose swap lines up.
int SwapPlace(const BoardMasks::Swaps& swaps, int p) {
    const std::uint64_t bit = std::uint64_t{1} << p;
    if (swaps.down & bit) return p + 1;
    if (swaps.up & bit) return p - 1;
    if (swaps.right & bit) return p + BoardMasks::kStride;
    return p - BoardMasks::kStride;
}

// The swap's line as MoveChecker's walks list it: the column through the place (above, nearest
// first, then below), the cell there, the row (left, then right); a side counts when it holds
// two cells or more. The mover's own place ends its runs.
void SwapLine(const BoardBits& b, int mover, int place, MatchItem::Cells& out) {
    const std::uint64_t t = b.placesOfColourAt(mover) & ~(std::uint64_t{1} << mover);
    const int x = place / BoardMasks::kStride, y = place % BoardMasks::kStride;
    const auto has = [t](int at) { return ((t >> at) & 1u) != 0; };
    int top = 0, bottom = 0, left = 0, right = 0;
    while (y - top - 1 >= 0 && has(place - top - 1)) ++top;
    while (y + bottom + 1 < BoardMasks::kStride && has(place + bottom + 1)) ++bottom;
    while (x - left - 1 >= 0 && has(place - BoardMasks::kStride * (left + 1))) ++left;
    while (x + right + 1 < BoardMasks::kMaxColumns && has(place + BoardMasks::kStride * (right + 1))) ++right;
    const auto cell = [&b](int at) { return b.cell(at); };
    out.clear();
    if (top + bottom >= 2) {
        for (int i = 1; i <= top; ++i) out.push_back(cell(place - i));
        for (int i = 1; i <= bottom; ++i) out.push_back(cell(place + i));
    }
    out.push_back(cell(place));
    if (left + right >= 2) {
        for (int i = 1; i <= left; ++i) out.push_back(cell(place - BoardMasks::kStride * i));
        for (int i = 1; i <= right; ++i) out.push_back(cell(place + BoardMasks::kStride * i));
    }
}

}  // namespace

bool Supporter::isNoMoreMove() {
    StopSuggestionAnim();
    AvaiableObj = {nullptr, nullptr};
    SysModel& model = board();
    BoardBits b;
    if (!ReadBoard(model, b)) {
        const bool found = walkNoMoreMove();
        model.PruneHints();
        return found;
    }
    // Without an enemy column the scan passes every cell and keeps the last move: the highest place
    // of the masks. With one, it stops at the first move into it, and only the cells it passed
    // stop their hints.
    const std::uint64_t movers = b.swaps.Any();
    const bool wholeScan = enemyPosXArr.empty();
    int found = wholeScan && movers ? 63 - std::countl_zero(movers) : -1;
    bool intoEnemy = false;
    for (std::uint64_t left = wholeScan ? 0 : movers; left; left &= left - 1) {
        found = std::countr_zero(left);
        const std::int32_t column = SwapPlace(b.swaps, found) / BoardMasks::kStride + 1;
        if (std::find(enemyPosXArr.begin(), enemyPosXArr.end(), column) != enemyPosXArr.end()) {
            intoEnemy = true;
            break;
        }
    }
    model.StopHints(intoEnemy ? found : 63);
    obj = intoEnemy ? b.cell(found) : model.getItem(model.XLEN - 1, model.YLEN - 1);
    if (found < 0) {
        isNomove = true;
        return false;
    }
    const int place = SwapPlace(b.swaps, found);
    SwapLine(b, found, place, NeiObjOld);
    AvaiableObj = {b.cell(found), b.cell(place)};
    isNomove = false;
    return true;
}

bool Supporter::walkNoMoreMove() {
    std::array<MatchItem*, 2> last{nullptr, nullptr};
    std::int32_t lastX = 0, lastY = 0;
    for (std::int32_t x = 0; x < board().XLEN; ++x)
        for (std::int32_t y = 0; y < board().YLEN; ++y) {
            obj = board().getItem(x, y);
            if (!obj) continue;
            obj->JewelStopSuggesttion();
            MatchItem* target = MoveChecker(x, y, obj);
            if (!target) continue;
            if (std::find(enemyPosXArr.begin(), enemyPosXArr.end(), target->OrderX + 1) != enemyPosXArr.end()) {
                AvaiableObj = {obj, target};
                isNomove = false;
                return true;
            }
            last = {obj, target};
            lastX = x;
            lastY = y;
        }
    if (!last[0]) {
        isNomove = true;
        return false;
    }
    // The hint's line is the kept move's.
    MoveChecker(lastX, lastY, last[0]);
    AvaiableObj = last;
    isNomove = false;
    return true;
}

void Supporter::PlaySuggestionAnim() {
    forgetStaleBoard();
    if (NeiObjOld.size() > 2)
        for (MatchItem* c : NeiObjOld) c->ShowSuppoterEffect(true);
    enemyPosXArr.clear();
    for (MatchItem* c : AvaiableObj)
        if (c) c->JewelSuggesttion();
    isSuporting = true;
    const Cells lit = NeiObjOld;
    const std::uint32_t run = board().BoardRun();
    Framework::Util::TimeUtil::SetTimeOut(4.0f, [this, lit, run] {
        if (run != board().BoardRun()) return;
        for (MatchItem* c : lit) c->ShowSuppoterEffect(false);
    });
}

void Supporter::StopSuggestionAnim() {
    forgetStaleBoard();
    // Only a cell the board noted can show a hint: with none noted there is nothing to stop.
    if (board().AnyHint()) {
        for (MatchItem* c : NeiObjOld) c->ShowSuppoterEffect(false);
        for (MatchItem* c : AvaiableObj)
            if (c) c->JewelStopSuggesttion();
    }
    NeiObjOld.clear();
    isSuporting = false;
}

const std::vector<std::int32_t>& Supporter::curEnemyPosXArr() {
    enemyPosX_.clear();
    const std::size_t alive = BoardHooks::AliveEnemyColumns(enemyColumns_);
    for (std::size_t e = 0; e < alive; ++e)
        for (std::int32_t c : enemyColumns_[e])
            if (std::find(enemyPosX_.begin(), enemyPosX_.end(), c) == enemyPosX_.end()) enemyPosX_.push_back(c);
    return enemyPosX_;
}

bool Supporter::mayAct() const {
    return !Match3Manager::isLocked && !BoardHooks::isSkillCom() && !board().isMoving && BoardHooks::HasBattleModel() &&
           !IsAutoBreak;
}

void Supporter::play(MatchItem* from, MatchItem* onto) {
    board().LastSelItem(from);
    board().checkOperate(onto, false);
}

void Supporter::startBattle() {
    if (!Match3Manager::isAutoBattle || !mayAct()) return;
    if (!board().StepList.empty()) return RunAutoStep();
    const std::vector<std::int32_t>& cols = curEnemyPosXArr();
    if (!cols.empty() && BoardHooks::CastReadyHeroSkill()) return;
    NotificationManager::Instance().Notify("StopSupporter");
    NotificationManager::Instance().Notify("RefreshTime");
    // No enemy on the board leaves no column to pick: the scan then plays the spare move.
    const std::int32_t picked =
        cols.empty() ? 0 : cols[static_cast<std::size_t>(engine::EngineRandom::Range(0, static_cast<int>(cols.size())))];
    std::array<MatchItem*, 2> enemyMove{nullptr, nullptr}, spareMove{nullptr, nullptr};
    for (std::int32_t x = 0; x < board().XLEN; ++x)
        for (std::int32_t y = 0; y < board().YLEN; ++y) {
            MatchItem* cell = board().getItem(x, y);
            if (!cell) continue;
            if (cell->Level > 1) {
                board().resetSel();
                board().checkOperate(cell, false);
                return;
            }
            MatchItem* target = MoveChecker(x, y, cell);
            if (!target) continue;
            const std::int32_t column = target->OrderX + 1;
            if (picked != 0 && column == picked) return play(cell, target);
            if (std::find(cols.begin(), cols.end(), column) != cols.end()) enemyMove = {cell, target};
            else if (!spareMove[0]) spareMove = {cell, target};
        }
    if (enemyMove[0]) play(enemyMove[0], enemyMove[1]);
    else if (spareMove[0]) play(spareMove[0], spareMove[1]);
}

void Supporter::BattleRobert() {
    if (mayAct()) RunAutoStep();
}

void Supporter::breakReplay(const char* message) {
    engine::EngineLog::Error(message);
    IsAutoBreak = true;
}

namespace {
bool number(const std::vector<std::string>& values, std::size_t index, std::int32_t& out) {
    if (index >= values.size()) return false;
    try {
        std::size_t used = 0;
        out = std::stoi(values[index], &used);
        return used == values[index].size();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

void Supporter::RunAutoStep() {
    auto& steps = board().StepList;
    if (AutoStepIndex >= static_cast<std::int32_t>(steps.size())) return breakReplay("验证自动战斗结束。。。。。。。。");
    const SysModel::BattleStep step = steps[static_cast<std::size_t>(AutoStepIndex)];
    engine::EngineLog::Error("步骤: " + std::to_string(AutoStepIndex) + "     values: " + step.StrValue);
    ++AutoStepIndex;
    const auto& v = step.StepList;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    switch (step.StepType) {
        case 1: {
            MatchItem* first = number(v, 0, a) && number(v, 1, b) ? board().getItem(a, b) : nullptr;
            MatchItem* second = number(v, 2, c) && number(v, 3, d) ? board().getItem(c, d) : nullptr;
            if (!first || !second) return breakReplay("验证错误：交换 消除错误1");
            if (!board().RulerChecker(first, second, true)) breakReplay("验证错误：交换 消除错误1");
            return play(first, second);
        }
        case 2: {
            MatchItem* cell = number(v, 0, a) && number(v, 1, b) ? board().getItem(a, b) : nullptr;
            if (!cell) return breakReplay("验证错误：点击消除错误 1");
            if (cell->Level <= 1) return breakReplay("验证错误：点击消除错误 2");
            board().resetSel();
            return board().checkOperate(cell, false);
        }
        case 3: {
            // A step whose target is missing stops the replay, and its hero still casts.
            if (!number(v, 0, a)) return breakReplay("验证错误：技能选择目标失败");
            if (v.size() > 1 && v[1] == "1") {
                if (!number(v, 2, c)) c = -1;
                if (!BoardHooks::ChooseTarget(c)) breakReplay("验证错误：技能选择目标失败");
            } else {
                BoardHooks::ClearTarget();
            }
            return BoardHooks::HeroSkillAttack(a);
        }
        case 4: {
            // As a hero step: a missing target stops the replay and the item is still used.
            const bool onHero = v.size() > 1 && v[1] == "0";
            if (!number(v, 0, a)) a = 0;
            if (!number(v, 2, c)) c = -1;
            const BoardHooks::ItemUse use = BoardHooks::ItemSkillAttack(a, onHero, c);
            if (!use.target) breakReplay("验证错误：使用道具 技能选择目标失败");
            if (!use.item) breakReplay("验证错误：使用道具 道具找不到");
            return;
        }
        default: return;
    }
}

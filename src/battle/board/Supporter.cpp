#include "battle/board/Supporter.h"

#include <algorithm>

#include "battle/board/BoardHooks.h"
#include "battle/board/SysModel.h"
#include "battle/presentation/Match3Manager.h"
#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "foundation/TimeUtil.h"
#include "ui/NotificationManager.h"
#include "ui/TimerClock.h"
#include "ui/TimerManager.h"

namespace {
NotificationManager& bus() { return NotificationManager::Instance(); }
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
    StartDelayTime = ConfConstants::GetInt("Match_Tip_Showup_Time", 0) - 1000;
    SP_DELAY = StartDelayTime;
    timer = TimerManager::Get(kHintClock);
    if (!timer) timer = TimerManager::Add(kHintClock, 6000.0f, 6000.0f, 1, 1000);
    else timer->Start(6000.0f, 6000.0f, 1);
    if (timer) timer->OnUpdate += engine::Delegate<void(float)>(this, &Supporter::timeProgress);
    bus().Add("StopSupporter", MsgCallbackForVoid(this, &Supporter::onStopSupporter));
    bus().Add("RefreshTime", MsgCallbackForVoid(this, &Supporter::onRefreshTime));
    bus().Add("ApplicationCMD_AUTO_BATTLE", MsgCallbackForVoid(this, &Supporter::onAutoBattle));
    listening_ = true;
    if (!board().StepList.empty()) {
        bus().Add("ApplicationCMD_AUTO_BATTLE_ROBERT", MsgCallbackForVoid(this, &Supporter::onRobert));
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
        bus().Remove("StopSupporter", MsgCallbackForVoid(this, &Supporter::onStopSupporter));
        bus().Remove("RefreshTime", MsgCallbackForVoid(this, &Supporter::onRefreshTime));
        bus().Remove("ApplicationCMD_AUTO_BATTLE", MsgCallbackForVoid(this, &Supporter::onAutoBattle));
        listening_ = false;
    }
    if (robertListening_) {
        bus().Remove("ApplicationCMD_AUTO_BATTLE_ROBERT", MsgCallbackForVoid(this, &Supporter::onRobert));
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

std::vector<std::pair<std::int32_t, std::int32_t>> Supporter::getListPos(std::int32_t x, std::int32_t y) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const auto& [px, py] : {std::pair{x, y + 1}, std::pair{x, y - 1}, std::pair{x + 1, y}, std::pair{x - 1, y}})
        if (board().getItem(px, py)) out.emplace_back(px, py);
    return out;
}

MatchItem* Supporter::MoveChecker(std::int32_t x, std::int32_t y, MatchItem* cell) {
    forgetStaleBoard();
    vtmplist = getListPos(x, y);
    for (const auto& [px, py] : vtmplist) {
        MatchItem* target = board().getItem(px, py);
        NeiObj1 = cell->GetColl(px, py, cell->_Type(), nullptr);
        NeiObj1.push_back(target);
        const Cells row = cell->GetRow(px, py, cell->_Type(), nullptr);
        NeiObj1.insert(NeiObj1.end(), row.begin(), row.end());
        if (NeiObj1.size() > 2) {
            NeiObjOld = NeiObj1;
            return target;
        }
    }
    return nullptr;
}

bool Supporter::isNoMoreMove() {
    StopSuggestionAnim();
    AvaiableObj = {nullptr, nullptr};
    std::array<MatchItem*, 2> last{nullptr, nullptr};
    Cells lastLine;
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
            lastLine = NeiObjOld;
        }
    if (!last[0]) {
        isNomove = true;
        return false;
    }
    AvaiableObj = last;
    NeiObjOld = lastLine;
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
    for (MatchItem* c : NeiObjOld) c->ShowSuppoterEffect(false);
    NeiObjOld.clear();
    for (MatchItem* c : AvaiableObj)
        if (c) c->JewelStopSuggesttion();
    isSuporting = false;
}

std::vector<std::int32_t> Supporter::curEnemyPosXArr() const {
    std::vector<std::int32_t> out;
    for (const auto& columns : BoardHooks::AliveEnemyColumns())
        for (std::int32_t c : columns)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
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
    const std::vector<std::int32_t> cols = curEnemyPosXArr();
    if (!cols.empty() && BoardHooks::CastReadyHeroSkill()) return;
    bus().Notify("StopSupporter");
    bus().Notify("RefreshTime");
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
            if (!number(v, 0, a)) return breakReplay("验证错误：技能选择目标失败");
            if (v.size() > 1 && v[1] == "1") {
                if (!number(v, 2, c) || !BoardHooks::ChooseTarget(c)) return breakReplay("验证错误：技能选择目标失败");
            } else {
                BoardHooks::ClearTarget();
            }
            return BoardHooks::HeroSkillAttack(a);
        }
        case 4: {
            const bool onHero = v.size() > 1 && v[1] == "0";
            if (!number(v, 0, a) || !number(v, 2, c)) return breakReplay("验证错误：使用道具 技能选择目标失败");
            switch (BoardHooks::ItemSkillAttack(a, onHero, c)) {
                case BoardHooks::ItemUse::NoTarget: return breakReplay("验证错误：使用道具 技能选择目标失败");
                case BoardHooks::ItemUse::NoItem: return breakReplay("验证错误：使用道具 道具找不到");
                case BoardHooks::ItemUse::Used: return;
            }
            return;
        }
        default: return;
    }
}

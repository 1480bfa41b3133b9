/*
 * Repeats battles of the stored level and shows wins, losses and the win rate. The start button
 * checks the typed count and the start record, then launches the first battle; each battle-end
 * notification books one result and schedules the next battle until the count is used up. The
 * counters belong to the current run, and the run number tells a delayed restart whether that run
 * is still the current one. Results reach the window only between OnOpen and OnClose, which add
 * and remove the subscription.
 */
#include "battle/simulator/Window_PveTestScript.h"

#include <charconv>

#include "battle/board/BoardNotifications.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMonster.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/InputField.h"
#include "foundation/GameConfigManager.h"
#include "foundation/OrbexUtil.h"
#include "state/EditTeamNewModel.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
// The names this file posts, looked up once.
constexpr float kNextBattleSeconds = 0.4f;
constexpr const char* kBattleEnd = "ApplicationCMD_PVE_TEST_EDITOR";
}  // namespace

void Window_PveTestScript::Regist() {
    UITwoManager::RegistWindow<Window_PveTestScript>(WindowType::Window_PveTestScript, kTemplate, kTemplate, true, false,
                                                     AlignType::Center, false, 1);
}

bool Window_PveTestScript::OpenInPlaceOfBattle() {
    if (!GameConfigManager::Instance().FightPveTest) return false;
    // Registration happens on first use: a missing navigator or an unknown window type both lead
    // to Regist, and the navigator is tested first, so HasWindow is asked only once there is one.
    if (!UITwoManager::Navigator || !UITwoManager::HasWindow(WindowType::Window_PveTestScript)) Regist();
    UITwoManager::ShowWindow(WindowType::Window_PveTestScript);
    return true;
}

std::string Window_PveTestScript::WinRateText(std::int32_t won, std::int32_t asked) {
    // The quotient is single precision; the percent is taken on it in double, as the runtime the
    // window was written for widened float expressions, which is what makes 1 of 3 read 33.33333.
    const float share = static_cast<float>(won) / static_cast<float>(asked);
    // For 1 of 8 the share is 0.125 and the label reads 12.5%. The caller must pass an asked count
    // of at least 1, which OnStartBattle ensures before a run begins.
    return engine::Format("{0:G7}%", static_cast<double>(share) * 100.0);
}

void Window_PveTestScript::OnInit() {
    GameButton_Close = Bind<GameButton>("GameButton_Close");
    GameButton_Start = Bind<GameButton>("GameButton_Start");
    InputField = Bind<engine::InputField>("InputField");
    WinNumText = Bind<engine::Text>("WinNumText");
    LoseNumText = Bind<engine::Text>("LoseNumText");
    WinProText = Bind<engine::Text>("WinProText");
}

void Window_PveTestScript::OnOpen() {
    DialogWindow::OnOpen();
    // The callback is a member because OnClose has to hand the same object to Remove.
    NotificationManager::Instance().Add(kBattleEnd, battleEnd_);
    OnClick(GameButton_Close, [this] { OnCloseFun(); });
    OnClick(GameButton_Start, [this] { OnStartBattle(); });
    SetText(WinNumText, "0");
    SetText(LoseNumText, "0");
    SetText(WinProText, "0");
}

void Window_PveTestScript::OnClose() {
    NotificationManager::Instance().Remove(kBattleEnd, battleEnd_);
    if (GameButton_Close) GameButton_Close->onEnableClick().RemoveAllListeners();
    if (GameButton_Start) GameButton_Start->onEnableClick().RemoveAllListeners();
    // A next battle scheduled on the view dies with it; the run number drops any that would not.
    ++run_;
    DialogWindow::OnClose();
}

void Window_PveTestScript::OnCloseFun() { UITwoManager::HideWindow(WindowType::Window_PveTestScript); }

void Window_PveTestScript::OnStartBattle() {
    if (!InputField) return;
    const std::string text = InputField->text();
    // Empty text and a plain zero clear the field; other unusable input further down leaves the
    // typed text standing.
    if (text.empty() || text == "0") {
        InputField->set_text("");
        return;
    }
    std::int32_t n = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped by hand and "+5" counts as
    // 5.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, n);
    // The whole text must be a number that fits 32 bits: "12a" stops before the end, " 5" fails at
    // the space, and 3000000000 is out of range.
    if (error != std::errc{} || end != last) return;
    // A run needs at least one battle; "00" or a negative count would play one battle and show a
    // rate over nothing.
    if (n < 1) return;
    // A battle with no level, or no enemy in any wave, never ends: the run is refused instead.
    if (const std::string why = Unplayable(BattleServerModel::Instance()); !why.empty()) {
        engine::EngineLog::Log("Window_PveTestScript: " + why);
        TipManager::Instance().ShowErrorTip("pve_test_no_start_record", 0.0f, true, 1.0f);
        return;
    }
    // Counters and run number change only after every check has passed, so a refused start leaves
    // a run in progress as it was. FightNum counts down while FightOldNum keeps the number asked
    // for, the divisor of the rate.
    FightNum = FightOldNum = n;
    WinNum = LoseNum = 0;
    ++run_;
    StartB();
}

void Window_PveTestScript::StartBattle(std::int32_t levelId, std::int32_t teamId, std::int32_t boxes,
                                       std::int32_t materials) {
    ServerMatch3Manager::ReleaseBoard();
    ServerBattleManager& driver = ServerBattleManager::Instance();
    driver.ReleaseBattle();
    ServerMatch3Manager::guideLevelId = levelId;
    driver.start(levelId, teamId, boxes, materials, "");
    ServerMatch3Manager::Init(teamId);
    ServerMatch3Manager::isLocked = false;
    ServerMatch3Manager::isAutoBattle = true;
    NotificationManager::Instance().Notify(BoardNotifications::AutoBattle);
}

std::string Window_PveTestScript::Unplayable(const BattleServerModel& server) {
    // The level comes from the start reply of a battle the player began.
    const std::int32_t level = server.dStageLevelBattle.levelid();
    if (level <= 0) return "no battle start record, no level to test";
    const auto info = ConfLevelInfo::Get(level);
    const auto data = info ? ConfLevelData::Get(info->battleData) : nullptr;
    if (!data) return engine::Format("level {0} of the start record has no level data in the tables", level);
    // Waves are numbered from 1, and one without a record is passed over. A single monster known
    // to the tables, in whichever wave, is enough to return the empty "playable" answer.
    for (std::int32_t wave = 1; wave <= data->battleNum; ++wave) {
        const auto round = server.BattleRoundDic.find(wave);
        if (round == server.BattleRoundDic.end()) continue;
        for (const msg::DBattleMonster& monster : round->second.monsters())
            if (ConfMonster::Get(monster.sn())) return {};
    }
    return engine::Format("level {0}: no wave of the start record holds an enemy", level);
}

void Window_PveTestScript::StartB() {
    const BattleServerModel& server = BattleServerModel::Instance();
    StartBattle(server.dStageLevelBattle.levelid(), EditTeamNewModel::Instance().LastPveAttackTeamId(),
                server.TotalBoxNum, server.TotalMaterialNum);
}

void Window_PveTestScript::OnBattleEnd(const std::any& value) {
    // The pointer form of any_cast gives null instead of throwing, so a notification that carries
    // no bool is counted as a loss.
    const bool* win = std::any_cast<bool>(&value);
    FightNum -= 1;
    if (win && *win) {
        ++WinNum;
    } else {
        ++LoseNum;
    }
    SetText(WinNumText, std::to_string(WinNum));
    SetText(LoseNumText, std::to_string(LoseNum));
    // The rate is taken over the battles asked for, not those played: with 4 asked and the first
    // one won it shows 25%, and it reaches its final value with the last battle.
    SetText(WinProText, WinRateText(WinNum, FightOldNum));
    if (FightNum < 1 || !GameButton_Start) return;
    // The number is copied now and compared when the delay is over; a new start or a close in
    // between has raised run_, and the old restart then does nothing.
    const std::int32_t run = run_;
    OrbexUtil::DelayTimeCall(kNextBattleSeconds, GameButton_Start, [this, run] {
        if (run == run_) StartB();
    });
}

// The battle screen's two controls (flee and auto battle) and the time limits of the PvP, maze,
// alliance-war, titan and month-race battles, run from the screen's per-frame step.
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattleRound.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/ViewParts.h"
#include "battle/rules/BattleMath.h"
#include "engine/Animation.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogWindow.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
// Asks before a battle is fled, switches auto battle, and ends timed battles when their end time
// passes. OnUpdate drives the clocks: each one returns at once unless the screen's battleType is
// its own, compares an end time with the server clock, and calls BattleManager's
// finishBattle(false) when the time is up. Latch flags on the screen stop a panel or a finish from
// repeating, and the stop handlers at the end set the same flags from outside. The battle's own
// state sits in singletons, so the flee callback can finish a battle even after the screen has
// closed.
constexpr int kFleeWindow = WindowType::Window_TwiceNotarizeNoModal;
// The count-downs are looked at in every 15th frame.
constexpr int kCheckFrames = 15;

// Every end time on the screen is compared with this clock in whole seconds; the month race
// measures on the engine's clock instead.
std::int32_t now() { return PlayerInfoModel::Instance().CurrentTimestamp(); }
// True on frames 0, 15, 30 and so on, so at 60 frames a second a count-down is looked at four
// times a second.
bool checkFrame() { return engine::Time::frameCount() % kCheckFrames == 0; }
void hideFleeWindow() {
    if (UITwoManager::Navigator) UITwoManager::HideWindow(kFleeWindow);
}
}  // namespace

// --- flee

void ScreenBattle::OnClickFreeBtn() {
    // The titan battle takes its own way because it refuses to open the dialog once its time is
    // up.
    if (battleType == BattleType::ALLIANCE_TITAN) {
        OnTitanFree();
        return;
    }
    // Title and description go through DialogWindow::Text here, while the two button captions are
    // handed on as keys.
    if (battleType == BattleType::ALLIANCE_BATTLE)
        openFleeDialog(DialogWindow::Text("flee_titan_battle_panel_title_001"),
                       DialogWindow::Text("alliance_war_flee_desc"), "flee_titan_battle_panel_btn_002",
                       "flee_titan_battle_panel_btn_001", false);
    else
        openFleeDialog(DialogWindow::Text("battle_exit_title"), DialogWindow::Text("battle_exit_des"),
                       "battle_exit_button_quit", "battle_exit_button_continue", false);
}

void ScreenBattle::OnTitanFree() {
    // The flag is up after a time-out, a confirmed flight or StopTitanUpdate; from then on there
    // is no battle left to flee.
    if (m_IsTitanTimeOut) return;
    openFleeDialog(DialogWindow::Text("flee_titan_battle_panel_title_001"),
                   DialogWindow::Text("flee_titan_battle_panel_desc_001"), "flee_titan_battle_panel_btn_002",
                   "flee_titan_battle_panel_btn_001", true);
}

void ScreenBattle::openFleeDialog(const std::string& title, const std::string& info, const std::string& quit,
                                  const std::string& stay, bool titan) {
    // Without a navigator there is no window to ask in, so the request is dropped and the battle
    // goes on.
    if (!UITwoManager::Navigator) return;
    Window_TwiceNotarizeScript::Param param;
    param.TitleID = title;
    param.InfoID = info;
    param.NotarizeID = quit;
    param.CancelID = stay;
    param.OpenType = OpenTwiceNotarizeType::TwoButtonNormal_Blue;
    // The window can outlast the screen, so the callback holds a weak reference to the screen's
    // life and checks it before it touches a member.
    std::weak_ptr<bool> alive = life_;
    param.NotarizeAc = [this, alive, titan] {
        // Set before finishBattle, so that whatever runs inside the finish already finds the
        // battle marked as fled.
        BattleManager::Instance().isFledBattle = true;
        hideFleeWindow();
        BattleManager::Instance().finishBattle(false);
        // Checked after finishBattle and not before: if the finish closes the screen, life_ has
        // expired and the write to the member is skipped.
        if (titan && !alive.expired()) m_IsTitanTimeOut = true;
    };
    param.CancelAc = [] { hideFleeWindow(); };
    UITwoManager::ShowWindow(kFleeWindow, param, nullptr, -1, AlignType::None);
}

void ScreenBattle::OnBack() {
    UIScreen::OnBack();
    if (BattleManager::Instance().isBattleFinish()) return;
    // A second press of back while the question is already open must not open it again.
    if (UITwoManager::Navigator && UITwoManager::IsActive(kFleeWindow)) return;
    OnClickFreeBtn();
}

// --- auto battle

void ScreenBattle::OnClickAutoBtn() {
    // setAuto writes the flag first, so the next line tests the new state and listeners of the
    // notification find auto battle already on. Switching it off sends nothing.
    setAuto(!Match3Manager::isAutoBattle);
    if (Match3Manager::isAutoBattle) NotificationManager::Instance().Notify("ApplicationCMD_AUTO_BATTLE");
}

// The one place in these controls that writes the flag, shared by the button, StopPvpUpdate and
// the item guide. The flag is static in Match3Manager, so it is set even when the screen has no
// view and no button to update.
void ScreenBattle::setAuto(bool on) {
    Match3Manager::isAutoBattle = on;
    ViewParts::Show(AutoTxt, on);
    if (autoBtnAnim) {
        if (on) {
            autoBtnAnim->SetEnabled(true);
            autoBtnAnim->Play();
        } else {
            autoBtnAnim->Stop();
            autoBtnAnim->SetEnabled(false);
        }
    }
    // The button's animation may stop at any point of its cycle; writing plain white back keeps a
    // half-played tint from staying on the button.
    if (!on && autoBtn)
        if (auto* image = autoBtn->GetComponent<engine::Image>()) image->set_color(engine::Color{1, 1, 1, 1});
}

// --- the per-frame step

void ScreenBattle::OnUpdate() {
    // The clocks run before the board, so a battle whose time is up is finished before the board
    // takes its step in the same frame.
    UpdateAllianceBattleTime();
    OnMonthRaceUpdate();
    OnTitanUpdate();
    UpdatePvpTime();
    Match3Manager::OnUpdate();
    DamageUIManager::Instance().OnUpdate();
}

void ScreenBattle::showTenCd(engine::SceneObject* panel, bool on) {
    if (!panel) return;
    panel->SetActive(on);
    // The transform is a component of the panel as well and is left out; the others follow the
    // panel, so its animations and graphics are switched together with it.
    for (engine::Component* c : panel->GetComponents<engine::Component>())
        if (c != &panel->transform()) c->SetEnabled(on);
}

// The last ten seconds take their panel at the first check that finds 10 s or less: the checks
// fall every 15 frames, so below 15 frames a second none may land within the tenth second itself.
void ScreenBattle::showPvpCountDown(std::int32_t remaining) {
    if (remaining <= 10 && !tenCdShown_) {
        tenCdShown_ = true;
        showTenCd(tenCdPanel, true);
    }
    // The panel above is latched, but the text is rewritten at each check, since the remaining
    // time changes.
    if (!pvpCdText) return;
    pvpCdText->gameObject().SetActive(true);
    pvpCdText->set_text(TimeHelper::ToTimeText4(remaining));
}

void ScreenBattle::UpdatePvpTime() {
    if (battleType != BattleType::PVP && battleType != BattleType::Maze) return;
    if (!checkFrame()) return;
    const std::int32_t remaining = pvpEndTime - now();
    // Nothing shows until the display window is reached. With an end time of 1000 and a window of
    // 30, the clock 960 leaves 40 and returns, while 975 leaves 25 and shows the count-down.
    if (remaining > pvpBattleShowCDTime) return;
    if (remaining >= 1) {
        // The banner that announces the count-down comes once per screen; the text below it goes
        // on changing.
        if (!alreadyShowCdPanel) {
            alreadyShowCdPanel = true;
            if (battleRound) battleRound->ShowPvpBattleCd(DialogWindow::Text("raids_wave_desc_002"));
        }
        showPvpCountDown(remaining);
        return;
    }
    // The flag is not set here: StopPvpUpdate raises it, and until then each check that finds no
    // time left asks for the finish again.
    if (!isPvpTimeOut) BattleManager::Instance().finishBattle(false);
}

void ScreenBattle::UpdateAllianceBattleTime() {
    if (battleType != BattleType::ALLIANCE_BATTLE) return;
    if (!checkFrame()) return;
    const std::int32_t remaining = allianceEndTime - now();
    if (remaining > allianceBattleShowCDTime) return;
    if (remaining >= 1) {
        showPvpCountDown(remaining);
        return;
    }
    if (isAllianceBattleTimeOut) return;
    // Raised before finishBattle, so that neither a later check nor a call from inside the finish
    // gets here a second time.
    isAllianceBattleTimeOut = true;
    if (!BattleManager::Instance().IsBattleEnd) BattleManager::Instance().finishBattle(false);
}

void ScreenBattle::UpdatePvpRoundTimes() {
    BattleModel* model = BattleManager::Instance().battleInfo.get();
    // Rounds up to pvpBattleShowRoundTime are free: they leave the model's damage and the panel as
    // they are.
    if (!model || model->roundTimes <= pvpBattleShowRoundTime) return;
    ViewParts::Show(pvpIncreasePanel, true);
    // The rounds past the free ones in 64 bits: a table's negative free count would take the
    // difference past the int's range.
    const std::int64_t extra = std::int64_t{model->roundTimes} - pvpBattleShowRoundTime;
    // A percentage in which 100 is the normal damage. With 0.25 per round, 10 free rounds and
    // round 13, extra is 3 and d is 0.25 * 3 * 100 + 100 = 175.
    const float d = pvpBattleDmgPercent * static_cast<float>(extra) * 100.0f + 100.0f;
    // Past the int's range after enough rounds: the server's conversion, not undefined behaviour.
    // This is the one PvP damage rule: the battle applies it and the server replays it.
    model->pvpIncreaseDmg = BattleMath::Trunc(d);
    // The model was updated above, so the damage rule also holds without a view. The text shows d
    // before truncation, so a fractional value can differ from the number the battle uses.
    if (pvpIncreaseText)
        pvpIncreaseText->set_text(LanguageManager::Instance().GetLanguageText(
            "battle_increasec_damage_desc_002", model->roundTimes, engine::Format("{0}", d) + "%"));
}

void ScreenBattle::OnTitanUpdate() {
    if (battleType != BattleType::ALLIANCE_TITAN) return;
    if (!checkFrame()) return;
    const std::int32_t remaining = TitanEndTime - now();
    // Zero still counts as time left and is shown; the titan battle runs out below zero, unlike
    // the PvP clock, which ends at 0.
    if (remaining >= 0) {
        UpdateTitanTime(remaining);
        return;
    }
    // Raised before the lock is tested, so the rest of the battle can see the time-out while the
    // board is still locked. Each later check comes through here again until the finish goes
    // through.
    BattleManager::Instance().BattleTimeOut = true;
    // A time that runs out in the enemies' turn ends the battle once the board opens again.
    if (!Match3Manager::isLocked) TitanFinishBattle(0);
}

void ScreenBattle::UpdateTitanTime(std::int32_t remainTime) {
    // Once the battle has ended the warning panel goes away and the timer text keeps its last
    // value.
    if (BattleManager::Instance().IsBattleEnd) {
        showTenCd(TitanCountDownTenCdUI, false);
        return;
    }
    // The same limit switches the panel and the text colour. With a limit of 10, a remaining 11
    // keeps the light colour and no panel, and 10 brings both the panel and the red text.
    if (remainTime <= m_TitanCountDownTime && !titanTenCdShown_) {
        titanTenCdShown_ = true;
        showTenCd(TitanCountDownTenCdUI, true);
    }
    if (!TitanTimerText) return;
    const char* pattern = remainTime > m_TitanCountDownTime ? "<color=#f0f0f0>{0}</color>" : "<color=#f65356>{0}</color>";
    TitanTimerText->set_text(engine::Format(pattern, TimeHelper::ToTimeText5(remainTime)));
}

void ScreenBattle::TitanFinishBattle(std::int32_t time) {
    if (m_IsTitanTimeOut) return;
    engine::EngineLog::Log("ScreenBattle: the titan battle's time is up at " + std::to_string(time));
    // A battle that is no longer running is not finished again, but the flag below is still set,
    // which also closes the way to the flee dialog.
    if (BattleManager::Instance().IsInBattle) BattleManager::Instance().finishBattle(false);
    m_IsTitanTimeOut = true;
}

void ScreenBattle::OnMonthRaceUpdate() {
    if (battleType != BattleType::QUEST_MONTH_RACE || BattleManager::Instance().IsBattleEnd) return;
    // Milliseconds since the battle's start, refreshed each frame without the 15-frame check. The
    // subtraction is done in 64 bits and then narrowed: 95.5 s on the clock with a start of 80000
    // gives 15500.
    const auto used = static_cast<std::int32_t>(static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000.0) -
                                                m_BattleStartTime);
    // Handed to the server model before the text is looked at, so the used time is recorded
    // without a view too.
    BattleServerModel::Instance().SetTotalUseTime(used);
    if (Text_MonthRaceTime) Text_MonthRaceTime->set_text(TimeHelper::ToTimeText8(used));
}

// --- the battle's stop notifications

void ScreenBattle::StopPvpUpdate() {
    // Stands before the kind is tested, so auto battle is switched off at the end of other battle
    // kinds as well.
    setAuto(false);
    if (battleType != BattleType::PVP && battleType != BattleType::Maze) return;
    // The delegate is the whole per-frame step: removing it stops the board's and the damage
    // numbers' updates along with the clock. The updating_ flag keeps a second stop from removing
    // it again.
    if (updating_)
        if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate_);
    updating_ = false;
    showTenCd(tenCdPanel, false);
    ViewParts::Show(pvpCdText, false);
    ViewParts::Show(pvpIncreasePanel, false);
    // Keeps UpdatePvpTime from finishing the battle again if it should still be called.
    isPvpTimeOut = true;
}

void ScreenBattle::StopTitanUpdate() {
    // The flag blocks a finish by time-out and the flee dialog; it does not stop the timer text,
    // which UpdateTitanTime goes on writing until the battle has ended.
    if (battleType == BattleType::ALLIANCE_TITAN) m_IsTitanTimeOut = true;
}

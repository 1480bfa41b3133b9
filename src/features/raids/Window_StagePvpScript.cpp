/*
 * Works in one of a few states chosen from param_: an outpost already complete, a match still to
 * be asked for, or a match RaidsModel already holds. When a match has to be asked for, OnOpen
 * sends the request and leaves the next button disabled; the answer arrives as a notification, and
 * onMatch either names the opponent and enables the button or raises a notice that closes both
 * windows. Button listeners and the notification callback last from OnOpen to OnClose, so whatever
 * one adds the other must remove.
 */
#include "features/raids/Window_StagePvpScript.h"

#include <any>

#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineLog.h"
#include "features/raids/RaidsModel.h"
#include "features/FeatureText.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

void Window_StagePvpScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    // Connected at each opening and cut at each close, as the openers differ in what next does.
    if (auto* close = Bind<GameButton>("gameButton_Close")) close->onEnableClick().AddListener([] { UITwoManager::HideWindow(Id); });
    if (auto* next = Bind<GameButton>("gameButton_Next")) next->onEnableClick().AddListener([this] { onNext(); });
    // Registered before CSPvpMatch is sent further down, so the answer cannot arrive while nobody
    // listens.
    NotificationManager::Instance().Add("ApplicationCMD_PvpMatch", onMatch_);
    auto* text = Bind<engine::Text>("Text_Main");
    auto* next = Bind<GameButton>("gameButton_Next");
    SetText(text, feature_text::Lang("common_text_loading"));
    if (param_.StagePvpFrom == StagePvpFrom::Stage) {
        if (param_.isComplete) {
            SetText(text, feature_text::Lang("mission_outpost_text_002"));
            SetText(Bind<engine::Text>("gameButton_Next/Text"), feature_text::Lang("UI_Window_HeroLevelUpResult_04"));
            SetShown(Bind<engine::Text>("Text_Bottom"), true);
            return;
        }
        SetText(Bind<engine::Text>("gameButton_Next/Text"), feature_text::Lang("mission_preview_btn_001"));
        if (next) next->SetButtonEnable(false);
        SetShown(Bind<engine::Text>("Text_Bottom"), false);
        // An opener without its level has nothing to match: the window waits on "loading".
        if (param_.levelInfo) RaidsModel::CSPvpMatch(PvpBattleType::PvpStage, param_.levelInfo->sn);
        else engine::EngineLog::Warning("stage PvP window opened without its level");
        return;
    }
    if (param_.StagePvpFrom == StagePvpFrom::RaidReadyToBattle) {
        // No request goes out for this opener: the opponent is the one RaidsModel already holds.
        // Without one the name is shown empty.
        const auto& info = RaidsModel::Instance().dMatchInfo;
        SetText(text, LanguageManager::Instance().GetLanguageText("mission_outpost_text_003", info ? info->name() : ""));
        if (next) next->SetButtonEnable(true);
    }
}

void Window_StagePvpScript::OnClose() {
    DialogWindow::OnClose();
    // A listener left here would be joined by another at the next opening, and one press would
    // then run onNext twice.
    for (const char* button : {"gameButton_Close", "gameButton_Next"})
        if (auto* b = Bind<GameButton>(button)) b->onEnableClick().RemoveAllListeners();
    NotificationManager::Instance().Remove("ApplicationCMD_PvpMatch", onMatch_);
}

void Window_StagePvpScript::onMatch() {
    const RaidsModel& model = RaidsModel::Instance();
    // The callback takes no arguments, so the outcome is read from RaidsModel rather than from the
    // notification.
    if (model.result) {
        SetText(Bind<engine::Text>("Text_Main"),
                LanguageManager::Instance().GetLanguageText("mission_outpost_text_003", model.dMatchInfo ? model.dMatchInfo->name() : ""));
        if (auto* next = Bind<GameButton>("gameButton_Next")) next->SetButtonEnable(true);
        return;
    }
    engine::EngineLog::Log("match failed" + std::to_string(model.errorCode));
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = feature_text::Lang("raid_no_opponents_title_001");
    dialog.InfoID = feature_text::Lang("raid_no_opponents_desc_001");
    dialog.OKID = "UI_Window_HeroLevelUpResult_04";
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    // One closure serves both ways out of the notice, so dismissing it cannot leave the stage
    // window behind with its next button disabled.
    dialog.OK = dialog.CloseAc = [] {
        UITwoManager::HideWindow(Id);
        UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
    };
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, std::any(dialog));
}

// With a completed outpost there is no fight to prepare, so next acts as a plain close.
void Window_StagePvpScript::onNext() {
    if (param_.isComplete) {
        UITwoManager::HideWindow(Id);
        return;
    }
    UITwoManager::HideWindow(Id);
    UITwoManager::ShowWindow(WindowType::WINDOW_RAIDSREADYTOBATTLE, std::any(raid_params::ReadyToBattle{OpenRaidReadyToBattleType::FromPvpStageLevel, 0}));
}

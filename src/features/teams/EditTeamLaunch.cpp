/*
 * Holds the steps the team editors share, as free functions that keep no state of their own; they
 * act on the view, the models and the callbacks passed in. An editor calls BeginEdit on opening,
 * fills its slots and wires its tips, and uses Listen to start and stop hearing notices. For a
 * battle it passes PreloadCallbacks to the preload: progress and download reports update the view,
 * and the finish either goes through LoadFail or enters after a short wait.
 */
#include "features/teams/EditTeamLaunch.h"

#include <algorithm>

#include "config/tables/ConfHeroBag.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "protocol/schema/hero.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/TipManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowDownloadTip.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace edit_team_launch {

namespace {
constexpr int kGemConfirm = 1117, kConfirm = 1114;
}

void ShowFightIdle(engine::SceneObject* viewRoot) {
    hero_view::Show(hero_view::Find(viewRoot, "GameButton_Fight/Rect_Ut"), false);
    hero_view::Show(hero_view::Find(viewRoot, "GameButton_Fight/Rect_NoUt"), true);
    hero_view::Show(hero_view::Find(viewRoot, "GameButton_BeforBattleBG"), false);
}

EditTeamNewModel& BeginEdit(engine::SceneObject* viewRoot, WindowDownloadTip* tip, std::int32_t teamId) {
    // The view is reset first; then the model checks the team and drops the edit under way, so the
    // caller gets it with no edit pending. The tip may be null.
    ShowFightIdle(viewRoot);
    if (tip) tip->StopCheck();
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    model.CheckTeamInvalidHeroAndTroop(teamId);
    model.CancelEditTeamOperate();
    return model;
}

void FillSlots(engine::SceneObject* slots, const TeamData& team, std::function<void(std::int32_t)> onHero,
               std::function<void(std::int32_t)> onTroop) {
    if (!slots) return;
    // The old slots go at once rather than later, so they are not still children of the strip when
    // the new ones are added.
    OrbexUtil::ClearChildrenImmediate(&slots->transform());
    // Positions count from 1 to 5, as TeamData is asked for them. A slot that cannot be made is
    // skipped and the rest keep their own position numbers.
    for (std::int32_t position = 1; position <= 5; ++position) {
        HeroAndSoldierItem_New* slot = HeroAndSoldierItem_New::CreateItem(slots);
        if (!slot) continue;
        slot->gameObject().SetActive(true);
        slot->initUI(team.GetHeroData(position), team.GetTroopData(position), onHero, onTroop, ShowHeroAndSoldierType::Both, position, nullptr);
    }
    // Slots made into an open strip are placed by its row as the frame ends; unplaced, all five
    // would stand on one another where the first one is drawn.
    if (auto* row = dynamic_cast<engine::RectTransform*>(&slots->transform())) engine::LayoutRebuilder::MarkLayoutForRebuild(*row);
}

void WireTeamTips(GameButton* power, GameButton* cost) {
    DialogWindow::OnClick(power, [] {
        TipManager::Instance().ShowBigCommonTip("ui_tips_title_TeamPower", "ui_tips_content_TeamPower", {-213, 729});
    });
    DialogWindow::OnClick(cost, [] {
        TipManager::Instance().ShowBigCommonTip("ui_tips_title_TeamCost", "ui_tips_content_TeamCost", {216, 729});
    });
}

void WireEnergyTip(GameButton* box, const char* title, const char* body, float drop) {
    if (!box) return;
    // The position is read at the click, so the tip follows a box that moved after wiring: at y
    // 400 with a drop of 60 it opens at 340. The title and body pointers are kept, not copied, so
    // they must outlive the listener; string literals do.
    engine::Transform* at = &box->transform();
    DialogWindow::OnClick(box, [at, title, body, drop] {
        const engine::Vector3 p = at->position();
        TipManager::Instance().ShowCommonTip(DialogWindow::Text(title), DialogWindow::Text(body), {p.x, p.y - drop}, 0.5f);
    });
}

void Listen(bool on, std::initializer_list<std::pair<std::string_view, MsgCallbackForVoid*>> heard, const MsgCallbackForVoid& saved) {
    auto& bus = NotificationManager::Instance();
    // Everything is removed first even when turning on, so calling this twice with true still
    // leaves one registration per notice. The callback pointers are dereferenced unchecked and
    // must not be null.
    for (const auto& [name, callback] : heard) bus.Remove(name, *callback);
    bus.Remove("ApplicationCMD_EDITTEAM_CLOSE_UI", saved);
    if (!on) return;
    for (const auto& [name, callback] : heard) bus.Add(name, *callback);
}

void AskSaveBeforeClose(std::function<void()> save, std::function<void()> discard) {
    Window_TwiceNotarizeScript::Param dialog;
    // Title and question go in as finished text, the two button labels as keys.
    dialog.TitleID = DialogWindow::Text("UI_Window_TwiceNotarize_06");
    dialog.InfoID = DialogWindow::Text("UI_Window_TwiceNotarize_07");
    dialog.NotarizeID = "UI_Window_TwiceNotarize_09";
    dialog.CancelID = "UI_Window_TwiceNotarize_08";
    dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    dialog.NotarizeAc = std::move(save);
    dialog.CancelAc = std::move(discard);
    UITwoManager::ShowWindow(kConfirm, std::any(std::move(dialog)));
}

void HeroBagFull(std::function<void()> next, std::function<void()> openShop) {
    PlayerModel& player = PlayerModel::Instance();
    Window_TokTwiceNotarizeScript::Param dialog;
    dialog.TitleID = "hero_full_title_001";
    dialog.InfoID = "hero_full_desc_001";
    dialog.NotarizeID = "hero_full_btn_002";
    dialog.CancelID = "hero_full_btn_001";
    dialog.TokenIcon = "icon_resource_gem";
    // The next enlargement's price; once all are bought the last row's, and the hero list instead.
    if (const auto cost = ConfHeroBag::NextExpansionCost(player.BuyHeroBagAmount)) dialog.TokenNum = *cost;
    // Uses the same purchase count as the price above, so the price and the switch to the hero
    // list agree.
    dialog.IsGoHeroList = ConfHeroBag::ExpansionExhausted(player.BuyHeroBagAmount);
    dialog.NotarizeAc = [] {
        msg::CSBuyHeroBag buy;
        Functions::Net::Send(buy, true);
    };
    dialog.CancelAc = std::move(next);
    dialog.ShopAc = std::move(openShop);
    UITwoManager::ShowWindow(kGemConfirm, std::any(std::move(dialog)));
}

bool ProgressFailed(int failCount) {
    // Zero or a negative count is no failure, and the caller goes on.
    if (failCount <= 0) return false;
    engine::EngineLog::Error(engine::Format("startUtRotation, failCount={0} ", failCount));
    LoadFail();
    return true;
}

void DownloadProgress(WindowDownloadTip* tip, int loaded, int total) {
    if (total <= 0 || !tip) return;
    // A report of 0 of 12 starts the tip and then shows 0 of 12; 5 of 12 only moves the count.
    if (loaded == 0) tip->StartDownload();
    tip->SetProgress(loaded, total);
}

void LoadFail() {
    BattlePreLoadRes::StopLoad();
    NetConnectManager::Instance().UnConnectTip();
}

void EnterAfterTwoFrames(std::function<void()> enter) {
    // The callable is moved into the timer, which owns it until it runs, so the caller need not
    // keep it. The main interface is hidden before it is called.
    OrbexUtil::SetFrameOut(2, [enter = std::move(enter)] {
        UIFaceManager::Hide();
        DialogWindow::Run(enter);
    });
}

Callbacks PreloadCallbacks(std::function<bool()> live, std::function<void()> busy, WindowDownloadTip* tip,
                           std::function<void()> enter) {
    Callbacks callbacks;
    // live is asked first, so a run that is over neither logs a failure nor drops the connection.
    // It is called unchecked and must not be empty; busy may be.
    callbacks.progress = [live, busy = std::move(busy)](float, int failCount) {
        if (!live() || ProgressFailed(failCount)) return;
        if (busy) busy();
    };
    // tip is a plain pointer: live must turn false before the tip is destroyed, because it is the
    // only guard here. A null tip is skipped in DownloadProgress.
    callbacks.download = [live, tip](int loaded, int total) {
        if (live()) DownloadProgress(tip, loaded, total);
    };
    callbacks.finish = [live, enter = std::move(enter)](bool success) {
        if (!live()) return;
        if (!success) {
            engine::EngineLog::Error("handleOnLoadAssetFinished, load fail");
            LoadFail();
            return;
        }
        // Passes a copy of enter, so the finish callback keeps its own.
        EnterAfterTwoFrames(enter);
    };
    return callbacks;
}

}  // namespace edit_team_launch

/*
 * Works on one slot at a time, the OperatePosition kept in EditTeamNewModel: a tap on a troop in
 * the strip moves it, and a tap in the list fills it. Opening and refreshing both read the
 * operated troop first, then redraw the strip and the list from the model. A troop that serves
 * another slot isn't placed directly; the second window asks first and runs the callback it was
 * given. That callback makes the swap in the model, so the question itself knows nothing of teams
 * or slots.
 */
#include "features/teams/Window_ChangeTroopForEditTeam_New.h"

#include "config/tables/ConfHero.h"
#include "config/tables/ConfTroops.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/TroopRules.h"
#include "features/teams/TroopsItem_New.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"
#include "state/TroopData.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"

void Window_ChangeTroopForEditTeam_New::OnInit() {
    SlotPickerWindow::OnInit();
    grid_ = Bind<ScrollViewLoop>("Rect_TroopBottom/scrollViewLoop_TroopLoopList");
}

void Window_ChangeTroopForEditTeam_New::OnOpen() {
    SlotPickerWindow::OnOpen();
    // Has to come before SetTroopList, since the rows compare their troop's id with the
    // OperateDataId set here.
    operatedTroop();
    SetPowerAndCost(false);
    fillStrip();
    SetTroopList(true);
    if (engine::SceneObject* ok = Bind("Rect_Top/Image_BgOK/GameButton_TroopOK")) DialogServices::GuideManagerAdd(kGuideConfirm, ok);
}

void Window_ChangeTroopForEditTeam_New::OnClose() {
    SlotPickerWindow::OnClose();
    DialogServices::GuideManagerRemove(kGuideTroopRow);
    DialogServices::GuideManagerRemove(kGuideConfirm);
}

// The operated slot's troop lights its row: an owned troop's id, a default troop's element, 0 without a hero.
void Window_ChangeTroopForEditTeam_New::operatedTroop() {
    const auto troop = showTeam().GetTroopData(EditTeamNewModel::Instance().OperatePosition);
    EditTeamNewModel::Instance().OperateDataId = troop ? troop->ID : 0;
}

void Window_ChangeTroopForEditTeam_New::RefreshView() {
    operatedTroop();
    SetPowerAndCost(true);
    fillStrip();
    SetTroopList(false);
}

void Window_ChangeTroopForEditTeam_New::SetTroopList(bool reset) {
    // The list depends on the hero in the operated slot. Without a hero, its config row or loaded
    // troop data it stays empty, and the grid gives way to the Text_NoTroop label.
    const auto hero = showTeam().GetHeroData(EditTeamNewModel::Instance().OperatePosition);
    sameRelationTroopDatas_.clear();
    if (hero && hero->ConfHero && TroopModel::Instance().IsInit())
        sameRelationTroopDatas_ = TroopModel::Instance().GetSameRelationTroops(hero->ConfHero->relation);
    const bool empty = sameRelationTroopDatas_.empty();
    hero_view::Show(grid_, !empty);
    hero_view::Show(Bind("Rect_TroopBottom/Image_Bg/Text_NoTroop"), empty);
    if (empty) return;
    troop_rules::SortForLevelUp(sameRelationTroopDatas_);
    // A refresh keeps the player's place: with UpIndex at 3 and five columns the grid starts again
    // at troop 15. A reset starts at 0.
    const int start = reset || !grid_ ? 0 : grid_->UpIndex() * kColumns;
    TroopsItem_New::FillGrid(
        grid_, static_cast<int>(sameRelationTroopDatas_.size()), kColumns, loopNumber, 2.3f,
        [this](int index, engine::SceneObject* row) { UpdateAllTroopItemInfo(index, row); }, start, reset, 206);
}

void Window_ChangeTroopForEditTeam_New::UpdateAllTroopItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<TroopsItem_New>() : nullptr;
    if (!item) return;
    // Rows are reused, so one that falls past the end of the list is hidden and is shown again
    // once it gets a valid index.
    if (index < 0 || index >= static_cast<int>(sameRelationTroopDatas_.size())) {
        row->SetActive(false);
        return;
    }
    const auto& troop = sameRelationTroopDatas_[static_cast<std::size_t>(index)];
    item->InitUI(troop, OpenTroopItemType::FromEditTeam, true, troopLimitStar_, 0,
                 [this](const std::shared_ptr<TroopData>& troop) { OnClickListTroops(troop); });
    // The operated slot's own troop is already chosen: choosing it again does nothing.
    item->SetChosen(troop && troop->ID == EditTeamNewModel::Instance().OperateDataId);
    row->SetActive(true);
}

void Window_ChangeTroopForEditTeam_New::OnClickListTroops(const std::shared_ptr<TroopData>& troop) {
    // The limit itself is still allowed: with a limit of 3 a three-star troop passes and a
    // four-star one is ignored without a message.
    if (!troop || !troop->ConfTroops || troopLimitStar_ < troop->ConfTroops->star) return;
    TeamData& team = showTeam();
    const std::int32_t operated = EditTeamNewModel::Instance().OperatePosition;
    // Looks for the troop in the whole team before anything is written. Found in the operated
    // slot, the tap does nothing; found in another, it leads to the swap question; only a troop in
    // none of the slots reaches the direct write below. That keeps one troop from being placed in
    // two slots here.
    for (const auto& [position, troopId] : team.troopDict) {
        if (troopId != troop->ID) continue;
        if (position == operated) return;
        Window_ChangeTroopTwice_New::Param ask;
        ask.heroId = team.heroDict.Get(position);
        // The callback runs after this function has returned, so it takes plain copies; position
        // belongs to the loop and can't be relied on by then.
        const std::int32_t teamId = param_.TeamID, other = position;
        // The operated slot is read when the player answers.
        ask.confirmCallback = [teamId, other] {
            EditTeamNewModel& model = EditTeamNewModel::Instance();
            model.SwitchTroopInfo(teamId, model.OperatePosition, other);
        };
        UITwoManager::ShowWindow(kSwap, std::any(std::move(ask)));
        return;
    }
    EditTeamNewModel::Instance().SetTeamTroopInfo(param_.TeamID, operated, troop->ID);
    // The tutorial moves on after a direct placement only, not when the swap question is opened.
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void Window_ChangeTroopForEditTeam_New::fillStrip() {
    TeamData& team = showTeam();
    SetTeamInfo([this, &team](HeroAndSoldierItem_New& slot, std::int32_t position) {
        slot.initUI(team.GetHeroData(position), team.GetTroopData(position), [this](std::int32_t p) { onClickHero(p); },
                    [this](std::int32_t p) { OnClickTroop(p); }, ShowHeroAndSoldierType::ShowTroop, position, nullptr);
        // The operated slot is the one the list serves: a tap on its troop has nothing to switch to.
        if (TroopsItem_New* card = slot.troopsItem()) card->SetChosen(position == EditTeamNewModel::Instance().OperatePosition);
    });
}

void Window_ChangeTroopForEditTeam_New::OnClickTroop(std::int32_t position) {
    // Moving the operated slot changes which hero the list serves, so the whole view is refreshed
    // and not just the marks on the strip.
    EditTeamNewModel::Instance().OperatePosition = position;
    RefreshView();
}

void Window_ChangeTroopForEditTeam_New::onClickHero(std::int32_t position) {
    // The tapped position goes into a copy, and this window's own param_ stays as it was.
    EditTeamPicker picker = param_;
    picker.OperatePosition = position;
    UITwoManager::ShowWindow(kHeroPicker, std::any(std::move(picker)));
    UITwoManager::HideWindow(Id);
}

// ---- the swap question ----

void Window_ChangeTroopTwice_New::OnInit() {
    DialogWindow::OnInit();
    Effect = std::make_shared<ScaleBackEffect>();
    // Close and cancel do the same thing: they hide the question without running the callback, so
    // the team is left unchanged.
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_Cancel"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("GameButton_Switch"), [this] { changeTroop(); });
}

void Window_ChangeTroopTwice_New::OnData() {
    DialogWindow::OnData();
    // Clears the previous question's hero and callback, so an old swap isn't kept for a new
    // question.
    param_ = Param{};
    ReadParam(param_);
}

void Window_ChangeTroopTwice_New::OnOpen() {
    DialogWindow::OnOpen();
    // The hero card is created at the first opening and kept in heroItem_; later openings only
    // fill it with another hero.
    if (!heroItem_) {
        if (engine::SceneObject* area = Bind("Rect_HeroItem")) heroItem_ = HeroItem_New::GetHeroItem(area);
    }
    if (!heroItem_) return;
    // A hero id of 0 or unloaded hero data gives a null hero, which is still handed to the card.
    // NoLimit keeps the star limit out of this display.
    const auto hero = HeroModel::Instance().IsInit() && param_.heroId != 0 ? HeroModel::Instance().KeyChaData(param_.heroId) : nullptr;
    heroItem_->IniUI(hero, OpenHeroInfoType::FromChangeTroopTwice, false, SlotPickerWindow::NoLimit, nullptr, nullptr);
    heroItem_->gameObject().SetActive(true);
}

void Window_ChangeTroopTwice_New::changeTroop() {
    // The swap runs first and the window hides after it. The callback reads the operated slot at
    // this moment, not at the time the question was opened.
    Run(param_.confirmCallback);
    closeUI();
}

void Window_ChangeTroopTwice_New::closeUI() { UITwoManager::HideWindow(Id); }

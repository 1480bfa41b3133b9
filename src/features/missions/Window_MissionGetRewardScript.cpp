/*
 * Shows a set of rewards and runs the action its opener passed in. OnOpen reads the parameter
 * first, since fill and Confirm both work from it. The OK button and the back action both confirm,
 * while the close button hides the window without running the action. The guide steps tied to the
 * OK button are registered on opening and removed on closing.
 */
#include "features/missions/Window_MissionGetRewardScript.h"

#include "config/tables/ConfTask.h"
#include "features/missions/MissionAwards.h"
#include "features/missions/MissionModel.h"
#include "ui/DialogServices.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kOkSteps[] = {110004, 1090004, 1200002};
}

void Window_MissionGetRewardScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_OK"), [this] { Confirm(); });
}

void Window_MissionGetRewardScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    if (auto* ok = Bind<GameButton>("GameButton_OK")) ok->SetMusicIndex(1);
    fill();
    for (int step : kOkSteps) DialogServices::GuideManagerAdd(step, Bind("GameButton_OK"));
}

void Window_MissionGetRewardScript::fill() {
    engine::SceneObject* row = Bind("Rect_Rewards");
    engine::SceneObject* scroll = Bind("ItemScrollView/Viewport/Content");
    // Both holders are emptied, because the last opening may have filled the other one.
    mission_view::DestroyChildren(row);
    mission_view::DestroyChildren(scroll);
    // Up to three rewards go in the fixed row; a fourth sends all of them to the scrolling list.
    engine::SceneObject* holder = param_.ReqBaseDatas.size() <= kFixedRowMax ? row : scroll;
    for (const auto& entry : param_.ReqBaseDatas) mission_view::AddAward(mission_view::AwardKind::ItemBoxForMission, holder, entry);
}

// The window stays open: the claim's answer closes it.
void Window_MissionGetRewardScript::Confirm() { Run(param_.OK); }

void Window_MissionGetRewardScript::OnBack() { Confirm(); }

void Window_MissionGetRewardScript::OnClose() {
    DialogWindow::OnClose();
    // Takes back each step that OnOpen registered, so the guide is not left with a button of a
    // closed window.
    for (int step : kOkSteps) DialogServices::GuideManagerRemove(step);
}

Window_MissionGetRewardScript::Param Window_MissionGetRewardScript::TourParam() {
    Param p;
    for (const auto& row : ConfTask::array)
        if (row->Kind() == ConfTask::TaskKind::Main) {
            p.ReqBaseDatas = DiaoLuoZhushou::GetQingQiuJiChuShuJu(row->dropID);
            // As a main mission's claim button opens it: the confirmation sends the claim.
            p.OK = [sn = row->sn] { MissionModel::Instance().CSMissionComplete(sn); };
            break;
        }
    return p;
}

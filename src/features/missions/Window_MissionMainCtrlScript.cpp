/*
 * Fills the rows of the main missions page from the mission model's own records. A row carries two
 * layouts: the mission's isFixed picks the one shown, and whether it can be claimed picks between
 * the go and claim buttons. The click handlers are bound again on each fill, so a reused row acts
 * for the mission it now shows. A claim opens the reward window, and the completion message goes
 * out from that window's OK callback. While a guide runs, the same buttons also move it on.
 */
#include "features/missions/Window_MissionMainCtrlScript.h"

#include <any>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Format.h"
#include "features/missions/MissionAwards.h"
#include "features/missions/MissionModel.h"
#include "features/missions/MissionParams.h"
#include "features/missions/Window_MissionScript.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/NumHelper.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

using namespace mission_view;

namespace {
constexpr int kMainClaimStep = 110003, kNormalClaimStep = 1090003;

// Changes the height alone and keeps x; a missing child or one without a RectTransform is passed
// over.
void SetButtonY(engine::SceneObject* row, std::string_view path, float y) {
    engine::SceneObject* o = Child(row, path);
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}
}  // namespace

Window_MissionMainCtrlScript::Window_MissionMainCtrlScript(Window_MissionScript& window)
    : MissionPageCtrl(window, {1, "Toggle_Main", -247, false, false, 1060, 320, 0, 10, 1040, 320, "Window_Mission/MissionItem", 103}) {}

// The list handed in is not used: MainPage picks its missions from the model's Records().
void Window_MissionMainCtrlScript::initData(const std::vector<MissionData>&) {
    MainMissionDatas = MissionPages::MainPage(MissionModel::Instance().Records());
}

void Window_MissionMainCtrlScript::OnOpen() {
    if (GuideManager::Instance().IsGuide())
        if (auto* list = window.List()) list->InitScrollView(0, true, true);
}

void Window_MissionMainCtrlScript::FillRow(int index, engine::SceneObject* row) {
    // The index must lie in 0 to ItemCount() - 1, and the mission must have its Conf row, as
    // neither is checked here.
    const MissionData m = MainMissionDatas[static_cast<std::size_t>(index)];
    const ConfTask& task = *m.Conf;
    const bool fixed = task.isFixed == 1;
    const bool claimable = m.IsCanGet();
    Show(row, "MainTask", fixed);
    Show(row, "GameButton_Main_Go", fixed);
    Show(row, "NomalTask", !fixed);
    Show(row, "GameButton_GetAward", !fixed);
    Show(row, "GameButton_Normal_Go", !fixed);
    // Hidden for both layouts first, so a reused row cannot keep it; the fixed branch below shows
    // it again for a claimable mission.
    Show(row, "GameButton_MainGetAward", false);
    DialogServices::SetIcon(Child(row, "MainTask/Image_MainTask"), IconType::MissionIcon, task.taskGroupIcon);
    DialogServices::SetIcon(Child(row, "NomalTask/Image_Normal"), IconType::MissionIcon, task.taskGroupIcon);
    SetText(row, "NomalTask/Text_NormalTaskName", Lang(task.taskName));
    LanguageManager& lang = LanguageManager::Instance();

    // The rewards stand in the layout in use.
    engine::SceneObject* rewards = Child(row, "Rect_Reward");
    // An earlier fill may have moved the reward area under either layout's holder, so a reused row
    // is searched in all three places.
    if (!rewards) rewards = Child(row, "MainTask/Rect_Reward");
    if (!rewards) rewards = Child(row, "NomalTask/Rect_Reward");
    std::vector<QingQiuJiChuShuJu> entries = DiaoLuoZhushou::GetQingQiuJiChuShuJu(task.dropID);
    if (rewards) {
        // A reused row still holds the awards of its last mission, so they go before the new ones
        // are added.
        DestroyChildren(ListArea::Rows(rewards));
        if (engine::SceneObject* holder = Child(row, fixed ? "MainTask" : "NomalTask"))
            rewards->transform().SetParent(&holder->transform(), false);
        // The awards must be in place before ScrollIfOutgrown is called on the area.
        for (const auto& entry : entries) AddAward(AwardKind::AwardForMission, ListArea::Rows(rewards), entry);
        ListArea::ScrollIfOutgrown(rewards);
    }
    if (fixed) {
        SetText(row, "MainTask/Text_MainTaskDesc", lang.GetLanguageText(task.taskDesc));
        // Progress against the level's stage; a level the table lacks falls back to the target.
        const auto& level = ConfLevelInfo::Get(task.taskPara1);
        // With Progress 3 and a level row whose stage is 12 the text is 3/12; without that row the
        // second number comes from targetNum.
        SetText(row, "MainTask/Text_MainProgress", engine::Format("{0}/{1}", m.Progress, level ? level->stage : AmountOrNone(task.targetNum)));
        SetText(row, "NomalTask/Text_NormalTaskDesc", lang.GetLanguageText(task.taskDesc, AmountOrNone(task.targetNum)));
        Show(row, "GameButton_MainGetAward", claimable);
        Show(row, "GameButton_Main_Go", !claimable);
    } else {
        SetText(row, "NomalTask/Text_NormalProgressTitle", claimable ? "" : Lang("mission_list_desc_001"));
        if (task.taskGroup == 5) {
            SetText(row, "NomalTask/Text_NormalProgress", claimable ? "" : Lang("mission_list_desc_003"));
            // Four or more rewards on a claimable mission put the button at 62, while three
            // rewards, or a mission not yet claimable, put it at -62.
            SetButtonY(row, "GameButton_GetAward", claimable && entries.size() > 3 ? 62.0f : -62.0f);
        } else {
            SetText(row, "NomalTask/Text_NormalProgress",
                    engine::Format("{0}/{1}", NumHelper::ToNumberString(m.Progress), NumHelper::ToNumberString(AmountOrNone(task.targetNum))));
        }
        SetText(row, "NomalTask/Text_NormalTaskDesc", lang.GetLanguageText(task.taskDesc, AmountOrNone(task.targetNum)));
        Show(row, "GameButton_GetAward", claimable);
        Show(row, "GameButton_Normal_Go", !claimable);
    }
    if (fixed && m.MissionSn == 1) DialogServices::GuideManagerAdd(kMainClaimStep, Child(row, "GameButton_GetAward"));
    if (!fixed && m.MissionSn == 206101) DialogServices::GuideManagerAdd(kNormalClaimStep, Child(row, "GameButton_GetAward"));

    const ConfTask::RowPtr conf = m.Conf;
    // Captures the row pointer by value, since the locals m and task are gone by the time the
    // button is clicked.
    auto go = [conf] {
        // Under a guide the click counts as the guide's step and does not jump to the task's
        // target.
        if (GuideManager::Instance().IsGuide())
            GuideManager::Instance().Next();
        else
            MissionModel::Jump(*conf);
    };
    const std::int32_t sn = m.MissionSn;
    // Keeps its own copy of the entries, so the reward window lists what the row showed even after
    // the page data is rebuilt.
    auto claim = [sn, entries] {
        param::Window_MissionGetRewardScript reward;
        reward.OK = [sn] { MissionModel::Instance().CSMissionComplete(sn); };
        reward.ReqBaseDatas = entries;
        UITwoManager::ShowWindow(WindowType::Window_MissionGetReward, std::any(std::move(reward)));
        // Comes after ShowWindow, so the reward window has been asked for before the guide takes
        // its next step.
        if (GuideManager::Instance().IsGuide()) GuideManager::Instance().Next();
    };
    OnClick(row, "GameButton_Main_Go", go);
    OnClick(row, "GameButton_Normal_Go", go);
    OnClick(row, "GameButton_MainGetAward", claim);
    OnClick(row, "GameButton_GetAward", claim);
}

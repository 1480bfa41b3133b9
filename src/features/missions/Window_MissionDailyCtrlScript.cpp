/*
 * Fills the daily missions page from MissionModel's records and answers its clicks. initData takes
 * both the rows and the chest bar from one snapshot of the records, after which FillRow,
 * InitActiveMission and RedDotNum read those two members. Claims go out through CSMissionComplete,
 * and nothing here marks a mission as claimed: the page changes when initData runs again. The
 * chest tip and the description tip share one panel, so each opening sets which of its parts are
 * visible, and CloseTip hands the reward items back.
 */
#include "features/missions/Window_MissionDailyCtrlScript.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Format.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "features/missions/MissionAwards.h"
#include "features/missions/MissionModel.h"
#include "features/missions/Window_MissionScript.h"
#include "features/missions/guide/GuideManager.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"

using namespace mission_view;

namespace {
constexpr float kTipMargin = 150;

std::string BoxPath(int slot) { return engine::Format("Active/Progress/Box{0}But", slot); }

// A claimable chest shakes; any other stands still where the shake began, upright.
void Shake(engine::SceneObject* image, bool shaking) {
    if (!image) return;
    auto* shake = image->GetComponent<engine::Animation>();
    if (shaking) {
        if (shake) {
            shake->SetEnabled(true);
            shake->Play();
        }
        return;
    }
    // Disabled before the pose is reset, so that the animation cannot move the image away from the
    // rest pose set below.
    if (shake) shake->SetEnabled(false);
    image->transform().SetLocalPosition({0, 0, 0});
    image->transform().SetLocalRotation(engine::Quaternion::identity());
}
}  // namespace

Window_MissionDailyCtrlScript::Window_MissionDailyCtrlScript(Window_MissionScript& window)
    : MissionPageCtrl(window, {0, "Toggle_Daily", -521, true, false, 1023, 225, 10, 25, 1040, 225,
                               "Window_Mission/DailyMissionItem", 102}) {}

void Window_MissionDailyCtrlScript::bind() {
    // slot is captured by value, so each button keeps its own number. All five are bound whatever
    // the records hold; BoxButOnClick turns away a slot without a chest.
    for (int slot = 0; slot < 5; ++slot)
        DialogWindow::OnClick(window.Find<GameButton>(BoxPath(slot)), [this, slot] { BoxButOnClick(slot); });
    DialogWindow::OnClick(window.Find<GameButton>("Active/Progress/DesButton"), [this] { OpenDesTip(); });
    DialogWindow::OnClick(window.Find<GameButton>("DailyTaskTips"), [this] { CloseTip(); });
    Show(window.ViewRoot(), "DailyTaskTips", false);
}

void Window_MissionDailyCtrlScript::initData(const std::vector<MissionData>& all) {
    const std::vector<MissionRecord> records = MissionModel::Instance().Records();
    (void)all;
    DailyMissionDatas = MissionPages::DailyPage(records);
    Chests = MissionPages::DailyChestBar(records);
    InitActiveMission();
}

void Window_MissionDailyCtrlScript::InitActiveMission() {
    engine::SceneObject* root = window.ViewRoot();
    SetSlider(root, "Active/Progress/Slider", Chests.bar);
    for (int slot = 0; slot < 5; ++slot) {
        const std::string box = BoxPath(slot);
        SetText(root, box + "/Image/Text", std::to_string(Chests.targets[static_cast<std::size_t>(slot)]));
        // The target above is written for all five slots, but there may be fewer chests than that;
        // the remaining slots keep the look they had.
        if (slot >= static_cast<int>(Chests.chests.size())) continue;
        const MissionData& chest = Chests.chests[static_cast<std::size_t>(slot)];
        // Claimed is tested before claimable, so a claimed chest gets its own sprite whatever
        // IsCanGet says.
        const char* sprite = chest.IsGeted() ? "Ui_task_frame_008" : chest.IsCanGet() ? "Ui_task_frame_006" : "Ui_task_frame_007";
        engine::SceneObject* image = Child(root, box + "/BoxImg");
        DialogServices::SetIcon(image, IconType::Public, sprite);
        Show(root, box + "/box_effect_reward_light", chest.IsCanGet());
        Shake(image, chest.IsCanGet());
    }
    // A missing activity value shows as "--", which keeps it apart from a real 0.
    SetText(root, "Active/Progress/DesButton/bg/CurActiveNum", Chests.activity ? std::to_string(*Chests.activity) : "--");
}

// A row has three looks: claimed (faded, full bar), open (claim or go button, real progress) and
// locked (faded, empty bar). Each call sets every button, text and bar again, so a row that showed
// another mission carries nothing over.
void Window_MissionDailyCtrlScript::FillRow(int index, engine::SceneObject* row) {
    const MissionData& m = DailyMissionDatas[static_cast<std::size_t>(index)];
    const ConfTask& task = *m.Conf;
    SetText(row, "Desc", LanguageManager::Instance().GetLanguageText(task.taskDesc, AmountOrNone(task.targetNum)));
    SetText(row, "rewardPoint", engine::Format("x{0}", task.activePoint));
    // Claimed also requires Open, so a mission that is not open takes the locked look even if it
    // counts as claimed.
    const bool claimed = m.Open && m.IsGeted();
    Show(row, "GetButton", m.Open && !claimed && m.IsCanGet());
    Show(row, "GoButton", m.Open && !claimed && !m.IsCanGet());
    // One label serves two cases: the completed text for a claimed mission, and the required level
    // for a locked one.
    Show(row, "Done", !m.Open || claimed);
    float fade = 1.0f;
    if (claimed) {
        fade = 0.7f;
        SetText(row, "progress", engine::Format("{0}/{1}", AmountOrNone(task.targetNum), AmountOrNone(task.targetNum)));
        SetSlider(row, "slider", 1);
        SetText(row, "Done", Lang("completed_txt"));
    } else if (m.Open) {
        SetText(row, "progress", engine::Format("{0}/{1}", m.Progress, AmountOrNone(task.targetNum)));
        // A target of 0 or less gives a full bar and avoids the division; otherwise 3 of 5 gives
        // 0.6.
        SetSlider(row, "slider", AmountOrNone(task.targetNum) > 0 ? static_cast<float>(m.Progress) / static_cast<float>(AmountOrNone(task.targetNum)) : 1.0f);
    } else {
        fade = 0.7f;
        SetText(row, "progress", engine::Format("0/{0}", AmountOrNone(task.targetNum)));
        SetSlider(row, "slider", 0);
        SetText(row, "Done", LanguageManager::Instance().GetLanguageText("dailytask_levellimit_desc", task.RequiredLevel().value_or(0)));
    }
    if (auto* group = row->GetComponent<engine::CanvasGroup>()) group->alpha = fade;
    // The click handlers outlive this call, and m refers into DailyMissionDatas, which initData
    // replaces. They therefore capture the sn and the row pointer and not m.
    const std::int32_t sn = m.MissionSn;
    const ConfTask::RowPtr conf = m.Conf;
    OnClick(row, "GetButton", [sn] { MissionModel::Instance().CSMissionComplete(sn); });
    // While the guide is running, the button moves the guide on instead of jumping to the
    // mission's target.
    OnClick(row, "GoButton", [conf] {
        if (GuideManager::Instance().IsGuide())
            GuideManager::Instance().Next();
        else
            MissionModel::Jump(*conf);
    });
}

// Claimable chests count as well as claimable rows: two rows and one chest make 3.
int Window_MissionDailyCtrlScript::RedDotNum() const {
    return MissionPages::Badge(DailyMissionDatas) + MissionPages::Badge(Chests.chests);
}

// Writes the remaining time once and starts no timer, so the text moves on just as often as this
// is called.
void Window_MissionDailyCtrlScript::UpdateTimeFuc() {
    const std::int64_t left = PlayerInfoModel::Instance().CurrentTimestamp24();
    SetText(window.ViewRoot(), "Active/timebg/UpdateTime",
            LanguageManager::Instance().GetLanguageText("dailytask_countdown", TimeHelper::ToTimeText10(left)));
}

void Window_MissionDailyCtrlScript::BoxButOnClick(int slot) {
    if (slot < 0 || slot >= static_cast<int>(Chests.chests.size())) return;
    // A copy, so it stays valid if Chests is refilled while the claim or the tip is being handled.
    const MissionData chest = Chests.chests[static_cast<std::size_t>(slot)];
    if (chest.IsCanGet()) {
        MissionModel::Instance().CSMissionComplete(chest.MissionSn);
        // The claim is sent first and the guide then moves on without waiting for the reply.
        if (GuideManager::Instance().IsGuide()) GuideManager::Instance().Next();
        return;
    }
    openChestTip(chest, slot);
}

void Window_MissionDailyCtrlScript::openChestTip(const MissionData& chest, int slot) {
    engine::SceneObject* root = window.ViewRoot();
    Show(root, "DailyTaskTips", true);
    // The random rewards of the drop are asked for first, and the plain ones serve when there are
    // none. Which of the two was found also decides whether the label with the random-reward text
    // is shown.
    std::vector<QingQiuJiChuShuJu> entries = DiaoLuoZhushou::GetQingQiuJiChuSuijiDaojuShuJu(chest.Conf->dropID);
    const bool random = !entries.empty();
    if (!random) entries = DiaoLuoZhushou::GetQingQiuJiChuShuJu(chest.Conf->dropID);
    engine::SceneObject* panel = Child(root, "DailyTaskTips/bg/ItemPanel");
    auto* layout = Child(root, "DailyTaskTips/bg") ? Child(root, "DailyTaskTips/bg")->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    // A claimed chest shows just the claimed text, with padding above and below in place of the
    // rewards. Otherwise the rewards are added to the panel, which is not emptied here: CloseTip
    // does that.
    if (chest.IsGeted()) {
        Show(root, "DailyTaskTips/bg/Lable", true);
        SetText(root, "DailyTaskTips/bg/Lable/Text", Lang("UI_Window_tarot_desk_claimed"));
        Show(panel, "", false);
        if (layout) layout->padding = {0, 0, 50, 50};
    } else {
        Show(panel, "", true);
        for (const auto& entry : entries) AddAward(AwardKind::AwardForDailyMission, panel, entry);
        if (layout) layout->padding = {45, 45, 20, 20};
        Show(root, "DailyTaskTips/bg/Lable", random);
        if (random) SetText(root, "DailyTaskTips/bg/Lable/Text", Lang("dailytask_topbox_desc"));
    }
    Show(root, "DailyTaskTips/bg/DesLable", false);
    engine::SceneObject* bg = Child(root, "DailyTaskTips/bg");
    engine::SceneObject* box = Child(root, BoxPath(slot));
    auto* bgRect = bg ? bg->GetComponent<engine::RectTransform>() : nullptr;
    auto* windowRect = window.ViewRootRect();
    if (!bgRect || !box || !windowRect) return;
    // The content and padding have just changed, and the width read below has to be that of the
    // new layout.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bgRect);
    // Kept 150 units inside both edges of the window; the right edge wins a tip too wide for both.
    const engine::Vector2 local = windowRect->WorldToLocal({box->transform().position().x, box->transform().position().y});
    float x = local.x;
    // Both are half widths, and x is the tip's centre measured from the middle of the window. With
    // a window of 1080 and a tip of 400, W is 540 and w is 200, so the tip must lie between -390
    // and 390. A box at -350 would put its left edge at -550, so x becomes -190.
    const float W = windowRect->rect().width * 0.5f, w = bgRect->rect().width * 0.5f;
    if (x - w < kTipMargin - W) x = kTipMargin - W + w;
    if (x + w > W - kTipMargin) x = W - kTipMargin - w;
    const engine::Vector3 world = box->transform().position();
    // The tip is first put exactly on the box, then moved sideways by the correction alone: 160 in
    // the example above, and 0 when the tip already fits. Its height stays that of the box.
    bg->transform().SetPosition(world);
    const engine::Vector3 now = bg->transform().localPosition();
    const engine::Vector2 bgLocal = windowRect->WorldToLocal({world.x, world.y});
    bg->transform().SetLocalPosition({now.x + (x - bgLocal.x), now.y, now.z});
}

void Window_MissionDailyCtrlScript::CloseTip() {
    // Items are taken from the end until the panel is empty. The loop relies on ReturnDailyAward
    // removing the item from the panel, since it would not end otherwise.
    engine::SceneObject* panel = Child(window.ViewRoot(), "DailyTaskTips/bg/ItemPanel");
    while (panel && panel->childCount() > 0) ReturnDailyAward(panel->GetChild(panel->childCount() - 1));
    Show(window.ViewRoot(), "DailyTaskTips", false);
}

void Window_MissionDailyCtrlScript::OpenDesTip() {
    engine::SceneObject* root = window.ViewRoot();
    Show(root, "DailyTaskTips", true);
    // The chest parts are hidden and the padding is set again below, because the same panel may
    // last have shown a claimed chest with its wider padding.
    Show(root, "DailyTaskTips/bg/Lable", false);
    Show(root, "DailyTaskTips/bg/ItemPanel", false);
    Show(root, "DailyTaskTips/bg/DesLable", true);
    engine::SceneObject* bg = Child(root, "DailyTaskTips/bg");
    if (!bg) return;
    if (auto* layout = bg->GetComponent<engine::VerticalLayoutGroup>()) layout->padding = {45, 45, 20, 20};
    auto* bgRect = bg->GetComponent<engine::RectTransform>();
    engine::SceneObject* button = Child(root, "Active/Progress/DesButton");
    if (!bgRect || !button) return;
    // Needed before the size is read, as the tip's height follows from the text and padding just
    // switched on.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bgRect);
    const engine::Vector3 at = button->transform().position();
    const float h = button->GetComponent<engine::RectTransform>() ? button->GetComponent<engine::RectTransform>()->rect().height : 0;
    const auto size = bgRect->rect();
    bg->transform().SetPosition(at);
    const engine::Vector3 local = bg->transform().localPosition();
    // With centred pivots, this puts the tip's left edge at the button's middle and its top at the
    // button's lower edge. A button 60 high and a tip of 400 by 200 move it 200 right and 130
    // down.
    bg->transform().SetLocalPosition({local.x + size.width / 2, local.y - h / 2 - size.height / 2, local.z});
}

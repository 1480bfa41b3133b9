/*
 * Turns the record passed at opening into a titled reward list and a running reveal that a tap can
 * cut short. OnOpen copies the drops into dropInfo and dDrops, because the skip button needs them
 * after the local record is gone, and keeps the running coroutine in reveal_. Skipping, reopening
 * and closing go through stopReveal, so an old reveal does not keep filling the list. The OK
 * button also carries the guide: its steps are added on opening and removed before the guide moves
 * on.
 */
#include "features/summon/Window_SummonBoxGetReward.h"

#include "assets/media/SoundManager.h"
#include "engine/ScrollRect.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/BoxRewardScript.h"
#include "state/WindowParams.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"

namespace {

// Both steps point at the same OK button. OnOpen registers the pair and OnOk removes it.
constexpr int kOkGuideSteps[] = {80003, 1061007};

void PlayRewardSound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

void GuideNext() {
    if (HudSources::IsGuide()) JumpManager::Models().GuideManagerNext();
}

}  // namespace

// A diamond gift bag brings its title in the record and the alliance war brings both lines. Kinds
// without a case, such as FROM_PVP_BOX or FROM_DAILYTASK_TOP, get the summon reward title with the
// common subtitle.
Window_SummonBoxGetReward::Titles Window_SummonBoxGetReward::TitlesOf(const Param& record) {
    const std::string got = Text("get_reward_panel_desc_001");
    switch (record.FromType) {
        case FROM_GIFT: return {Text("common_rewards_title_txt"), got};
        case FROM_DIAMOND_GIFT_BAG: return {record.TitleText, got};
        case FROM_REWARD_VIDEO: return {Text("video_panel_title_001"), got};
        case FROM_ALLIANCEWAR: return {record.TitleText, record.SubTitleText};
        case FROM_REWARD_VIDEO_WATCH_TOWER: return {Text("video_panel_title_001"), Text("ad_key9")};
        case FROM_LUCKY_WHEEL: return {Text("turntable_ui_title"), got};
        default: return {Text("summon_reward_title_001"), got};
    }
}

void Window_SummonBoxGetReward::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] {
        PlayRewardSound(2004);
        UITwoManager::HideWindow(Id);
    });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { OnOk(); });
    OnClick(Bind<GameButton>("GameButton_EffectBg"), [this] { OnClickButtonEffectBg(); });
}

void Window_SummonBoxGetReward::OnOpen() {
    DialogWindow::OnOpen();
    GuideNext();
    const auto record = WindowParams::DropRecordOf(Data());
    if (record) {
        PlayRewardSound(2003);
        // Created on the first opening that has a record and reused afterwards.
        if (!rewardScript_) rewardScript_ = BoxRewardScript::Create(Bind("Rect_Rewards"), Bind("GameButton_EffectBg"));
        // Reset first, so that a record without drop info does not leave the previous opening's
        // drop behind for the skip button.
        dropInfo.reset();
        if (record->DDropInfo) dropInfo = *record->DDropInfo;
        fromType = record->FromType;
        const Titles titles = TitlesOf(*record);
        SetText(Bind<engine::Text>("Rect_Top/Text_Title"), titles.title);
        auto* skip = Bind<GameButton>("GameButton_EffectBg");
        stopReveal();
        if (fromType == FROM_DIAMOND_GIFT_BAG && rewardScript_ && dropInfo) {
            SetShown(skip, false);
            rewardScript_->OnClickButtonEffectBg(*dropInfo);
            if (auto* scroll = rewardScript_->gameObject().GetComponentInChildren<engine::ScrollRect>(true))
                scroll->set_horizontalNormalizedPosition(0.0f);
        }
        SetShown(skip, true);
        if (fromType == FROM_LUCKY_WHEEL) {
            dDrops.clear();
            // Null entries are left out, so dDrops can be shorter than the record's list.
            for (const auto& drop : record->dDropInfos)
                if (drop) dDrops.push_back(*drop);
        }
        if (rewardScript_) {
            // The wheel hands over a whole list and has its own routine. The other kinds reveal a
            // single drop, and a record without one runs the same routine on an empty DDropInfo.
            if (fromType == FROM_LUCKY_WHEEL && !record->dDropInfos.empty())
                reveal_ = rewardScript_->StartCoroutine(rewardScript_->WheelDropInfoAllContent(dDrops));
            else
                reveal_ = rewardScript_->StartCoroutine(rewardScript_->RefreshAllContent(dropInfo.value_or(msg::DDropInfo{})));
        }
        SetText(Bind<engine::Text>("Rect_Top/Text"), titles.subtitle);
    }
    foreignData_ = !record;
    for (int step : kOkGuideSteps) DialogServices::GuideManagerAdd(step, Bind("GameButton_Ok"));
}

// The navigator counts the window open only once its opening is over: data of another kind closes
// it from here.
void Window_SummonBoxGetReward::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    if (foreignData_) UITwoManager::HideWindow(Id);
}

void Window_SummonBoxGetReward::stopReveal() {
    if (rewardScript_) rewardScript_->StopCoroutine(reveal_);
}

// The button hides itself, so one reveal is skipped at most once. The coroutine is stopped before
// the drops are handed over, since both would otherwise fill the same list. A single drop takes
// precedence over the wheel's list.
void Window_SummonBoxGetReward::OnClickButtonEffectBg() {
    SetShown(Bind<GameButton>("GameButton_EffectBg"), false);
    stopReveal();
    if (!rewardScript_) return;
    if (dropInfo) rewardScript_->OnClickButtonEffectBg(*dropInfo);
    else if (!dDrops.empty()) rewardScript_->OnClickButtonEffectBg(dDrops);
}

void Window_SummonBoxGetReward::OnOk() {
    PlayRewardSound(2004);
    UITwoManager::HideWindow(Id);
    // The steps go before GuideNext, so the guide does not advance while they still point at this
    // window's button.
    for (int step : kOkGuideSteps) DialogServices::GuideManagerRemove(step);
    GuideNext();
}

void Window_SummonBoxGetReward::OnClose() {
    DialogWindow::OnClose();
    stopReveal();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
    NotificationManager::Instance().Notify("ApplicationCMD_REFRESH_SUMMON_BUTTON");
}

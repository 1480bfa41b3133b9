/*
 * Tells the player that energy has run out and offers three ways to get more: the shop, an energy
 * item from the bag, or a reward video. OnOpen picks the item and the layout from the kind of
 * energy and joins the frame timer and two notifications, which OnClose leaves again. A watched
 * video leads to onVideoWatched, which claims the reward; the notification of a successful claim
 * then closes the window.
 */
#include "features/worldmap/campaign/Window_OutOfPveEnergyScript.h"

#include <any>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfItem.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "features/summon/SummonModel.h"
#include "foundation/RunTimer.h"
#include "shell/RewardVideoWindows.h"
#include "state/AdNetManager.h"
#include "state/ApplicationModel.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_FunctionOpenTip.h"

namespace {
constexpr int kShop = 2301, kEnergyItemUse = 1113;
}  // namespace

// RealTime, when set, replaces the engine's clock, so the guard in OnWatchClick can be run on a
// chosen time.
float Window_OutOfPveEnergyScript::now() { return RealTime ? RealTime() : engine::Time::realtimeSinceStartup(); }

void Window_OutOfPveEnergyScript::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("GameButton_Buy"), [this] { OnBuyClick(); });
    OnClick(Bind<GameButton>("GameButton_Use"), [this] { OnUseClick(); });
    watch_ = Bind<GameButton>("GameButton_OK");
    OnClick(watch_, [this] { OnWatchClick(); });
    if (watch_)
        watch_->onUnEnableClick().AddListener(
            [] { TipManager::Instance().ShowErrorTip("video_lose_notice_desc_001", 0.0f, true, 1.0f); });
    KeepWatchReady();
}

// A watch button left disabled by an earlier video takes presses again within half a second.
void Window_OutOfPveEnergyScript::KeepWatchReady() {
    // OnOpen hides the button when no video is offered; a hidden button is left as it is.
    if (!watch_ || !watch_->gameObject().activeSelf()) return;
    watch_->SetButtonEnable(true);
    if (engine::SceneObject* rotator = Bind("GameButton_OK/rotator"); rotator && !rotator->activeSelf()) rotator->SetActive(true);
}

void Window_OutOfPveEnergyScript::OnTick() {
    // The test runs on the frame count, so its pace follows the frame rate: 30 frames are half a
    // second at 60 frames a second and a full second at 30.
    if (engine::Time::frameCount() % 30 == 0) KeepWatchReady();
}

void Window_OutOfPveEnergyScript::OnOpen() {
    DialogWindow::OnOpen();
    ReadParam(param_);
    clickWatchTime_ = 0;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(tick_);
    auto& bus = NotificationManager::Instance();
    bus.Add(ApplicationCMD::GET_AD_REWARD_SUCCESS, onAdReward_);
    bus.Add(ApplicationCMD::START_GET_REWARD_VIDEO, onWatched_);
    // These defaults hold for a kind of energy that is neither of the two below: no video, and the
    // PveEnergyItem on offer.
    videoShown_ = false;
    energyItem_ = PveEnergyItem;
    if (param_.energyType == "PvpEnergy") {
        SetText(Bind<engine::Text>("Text_Title"), Text("energy_out_panel_title_raid_energy"));
        energyItem_ = PvpEnergyItem;
    } else if (isPve()) {
        SetText(Bind<engine::Text>("Text_Title"), Text("energy_out_panel_title_world_energy"));
        const int limit = ConfConstants::AdRewardEnergyDailyLimit();
        const int watched = AdModel::Instance().UseCount(kAdOutOfEnergy);
        // Only this branch can offer a video. OffersVideo decides from the switch, the number of
        // uses so far and the daily limit, and its answer also sets the layout below.
        videoShown_ = OffersVideo(ApplicationModel::Instance().GetSwitch("ad_reward_energy_func_close"), watched, limit);
        if (videoShown_)
            SetText(Bind<engine::Text>("GameButton_OK/num"),
                    LanguageManager::Instance().GetLanguageText(
                        "tower_add_number_txt_001", ConfConstants::AdRewardEnergy()));
    }
    SetShown(Bind<GameButton>("GameButton_OK"), videoShown_);
    // Buy and Use share one place, since exactly one of them shows: Use when the item is held, Buy
    // when it is not. They move to 190 to make room for the video button and stand at 0 without
    // it.
    const float x = videoShown_ ? 190.0f : 0.0f;
    SetAnchoredX(Bind<GameButton>("GameButton_Buy"), x);
    SetAnchoredX(Bind<GameButton>("GameButton_Use"), x);
    const bool held = SummonModel::HeldItem(energyItem_).has_value();
    SetShown(Bind<GameButton>("GameButton_Buy"), !held);
    SetShown(Bind<GameButton>("GameButton_Use"), held);
    ShowEnergyItem();
}

// The item the buttons offer, with the count in the bag: the player sees what "Use" spends, or
// that none is left before "Shop" sends them to buy one.
void Window_OutOfPveEnergyScript::ShowEnergyItem() {
    const ConfItem::RowPtr& item = ConfItem::Get(energyItem_);
    // An item missing from the table gives an empty icon and name, but the count still shows. A
    // known item named Potion, held three times, reads "Potion x3".
    DialogServices::SetIcon(Bind("Image_Item"), IconType::Item, item ? item->icon : std::string());
    const std::string name = item ? Text(item->name) : std::string();
    SetText(Bind<engine::Text>("Text_Item"), engine::Format("{0} x{1}", name, DialogServices::ItemModelNum(energyItem_)));
}

void Window_OutOfPveEnergyScript::OnBuyClick() {
    Window_ShopScriptParam shop;
    shop.OpenShopType = OpenShopType::Resources;
    // The callback runs when the shop closes, perhaps after this window has changed or gone, so it
    // keeps its own copy of the parameter and not a pointer to the window.
    const Param back = param_;
    shop.CloseCallBack = [back] {
        // A goBackWindow of 0 means there is no window to return to, and the shop then just
        // closes.
        if (back.goBackWindow != 0 && (back.energyType == "PveEnergy" || back.energyType == "PvpEnergy"))
            UITwoManager::ShowWindow(back.goBackWindow, back.Data, nullptr, -1, AlignType::None);
    };
    UITwoManager::ShowWindow(kShop, std::any(shop), nullptr, -1, AlignType::None);
}

void Window_OutOfPveEnergyScript::OnUseClick() {
    // energyItem_ was chosen in OnOpen, so the use window opens for the same item that is shown
    // here.
    UITwoManager::ShowWindow(kEnergyItemUse, std::any(Window_AddVitScript::Param{energyItem_}), nullptr, -1, AlignType::None);
}

void Window_OutOfPveEnergyScript::OnWatchClick() {
    // A time of 0 means no press yet, so the first one always passes. After a press at 50.0, one
    // at 50.4 is 0.4 seconds later and is ignored if that is less than kWatchGuardSeconds.
    if (clickWatchTime_ > 0 && now() - clickWatchTime_ < kWatchGuardSeconds) {
        engine::EngineLog::Log("防止连点");
        return;
    }
    AdNetManager::Instance().WatchAdverRewardStart(AdType::OutOfEnergy);
    // Only an accepted press sets the time, so repeated presses do not make the wait longer.
    clickWatchTime_ = now();
}

void Window_OutOfPveEnergyScript::onAdReward(const std::any& value) {
    // The pointer form of any_cast gives null for a value that is not an int instead of throwing.
    // Such a value, or a reward from another ad source, leaves the window open.
    const int* type = std::any_cast<int>(&value);
    if (type && *type == kAdOutOfEnergy) UITwoManager::HideWindow(Id);
}

// The platform reports a watched video without its source: the claim takes the default one.
void Window_OutOfPveEnergyScript::onVideoWatched(const std::any& value) {
    engine::EngineLog::Log("AdPlayFinish============Window_OutOfPveEnergyScript");
    AdNetManager::Instance().GetAdReward(RewardVideoSource(value));
}

void Window_OutOfPveEnergyScript::OnClose() {
    DialogWindow::OnClose();
    clickWatchTime_ = 0;
    // Undoes what OnOpen added, so that neither the timer nor the notifications call a closed
    // window. The timer is checked because Instance can return null.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(tick_);
    auto& bus = NotificationManager::Instance();
    bus.Remove(ApplicationCMD::GET_AD_REWARD_SUCCESS, onAdReward_);
    bus.Remove(ApplicationCMD::START_GET_REWARD_VIDEO, onWatched_);
}

/*
 * Offers rewarded videos in three places: two dialog windows and a balloon on the home screen, and
 * keeps the table of use counts per ad type. Opening a place subscribes its tick and notification
 * callbacks, and closing it removes them again. A press in a window asks AdNetManager to start a
 * video of that window's ad type. START_GET_REWARD_VIDEO then leads to a request for the reward,
 * and GET_AD_REWARD_SUCCESS with the window's type closes it. Values and actions of the home base
 * and world map are reached through the hooks in RewardVideoServices.
 */
#include "shell/RewardVideoWindows.h"

#include <algorithm>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/RunTimer.h"
#include "protocol/schema/account.pb.h"
#include "state/AdNetManager.h"
#include "state/ApplicationModel.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "foundation/TimeHelper.h"
#include "ui/AppEngine.h"
#include "ui/UIEventListener.h"
#include "ui/LanguageManager.h"
#include "ui/JumpManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr float kWatchGuardSeconds = 10.0f;

// A second press within ten seconds of real time of the last accepted one is ignored.
bool guarded(float& clickWatchTime) {
    const float now = engine::Time::realtimeSinceStartup();
    // Zero means no press has been accepted since the window opened. With a last press at 50.0,
    // one at 59.9 is refused and one at 60.0 passes. The time is only read here; the caller stores
    // the new one.
    if (clickWatchTime > 0.0f && now - clickWatchTime < kWatchGuardSeconds) {
        engine::EngineLog::Log("防止连点");
        return true;
    }
    return false;
}

int intValue(const std::any& value, int fallback) {
    // The pointer form of any_cast gives null instead of throwing, so an empty value or another
    // type falls back. Only an exact int matches: a long or an enum inside the value is not
    // converted.
    if (const int* v = std::any_cast<int>(&value)) return *v;
    return fallback;
}

void subscribeTick(engine::Delegate<void()>& tick, bool on) {
    RunTimer* timer = RunTimer::Instance();
    // Without a timer the call does nothing, so opening or closing a place does not depend on one
    // existing.
    if (!timer) return;
    if (on) timer->OnUpdate.Add(tick);
    else timer->OnUpdate.Remove(tick);
}

// An offer window's listeners: its tick, the finished video and the granted reward.
void listen(bool on, engine::Delegate<void()>& tick, MsgCallback& rewardVideo, MsgCallback& rewardSuccess) {
    subscribeTick(tick, on);
    NotificationManager& bus = NotificationManager::Instance();
    // Both directions sit in one function so that each Add here keeps its matching Remove; a new
    // subscription belongs in both branches.
    if (on) {
        bus.Add(ApplicationCMD::GET_AD_REWARD_SUCCESS, rewardSuccess);
        bus.Add(ApplicationCMD::START_GET_REWARD_VIDEO, rewardVideo);
    } else {
        bus.Remove(ApplicationCMD::GET_AD_REWARD_SUCCESS, rewardSuccess);
        bus.Remove(ApplicationCMD::START_GET_REWARD_VIDEO, rewardVideo);
    }
}

}  // namespace

void AdModel::SCHumanAdinfoUpdate(const msg::SCHumanAdinfoUpdate* message) {
    if (!message) {
        engine::EngineLog::Error("SCHumanAdinfoUpdate error null");
        return;
    }
    // The reported number replaces the stored one and is not added to it: 3 followed by 4 leaves
    // 4. Types absent from the message keep their earlier count.
    for (const auto& info : message->adinfo()) adDic[info.adtype()] = info.usenum();
}

std::int32_t AdModel::UseCount(std::int32_t type) const {
    // A lookup with find leaves the map unchanged, where the index operator would insert a zero
    // entry and could not be used in a const method.
    auto it = adDic.find(type);
    return it == adDic.end() ? 0 : it->second;
}

int RewardVideoSource(const std::any& value) { return intValue(value, 1); }

RewardVideoServices& RewardVideoServices::Instance() {
    // Built on first use and shared by all callers, so a hook set on this object serves both
    // windows.
    static RewardVideoServices services;
    return services;
}

// ---- window 2704 ----

void Window_PveGiveUpAd::OnInit() {
    DialogWindow::OnInit();
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("content/GameButton_Close"), [this] { CloseAction(); });
    watch_ = Bind<GameButton>("content/GameButton_OK");
    OnClick(watch_, [this] { Watch(); });
    // A press on the disabled button is answered with a tip. Such presses arrive by a separate
    // event and never reach Watch.
    if (watch_)
        watch_->onUnEnableClick().AddListener(
            [] { TipManager::Instance().ShowErrorTip("video_lose_notice_desc_001", 0.0f, true, 1.0f); });
    if (watch_) watch_->SetButtonEnable(true);
    energyText_ = Bind<engine::Text>("content/num");
    rotator_ = Bind("content/GameButton_OK/rotator");
}

void Window_PveGiveUpAd::OnData() {
    DialogWindow::OnData();
    // OnOpen takes the level for the energy text from this parameter, and CloseAction takes the
    // level whose chapter it jumps to.
    ReadParam(param_);
}

void Window_PveGiveUpAd::OnOpen() {
    DialogWindow::OnOpen();
    // Clearing the time lets a reopened window accept its first press at once, even within ten
    // seconds of a press before it was closed.
    clickWatchTime = 0.0f;
    listen(true, tick_, rewardVideo_, rewardSuccess_);
    NotificationManager::Instance().Add(ApplicationCMD::START_PLAY_REWARD_VIDEO, playVideo_);
    const auto& level = ConfLevelInfo::Get(param_.Id);
    // A level id without a table row shows 0 energy instead of dereferencing a null row.
    SetText(energyText_, engine::Format(Text("tower_add_number_txt_001"), level ? level->energy : 0));
}

void Window_PveGiveUpAd::OnClose() {
    DialogWindow::OnClose();
    clickWatchTime = 0.0f;
    // The callbacks are bound to this object, so what OnOpen added must be removed here, or a
    // closed window would go on reacting to ticks and rewards.
    listen(false, tick_, rewardVideo_, rewardSuccess_);
    NotificationManager::Instance().Remove(ApplicationCMD::START_PLAY_REWARD_VIDEO, playVideo_);
}

void Window_PveGiveUpAd::OnTick() {
    // The work is done on one frame in thirty, about twice a second at 60 frames per second.
    if (engine::Time::frameCount() % 30 != 0) return;
    if (rotator_ && !rotator_->activeSelf()) rotator_->SetActive(true);
    if (watch_) watch_->SetButtonEnable(true);
}

void Window_PveGiveUpAd::Watch() {
    if (guarded(clickWatchTime)) return;
    AdNetManager::Instance().WatchAdverRewardStart(AdType::Pve);
    // The time is stored only for an accepted press, so presses refused by the guard do not
    // prolong the waiting time.
    clickWatchTime = engine::Time::realtimeSinceStartup();
}

void Window_PveGiveUpAd::OnRewardVideo(const std::any& value) {
    engine::EngineLog::Log("AdPlayFinish============Window_PveGiveUpAd");
    AdNetManager::Instance().GetAdReward(RewardVideoSource(value));
}

void Window_PveGiveUpAd::OnRewardSuccess(const std::any& value) {
    // A value that is not an int reads as -1. The type is compared because the same notification
    // is sent for rewards of other ad types too.
    if (intValue(value, -1) == static_cast<int>(AdType::Pve)) CloseAction();
}

// Reached from the close button and from a granted reward alike. It hides this window and the
// battle result, jumps to the chapter of the level, and last opens a two-button dialog leading to
// the hero list or the summon window.
void Window_PveGiveUpAd::CloseAction() {
    UITwoManager::HideWindow(WindowType::Window_PveGiveUpAd);
    UITwoManager::HideWindow(WindowType::Window_BattleResult);
    JumpManager::Instance().JumpMapChapter({RewardVideoServices::Instance().WorldMapModelChapterOfLevel(param_.Id)});
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = Text("defeated_panel_title_001");
    dialog.InfoID = Text("defeated_panel_desc_001");
    dialog.NotarizeID = "UI_Window_HeroListScript_07";
    // Neither button callback captures the window, so both stay valid after it has been hidden.
    dialog.NotarizeAc = [] { UITwoManager::ShowWindow(WindowType::WINDOW_HEROLIST, {}, nullptr, 2); };
    dialog.CancelID = "defeated_panel_btn_001";
    dialog.CancelAc = [] { UITwoManager::ShowWindow(WindowType::Window_Summon, std::any{}); };
    dialog.OpenType = OpenTwiceNotarizeType::TwoButtonNormal;
    UITwoManager::ShowWindow(WindowType::Window_TwiceNotarize, dialog);
}

// ---- window 2703 ----

std::string Window_WatchTowerAd::HarvestText(std::int64_t gathered, std::int64_t bonus, std::int64_t limit) {
    // A product past 64 bits (a bonus row and a store without a limit, long unharvested) is over
    // any limit as well.
    std::int64_t product = 0;
    // With a bonus of 2 and a limit of 500, 300 gathered gives 600 and is shown as 500, while 200
    // gathered gives 400 and stays 400.
    const std::int64_t multiplied = __builtin_mul_overflow(bonus, gathered, &product) ? limit : std::min(product, limit);
    return std::to_string(gathered) + " " + engine::Format(Text("tower_add_number_txt_001"), multiplied);
}

void Window_WatchTowerAd::OnInit() {
    DialogWindow::OnInit();
    Effect = std::make_shared<ScaleBackEffect>();
    // Closing only hides the window; the harvest is collected by the other button, through
    // Collect.
    OnClick(Bind<GameButton>("GameButton_Close"), [] { UITwoManager::HideWindow(WindowType::Window_WatchTowerAd); });
    OnClick(Bind<GameButton>("GameButton_Collect"), [this] { Collect(); });
    watch_ = Bind<GameButton>("GameButton_OK");
    OnClick(watch_, [this] { Watch(); });
    if (watch_) watch_->SetButtonEnable(true);
    foodText_ = Bind<engine::Text>("BuildingInfo/Production/foodNum");
    ironText_ = Bind<engine::Text>("BuildingInfo/Production/ironNum");
}

void Window_WatchTowerAd::OnOpen() {
    DialogWindow::OnOpen();
    clickWatchTime = 0.0f;
    listen(true, tick_, rewardVideo_, rewardSuccess_);
    // Only the exact text "1" turns videos on; with any other value the video button and its tip
    // are hidden and the collect button moves to x 0.
    const bool videos = ApplicationModel::Instance().GetSwitch("reward_video_func_open") == "1";
    SetShown(watch_, videos);
    SetShown(Bind<engine::RectTransform>("BuildingInfo/tip"), videos);
    SetAnchoredX(Bind<engine::RectTransform>("GameButton_Collect"), videos ? 186.0f : 0.0f);
    // The harvest shows from the first frame, not only from the first refresh half a second on.
    refreshHarvest();
}

void Window_WatchTowerAd::Hide(bool dispose) {
    clickWatchTime = 0.0f;
    // The callbacks are removed before the base class hides the window and possibly disposes of
    // it, so none can arrive during or after that.
    listen(false, tick_, rewardVideo_, rewardSuccess_);
    DialogWindow::Hide(dispose);
}

void Window_WatchTowerAd::OnTick() {
    if (engine::Time::frameCount() % 30 != 0) return;
    refreshHarvest();
    if (watch_) watch_->SetButtonEnable(true);
}

void Window_WatchTowerAd::refreshHarvest() {
    // Food and iron share one bonus but have separate limits. The gathered amounts are read anew
    // on each refresh, so the text follows the store while the window is open.
    const std::int64_t bonus = ConfConstants::AdWatchtowerResBonus();
    auto& models = RewardVideoServices::Instance();
    SetText(foodText_,
            HarvestText(models.WatchtowerModelCurrentCollectFood(), bonus,
                        ConfConstants::AdWatchtowerResLimitFood()));
    SetText(ironText_,
            HarvestText(models.WatchtowerModelCurrentCollectIron(), bonus,
                        ConfConstants::AdWatchtowerResLimitIron()));
}

void Window_WatchTowerAd::Collect() {
    // Collects the plain harvest without a video and closes the window without waiting for an
    // answer.
    RewardVideoServices::Instance().HomeModelCSCollectWatchtower();
    UITwoManager::HideWindow(WindowType::Window_WatchTowerAd);
}

void Window_WatchTowerAd::Watch() {
    if (guarded(clickWatchTime)) return;
    // A true result from the resource check keeps the video from starting. The press time is
    // stored in either case, so the check is not repeated within the guard time.
    if (!RewardVideoServices::Instance().HomeModelCheckResourceFullTip())
        AdNetManager::Instance().WatchAdverRewardStart(AdType::WatchTower);
    clickWatchTime = engine::Time::realtimeSinceStartup();
}

void Window_WatchTowerAd::OnRewardVideo(const std::any& value) {
    engine::EngineLog::Log("AdPlayFinish============Window_WatchTowerAd");
    // The finished-video notification reaches every open listener, so the type check keeps this
    // window from claiming a reward for a video started elsewhere.
    if (AdNetManager::Instance().CurrentAdType == AdType::WatchTower)
        AdNetManager::Instance().GetAdReward(RewardVideoSource(value));
}

void Window_WatchTowerAd::OnRewardSuccess(const std::any& value) {
    if (intValue(value, -1) == static_cast<int>(AdType::WatchTower))
        UITwoManager::HideWindow(WindowType::Window_WatchTowerAd);
}

// ---- the home screen's balloon ----

HomeAdvert::HomeAdvert(engine::SceneObject* root) : root_(root) {
    // Without a root, or without one of the two children, the references stay empty; the methods
    // below test each before using it.
    if (!root) return;
    root->SetActive(true);
    if (engine::Transform* t = root->transform().Find("Text")) text_ = t->gameObject().GetComponent<engine::Text>();
    if (engine::Transform* t = root->transform().Find("Balloon")) balloon_ = &t->gameObject();
}

// Closing is the owner's: a screen torn down at exit finds the frame's events gone already.
HomeAdvert::~HomeAdvert() = default;

std::int64_t HomeAdvert::SecondsLeft(std::int64_t intervalSeconds, std::int64_t lastVideoMs, std::int64_t nowSeconds) {
    // The last video is in milliseconds, the rest in seconds. An interval of 3600, a last video at
    // 1700000000000 and a clock at 1700001000 leave 2600. Zero or less means a video is available.
    return intervalSeconds + lastVideoMs / 1000 - nowSeconds;
}

void HomeAdvert::OnOpen() {
    engine::EngineLog::Log("HomeAdv====OnOpen");
    open_ = true;
    ApplyVisibility();
    subscribeTick(tick_, true);
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add(ApplicationCMD::START_GET_REWARD_VIDEO, rewardVideo_);
    bus.Add(ApplicationCMD::SERVER_SWITCH_UPDATE, switches_);
    auto open = [](engine::SceneObject*) { UITwoManager::ShowWindow(WindowType::Window_RewardVideoShow); };
    // Balloon and root open the same window; the root keeps its handler while OnTick hides the
    // balloon.
    if (balloon_) UIEventListener::Get(*balloon_)->onClick = open;
    if (root_) UIEventListener::Get(*root_)->onClick = open;
    // A reward watched before and never claimed is claimed again, from the home screen.
    AdNetManager::Instance().GetAdReward(1);
}

void HomeAdvert::OnClose() {
    // A balloon never opened, or closed already, holds no subscription.
    if (!open_) return;
    open_ = false;
    engine::EngineLog::Log("HomeAdv====OnClose");
    subscribeTick(tick_, false);
    NotificationManager& bus = NotificationManager::Instance();
    bus.Remove(ApplicationCMD::START_GET_REWARD_VIDEO, rewardVideo_);
    bus.Remove(ApplicationCMD::SERVER_SWITCH_UPDATE, switches_);
}

void HomeAdvert::ApplyVisibility() {
    // Runs on opening and again on SERVER_SWITCH_UPDATE, so the balloon follows the switch while
    // the home screen stays open.
    const bool shown = ApplicationModel::Instance().GetSwitch("reward_video_func_open") == "1";
    if (root_) root_->SetActive(shown);
    if (text_) text_->gameObject().SetActive(shown);
}

void HomeAdvert::OnTick() {
    if (engine::Time::frameCount() % 30 != 0) return;
    // During a guide both the countdown and the balloon are hidden, and the time is not looked at.
    if (AppEngine::GuideManagerIsGuide()) {
        if (text_) text_->gameObject().SetActive(false);
        if (balloon_) balloon_->SetActive(false);
        return;
    }
    const std::optional<std::string> interval = ConfConstants::GetText("REWARDED_VIDEO_INTERVAL_TIME");
    // Without the row the balloon is available rather than never.
    if (!interval) engine::EngineLog::Error("ConfConstants: no row REWARDED_VIDEO_INTERVAL_TIME; the balloon is shown");
    // A missing row counts as an interval of 0, which leaves nothing to wait for once the last
    // video lies in the past.
    const std::int64_t left =
        SecondsLeft(ConfConstants::GetInt("REWARDED_VIDEO_INTERVAL_TIME", 0, ConfConstants::Need::Optional),
                    PlayerModel::Instance().lastVideoAdverTime, PlayerInfoModel::Instance().CurrentTimestamp64());
    // Countdown and balloon exclude each other: each branch hides one and shows the other. At
    // exactly 0 the balloon is shown.
    if (left > 0) {
        if (balloon_) balloon_->SetActive(false);
        if (text_) {
            text_->gameObject().SetActive(true);
            text_->set_text(LanguageManager::Instance().GetLanguageText("advert_next_time_txt") + "\n" +
                            TimeHelper::ToTimeText4(left));
        }
    } else {
        if (text_) text_->gameObject().SetActive(false);
        if (balloon_) balloon_->SetActive(true);
    }
}

void HomeAdvert::OnRewardVideo(const std::any& value) {
    engine::EngineLog::Log("AdPlayFinish============HomeAdver");
    if (AdNetManager::Instance().CurrentAdType == AdType::AdTower)
        AdNetManager::Instance().GetAdReward(RewardVideoSource(value));
}

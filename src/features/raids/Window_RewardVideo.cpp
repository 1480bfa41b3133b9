/*
 * Shows the contents and progress of the video chest, and lets the player start a video or claim
 * the chest. OnOpen reads the chest's size and the day's count, fills the widgets once and
 * registers a frame tick; the tick then uses UpdateText to choose between the waiting and the
 * start button. OnClose ends the tick and clears the click guard. The counts come from
 * PlayerModel, and nothing here changes them after a video or a claim.
 */
#include "features/raids/Window_RewardVideo.h"

#include "assets/media/SoundManager.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfDrops.h"
#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/FeatureText.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/UIItem.h"
#include "foundation/OrbexUtil.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"
#include "shell/DataCollectionManager.h"
#include "state/AdNetManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kPreviewDrop = 99, kClickSound = 2002, kOpenSound = 2003, kToggleEvent = 440008;
constexpr int kToken = 1;

// Stays silent when there is no sound manager.
void Sound(int id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(id);
}

}  // namespace

void Window_RewardVideo::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] {
        Sound(kClickSound);
        UITwoManager::HideWindow(Id);
    });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { OnClickButtonOk(); });
    OnClick(Bind<GameButton>("box"), [this] { boxClickEvent(); });
    if (auto* toggle = Bind<engine::Toggle>("Spam")) toggle->onValueChanged.AddListener([this](bool on) { CheckToggleValueChanged(on); });
}

// Both buttons start hidden, so neither shows an outdated state before UpdateText has compared the
// times, which the tick does within 30 frames.
void Window_RewardVideo::OnData() {
    hero_view::Show(Bind("GameButton_Ok"), false);
    hero_view::Show(Bind("GameButton_Wait"), false);
}

void Window_RewardVideo::OnOpen() {
    DialogWindow::OnOpen();
    // Zero means that no start has been clicked yet, so the guard in OnClickButtonOk lets the
    // first click through.
    clickWatchTime_ = 0.0f;
    // Registered before the early return below, so the buttons still work when the preview drop is
    // missing.
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Add(onUpdate_);
    baseAdTimes_ = ConfConstants::AdWatcherBoxCount();
    Sound(kOpenSound);
    const auto& drop = ConfDrops::Get(kPreviewDrop);
    // Without the drop row the rewards, progress, toggle and heading are all left undrawn.
    if (!drop) return;
    // The preview chest lists no troops.
    dropInfo_ = GiftModel::DropRecord(*drop, false);
    RefreshAllContent();
    const std::int32_t watched = PlayerModel::Instance().videoAdverBoxDay;
    SetText(Bind<engine::Text>("Image_RaidEnergyBg/Text_RaidEnergy"), feature_text::Lang("raids_rank_panel_desc_002", watched, baseAdTimes_));
    // A chest of no videos reads as full rather than dividing by zero.
    if (auto* bar = Bind<engine::Slider>("Image_RaidEnergyBg"))
        bar->set_value(baseAdTimes_ > 0 ? static_cast<float>(watched) / baseAdTimes_ : 1.0f);
    // Set without notifying, because the listener from OnInit would otherwise store the value
    // again and report a toggle the player never made. With nothing stored yet the toggle reads as
    // on.
    if (auto* toggle = Bind<engine::Toggle>("Spam")) toggle->SetIsOnWithoutNotify(engine::SettingsStore::GetInt(kShowKey, 1) == 1);
    SetText(Bind<engine::Text>("Rect_Top/Text"), feature_text::Lang("video_addition_gettip", baseAdTimes_));
    // Lit by the same comparison that lets boxClickEvent claim the chest; the two should change
    // together.
    hero_view::Show(Bind("box_effect_reward_light"), baseAdTimes_ <= static_cast<float>(watched));
}

// Old cells go from both the scene and the list before the grid and the prefab are checked, so a
// missing one leaves an empty list rather than stale cells.
void Window_RewardVideo::RefreshAllContent() {
    engine::SceneObject* grid = Bind("Rect_Rewards/Content");
    engine::SceneObject* prefab = Bind("Rect_Rewards/RewardItem");
    OrbexUtil::DestoryAllChild(grid ? &grid->transform() : nullptr);
    cells_.clear();
    if (!grid || !prefab) return;
    const auto add = [this, grid, prefab](int type, int amountType) {
        auto cell = RewardUIItem::Make(grid, prefab);
        cell->FillData(type, amountType);
        cells_.push_back(cell);
    };
    // Only resources with an amount above zero get a cell. A drop with 200 food and nothing else
    // gives one cell, type 1 with resource 2; the amount itself isn't passed on.
    for (const auto& [resource, amount] : {std::pair{1, dropInfo_.diamond()}, {2, dropInfo_.food()}, {3, dropInfo_.iron()},
                                           {4, dropInfo_.farmer()}, {101, dropInfo_.exp()}})
        if (amount > 0) add(kToken, resource);
    // Bonuses of other types are skipped, and a repeated bonus gets a cell each time.
    for (const msg::DBonus& bonus : dropInfo_.bonus())
        if (bonus.type() == 2 || bonus.type() == 3 || bonus.type() == 4 || bonus.type() == 7) add(bonus.type(), bonus.amounttype());
}

void Window_RewardVideo::OnUpdate() {
    if (engine::Time::frameCount() % kCountDownFrames == 0) UpdateText();
}

void Window_RewardVideo::UpdateText() {
    // Time left is the interval plus the last video's time, brought from milliseconds to seconds,
    // minus the current time. With an interval of 300, a last video at 1,000,000 and a clock at
    // 1,000,100, 200 seconds remain. At exactly 0 the start button shows.
    const std::int64_t remainder = ConfConstants::GetInt64Or0("REWARDED_VIDEO_INTERVAL_TIME", ConfConstants::Need::Optional) +
                                   PlayerModel::Instance().lastVideoAdverTime / 1000 -
                                   PlayerInfoModel::Instance().CurrentTimestamp64();
    hero_view::Show(Bind("GameButton_Wait"), remainder > 0);
    hero_view::Show(Bind("GameButton_Ok"), remainder <= 0);
    if (remainder > 0) SetText(Bind<engine::Text>("GameButton_Wait/Text"), TimeHelper::ToTimeText4(remainder));
}

void Window_RewardVideo::OnClickButtonOk() {
    const float now = engine::Time::realtimeSinceStartup();
    // Ignored clicks don't renew the guard: after a start at 100 seconds, a click at 105 is
    // dropped and one at 110 goes through.
    if (clickWatchTime_ > 0.0f && now - clickWatchTime_ < kClickGuardSeconds) {
        engine::EngineLog::Log("防止连点");
        return;
    }
    AdNetManager::Instance().WatchAdverRewardStart(AdType::AdTower);
    Sound(kClickSound);
    clickWatchTime_ = now;
}

void Window_RewardVideo::boxClickEvent() {
    // With a chest of 20, a count of 20 sends the claim and 19 shows the tip. A chest of 0 can
    // always be claimed, which matches its full bar.
    if (static_cast<float>(PlayerModel::Instance().videoAdverBoxDay) - baseAdTimes_ >= 0.0f) {
        msg::CSObtainVideoAdverBoxReward request;
        Functions::Net::Send(request, false);
        return;
    }
    engine::SceneObject* box = Bind("box");
    const auto at = box ? box->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowCommonTip(feature_text::Lang("video_addition_chest_name"), feature_text::Lang("video_addition_chest_tips"), {at.x, at.y + 1.0f}, 0.5f);
}

// Stored as 1 or 0 under the key that OnOpen reads back, and reported with the same two values.
void Window_RewardVideo::CheckToggleValueChanged(bool isOn) {
    engine::EngineLog::Log(std::string("CheckToggleValueChanged=======") + (isOn ? "True" : "False"));
    engine::SettingsStore::SetInt(kShowKey, isOn ? 1 : 0);
    DataCollectionManager::Instance().LoadFbAdCollection(kToggleEvent, isOn ? "1" : "0");
}

// Also clears the click time, so the guard doesn't carry over to the next opening.
void Window_RewardVideo::stopTicking() {
    clickWatchTime_ = 0.0f;
    if (RunTimer* timer = RunTimer::Instance()) timer->OnUpdate.Remove(onUpdate_);
}

void Window_RewardVideo::OnClose() {
    DialogWindow::OnClose();
    stopTicking();
}

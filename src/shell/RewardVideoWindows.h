#pragma once
// Rewarded videos: the ad-use counts the server reports, the home screen's balloon and the two
// offer windows (2704 the energy refund after a lost level, 2703 the watchtower's doubled harvest).
#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "battle/flow/BattleWindowParams.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "foundation/Hook.h"
#include "foundation/Singleton.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

namespace msg {
class SCHumanAdinfoUpdate;
}
namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// Videos used per ad type, as the server last reported them; entries are only ever added or
// overwritten.
class AdModel : public Singleton<AdModel> {
public:
    std::map<std::int32_t, std::int32_t> adDic;
    void SCHumanAdinfoUpdate(const msg::SCHumanAdinfoUpdate* message);
    // The count of a type; 0 for a type the server has not reported.
    std::int32_t UseCount(std::int32_t type) const;
};

// The video source a finished-video notification carries; the host sends none, so 1.
int RewardVideoSource(const std::any& value);

// What the video places read of the models of the home base and the world map.
struct RewardVideoServices {
    Hook<int(int levelId)> WorldMapModelChapterOfLevel{"WorldMapModel.GetLevelInfo"};
    Hook<std::int64_t()> WatchtowerModelCurrentCollectFood{"WatchtowerModel.CurrentCollectFood"};
    Hook<std::int64_t()> WatchtowerModelCurrentCollectIron{"WatchtowerModel.CurrentCollectIron"};
    Hook<void()> HomeModelCSCollectWatchtower{"HomeModel.CSCollectBuilding"};
    Hook<bool()> HomeModelCheckResourceFullTip{"HomeModel.CheckResourceFullTip"};
    static RewardVideoServices& Instance();
};

// The home screen's video balloon: shown while the server offers videos, counting down to the next
// one, and claiming a reward still pending from a video watched before.
class HomeAdvert {
public:
    // `root` is the home screen's balloon position, which the balloon activates.
    explicit HomeAdvert(engine::SceneObject* root);
    ~HomeAdvert();
    void OnOpen();
    void OnClose();
    // Seconds until the next balloon video: the interval after the last one, by the server clock.
    static std::int64_t SecondsLeft(std::int64_t intervalSeconds, std::int64_t lastVideoMs, std::int64_t nowSeconds);

private:
    void ApplyVisibility();
    void OnTick();
    void OnRewardVideo(const std::any& value);

    engine::WeakRef<engine::SceneObject> root_, balloon_;
    engine::WeakRef<engine::Text> text_;
    bool open_ = false;
    engine::Delegate<void()> tick_{this, &HomeAdvert::OnTick};
    MsgCallback rewardVideo_{this, &HomeAdvert::OnRewardVideo};
    MsgCallbackForVoid switches_{this, &HomeAdvert::ApplyVisibility};
};

// The energy refund after a lost campaign level (window 2704).
class Window_PveGiveUpAd : public DialogWindow {
public:
    using Param = WindowParams::PveGiveUpAd;
    float clickWatchTime = 0.0f;

    void Watch();
    void CloseAction();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnTick();
    void OnRewardVideo(const std::any& value);
    void OnRewardSuccess(const std::any& value);
    void OnPlayVideo() {}

    Param param_;
    GameButton* watch_ = nullptr;
    engine::SceneObject* rotator_ = nullptr;
    engine::Text* energyText_ = nullptr;
    engine::Delegate<void()> tick_{this, &Window_PveGiveUpAd::OnTick};
    MsgCallback rewardVideo_{this, &Window_PveGiveUpAd::OnRewardVideo};
    MsgCallback rewardSuccess_{this, &Window_PveGiveUpAd::OnRewardSuccess};
    MsgCallbackForVoid playVideo_{this, &Window_PveGiveUpAd::OnPlayVideo};
};

// The watchtower's harvest with a video (window 2703).
class Window_WatchTowerAd : public DialogWindow {
public:
    float clickWatchTime = 0.0f;

    void Watch();
    void Collect();
    // The harvest line: the amount gathered now and the multiplied amount, capped by `limit`.
    static std::string HarvestText(std::int64_t gathered, std::int64_t bonus, std::int64_t limit);

protected:
    void OnInit() override;
    void OnOpen() override;
    void Hide(bool dispose) override;

private:
    void OnTick();
    void refreshHarvest();
    void OnRewardVideo(const std::any& value);
    void OnRewardSuccess(const std::any& value);

    GameButton* watch_ = nullptr;
    engine::Text* foodText_ = nullptr;
    engine::Text* ironText_ = nullptr;
    engine::Delegate<void()> tick_{this, &Window_WatchTowerAd::OnTick};
    MsgCallback rewardVideo_{this, &Window_WatchTowerAd::OnRewardVideo};
    MsgCallback rewardSuccess_{this, &Window_WatchTowerAd::OnRewardSuccess};
};

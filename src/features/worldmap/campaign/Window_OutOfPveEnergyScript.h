#pragma once
// The out-of-energy window (1121): energy bought in the shop, taken from an energy item, or, for
// campaign energy, earned with a rewarded video a few times a day.
#include "features/teams/Window_EditTeam.h"
#include "engine/Event.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_OutOfPveEnergyScript : public DialogWindow {
public:
    using Param = OutOfEnergy;
    static constexpr int Id = 1121;
    static constexpr int PveEnergyItem = 4001, PvpEnergyItem = 4002, kAdOutOfEnergy = 3;
    static constexpr float kWatchGuardSeconds = 10.0f;
    // Real time in seconds since start; tests replace it.
    inline static std::function<float()> RealTime;

    // The video shows while the switch is "1" and fewer videos than the daily limit were watched
    // today; a type the ad counts never named counts as none watched.
    static bool OffersVideo(const std::string& switchValue, int watched, int limit) {
        return switchValue == "1" && watched < limit;
    }
    bool videoShown() const { return videoShown_; }
    int energyItem() const { return energyItem_; }
    void OnWatchClick();
    void OnBuyClick();
    void OnUseClick();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    static float now();
    bool isPve() const { return param_.energyType == "PveEnergy"; }
    void onAdReward(const std::any& value);
    void onVideoWatched(const std::any& value);
    void KeepWatchReady();
    void ShowEnergyItem();
    void OnTick();

    Param param_;
    float clickWatchTime_ = 0;
    bool videoShown_ = false;
    int energyItem_ = PveEnergyItem;
    MsgCallback onAdReward_{this, &Window_OutOfPveEnergyScript::onAdReward};
    MsgCallback onWatched_{this, &Window_OutOfPveEnergyScript::onVideoWatched};
    GameButton* watch_ = nullptr;
    engine::Delegate<void()> tick_{this, &Window_OutOfPveEnergyScript::OnTick};
};

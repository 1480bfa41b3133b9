#pragma once
// The watchtower window (1907): the player's food, iron, raid energy and trophies, the watchtower's
// level, outposts and hourly production, what it has gathered against its caps with the collect
// button and its count-down, and the whole battle log, newest first.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

// The food and raid-energy strip of the raid windows' top bars: it fills itself from the player's
// resources and follows their changes for as long as it exists.
class PlayerEnergyScript : public engine::Copyable<PlayerEnergyScript> {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void UpdateEnergy();

private:
    bool isInit_ = false;
    MsgCallbackForVoid onToken_{this, &PlayerEnergyScript::UpdateEnergy};
};

class Window_WatchTowerScript : public DialogWindow {
public:
    static constexpr int Id = 1907;
    static constexpr int kRefreshFrames = 30;
    // The outposts' production bonus as the yield applies it: a signed percent, a loss shown with
    // its own sign in place of the text's "+".
    static std::string BonusText(std::int32_t percent);

    bool IsFullScreen() override { return true; }
    bool isScreenfFit() override { return true; }

    void ClickCollect();
    void SetResourceInfo();
    void refreshTokenUI();
    const std::vector<msg::DBattleLog>& dBattleLogList() const { return dBattleLogList_; }

    // The gathered resources fly to the strip, which counts up as each icon lands.
    void HarvestRes(const std::any& value);
    void HarvestResAnimCallback(const std::any& value);
    void RemoveRefreshTokenNotify();
    void OnGetAdRewardSuccess(const std::any& adType);
    std::int64_t foodCount() const { return foodCount_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    void fillBuildingInfo();
    void InitBattleLogList();
    void OnUpdate();
    void tip(const char* path, const char* title, const std::string& text, float dx);
    void listen(bool on);

    std::vector<msg::DBattleLog> dBattleLogList_;
    std::int64_t foodCount_ = 0, ironCount_ = 0;
    bool isScreenfFited = false;
    MsgCallbackForVoid onToken_{this, &Window_WatchTowerScript::refreshTokenUI};
    engine::Delegate<void()> onUpdate_{this, &Window_WatchTowerScript::OnUpdate};
    MsgCallback onHarvest_{this, &Window_WatchTowerScript::HarvestRes};
    MsgCallback onLanded_{this, &Window_WatchTowerScript::HarvestResAnimCallback};
    MsgCallbackForVoid onHold_{this, &Window_WatchTowerScript::RemoveRefreshTokenNotify};
    MsgCallback onAdReward_{this, &Window_WatchTowerScript::OnGetAdRewardSuccess};
};

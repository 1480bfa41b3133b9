#pragma once
// The reward video window (2701): what a rewarded video can give, the video chest's progress, the
// show toggle kept in the settings store, and either the wait until the next video or the button
// that starts one through the platform bridge.
#include <memory>
#include <vector>

#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"

class RewardUIItem;

class Window_RewardVideo : public DialogWindow {
public:
    static constexpr int Id = 2701;
    static constexpr int kCountDownFrames = 30;
    static constexpr float kClickGuardSeconds = 10.0f;
    static constexpr const char* kShowKey = "RewardVideoShow";

    float baseAdTimes() const { return baseAdTimes_; }
    const msg::DDropInfo& dropInfo() const { return dropInfo_; }
    std::size_t rewardCells() const { return cells_.size(); }

    void OnClickButtonOk();
    void boxClickEvent();
    void CheckToggleValueChanged(bool isOn);
    void UpdateText();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void RefreshAllContent();
    void OnUpdate();
    void stopTicking();

    float baseAdTimes_ = 20.0f;
    float clickWatchTime_ = 0.0f;
    msg::DDropInfo dropInfo_;
    std::vector<std::shared_ptr<RewardUIItem>> cells_;
    engine::Delegate<void()> onUpdate_{this, &Window_RewardVideo::OnUpdate};
};

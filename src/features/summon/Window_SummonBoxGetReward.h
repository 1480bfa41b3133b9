#pragma once
// The reward window (2105): what a pool chest or another feature's reward gave, revealed cell by
// cell on the reward box list, with a background that skips the reveal. Its title follows the
// kind of reward; closing it lets the pop-up queue go on and tells the pool windows to look at
// their draw buttons again.
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "protocol/schema/records.pb.h"
#include "ui/DialogWindow.h"
#include "ui/ShellParams.h"

class BoxRewardScript;

class Window_SummonBoxGetReward : public DialogWindow {
public:
    using Param = param::Window_ChapterBoxGetRewardScript;
    static constexpr int Id = 2105;
    enum FromType : int {
        FROM_PVP_BOX = 0, FROM_STAGE_LEVEL = 1, FROM_GIFT = 2, FROM_DIAMOND_GIFT_BAG = 3, FROM_REWARD_VIDEO = 4,
        FROM_RESOLVE_HERO = 5, FROM_ALLIANCEWAR = 6, FROM_REWARD_VIDEO_WATCH_TOWER = 7, FROM_DAILYTASK_TOP = 8, FROM_LUCKY_WHEEL = 9,
    };
    struct Titles {
        std::string title, subtitle;
    };
    static Titles TitlesOf(const Param& record);

    void OnClickButtonEffectBg();
    void OnOk();
    BoxRewardScript* rewardScript() const { return rewardScript_; }

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnLaterOpen() override;
    void OnClose() override;

private:
    void stopReveal();
    BoxRewardScript* rewardScript_ = nullptr;
    int fromType = 0;
    std::optional<msg::DDropInfo> dropInfo;
    std::vector<msg::DDropInfo> dDrops;
    engine::RoutineHandle reveal_;
    bool foreignData_ = false;
};

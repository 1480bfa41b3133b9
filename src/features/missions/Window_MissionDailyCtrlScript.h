#pragma once
#include "features/missions/MissionPageCtrl.h"

// The daily page: the daily missions (opened and locked), the five activity chests on their bar,
// the chest and description tips, and the count-down to the daily reset.
class Window_MissionDailyCtrlScript : public MissionPageCtrl {
public:
    explicit Window_MissionDailyCtrlScript(Window_MissionScript& window);

    void initData(const std::vector<MissionData>& all) override;
    int ItemCount() const override { return static_cast<int>(DailyMissionDatas.size()); }
    void FillRow(int index, engine::SceneObject* row) override;
    int RedDotNum() const override;
    void UpdateTimeFuc();
    void BoxButOnClick(int slot);
    void CloseTip();
    void OpenDesTip();

    std::vector<MissionData> DailyMissionDatas;
    MissionPages::DailyChests Chests;

private:
    void bind() override;
    void InitActiveMission();
    void openChestTip(const MissionData& chest, int slot);
};

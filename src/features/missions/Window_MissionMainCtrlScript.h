#pragma once
#include "features/missions/MissionPageCtrl.h"

// The main page: the main missions in their two layouts; a claim goes through the reward window.
class Window_MissionMainCtrlScript : public MissionPageCtrl {
public:
    explicit Window_MissionMainCtrlScript(Window_MissionScript& window);

    void initData(const std::vector<MissionData>& all) override;
    int ItemCount() const override { return static_cast<int>(MainMissionDatas.size()); }
    void FillRow(int index, engine::SceneObject* row) override;
    int RedDotNum() const override { return MissionPages::Badge(MainMissionDatas); }
    void OnOpen() override;

    std::vector<MissionData> MainMissionDatas;
};

#pragma once
#include <functional>
#include <memory>

#include "features/home/models/HomeBuildingData.h"
#include "features/home/scene/BuildingBalloon.h"
#include "features/home/scene/BuildingEffectMgr.h"
#include "features/home/scene/BuildingTime.h"
#include "features/home/scene/HomeBuildingCheck.h"
#include "features/viewparts/HomeScreenElement.h"
#include "features/viewparts/SceneHighlight.h"

class HomeGrid;

// The scene view of one building standing on its grid: its picture, balloons, count-down bars,
// effects and marks, its light or flicker, and its clicks and long presses for the building
// manager's callbacks.
class HomeBuilding : public HomeScreenElement {
public:
    using Record = std::shared_ptr<HomeBuildingData>;
    using Callback = std::function<void(HomeBuilding*)>;

    static SceneHighlight& Highlight();
    // A new view of the building template, without parent until SetData; null when it does not load.
    static HomeBuilding* Create();

    void SetData(HomeGrid* grid, Record record, Callback click, Callback longPress);
    void ShowInfo();
    void SetBright(bool bright);
    void SetFlicker();
    void SetGuide(bool isGuide) { isGuide ? SetFlicker() : SetBright(false); }
    void HarvestRes(int amount) {
        if (balloonMgr) balloonMgr->SetHarvestAnimation(amount);
    }
    void PlayBuildDone() {
        if (buildingEffectMgr) buildingEffectMgr->SetBuildDoneEffect();
    }
    void HideScreen() {
        if (buildingEffectMgr) buildingEffectMgr->RemoveBuildingEffect();
    }
    void Dispose();

    void CheckBuildingTimeAndEffect();
    void CheckBuildingBalloon();

    const Record& buildingData() const { return record; }
    HomeGrid* homeGrid() const { return grid; }
    engine::Image* buildingImage() const { return image.get(); }
    BuildingBalloonMgr* balloons() const { return balloonMgr.get(); }
    BuildingTimeMgr* times() const { return timeMgr.get(); }
    HomeBuildingCheck* BuildingCheck() const { return check.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    bool IsCheckClickPerson() override { return true; }

private:
    engine::WeakRef<engine::Image> image;
    HomeGrid* grid = nullptr;
    Record record;
    Callback clickCallback, longPressCallback;
    std::unique_ptr<HomeBuildingCheck> check;
    std::unique_ptr<BuildingBalloonMgr> balloonMgr;
    std::unique_ptr<BuildingTimeMgr> timeMgr;
    std::unique_ptr<BuildingEffectMgr> buildingEffectMgr;
    bool isFlicker = false;
    float currentBlendRate = 1.0f;
};

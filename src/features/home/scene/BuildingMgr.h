#pragma once
#include <any>
#include <map>
#include <memory>

#include "engine/Delegate.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "features/home/models/HomeBuildingData.h"
#include "features/home/scene/BuildingClickLogic.h"
#include "features/home/scene/BuildingOperate.h"

class HomeBuilding;
class HomeGrid;
class ScreenMoveCtl;

// The scene side of the home base while the home screen is open: one view per building on its
// grid, camera moves to a building or a grid, harvest flights, level-up effects, the highlights
// of the menu and of relocation, and the tutorial hint. Made at every opening, disposed at every
// closing, so building views live for one visit.
class BuildingMgr {
public:
    using Record = std::shared_ptr<HomeBuildingData>;

    BuildingMgr(ScreenMoveCtl* moveCtl, engine::RectTransform* viewRoot);
    // Only stops listening: the views are the scene's, and Dispose (the screen's close) takes them away.
    ~BuildingMgr() { Unsubscribe(); }
    BuildingMgr(const BuildingMgr&) = delete;
    BuildingMgr& operator=(const BuildingMgr&) = delete;

    void InitGrid(engine::SceneObject* nearGroup);
    void InitBuild();
    HomeGrid* GetGrid(int gridId) const;
    HomeBuilding* GetBuilding(int buildingId) const;
    void SetBuilding(const Record& record);
    void LookBuild(const Record& record);
    void MoveToGrid(int gridId, bool move);

    void StartRelocate(int selectId);
    void EndRelocate();
    void RelocateSucess(const Record& from, const Record& target);
    void SetBuildingBright(int buildingId, bool bright);
    void BuildingFlicker(int filterId);
    void SetGuide(bool isGuide);
    void HideScreen();
    void Dispose();

    BuildingClickLogic* clickLogic() const { return click.get(); }
    BuildingOperate* buildingOperate() const { return operate.get(); }
    std::size_t GridCount() const { return gridDic.size(); }
    std::size_t BuildingCount() const { return buildingDict.size(); }

private:
    void Unsubscribe();
    void RefreshBuilding(const std::any& value);
    void HarvestRes(const std::any& value);
    void BuildingUpLv(const std::any& value);
    void MoveToBuilding(const std::any& value);
    void OnMoveToGrid(const std::any& value);
    void LookBuildCallback();
    engine::Vector2 OffsetTo(const engine::Transform& view) const;

    ScreenMoveCtl* moveCtl;
    engine::WeakRef<engine::RectTransform> viewRootTf;
    template <class F>
    void EachBuilding(F&& f) const;
    template <class F>
    void EachGrid(F&& f) const;

    // Views and grids are scene objects: a reference reads empty once its object is gone.
    std::map<int, engine::WeakRef<HomeGrid>> gridDic;
    std::map<int, engine::WeakRef<HomeBuilding>> buildingDict;
    engine::WeakRef<HomeBuilding> nowBuild;
    std::unique_ptr<BuildingClickLogic> click;
    std::unique_ptr<BuildingOperate> operate;
    bool subscribed = false;
    engine::Delegate<void(const std::any&)> refresh{this, &BuildingMgr::RefreshBuilding};
    engine::Delegate<void(const std::any&)> harvest{this, &BuildingMgr::HarvestRes};
    engine::Delegate<void(const std::any&)> upLv{this, &BuildingMgr::BuildingUpLv};
    engine::Delegate<void(const std::any&)> toBuilding{this, &BuildingMgr::MoveToBuilding};
    engine::Delegate<void(const std::any&)> toGrid{this, &BuildingMgr::OnMoveToGrid};
};

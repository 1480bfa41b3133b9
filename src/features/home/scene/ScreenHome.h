#pragma once
#include <any>
#include <memory>

#include "engine/Delegate.h"
#include "ui/UIScreen.h"

class BuildingMgr;
class HomeBirdFlockLogic;
class HomeGridLockMgr;
class HomePersonMgr;
class ScreenMoveCtl;

// Screen 3, the home base: a pannable, zoomable city of grids and buildings. It builds the pan and
// zoom controller and the scene's managers once, makes a new building manager at every opening and
// disposes it at every closing, and hides its scene while a full-screen window covers it.
class ScreenHome : public UIScreen {
public:
    static constexpr int kScreenId = 3;

    ScreenHome();
    ~ScreenHome() override;

    ScreenMoveCtl* screenMoveCtl() const { return moveCtl.get(); }
    BuildingMgr* buildingMgr() const { return buildings.get(); }
    HomeGridLockMgr* gridLockMgr() const { return gridLock.get(); }
    HomePersonMgr* personMgr() const { return persons.get(); }
    HomeBirdFlockLogic* birdFlockLogic() const { return birds.get(); }
    void SetVisible(bool shown);
    // The screen layer's containers of the bars, balloons and flights, made once.
    static void MakeOverlayContainers();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDispose() override;

private:
    void OnScreenActive(const std::any& value);
    void OnGuideHint(const std::any& value);

    std::unique_ptr<ScreenMoveCtl> moveCtl;
    std::unique_ptr<BuildingMgr> buildings;
    std::unique_ptr<HomeGridLockMgr> gridLock;
    std::unique_ptr<HomePersonMgr> persons;
    std::unique_ptr<HomeBirdFlockLogic> birds;
    engine::WeakRef<engine::SceneObject> screenContainerGo;
    bool listening = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    engine::Delegate<void(const std::any&)> screenActive{this, &ScreenHome::OnScreenActive};
    engine::Delegate<void(const std::any&)> guideHint{this, &ScreenHome::OnGuideHint};
};

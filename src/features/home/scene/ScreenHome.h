#pragma once
#include <any>
#include <memory>

#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "ui/HongDian.h"
#include "ui/UIScreen.h"

class BuildingMgr;
class HomeBirdFlockLogic;
class HomeAdvert;
class HomeGridLockMgr;
class HomePersonMgr;
class HomeVipReceive;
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
    HomeVipReceive* vipReceive() const { return vip.get(); }
    HomeAdvert* homeAdvert() const { return advert.get(); }
    engine::SceneObject* waterEffect() const { return waterEffectGo.get(); }
    void SetVisible(bool shown);
    // The lucky-wheel button: shown while the wheel's activity runs, free or counting down.
    void RefreshWheel();
    // Queues the growth-fund pop-up when the player passed a milestone not yet reminded of.
    static void CheckGrowthFund();
    engine::SceneObject* wheelGroup() const { return Pos2005_Wheel.get(); }
    engine::Text* wheelText() const { return wheelFreeTimeInfo.get(); }
    engine::SceneObject* wheelFreeMarker() const { return wheelFreeRed.get(); }
    engine::SceneObject* unreadBadge() const { return ChatUnReadObj.get(); }
    engine::SceneObject* growthFundGroup() const { return growthFundGo.get(); }
    // The screen layer's containers of the bars, balloons and flights, made once.
    static void MakeOverlayContainers();

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDispose() override;
    void OnData() override;

private:
    void OnScreenActive(const std::any& value);
    void OnGuideHint(const std::any& value);
    void OnUnreadCount(const std::any& value);
    void OnWheelChanged() { RefreshWheel(); }
    void ShowWheelTime();
    void BindOtherPos(engine::SceneObject* otherPos);
    void PlaceWaterfall();
    void DropWaterfall();

    std::unique_ptr<ScreenMoveCtl> moveCtl;
    std::unique_ptr<BuildingMgr> buildings;
    std::unique_ptr<HomeGridLockMgr> gridLock;
    std::unique_ptr<HomePersonMgr> persons;
    std::unique_ptr<HomeBirdFlockLogic> birds;
    std::unique_ptr<HomeVipReceive> vip;
    std::unique_ptr<HomeAdvert> advert;
    engine::WeakRef<engine::SceneObject> screenContainerGo, waterEffectGo;
    engine::WeakRef<engine::SceneObject> serviceBuilding, ChatUnReadObj, growthFundGo, Pos2005_Wheel, wheelFreeRed;
    engine::WeakRef<engine::Text> wheelFreeTimeInfo;
    engine::WeakRef<HongDian> wheelHongDian;
    bool listening = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    engine::Delegate<void(const std::any&)> screenActive{this, &ScreenHome::OnScreenActive};
    engine::Delegate<void(const std::any&)> guideHint{this, &ScreenHome::OnGuideHint};
    engine::Delegate<void(const std::any&)> unreadCount{this, &ScreenHome::OnUnreadCount};
    // The wheel's window listens without a value; one name takes one kind of listener.
    engine::Delegate<void()> wheelChanged{this, &ScreenHome::OnWheelChanged};
};

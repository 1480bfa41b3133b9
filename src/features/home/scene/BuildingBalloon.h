#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "assets/managers/IconType.h"
#include "engine/Delegate.h"
#include "engine/Graphic.h"
#include "features/home/models/HomeBuildingData.h"
#include "features/viewparts/HomeScreenElement.h"

enum class BalloonType : int { ResHarvest = 0, ResHarvestAnimation = 1, WatchtowerHarvest = 2, Training = 3, Forge = 4, Vip = 5 };

// One bubble over a building offering one action; it follows its building on screen at the map's
// zoom and shows when the store is full.
class BuildingBalloon : public HomeScreenElement {
public:
    using Record = std::shared_ptr<HomeBuildingData>;
    static constexpr float kClickInterval = 0.5f;

    // A new balloon in the screen layer's balloon container; null when its view does not load.
    static BuildingBalloon* Create();
    void Init();
    void SetData(Record building, BalloonType type, IconType set, const std::string& icon, engine::Transform* target,
                 engine::Vector2 offset, std::function<void()> clickCallback);
    void SetText(int amount);
    void SetBgImage(bool full);
    void SetVipBgImage();
    void SetBalloonAnimInfo(std::function<void()> finished);
    void ClickBalloon(engine::SceneObject*);
    void OnBeginDrag(engine::SceneObject* node) override;
    void Dispose();

    BalloonType ballonType = BalloonType::ResHarvest;
    bool isResFull = false;
    engine::Image* iconImage() const { return icon_.get(); }
    engine::Image* iconBgImage() const { return bg_.get(); }

protected:
    void LateUpdate() override;

private:
    void SetPosition();
    void CheckResFull();

    engine::WeakRef<engine::Image> bg_, icon_;
    engine::WeakRef<engine::Transform> target;
    Record buildingData;
    engine::Vector3 offset;
    float lastHitTime = -1.0f;
    std::function<void()> clickCallback;
};

// The balloons of one owner (a building view, or the VIP figure without a building): at most one
// of each type, made and dropped as their conditions change.
class BuildingBalloonMgr {
public:
    explicit BuildingBalloonMgr(engine::Transform* owner) : owner(owner) {}
    // Disposing is the owner's: torn down with the scene, the balloons go with it.
    ~BuildingBalloonMgr() = default;

    std::shared_ptr<HomeBuildingData> buildingData;

    void CheckHarvest();
    void CheckTrain(int buildingId);
    void CheckForge(int buildingId);
    void CheckWatchtower();
    void CheckVip();
    void SetHarvestAnimation(int amount);
    void AnimCallback() { DestroyPao(BalloonType::ResHarvestAnimation); }
    void DestroyPao(BalloonType type);
    void Dispose();
    BuildingBalloon* Get(BalloonType type) const;

private:
    void Keep(bool condition, BalloonType type, IconType set, const std::string& icon, engine::Vector2 offset);
    std::string HarvestIcon() const;

    engine::WeakRef<engine::Transform> owner;
    std::map<BalloonType, engine::WeakRef<BuildingBalloon>> balloonDic;
};

#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "assets/managers/AssetItemManager.h"

#include "engine/Delegate.h"
#include "engine/Object.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Transform.h"
#include "foundation/RunTimer.h"

namespace engine {
class SkeletalAnimation;
}
class BuildingBalloonMgr;

enum class VipState : int { None = 0, Vip = 1, VipInvalid = 2, VipInvalided = 3 };

// The VIP pet on the home scene: shown while the pass runs with the time to its next daily gems,
// warned about before it lapses and marked for a while after; its balloon collects the gems, and
// the server's answer flies them to the counters.
class HomeVipReceive {
public:
    explicit HomeVipReceive(engine::SceneObject* figure);
    ~HomeVipReceive();
    HomeVipReceive(const HomeVipReceive&) = delete;
    HomeVipReceive& operator=(const HomeVipReceive&) = delete;

    void OnOpen();
    void OnClose();
    void OnUpdate();

    // Where the pet's skeletal asset comes from; unset, the asset layer's, once it runs.
    static inline std::function<void(const std::string& name, AssetItemCallback done)> LoadPet;

    static VipState ComputeState();
    static const char* ModelName(int vipSn);
    void LoadModel();
    void RefreshView();

    VipState state() const { return m_VipState; }
    BuildingBalloonMgr* balloons() const { return m_BalloonMgr.get(); }
    const std::string& modelName() const { return m_ModelName; }
    engine::SceneObject* figure() const;
    engine::SceneObject* pet() const { return m_BodyObj.get(); }
    engine::Text* title() const { return Text_Title.get(); }
    engine::SceneObject* timeGroup() const;
    engine::Text* timeText() const { return Text_Time.get(); }
    // A tap on the figure: a pass near or past its end leads to the VIP window; a running one
    // makes the pet answer once.
    void OnClickModel();

private:
    void OnHarvest(const std::any& value);
    void OnVipUpdate(const std::any& value);
    void OnModelLoaded(const std::string& name, engine::SceneObject* prototype);
    void PlayLoop();

    engine::WeakRef<engine::Transform> m_Transform, Rect_Model, Rect_Time;
    engine::WeakRef<engine::Text> Text_Title, Text_Time;
    engine::WeakRef<engine::SceneObject> m_BodyObj;
    engine::WeakRef<engine::SkeletalAnimation> m_SkeletonGraphic;
    std::string m_ModelName, m_Loading;
    VipState m_VipState = VipState::None;
    bool m_IsPlayAnimation = false;
    bool m_IsClickModel = false;
    float m_ClickUntil = 0.0f;
    bool opened = false;
    std::unique_ptr<BuildingBalloonMgr> m_BalloonMgr;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    RunTimer::Subscription update{&RunTimer::OnUpdate, {this, &HomeVipReceive::OnUpdate}};
    engine::Delegate<void(const std::any&)> harvest{this, &HomeVipReceive::OnHarvest};
    engine::Delegate<void(const std::any&)> vipUpdate{this, &HomeVipReceive::OnVipUpdate};
};

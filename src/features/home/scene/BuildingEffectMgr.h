#pragma once
#include <string>

#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// The pooled particle effects over one building: construction while it is built or upgraded, the
// working effect of an idle forge or mine, and a one-shot effect when a build has finished.
class BuildingEffectMgr {
public:
    static constexpr const char* kBuilding = "jianzao_tx_jianzhu_shengji_001";
    static constexpr const char* kBuildDone = "jianzao_tx_jianzhu_wancheng_001";

    BuildingEffectMgr(engine::Transform* view, engine::RectTransform* icon) : mTransform(view), buildingIcon(icon) {}

    void CheckBuilding(bool building);
    void SetIron(const std::string& name) { Fill(ironEffectGo, name); }
    void SetForge(const std::string& name) { Fill(forgeEffectGo, name); }
    void SetBuildDoneEffect() { buildDoneEffectGo = SetEffectObj(kBuildDone, true); }
    void RemoveBuildingEffect() { Empty(buildDoneEffectGo); }
    void Dispose();

private:
    using Slot = engine::WeakRef<engine::SceneObject>;
    engine::SceneObject* SetEffectObj(const std::string& name, bool autoHide);
    engine::SceneObject* Held(Slot& slot) const;
    void Fill(Slot& slot, const std::string& name);
    void Empty(Slot& slot);

    engine::WeakRef<engine::Transform> mTransform;
    engine::WeakRef<engine::RectTransform> buildingIcon;
    Slot buildingEffectGo, ironEffectGo, forgeEffectGo, buildDoneEffectGo;
};

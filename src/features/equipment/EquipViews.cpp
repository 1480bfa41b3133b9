#include "features/equipment/EquipViews.h"

#include "assets/managers/AssetItemManager.h"
#include "engine/ViewTemplate.h"
#include "ui/LayerManager.h"

namespace equip_views {

void ShowRankMarks(engine::SceneObject* strip, int maxTitle, int rank) {
    if (!strip) return;
    for (int i = 0; i < strip->childCount(); ++i) {
        engine::SceneObject& mark = *strip->GetChild(i);
        const bool shown = i < 4 ? i < maxTitle : i - 4 < rank;
        if (mark.activeSelf() != shown) mark.SetActive(shown);
    }
}

engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const engine::Vector3& at, float scale) {
    if (!holder) return nullptr;
    auto& effects = AssetItemManager_UITeXiao::Instance();
    const char* name = "hero_tx_bg_guang_jin_ka";
    const engine::AssetPtr asset = effects.HasAssetItem(name) ? effects.GetAssetItem(name) : nullptr;
    const auto tmpl = asset ? asset->As<engine::ViewTemplate>() : nullptr;
    if (!tmpl || !tmpl->Prototype()) return nullptr;
    engine::SceneObject* glow = engine::SceneObject::Instantiate(*tmpl->Prototype(), holder, false);
    glow->transform().SetLocalPosition(at);
    glow->transform().SetLocalScale({scale, scale, scale});
    return glow;
}

void BelowNotch(engine::SceneObject* o) {
    if (!o) return;
    const AspectRatioInfo* info = LayerManager::Instance().UIAspectRatioInfo();
    const float notch = info ? info->NotchHeight : 0.0f;
    const engine::Vector3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({p.x, p.y - notch, 0});
}

}  // namespace equip_views

#include "features/equipment/EquipViews.h"

#include "features/viewparts/HeroResultFigure.h"

namespace equip_views {

engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const engine::Vector3& at, float scale) {
    return hero_result::PlaceGlow(holder, "hero_tx_bg_guang_jin_ka", at, scale);
}

}  // namespace equip_views

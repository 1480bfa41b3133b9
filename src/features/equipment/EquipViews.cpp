/*
 * Places the shared glow effect and reopens a hero's info window from an equipment window.
 */
#include "features/equipment/EquipViews.h"

#include <any>

#include "features/viewparts/HeroResultFigure.h"
#include "features/viewparts/ViewElements.h"
#include "state/HeroModel.h"
#include "state/WindowParams.h"
#include "ui/UITwoManager.h"

namespace equip_views {

engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const engine::Vector3& at, float scale) {
    return hero_result::PlaceGlow(holder, "hero_tx_bg_guang_jin_ka", at, scale);
}

bool ReturnToWearer(const std::shared_ptr<HeroData>& wearer, IsFromWhere infoFrom) {
    if (!wearer) return false;
    WindowParams::HeroInfo info;
    // Looked up again by ID, since the wearer handed in may be out of date. The click type is then
    // carried over from the wearer, before the parameters are moved into the window call.
    info.HeroData = HeroModel::Instance().GetOneHero(wearer->ID);
    if (!info.HeroData) return false;
    info.HeroData->isCkickType = wearer->isCkickType;
    info.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
    info.isFromWhere = infoFrom;
    UITwoManager::ShowWindow(hero_view::kHeroInfo, std::any(std::move(info)));
    return true;
}

}  // namespace equip_views

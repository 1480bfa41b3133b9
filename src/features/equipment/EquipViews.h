#pragma once
// View helpers the equipment windows share: the texts of a stat and the glow behind an upgraded
// piece.
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"

#include <memory>

#include "state/HeroWindowParams.h"

class HeroData;

namespace equip_views {

// The texts of one stat in a window: its value, its gain, its affix value and the affix's gain.
struct StatTexts {
    const char* value;
    const char* gain;
    const char* affix;
    const char* affixGain;
};

// The gold glow under `holder`, raised in draw order above the window as the hero results' glows
// are; null when the effect cannot be loaded.
engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const engine::Vector3& at, float scale);

// Opens the info window of the hero an equipment window was reached from, as the player owns it
// now, with the kind of click the hero was picked by. False, opening nothing, when the hero is no
// longer owned: an info window without its hero would show and offer nothing.
bool ReturnToWearer(const std::shared_ptr<HeroData>& wearer, IsFromWhere infoFrom);

}  // namespace equip_views

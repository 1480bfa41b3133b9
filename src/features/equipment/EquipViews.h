#pragma once
// View helpers the equipment windows share: the texts of a stat and the glow behind an upgraded
// piece.
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"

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

}  // namespace equip_views

#pragma once
// View helpers the equipment windows share: the rank strip, the glow behind an upgraded piece and
// the move of a top bar below the screen's notch.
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

// A rank strip whose children 0 to 3 are the frames of ranks 1 to 4 and children 4 on the lit
// marks: the frames of the ranks the piece can reach, the marks of those it has.
void ShowRankMarks(engine::SceneObject* strip, int maxTitle, int rank);

// The glow effect "hero_tx_bg_guang_jin_ka" under `holder`; null when the effect cannot be loaded.
engine::SceneObject* PlaceGlow(engine::SceneObject* holder, const engine::Vector3& at, float scale);

// Moves the element down by the notch height of the screen, keeping its x.
void BelowNotch(engine::SceneObject* o);

}  // namespace equip_views

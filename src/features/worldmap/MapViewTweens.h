#pragma once
// How the campaign and quest maps move between the whole map and one entry zoomed in: the map's
// scale and place ease out over half a second (or land at once), and the entries on it cross-fade
// on real time, so a paused game still fades them. An entry takes taps only at full alpha.
#include <string_view>

#include "engine/Vector3.h"

namespace engine {
class SceneObject;
}
class ScreenMoveCtl;

struct MapViewTweens {
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.2f;

    // The map's scale and anchored place together (a new move replaces one under way); the
    // controller is told the goal at once, so a drag after the move starts where the map lands.
    static void MoveMap(engine::SceneObject* map, ScreenMoveCtl* ctl, float scale, engine::Vector2 at, bool play);
    // Fades the entry to the alpha (over the duration when playing), then shows its tap area
    // exactly when the alpha is 1.
    static void CrossFadeAlpha(engine::SceneObject* entry, std::string_view tapArea, float alpha, bool play, float duration);
};

#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class RectTransform;
}  // namespace engine

class ScreenBattle;
class BattleHuman;

// A box or material an enemy leaves ("Battle/DropItem"): the enemy view places and pops it, then
// `StartCollect` flies it along a curve to its counter on the screen, where it is destroyed.
class DropItem : public engine::Copyable<DropItem> {
public:
    static constexpr const char* TemplatePath = "Battle/DropItem";
    static constexpr float kFlightSeconds = 0.8f;

    engine::SceneObject* BoxImage = nullptr;
    engine::SceneObject* MaterialImage = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    // Start, control and end point of the flight, in world space.
    engine::Vector2 p0, p1;
    engine::Vector3 p2;
    float _factor = 0.0f;
    float xx = 0.0f, yy = 0.0f;

    // The look is the box for "box", the material otherwise.
    void Init(engine::Vector2 start, engine::Vector2 control, engine::Vector3 end, const std::string& state);
    // Starts the flight after a short random wait; an item inactive now never flies.
    void StartCollect(ScreenBattle* screen, BattleHuman* enemy);
    // Moves the item to the curve's point at t; t is not clamped, so the last frame may end a hair
    // beyond the end point along the curve.
    void set_factor(float t);
    float factor() const { return 0.0f; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void fly();
};

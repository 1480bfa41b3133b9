#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "battle/presentation/SkillPoint.h"

// The sprite of one troop flying up a board column from a cleared jewel ("Battle/CommonAttackItem").
// Headless: the flight takes kFlightSeconds of game time and always ends by calling back, and the
// troop counts as moving meanwhile. The pool is `BattlePreLoadRes`.
class CommonAttackItem {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplatePath = "Battle/CommonAttackItem";
    static constexpr float kFlightSeconds = 0.3f;
    // A troop stops this far below the point it flies to.
    static constexpr float StopBelow = 0.8f;

    virtual ~CommonAttackItem() = default;

    std::string spriteName;
    Point3 position;
    float scale = 1.0f;
    bool active = false;
    bool paused = false;
    bool moving = false;
    bool animShown = false;
    bool hadTarget = false;
    // The sound of the special jewel this troop carries (0: none).
    std::int32_t SpecialSoundId = 0;

    // Under the screen's troop layer at scale 1 and the given world position.
    virtual void Show(Point3 at);
    virtual void Pause() { paused = true; }
    virtual void StopTween() {}
    virtual void ShowAnim() { animShown = true; }
    // Flies up to StopBelow under endY; the battle manager hears when it starts and when it stops.
    // The troop stops moving before its arrival runs: the arrival may hand the troop back to the
    // pool or end the turn, which asks whether any troop still moves.
    virtual void PlayMove(Action callback, float endY, bool hasTarget);
};

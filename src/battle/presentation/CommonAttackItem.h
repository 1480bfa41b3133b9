#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The troop sprite that flies up a board column from a cleared jewel ("Battle/CommonAttackItem").
// Headless: it keeps what it would show, and a flight lands at once (its speed is the view's own).
class CommonAttackItem {
public:
    using Action = std::function<void()>;
    static constexpr const char* TemplatePath = "Battle/CommonAttackItem";
    // A troop stops this far below the point it flies to.
    static constexpr float StopBelow = 0.8f;

    virtual ~CommonAttackItem() = default;

    virtual void ShowAnim() { animShown = true; }
    // Flies up to end y less StopBelow and calls back on arrival; the battle manager counts the
    // troop as moving from its start to its stop.
    virtual void PlayMove(Action callback, float endY, bool hasTarget);

    std::string spriteName;
    // The sound of the special jewel this troop carries (0: none).
    std::int32_t SpecialSoundId = 0;
    float x = 0, y = 0;
    float scale = 1;
    bool shown = false, animShown = false, hadTarget = false;
};

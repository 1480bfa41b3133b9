#pragma once
#include <functional>

#include "engine/Object.h"

namespace engine {
class SceneObject;
}

// A pooled effect that a unit view keeps while one of its looks lasts (the full-power glow, a
// target mark, the attack warning, the effects of a skill show) and gives back to the effect pool
// when the look ends. The headless effect player hands out no object: the slot then still knows
// whether the look is on, so the view answers alike with and without effects.
class HeldEffect {
public:
    using Make = std::function<engine::SceneObject*()>;

    // Keeps the effect, giving back one still kept.
    void Hold(engine::SceneObject* effect);
    // Makes the effect when none is kept and shows it.
    void Show(const Make& make);
    void SetShown(bool shown);
    // Gives the effect back to its pool; nothing when none is kept.
    void Release();

    bool held() const { return held_; }
    bool shown() const { return held_ && shown_; }
    engine::SceneObject* get() const { return effect_.get(); }

private:
    engine::WeakRef<engine::SceneObject> effect_;
    bool held_ = false, shown_ = false;
};

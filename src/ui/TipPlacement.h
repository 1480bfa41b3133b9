#pragma once
#include <string_view>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"

// What the tip pop-ups share: the pop-in, their widgets found by name in their own view, and the
// placement next to the pressed point (canvas units, read back as the anchored position).
struct TipPlacement {
    // From 85 % to full size over 0.2 s.
    static void PopIn(engine::RectTransform* rect);
    static void RebuildLayout(engine::Component* widget);

    // The widget named so in the tip's view (the first found depth first), or null.
    template <class T = engine::SceneObject>
    static T* Named(engine::Component& tip, std::string_view name) {
        engine::Transform* t = tip.gameObject().transform().FindDescendant(name);
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, engine::SceneObject>) return &t->gameObject();
        else return t->gameObject().GetComponent<T>();
    }
    static engine::RectTransform* RectOf(engine::Component& tip) {
        return dynamic_cast<engine::RectTransform*>(&tip.gameObject().transform());
    }

    // Puts the tip at the world point, then clamps its anchored x into [-maxX, maxX].
    static engine::Vector2 AtWorldPoint(engine::RectTransform& rect, engine::Vector3 p, float maxX);
    // Moves the tip, at its full size, by the least that keeps it inside its parent's rectangle (centred
    // where it is wider): a tip hung from a control at the screen's edge would be read half off it.
    static void HoldInside(engine::RectTransform& rect);
    // The placement of the head tip and the menus: above a point high on the screen, below one low
    // on it (by `shift`), then held inside [minY, maxY].
    static void PlaceBeside(engine::RectTransform& rect, engine::Vector3 p, float maxX, float shift, float minY, float maxY);
};

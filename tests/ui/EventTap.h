#pragma once
// A tap as the player makes it: through the event system at the centre of a widget, so whatever
// lies over the widget takes the tap in its place.
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "foundation/GlobalConstants.h"

namespace event_tap {

inline engine::Vector2 CentreOf(const engine::Component& widget) {
    return engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), widget.transform().position());
}

// The topmost object the event system hits at the point, or null.
inline engine::SceneObject* TopHit(engine::Vector2 at) {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().RaycastAll(at, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

inline bool IsPartOf(const engine::SceneObject* hit, const engine::Component& widget) {
    return hit && (hit == &widget.gameObject() || hit->transform().IsChildOf(widget.transform()));
}

// Press and release at the point, `frame` stepping the loop after each.
template <class Frame>
void Tap(engine::Vector2 at, Frame frame) {
    engine::Input::PressMouse(0, at);
    frame();
    engine::Input::ReleaseMouse(0, at);
    frame();
}

}  // namespace event_tap

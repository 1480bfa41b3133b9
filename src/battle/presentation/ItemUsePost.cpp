/*
 * Walks down the objects under a lifted pointer, in raycast order, until passTo reports one that
 * ends the walk; the overlay deactivates itself only when none did.
 */
#include "battle/presentation/ItemUsePost.h"

#include "battle/presentation/PresentationHooks.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/UIEventListener.h"

namespace {
using engine::ExecuteEvents;

void release(engine::SceneObject* target, engine::PointerEventData& e) {
    ExecuteEvents::Execute(target, e, &engine::IPointerUpHandler::OnPointerUp);
}

// True when the walk stops at this element.
bool passTo(engine::SceneObject& element, engine::PointerEventData& e) {
    // The click area ends the walk even without a listener, so nothing further down hears of the
    // release.
    if (element.name() == ItemUsePost::kItemClick) {
        if (UIEventListener* listener = element.GetComponent<UIEventListener>()) {
            listener->OnPointerClick(e);
            release(&element, e);
        }
        return true;
    }
    // Looks at the direct parent alone: an object two levels below the group gets the plain
    // release and the walk goes on.
    engine::Transform* parent = element.transform().parent();
    if (parent && parent->gameObject().name() == ItemUsePost::kEnemyGroup) {
        if (UIEventListener* listener = parent->gameObject().GetComponent<UIEventListener>()) {
            listener->OnPointerDown(e);
            listener->OnPointerUp(e);
            release(&element, e);
        }
        return true;
    }
    release(&element, e);
    return false;
}
}  // namespace

void ItemUsePost::OnPointerUp(engine::PointerEventData& e) {
    // Gathered first: a handler below may change what the pointer lies over.
    std::vector<engine::WeakRef<engine::SceneObject>> below;
    // The overlay itself is left out, as it would hand the event back to itself.
    for (const engine::RaycastResult& hit : engine::EventSystem::current().RaycastAll(e.position))
        if (hit.gameObject && hit.gameObject != &gameObject()) below.emplace_back(hit.gameObject);
    for (const auto& ref : below) {
        engine::SceneObject* element = ref.get();
        if (element && passTo(*element, e)) return;
    }
    gameObject().SetActive(false);
    PresentationHooks::ClearTap();
}

/*
 * Stretches a tinted image over a parent and routes its clicks to a callback, reusing a blocker
 * already there.
 */
#include "ui/ModalBlocker.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/UIEventListener.h"

engine::Image* AddModalBlocker(engine::Transform& parent, std::function<void()> onClick, float alpha) {
    if (engine::Transform* existing = parent.Find("ModalBlocker"))
        if (auto* image = existing->gameObject().GetComponent<engine::Image>()) return image;
    auto* object = engine::SceneObject::Create("ModalBlocker");
    auto* rect = object->AddComponent<engine::RectTransform>();
    object->SetParent(&parent.gameObject(), false);
    // Opposite corner anchors with zero offsets make the rect follow the parent's size, even when
    // that changes later.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalPosition({0, 0, 0});
    auto* image = object->AddComponent<engine::Image>();
    image->set_color({0, 0, 0, alpha});
    UIEventListener::Get(*object)->onClick = [onClick = std::move(onClick)](engine::SceneObject*) {
        // With an empty callback the blocker still takes the click and nothing runs.
        if (onClick) onClick();
    };
    return image;
}

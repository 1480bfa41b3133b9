/*
 * Passes pointer events that land on this surface to the objects beneath it, by raycasting at the
 * event's position and walking the hits in the order given. A press leaves the surface active, so
 * that it still gets the release; a release or a drag deactivates it first and then forwards. The
 * walk ends at a blocker or, for press and release, at the first GameButton, while other hits get
 * the event and the walk goes on.
 */
#include "features/missions/guide/GuidePostEvent.h"

#include <string_view>

#include "engine/Selectable.h"
#include "features/viewparts/HomeScreenElement.h"
#include "ui/ButtonSuofang.h"
#include "ui/GameButton.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"

namespace {

using engine::ExecuteEvents;
using engine::PointerEventData;
using engine::SceneObject;

// Matches by exact object name, so renaming either object in a template lets events through it.
bool Stops(const SceneObject& hit) {
    const std::string_view name = hit.name();
    return name == "ModalBlocker" || name == "GameButton_BlackBg";
}

// Looks at the object and its direct parent only; a deeper child does not count as a home element.
bool IsHomeElement(SceneObject& hit) {
    if (hit.GetComponent<HomeScreenElement>()) return true;
    engine::Transform* parent = hit.transform().parent();
    return parent && parent->gameObject().GetComponent<HomeScreenElement>();
}

// The button's own press scale, when it does not animate the press itself.
ButtonSuofang* PressScale(SceneObject& hit, const GameButton& button) {
    return button.IsPlayAnim ? nullptr : hit.GetComponent<ButtonSuofang>();
}

std::vector<engine::RaycastResult> Hits(const PointerEventData& e) {
    return engine::EventSystem::current().RaycastAll(e.position);
}

}  // namespace

void GuidePostEvent::OnPointerDown(PointerEventData& e) {
    TipManager::HideAllTips();
    for (const auto& hit : Hits(e)) {
        SceneObject* o = hit.gameObject;
        if (!o || o == &gameObject()) continue;
        if (Stops(*o)) return;
        if (IsHomeElement(*o)) continue;
        if (auto* button = o->GetComponent<GameButton>()) {
            if (ButtonSuofang* scale = PressScale(*o, *button)) scale->OnPointerDown();
            return;
        }
        ExecuteEvents::Execute<engine::IPointerDownHandler>(o, e, &engine::IPointerDownHandler::OnPointerDown);
    }
}

void GuidePostEvent::OnPointerUp(PointerEventData& e) {
    // Hidden before the click runs, so a click handler that shows the surface again is not undone
    // afterwards.
    gameObject().SetActive(false);
    for (const auto& hit : Hits(e)) {
        SceneObject* o = hit.gameObject;
        if (!o) continue;
        if (Stops(*o)) return;
        if (o == &gameObject()) continue;
        if (auto* button = o->GetComponent<GameButton>()) {
            button->ResetButton();
            button->ExecuteClickEvent();
            ExecuteEvents::Execute<engine::IPointerUpHandler>(o, e, &engine::IPointerUpHandler::OnPointerUp);
            if (ButtonSuofang* scale = PressScale(*o, *button)) scale->OnPointerUp();
            return;
        }
        if (auto* toggle = o->GetComponent<engine::Toggle>()) {
            // Sets the toggle on rather than flipping it, so a tap on one already on leaves it on.
            toggle->set_isOn(true);
            continue;
        }
        ExecuteEvents::Execute<engine::IPointerUpHandler>(o, e, &engine::IPointerUpHandler::OnPointerUp);
    }
}

void GuidePostEvent::OnBeginDrag(PointerEventData& e) { drag(e, true); }

void GuidePostEvent::OnDrag(PointerEventData& e) { drag(e, false); }

void GuidePostEvent::drag(PointerEventData& e, bool begin) {
    gameObject().SetActive(false);
    for (const auto& hit : Hits(e)) {
        SceneObject* o = hit.gameObject;
        if (!o || o == &gameObject()) continue;
        engine::Transform* parent = o->transform().parent();
        // A list is recognised by a hit on its child named Viewport; the ScrollViewLoop itself
        // sits on the parent.
        ScrollViewLoop* list = parent && o->name() == "Viewport" ? parent->gameObject().GetComponent<ScrollViewLoop>() : nullptr;
        if (list) {
            e.set_pointerDrag(&parent->gameObject());
            list->OnBeginDrag(e);
            continue;
        }
        if (begin)
            ExecuteEvents::Execute<engine::IBeginDragHandler>(o, e, &engine::IBeginDragHandler::OnBeginDrag);
        else
            ExecuteEvents::Execute<engine::IDragHandler>(o, e, &engine::IDragHandler::OnDrag);
    }
}

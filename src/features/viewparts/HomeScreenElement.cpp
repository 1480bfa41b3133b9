/*
 * Turns raw pointer events on a scene node into clicks, long presses and drags, and tells the map
 * controller through the ScreenMoveCtl flags. A press records its place and time. Drag start and
 * Update then raise flags that rule a click out or narrow it, and the release decides and clears
 * them for the next press. A click may be handed to a walking person before the element's own
 * handler sees it.
 */
#include "features/viewparts/HomeScreenElement.h"

#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "features/home/scene/HomeSceneServices.h"
#include "features/viewparts/ScreenMoveCtl.h"
#include "foundation/GlobalConstants.h"
#include "ui/NotificationManager.h"
#include "ui/UIEventListener.h"

using home_scene::kRingMenu;

void HomeScreenElement::Awake() {
    // A subclass that operates another node has to set it before this runs, since the listeners go
    // on the node held at this moment.
    if (!operateObj_) operateObj_ = &gameObject();
    UIEventListener* listener = UIEventListener::Get(*operateObj_);
    listener->onDownEvent = [this](engine::SceneObject* node, engine::PointerEventData& e) { OnPress(node, e); };
    listener->onUpEvent = [this](engine::SceneObject* node, engine::PointerEventData& e) { OnRelease(node, e); };
    listener->onBeginDrag = [this](engine::SceneObject* node) { OnBeginDrag(node); };
    listener->onDrag = [this](engine::SceneObject* node, engine::PointerEventData& e) { OnDragMove(node, e); };
}

HomeScreenElement* HomeScreenElement::MakeGround(engine::SceneObject* ground) {
    if (!ground) return nullptr;
    // An existing component is reused, so asking twice for the same ground does not add a second
    // one.
    auto* item = ground->GetComponent<HomeScreenElement>();
    return item ? item : ground->AddComponent<HomeScreenElement>();
}

HomeScreenElement* HomeScreenElement::TopItemAt(engine::Vector2 screenPosition) {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current().RaycastAll(screenPosition, hits);
    // Just the front hit counts below; an item behind it is not searched for.
    if (hits.empty()) return nullptr;
    // A press goes to the nearest handler up from the hit: a scene item's when that is the node it operates.
    engine::SceneObject* pressed = engine::ExecuteEvents::GetEventHandler<engine::IPointerDownHandler>(hits.front().gameObject);
    // The item may sit on an ancestor of the node it operates, so the climb goes on until an item
    // claims exactly the pressed node.
    for (engine::SceneObject* o = pressed; o; o = o->parent())
        if (auto* item = o->GetComponent<HomeScreenElement>(); item && item->operateObj() == pressed) return item;
    return nullptr;
}

void HomeScreenElement::OnPress(engine::SceneObject* node, engine::PointerEventData& e) {
    isDown = true;
    if (OnDownAct) OnDownAct(node, e);
    downPos = e.position;
    ScreenMoveCtl::isElementOperate = true;
    downTime = engine::Time::realtimeSinceStartup();
    if (home_scene::IsWindowOpen(kRingMenu) && !home_scene::IsGuide()) home_scene::HideWindow(kRingMenu);
    if (IsDownEvent()) NotificationManager::Instance().NotifyImmediate("ApplicationCMD_SCREEN_DOWN_EVENT");
}

void HomeScreenElement::OnRelease(engine::SceneObject* node, engine::PointerEventData& e) {
    // A drag that ends within 10 units of the press still counts as a click: 6 units away passes,
    // 12 does not once a drag has begun.
    const bool near = (e.position - downPos).magnitude() < 10.0f;
    const bool click = isDown && !isLongPress && OnClick && (near || !isDrag) &&
                       engine::Time::realtimeSinceStartup() - downTime <= CheckClickTime;
    if (click) {
        // Set before the handlers run, so the map controller already knows of the click whatever
        // they do.
        ScreenMoveCtl::isClickElement = true;
        if (!(IsCheckClickPerson() && ClickPerson(e.position))) OnClick(operateObj());
    }
    // Cleared before `onUpAct`, which runs on every release, click or not.
    isLongPress = isDrag = isDown = false;
    if (onUpAct) onUpAct(node, e);
}

void HomeScreenElement::OnDragMove(engine::SceneObject*, engine::PointerEventData& e) {
    // Measured from the press point, not from the last event, so slow drags also pass the 2 units.
    if (isDown && isDrag && (e.position - downPos).magnitude() > 2.0f)
        NotificationManager::Instance().NotifyImmediate("ApplicationCMD_HOME_SCREEN_MOVE");
}

void HomeScreenElement::OnBeginDrag(engine::SceneObject* node) {
    isDrag = true;
    if (OnBeginDragAct) OnBeginDragAct(node);
}

void HomeScreenElement::Update() {
    // Without a long-press handler the flag is never raised, so a hold of 1.3 seconds is still a
    // click; with one it becomes a long press.
    if (!isDown || isDrag || isLongPress || !OnLongPress) return;
    if (engine::Time::realtimeSinceStartup() - downTime > CheckLongPressTime) {
        // Raised before the handler so that it fires once per press and the release is not taken
        // as a click.
        isLongPress = true;
        ScreenMoveCtl::isElementOperate = false;
        OnLongPress(operateObj());
    }
}

// A walking person in front of a building or a grid takes the tap.
bool HomeScreenElement::ClickPerson(engine::Vector2 at) {
    if (at.x >= static_cast<float>(engine::Screen::width()) || at.y >= static_cast<float>(engine::Screen::height()))
        return false;
    engine::Camera* camera = GlobalConstants::UICamera();
    if (!camera) return false;
    // People only, so a building's or a grid's collider in front does not hide the person behind
    // it; and only people within reach of the tap, which the UI's plane stands well inside.
    const engine::RaycastHit2D hit =
        engine::Physics2D::GetRayIntersection(camera->ScreenPointToRay({at.x, at.y, 0.0f}), kPersonReach, 1 << kPersonLayer);
    if (!hit) return false;
    engine::SceneObject& person = hit.collider->gameObject();
    auto* listener = person.GetComponent<UIEventListener>();
    // False sends the tap back to OnRelease, which then runs the element's own click.
    if (!listener || !listener->onClick) return false;
    listener->onClick(&person);
    return true;
}

/*
 * Handles pointer events for a button shaped like a polygon. Down, up and click each test the
 * pointer against the collider's outline: inside, the button reacts with a scale tween or its
 * callback; outside, PassEvent raycasts again and hands the event to another object of the same
 * name. Two flags steer this: m_IsMove marks a drag and suppresses the click, and m_IsPassEvent
 * marks a hand-over in progress. Awake has to run first, since it finds the collider and the tween
 * target.
 */
#include "ui/PolygonButton.h"

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "ui/PressScale.h"

// The flags and weak references are left out as well, so a copy starts with their defaults and its
// own Awake looks up its collider and tween target.
PolygonButton::PolygonButton(const PolygonButton& other)
    : Copyable(other), IsScale(other.IsScale), m_Hover(other.m_Hover), m_Pressed(other.m_Pressed),
      m_Duration(other.m_Duration), m_Scale(other.m_Scale), m_Target(other.m_Target) {}

void PolygonButton::Awake() {
    m_PolygonCollider = GetComponent<engine::PolygonCollider2D>();
    // The tween target is chosen once here, so SetTarget has to be called before Awake to affect
    // the press tween.
    m_TweenTarget = Target() ? &Target()->transform() : &transform();
}

bool PolygonButton::ContainsPoint(const std::vector<engine::Vector2>& points, engine::Vector2 p) {
    return engine::Collider2D::OutlineContains(points, p);
}

bool PolygonButton::IsInside(engine::Vector2 screenPosition) const {
    engine::PolygonCollider2D* collider = m_PolygonCollider.get();
    // Without a collider every point counts as outside, so the button passes its events on.
    if (!collider) return false;
    // The screen point meets the button's plane through the camera that draws its canvas.
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform()))
        return ContainsPoint(collider->points, engine::Canvas::ScreenToLocal(*rect, screenPosition));
    // Without a RectTransform the screen x and y are taken as world coordinates at z 0.
    engine::Vector3 local = transform().InverseTransformPoint({screenPosition.x, screenPosition.y, 0});
    return ContainsPoint(collider->points, {local.x, local.y});
}

void PolygonButton::SetActive(bool value) {
    // Hiding a button in mid-drag may leave no end-drag event to clear the flag, and later clicks
    // would be ignored.
    m_IsMove = false;
    m_IsPassEvent = false;
    gameObject().SetActive(value);
}

void PolygonButton::TweenBack() {
    // OnEnable comes before the first Start, so m_Started keeps the first enabling from starting a
    // tween.
    if (m_Started && IsScale && m_TweenTarget) PressScale(*m_TweenTarget, m_Scale, m_Duration);
}

template <class H>
void PolygonButton::PassEvent(engine::PointerEventData& e, void (H::*method)(engine::PointerEventData&)) {
    // The receiver may itself pass the event on and reach this button again by name; the handlers
    // return while this flag is set, which ends the cycle.
    m_IsPassEvent = true;
    engine::SceneObject* holder = e.pointerCurrentRaycast.gameObject;
    for (const auto& hit : engine::EventSystem::current().RaycastAll(e.position)) {
        if (hit.gameObject == holder || hit.gameObject == &gameObject()) continue;
        if (hit.gameObject->name() != gameObject().name()) continue;
        engine::ExecuteEvents::Execute(hit.gameObject, e, method);
        // Only the first match gets the event; hits with other names are skipped and do not block
        // it.
        break;
    }
    m_IsPassEvent = false;
}

void PolygonButton::OnPointerDown(engine::PointerEventData& e) {
    m_IsMove = false;
    if (m_IsPassEvent) return;
    if (!IsInside(e.position)) {
        PassEvent(e, &engine::IPointerDownHandler::OnPointerDown);
        return;
    }
    // The scales multiply per axis: an m_Scale of 2 pressed at 0.9 shrinks to 1.8.
    if (IsScale && m_TweenTarget) PressScale(*m_TweenTarget, engine::Vector3::Scale(m_Scale, m_Pressed), m_Duration);
}

void PolygonButton::OnPointerUp(engine::PointerEventData& e) {
    if (m_IsPassEvent) return;
    if (!IsInside(e.position)) {
        PassEvent(e, &engine::IPointerUpHandler::OnPointerUp);
        return;
    }
    TweenBack();
}

void PolygonButton::OnPointerClick(engine::PointerEventData& e) {
    // A drag still under way drops the click altogether, without passing it on.
    if (m_IsMove || m_IsPassEvent) return;
    if (!IsInside(e.position)) {
        PassEvent(e, &engine::IPointerClickHandler::OnPointerClick);
        return;
    }
    if (onClick) onClick(&gameObject());
}

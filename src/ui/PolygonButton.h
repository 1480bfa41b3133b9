#pragma once
#include <functional>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/ObjectRef.h"
#include "engine/PolygonCollider2D.h"

// A button whose hit area is the polygon of the collider on its object. A pointer event outside
// the polygon is handed to the first object of the same name beneath it, so overlapping areas of
// a map each answer for their own shape.
class PolygonButton : public engine::Copyable<PolygonButton>,
                      public engine::IPointerClickHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    PolygonButton() = default;
    // A copy takes the settings, not the click callback.
    PolygonButton(const PolygonButton& other);

    bool IsScale = true;
    engine::Vector3 m_Hover{1, 1, 1};
    engine::Vector3 m_Pressed{0.9f, 0.9f, 0.9f};
    float m_Duration = 0.2f;
    engine::Vector3 m_Scale{1, 1, 1};
    std::function<void(engine::SceneObject*)> onClick;

    // The object whose scale the press tweens; the button's own when none is set.
    engine::SceneObject* Target() const { return m_Target.Get(*this); }
    void SetTarget(engine::SceneObject* target) { m_Target.Set(*this, target); }

    void SetActive(bool value);
    // Even-odd rule over the outline; an empty outline holds nothing.
    static bool ContainsPoint(const std::vector<engine::Vector2>& points, engine::Vector2 p);
    bool IsInside(engine::Vector2 screenPosition) const;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData&) override { m_IsMove = true; }
    void OnEndDrag(engine::PointerEventData&) override { m_IsMove = false; }

protected:
    void Awake() override;
    void Start() override { m_Started = true; }
    void OnEnable() override { TweenBack(); }
    void OnDisable() override { TweenBack(); }

private:
    template <class H>
    void PassEvent(engine::PointerEventData& e, void (H::*method)(engine::PointerEventData&));
    void TweenBack();

    engine::ObjectRef<engine::SceneObject> m_Target;
    engine::WeakRef<engine::PolygonCollider2D> m_PolygonCollider;
    engine::WeakRef<engine::Transform> m_TweenTarget;
    bool m_IsMove = false;
    bool m_IsPassEvent = false;
    bool m_Started = false;
};

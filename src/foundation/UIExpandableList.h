#pragma once
// A scroll view that unfolds from one edge: its rectangle grows from 0 to the expanded size, or
// shrinks back, over a duration, with the opposite edge held in place.
#include <functional>

#include "engine/Component.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/UiGeometry.h"

class UIExpandableList : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3 };
    enum class Constraint { Fixed = 0, Adaptive = 1, Contain = 2 };
    struct Rect {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Direction m_direction = Direction::Left;
    Constraint m_constraint = Constraint::Fixed;
    // Held weakly: a list whose parts are gone sizes as one without them (0), never through a
    // stale pointer.
    engine::WeakRef<engine::ScrollRect> m_scrollRect;
    engine::WeakRef<engine::GridLayoutGroup> m_gridLayout;
    bool m_ignoreTimeScale = false;
    float m_duration = 1.0f;
    engine::WeakRef<engine::RectTransform> m_container;
    Rect m_boundary;

    void Expand(float time, std::function<void()> onFinish);
    void Contract(float time, std::function<void()> onFinish);
    void ResetToMin() { UpdateSize(GetMinSize()); }
    void ResetToMax() { UpdateSize(GetMaxSize()); }
    bool IsExpanding() const { return m_bMoving && m_sizeFrom < m_sizeTo; }
    bool IsContracting() const { return m_bMoving && m_sizeFrom > m_sizeTo; }
    bool IsExpanded() const;

    float GetMaxSize() const;
    float GetMinSize() const { return 0.0f; }
    float GetInitSize() const;
    float GetCurSize() const;
    float GetContainerSize() const;
    float GetAdaptiveSize() const;
    engine::RectTransform* ScrollRectTran() const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool horizontal() const { return m_direction == Direction::Left || m_direction == Direction::Right; }
    bool known() const { return static_cast<int>(m_direction) >= 0 && static_cast<int>(m_direction) <= 3; }
    void UpdateSize(float size);
    void start(float time, float to, std::function<void()> onFinish);

    engine::WeakRef<engine::RectTransform> m_viewport;
    mutable engine::WeakRef<engine::RectTransform> m_scrollRectTran;
    bool m_bMoving = false;
    float m_time = 0.0f;
    float m_sizeFrom = 0.0f, m_sizeTo = 0.0f;
    engine::Vector2 m_initSize;
    std::function<void()> m_onFinish;
};

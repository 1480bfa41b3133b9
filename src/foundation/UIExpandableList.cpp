/*
 * Opens and closes a scroll view along one direction by rewriting the length and local position of
 * its rectangle. Awake must run first: it finds the parts, records the original size and closes
 * the list. Expand and Contract store a start and a goal length and enable the component; Update
 * then steps the length through UpdateSize until the duration is over, disables the component and
 * calls the finish callback. The goal is worked out once at the start, so content or container
 * changes during a run do not move it.
 */
#include "foundation/UIExpandableList.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/Utility.h"

using engine::TextAnchor;

// The cached reference is filled on first use and looked up again once its target is gone; without
// a scroll view the result is null, so callers must check.
engine::RectTransform* UIExpandableList::ScrollRectTran() const {
    if (!m_scrollRectTran && m_scrollRect) m_scrollRectTran = m_scrollRect->gameObject().GetComponent<engine::RectTransform>();
    return m_scrollRectTran.get();
}

void UIExpandableList::Awake() {
    if (!m_scrollRect) m_scrollRect = gameObject().GetComponentInChildren<engine::ScrollRect>();
    if (!m_gridLayout) m_gridLayout = gameObject().GetComponentInChildren<engine::GridLayoutGroup>();
    if (m_scrollRect) m_viewport = m_scrollRect->viewport();
    // Taken before ResetToMin below sets the length to 0; read after it, the Fixed size would be
    // 0.
    if (auto* tran = ScrollRectTran()) m_initSize = tran->sizeDelta();
    if (m_gridLayout) {
        const TextAnchor a = m_gridLayout->childAlignment;
        // An alignment already on the wanted edge survives: for Left, UpperLeft stays while
        // UpperCenter becomes MiddleLeft.
        auto keep = [&](TextAnchor x, TextAnchor y, TextAnchor z) { return a == x || a == y || a == z; };
        switch (m_direction) {
            case Direction::Left:
                m_gridLayout->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
                if (!keep(TextAnchor::LowerLeft, TextAnchor::MiddleLeft, TextAnchor::UpperLeft)) m_gridLayout->childAlignment = TextAnchor::MiddleLeft;
                break;
            case Direction::Right:
                m_gridLayout->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
                if (!keep(TextAnchor::LowerRight, TextAnchor::MiddleRight, TextAnchor::UpperRight)) m_gridLayout->childAlignment = TextAnchor::MiddleRight;
                break;
            case Direction::Up:
                m_gridLayout->startAxis = engine::GridLayoutGroup::Axis::Vertical;
                if (!keep(TextAnchor::UpperCenter, TextAnchor::UpperLeft, TextAnchor::UpperRight)) m_gridLayout->childAlignment = TextAnchor::UpperCenter;
                break;
            case Direction::Down:
                m_gridLayout->startAxis = engine::GridLayoutGroup::Axis::Vertical;
                if (!keep(TextAnchor::LowerCenter, TextAnchor::LowerLeft, TextAnchor::LowerRight)) m_gridLayout->childAlignment = TextAnchor::LowerCenter;
                break;
        }
    }
    ResetToMin();
}

// The position shifts by half the length so that one edge stays put, given a centred pivot: for
// Left with size 200 and right boundary 10, x is -110 and the right edge sits at -10, just as at
// size 0.
void UIExpandableList::UpdateSize(float size) {
    auto* tran = ScrollRectTran();
    if (!tran) return;
    engine::Vector3 p = tran->localPosition();
    using Axis = engine::RectTransform::Axis;
    switch (m_direction) {
        case Direction::Left:
            tran->SetSizeWithCurrentAnchors(Axis::Horizontal, size);
            p.x = -size / 2 - m_boundary.right;
            break;
        case Direction::Right:
            tran->SetSizeWithCurrentAnchors(Axis::Horizontal, size);
            p.x = size / 2 + m_boundary.left;
            break;
        case Direction::Up:
            tran->SetSizeWithCurrentAnchors(Axis::Vertical, size);
            p.y = size / 2 + m_boundary.bottom;
            break;
        case Direction::Down:
            tran->SetSizeWithCurrentAnchors(Axis::Vertical, size);
            p.y = -size / 2 - m_boundary.top;
            break;
        default:
            tran->SetSizeWithCurrentAnchors(Axis::Horizontal, size);
            return;
    }
    tran->SetLocalPosition(p);
}

// A time of 0 or less keeps the duration already set, and a positive one stays in force for later
// runs. Starting from the current size lets a reversal in mid-run go on without a jump; the
// interrupted run's callback is dropped uncalled.
void UIExpandableList::start(float time, float to, std::function<void()> onFinish) {
    if (time > 0.0f) m_duration = time;
    m_onFinish = std::move(onFinish);
    m_sizeFrom = GetCurSize();
    m_sizeTo = to;
    m_time = 0.0f;
    // Update divides by this, so a zero duration is lifted to a tiny positive one.
    m_duration = std::max(m_duration, 0.00001f);
    m_bMoving = true;
    SetEnabled(true);
}

void UIExpandableList::Expand(float time, std::function<void()> onFinish) { start(time, GetMaxSize(), std::move(onFinish)); }
void UIExpandableList::Contract(float time, std::function<void()> onFinish) { start(time, GetMinSize(), std::move(onFinish)); }

void UIExpandableList::Update() {
    if (!m_bMoving) return;
    m_time += m_ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float t = std::min(m_time / m_duration, 1.0f);
    UpdateSize(m_sizeFrom + (m_sizeTo - m_sizeFrom) * t);
    if (m_time >= m_duration) {
        // Both are cleared before the callback, because a run started in there sets them again and
        // clearing them afterwards would halt it.
        m_bMoving = false;
        SetEnabled(false);
        // A copy runs, so that the callback may start the next animation (which replaces
        // m_onFinish) without freeing itself while it runs.
        if (const std::function<void()> onFinish = m_onFinish) onFinish();
    }
}

// The maximum is worked out anew, so a child added to an adaptive list after it opened can turn
// this false.
bool UIExpandableList::IsExpanded() const {
    return !m_bMoving && CsUtil::Util::Utility::IsEqual(GetCurSize(), GetMaxSize());
}

float UIExpandableList::GetMaxSize() const {
    switch (m_constraint) {
        case Constraint::Contain: return GetContainerSize();
        case Constraint::Adaptive: return GetAdaptiveSize();
        default: return GetInitSize();
    }
}

float UIExpandableList::GetInitSize() const {
    if (!known()) return 0.0f;
    return horizontal() ? m_initSize.x : m_initSize.y;
}

float UIExpandableList::GetCurSize() const {
    auto* tran = ScrollRectTran();
    if (!tran || !known()) return 0.0f;
    return horizontal() ? tran->sizeDelta().x : tran->sizeDelta().y;
}

float UIExpandableList::GetContainerSize() const {
    if (!m_container || !known()) return 0.0f;
    return horizontal() ? m_container->width() - m_boundary.left - m_boundary.right
                        : m_container->height() - m_boundary.top - m_boundary.bottom;
}

float UIExpandableList::GetAdaptiveSize() const {
    if (!known() || !m_gridLayout) return 0.0f;
    using C = engine::GridLayoutGroup::Constraint;
    int n = m_gridLayout->gameObject().childCount();
    const C c = m_gridLayout->constraint;
    const int count = m_gridLayout->constraintCount;
    float size;
    if (horizontal()) {
        if (c == C::Flexible) return GetInitSize();
        // Rounded up to whole columns: 7 children in 2 rows give (7 + 1) / 2 = 4. With cells 100
        // wide and spacing 10 the length is 4 * 100 + 3 * 10 = 430.
        if (c == C::FixedRowCount && count > 1) n = (n + count - 1) / count;
        else if (c == C::FixedColumnCount && count > 0) n = count;
        size = m_gridLayout->cellSize.x * n + m_gridLayout->spacing.x * (n - 1);
        // Adds the viewport's insets: offsets of 5 and -5 turn 430 into 440.
        if (m_viewport) size += m_viewport->offsetMin().x - m_viewport->offsetMax().x;
    } else {
        if (c == C::Flexible) return GetInitSize();
        if (c == C::FixedColumnCount && count > 1) n = (n + count - 1) / count;
        else if (c == C::FixedRowCount && count > 0) n = count;
        size = m_gridLayout->cellSize.y * n + m_gridLayout->spacing.y * (n - 1);
        if (m_viewport) size += m_viewport->offsetMin().y - m_viewport->offsetMax().y;
    }
    if (m_container) size = std::min(size, GetContainerSize());
    return size;
}

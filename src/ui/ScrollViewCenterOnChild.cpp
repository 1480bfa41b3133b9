/*
 * Glides a row of children to a chosen one and shrinks those away from the centre. InitPageArray
 * works out the content x that centres each child; dragging or the SetShow calls then pick a
 * target from that table. Update moves the content towards the target unless a drag holds it, and
 * rescales the children from their distance to it.
 */
#include "ui/ScrollViewCenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/LayoutGroup.h"
#include "engine/Time.h"

void ScrollViewCenterOnChild::Awake() {
    ScrollRect = GetComponent<engine::ScrollRect>();
    if (!ScrollRect) {
        engine::EngineLog::Error("CenterOnChild: No ScrollRect");
        return;
    }
    ContentRT = ScrollRect->content();
}

engine::SceneObject* ScrollViewCenterOnChild::ChildAt(int index) const {
    return ContentRT ? ContentRT->gameObject().GetChild(index) : nullptr;
}

// Distance between the centres of neighbours k - 1 and k steps from the middle, each half width
// shrunk by its own scale. With CellWidth 200, spacing 10 and speed 0.15, k = 1 gives 85 + 10 +
// 100 = 195 and k = 2 gives 165.
float ScrollViewCenterOnChild::GetLenthByIndex(int k) const {
    const float s = m_fScaleSpeed;
    const float w = static_cast<float>(CellWidth / 2);
    return (1 - s * static_cast<float>(k)) * w + m_fGridSpacing + (1 - s * static_cast<float>(k - 1)) * w;
}

void ScrollViewCenterOnChild::InitPageArray() {
    engine::ScrollRect* scroll = ScrollRect.get();
    engine::RectTransform* content = ContentRT.get();
    if (!scroll || !content) return;
    // Unrestricted movement keeps the scroll rect from pulling back content that Update is
    // placing.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    pageCount_ = content->gameObject().childCount();
    pageArray_.assign(static_cast<std::size_t>(pageCount_), 0.0f);
    if (pageCount_ == 0) return;
    if (auto* layout = content->gameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>())
        m_fGridSpacing = layout->spacing;
    const int m = pageCount_ / 2;
    // With an odd count the middle child is centred at x 0; with an even one the centre falls in a
    // gap, half a cell and half a spacing away. With the distances 195 and 165, five children give
    // 360, 195, 0, -195, -360.
    pageArray_[m] = pageCount_ % 2 == 1 ? 0.0f : -static_cast<float>(CellWidth / 2) - m_fGridSpacing / 2;
    for (int j = 1; j <= m; ++j) pageArray_[m - j] = pageArray_[m - j + 1] + GetLenthByIndex(j);
    for (int j = 1; j <= pageCount_ - 1 - m; ++j) pageArray_[m + j] = pageArray_[m + j - 1] - GetLenthByIndex(j);
}

void ScrollViewCenterOnChild::Update() {
    engine::RectTransform* content = ContentRT.get();
    if (!content) return;
    if (!isDrag_) {
        engine::Vector2 p = content->anchoredPosition();
        // The step is a share of the remaining distance: at speed 8 and a 0.02 s frame, 16 %. The
        // clamp keeps a long frame from overshooting the target.
        float t = std::clamp(ScrollSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
        p.x = p.x + (targetPagePosition_ - p.x) * t;
        content->SetAnchoredPosition(p);
    }
    RefreshChildScale();
}

// Scale falls evenly by m_fScaleSpeed over each neighbour distance. With distances 195 and 165 and
// speed 0.15, 195 gives 0.85 and 360 gives 0.7; past the third neighbour the minimum applies.
float ScrollViewCenterOnChild::GetScaleByLenth(float L) const {
    const float s = m_fScaleSpeed;
    const float L1 = GetLenthByIndex(1), L2 = GetLenthByIndex(2), L3 = GetLenthByIndex(3);
    float scale = m_fMinScale;
    if (L >= 0 && L < L1) scale = 1 - s * L / L1;
    else if (L >= L1 && L < L1 + L2) scale = 1 - s - s * (L - L1) / L2;
    else if (L >= L1 + L2 && L < L1 + L2 + L3) scale = 1 - 2 * s - s * (L - L1 - L2) / L3;
    return std::max(m_fMinScale, scale);
}

void ScrollViewCenterOnChild::RefreshChildScale() {
    const float x = contentX();
    for (int i = 0; i < static_cast<int>(pageArray_.size()); ++i) {
        engine::SceneObject* child = ChildAt(i);
        if (!child) break;
        float scale = std::max(m_fMinScale, GetScaleByLenth(std::fabs(pageArray_[i] - x)));
        float z = child->transform().localScale().z;
        child->transform().SetLocalScale({scale, scale, z});
    }
}

void ScrollViewCenterOnChild::OnBeginDrag(engine::PointerEventData&) {
    isDrag_ = true;
    OnCenterBegin.Invoke(ChildAt(currentPage_));
}

void ScrollViewCenterOnChild::OnEndDrag(engine::PointerEventData&) {
    isDrag_ = false;
    ShiftingValue = 0;
    if (pageArray_.empty()) return;
    const float x = contentX();
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(pageArray_.size()); ++i)
        if (std::fabs(pageArray_[i] - x) < std::fabs(pageArray_[nearest] - x)) nearest = i;
    currentPage_ = nearest;
    targetPagePosition_ = pageArray_[nearest];
    OnCenter.Invoke(ChildAt(nearest));
}

void ScrollViewCenterOnChild::SetShowIndex(int, int index) {
    if (index < 0 || index >= pageCount_) return;
    int cells = 0;
    // A cell of no width (the default) counts no cells in the shift: the division has no answer.
    if (CellWidth == 0) cells = 0;
    else if (ShiftingValue >= 1) cells = (ShiftingValue + CellWidth / 2 - CellMaxWidth / 2) / CellWidth;
    else if (ShiftingValue < 0) cells = (ShiftingValue + CellMaxWidth / 2 - CellWidth / 2) / CellWidth;
    const int a = cells + index - currentPage_;
    if (std::abs(a) <= TouchPoint / 2) {
        int sign = a > 0 ? 1 : (a < 0 ? -1 : 0);
        ShiftingValue = a == 0 ? 0 : a * CellWidth + (CellMaxWidth / 2 - CellWidth / 2) * sign;
    }
    if ((index == 0 && ShiftingValue > 0) || (index == pageCount_ - 1 && ShiftingValue < 0)) ShiftingValue = 0;
    isDrag_ = true;
    OnCenterBegin.Invoke(ChildAt(currentPage_));
    // Must follow the step count above, which still needs the previous page.
    currentPage_ = ContentRT ? ContentRT->gameObject().childCount() / 2 : 0;
    if (currentPage_ < static_cast<int>(pageArray_.size()))
        targetPagePosition_ = pageArray_[currentPage_] + static_cast<float>(ShiftingValue);
    isDrag_ = false;
    OnCenter.Invoke(ChildAt(currentPage_));
}

engine::Routine ScrollViewCenterOnChild::SetShowIndexSecond(int index) {
    co_await engine::WaitForSeconds{0.3f};
    // Checked after the wait, since InitPageArray may have resized the table meanwhile.
    if (index < 0 || index >= static_cast<int>(pageArray_.size())) co_return;
    targetPagePosition_ = pageArray_[index] + static_cast<float>(ShiftingValue);
    isDrag_ = false;
    currentPage_ = index;
    OnCenter.Invoke(ChildAt(index));
}

void ScrollViewCenterOnChild::InitPosition(float position) {
    engine::RectTransform* content = ContentRT.get();
    if (!content || pageArray_.empty()) return;
    engine::Vector2 p = content->anchoredPosition();
    // Moves the content at once but leaves the target alone, so Update glides from here to it.
    p.x = pageArray_[0] + position;
    content->SetAnchoredPosition(p);
}

void ScrollViewCenterOnChild::SetPosition(int index, float position) {
    if (index < 0 || index >= static_cast<int>(pageArray_.size())) return;
    targetPagePosition_ = pageArray_[index] + position;
}

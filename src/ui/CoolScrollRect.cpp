/*
 * Makes a scroll rect stop at whole pages, each as large as the viewport along the scrolling axis.
 * OnContentUpdate derives the last page from the content's size and has to run again when that
 * size changes. Ending a drag turns a page if it was fast enough and otherwise settles on the
 * nearest one. ChangePage holds the index in range, moves the content and then tells the
 * listeners.
 */
#include "ui/CoolScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Tweens.h"

namespace Framework::Components::List {

// The component's own rect serves as the viewport, so its transform must be a RectTransform.
engine::RectTransform& CoolScrollRect::viewRect() const {
    return static_cast<engine::RectTransform&>(transform());
}

void CoolScrollRect::OnContentUpdate() {
    engine::RectTransform* c = content();
    if (!c) return;
    float view = horizontal ? viewRect().rect().width : viewRect().rect().height;
    float length = horizontal ? c->rect().width : c->rect().height;
    // Without a laid-out viewport the division below has no meaning, so the old count stays.
    if (view <= 0) return;
    // This is the last page's index, not a count: length 1000 in a view of 300 gives 4 - 1 = 3,
    // pages 0 to 3. Empty content gives -1.
    m_TotalPages = static_cast<int>(std::ceil(length / view)) - 1;
}

void CoolScrollRect::ChangePage(int value, bool fix) {
    // The inner max covers the -1 of empty content, as std::clamp needs its upper bound not below
    // the lower.
    value = std::clamp(value, 0, std::max(0, m_TotalPages));
    if (value == m_CurrentPage) return;
    int old = m_CurrentPage;
    m_CurrentPage = value;
    RefreshContent(fix);
    // Raised after the index has changed; the flag is true when moving to a higher page.
    onPageChange.Invoke(this, old < value);
}

void CoolScrollRect::RefreshContent(bool fix) {
    engine::RectTransform* c = content();
    if (!c) return;
    engine::Rect view = viewRect().rect();
    engine::Rect own = c->rect();
    float page = static_cast<float>(m_CurrentPage);
    // Positions are between centres. With a view of 300 and content of 900, page 0 gives x = 300,
    // page 1 gives 0 and page 2 gives -300.
    engine::Vector3 target =
        horizontal ? engine::Vector3{-page * view.width - view.width / 2 + own.width / 2, 0, 0}
                   : engine::Vector3{0, page * view.height + view.height / 2 - own.height / 2, 0};
    // A tween still running would go on pulling the content away from the new target.
    engine::Tweens::Kill(c);
    if (fix) c->SetLocalPosition(target);
    else engine::Tweens::LocalMove(*c, target, 0.3f);
}

void CoolScrollRect::PageDown() {
    if (Pagable && m_CurrentPage > 0) SetCurrentPage(m_CurrentPage - 1);
}

void CoolScrollRect::PageUp() {
    if (Pagable && m_CurrentPage < m_TotalPages) SetCurrentPage(m_CurrentPage + 1);
}

// The inverse of RefreshContent's formula: in the same example x = 120 gives (450 + 150 - 120) /
// 300 = 1.6, rounded to 2, so page 1.
int CoolScrollRect::calculatePage() const {
    engine::RectTransform* c = content();
    if (!c) return m_CurrentPage;
    engine::Rect view = viewRect().rect();
    engine::Rect own = c->rect();
    engine::Vector3 at = c->localPosition();
    float x = horizontal ? (own.width / 2 + view.width / 2 - at.x) / view.width
                         : (view.height / 2 + own.height / 2 + at.y) / view.height;
    // Halves go to the even neighbour, as the platform's rounding does.
    return static_cast<int>(std::nearbyint(x)) - 1;
}

void CoolScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    if (handedOver()) return;
    if (!Pagable || e.button != engine::PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                     m_PointerStartLocalCursorChild);
    if (engine::RectTransform* c = content()) m_ContentStartPositionChild = c->anchoredPosition();
    startTime = engine::Time::fixedTime();
}

void CoolScrollRect::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    if (!Pagable || e.button != engine::PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    engine::RectTransform* c = content();
    if (!c) return;
    // The average speed over the whole drag, not the speed at release.
    engine::Vector2 velocity = (c->anchoredPosition() - m_ContentStartPositionChild) / (engine::Time::fixedTime() - startTime);
    const float threshold = static_cast<float>(SCROLL_SPEED_THRESHHOLD);
    // Content pulled right or down uncovers the page before; left or up, the page after.
    if (velocity.x > threshold || velocity.y < -threshold) {
        PageDown();
    } else if (velocity.x < -threshold || velocity.y > threshold) {
        PageUp();
    } else {
        int page = calculatePage();
        // ChangePage ignores an unchanged index, so sliding back to the same page has to call
        // RefreshContent directly.
        if (page == m_CurrentPage) RefreshContent(false);
        else SetCurrentPage(page);
    }
}

}  // namespace Framework::Components::List

/*
 * Pages a scroll view by normalized position, 0 to 1. SetPageViewNum must run first to fill the
 * page positions; a drag's release then picks a target page and restarts the glide clock, and
 * Update moves the view there frame by frame.
 */
#include "ui/FanYeView.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

// The scroll view reference and the drag and glide state also stay at their defaults; Awake finds
// the copy's own scroll view.
FanYeView::FanYeView(const FanYeView& other)
    : Copyable(other), smooting(other.smooting),
      pageViewCount(other.pageViewCount), posList(other.posList) {}

void FanYeView::SetPageViewNum(int num) {
    // One page would make the divisor num - 1 zero. Five pages give 0, 0.25, 0.5, 0.75 and 1.
    if (num < 2) return;
    pageViewCount = num;
    posList.clear();
    for (int i = 0; i < num; ++i) posList.push_back(static_cast<float>(i) / static_cast<float>(num - 1));
}

// With five pages and page 1 current, p = 1 is nearest to page 4, yet the result is 2. On a tie
// the lower page wins.
int FanYeView::StepTowards(float p) const {
    if (posList.empty()) return currentPageIndex;
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i)
        if (std::fabs(posList[i] - p) < std::fabs(posList[nearest] - p)) nearest = i;
    if (nearest < currentPageIndex) return currentPageIndex - 1;
    if (nearest > currentPageIndex) return currentPageIndex + 1;
    return currentPageIndex;
}

void FanYeView::SetYeIndex(int index) {
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

// Only reports a page, leaving currentPageIndex alone; Update calls it every frame of a drag, so
// the handler must accept repeats.
void FanYeView::SetPangeIndex(int index) {
    if (OnPageChanged) OnPageChanged(index);
}

// Jumps without calling the page handler; the current page or one out of range is ignored.
void FanYeView::SetIndexDaKai(int index) {
    if (index == currentPageIndex || index < 0 || index >= static_cast<int>(posList.size())) return;
    currentPageIndex = index;
    targethorizontal = posList[index];
    if (engine::ScrollRect* r = rect.get()) r->set_horizontalNormalizedPosition(targethorizontal);
    isDrag = false;
    startTime = 0;
    stopMove = false;
    StartDragTime = 0;
}

void FanYeView::OnBeginDrag(engine::PointerEventData&) {
    StartDragTime = engine::Time::time();
    isDrag = true;
    if (engine::ScrollRect* r = rect.get()) startDragHorizontal = r->horizontalNormalizedPosition();
}

void FanYeView::OnEndDrag(engine::PointerEventData&) {
    engine::ScrollRect* r = rect.get();
    if (!r) return;
    sensitivity = engine::Time::time() - StartDragTime < 0.4f ? 3.0f : 2.3f;
    float position = r->horizontalNormalizedPosition();
    // Projects the drag onwards: from 0.25 to 0.3 within 0.4 s gives 0.3 + 0.05 * 3 = 0.45,
    // nearest to page 2 of five.
    float p = std::clamp(position + (position - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    int page = StepTowards(p);
    SetYeIndex(page);
    if (page >= 0 && page < static_cast<int>(posList.size())) targethorizontal = posList[page];
    isDrag = false;
    startTime = 0;
    stopMove = false;
    StartDragTime = 0;
}

void FanYeView::Update() {
    engine::ScrollRect* r = rect.get();
    if (!r) return;
    if (isDrag) {
        float p = std::clamp(r->horizontalNormalizedPosition(), 0.0f, 1.0f);
        SetPangeIndex(StepTowards(p));
        return;
    }
    if (stopMove) return;
    startTime += engine::Time::deltaTime();
    float t = std::clamp(startTime * smooting, 0.0f, 1.0f);
    float current = r->horizontalNormalizedPosition();
    // Each step starts from the present position with a growing share, reaching the target when t
    // is 1.
    r->set_horizontalNormalizedPosition(current + (targethorizontal - current) * t);
    if (startTime * smooting >= 1) stopMove = true;
}

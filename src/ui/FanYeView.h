#pragma once
#include <functional>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"

// A horizontal pager on the object of a scroll view: a drag ends at most one page from where it
// began, on the side a flick of the drag points to, and the view glides there.
class FanYeView : public engine::Copyable<FanYeView>, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    FanYeView() = default;
    // A copy takes the settings, not the page handler.
    FanYeView(const FanYeView& other);

    std::function<void(int page)> OnPageChanged;
    float smooting = 1.0f;

    void SetPageViewNum(int num);
    int GetFanYeViewCount() const { return pageViewCount; }
    const std::vector<float>& PagePositions() const { return posList; }
    int CurrentPageIndex() const { return currentPageIndex; }
    void SetIndex() { currentPageIndex = 0; }
    void SetIndexDaKai(int index);
    void SetYeIndex(int index);
    void SetPangeIndex(int index);
    bool IsGliding() const { return !stopMove; }

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

protected:
    void Awake() override { rect = GetComponent<engine::ScrollRect>(); }
    void Update() override;

private:
    // One page from the current one towards the page whose position is nearest to p.
    int StepTowards(float p) const;

    engine::WeakRef<engine::ScrollRect> rect;
    int pageViewCount = 5;
    std::vector<float> posList;
    int currentPageIndex = 0;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    bool stopMove = true;
    float startTime = 0.0f;
    float startDragHorizontal = 0.0f;
    float StartDragTime = 0.0f;
    float sensitivity = 0.0f;
};

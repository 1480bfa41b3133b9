#pragma once
// Layout components: groups that place their children in a row, a column or
// a grid; a fitter that sizes its own rectangle to its content, and one that
// draws its content smaller where it outgrows its rectangle; and an element
// that overrides the sizes its object reports.

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/UiGeometry.h"

namespace engine {

class RectTransform;

// Implemented by what sets sizes and places (groups, fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Implemented by what sizes itself from its children (groups).
class ILayoutGroupCalc {
public:
    virtual ~ILayoutGroupCalc() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutElement : public Copyable<LayoutElement>, public ILayoutElement {
public:
    bool ignoreLayout = false;
    // Negative means not set: the other components' sizes count.
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController, public ILayoutGroupCalc {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    // The children that take part: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> rectChildren() const;
    RectTransform& rectTransform() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void OnEnable() override;

    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public Copyable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public Copyable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public Copyable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public Copyable<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;

private:
    void Fit(int axis);
};

// Keeps what its object lays out inside the area the object first stands in (its size and scale as
// first laid out): content that outgrows the area is drawn smaller as a whole, so the cells keep
// their own sizes, spacing and count to a line, and content that fits stands at the area's scale.
// It sizes and scales its object itself, so a ContentSizeFitter beside it would fight it.
class ContentScaleFitter : public Copyable<ContentScaleFitter>, public ILayoutController {
public:
    // Draws `rect` at `scaleAtOne` times the fit that brings `content` inside `room` on each axis
    // whose room is above 0; where that fit is under 1, those axes are sized to room / fit, so the
    // drawn rect covers the room and the content lies inside it. Returns the fit, 1 where it fits.
    static float FitInto(RectTransform& rect, Vector2 content, Vector2 room, Vector3 scaleAtOne);

    // The last fit, 1 while the content fits its area unscaled.
    float fitScale() const { return fit_; }

    void SetLayoutHorizontal() override {}
    // Both axes' content is known only once the heights are asked for; the rebuild places the
    // widths again where this changes them.
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;

private:
    bool measured_ = false;
    Vector2 area_;
    Vector3 scale_;
    float fit_ = 1.0f;
};

}  // namespace engine

/*
 * Measures the children of a layout object and then places them, one axis at a time, and sizes or
 * scales objects to fit their content. Measuring stores minimum, preferred and flexible totals per
 * axis, with 0 for width and 1 for height; a group reports these totals as its own sizes. Rows and
 * columns read the same totals back when they place children, so an axis must be measured before
 * it is set. The grid works out its cells again from the current rectangle, and needs its final
 * width before its height can be measured. The fitters change their own object's rectangle instead
 * of their children's.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"

namespace engine {


// An object whose transform is not a RectTransform gets one added here, so this const getter can
// change the object.
RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    return *rt;
}

void LayoutGroup::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

// The list keeps child order, which is also the placing order. It is built anew on each call, so a
// child switched on or off between measuring and placing makes the stored totals disagree with the
// list. A LayoutElement excludes its child only while it is enabled.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(t.GetChild(i));
        if (!child || !child->gameObject().activeInHierarchy()) continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(child);
    }
    return out;
}

// Reads the anchor as a 3 by 3 grid stored row by row: the remainder is the column and the
// quotient the row, each halved to 0, 0.5 or 1. Value 5 gives 1 on x and 0.5 on y.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// The required space comes without padding, which is added here. With width 200, padding 10 on
// both sides, 100 required and centre alignment, the surplus is 80 and the start 10 + 40 = 50.
// Content larger than the room makes the surplus negative, so centred content spills over both
// ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = AxisOf(rectTransform().rect().size(), axis);
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// The callers in this code pass minimum and preferred totals with padding already included.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Used where the group does not control the size: the child's present sizeDelta is written back as
// its size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, AxisOf(child.sizeDelta(), axis));
}

// Children are placed from the parent's upper-left corner: x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    // With both anchors on the same parent edge, sizeDelta is the size itself. The other axis
    // keeps its anchors.
    AxisRef(amin, axis) = axis == 0 ? 0.0f : 1.0f;
    AxisRef(amax, axis) = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(amin);
    child.SetAnchorMax(amax);
    Vector2 sd = child.sizeDelta();
    AxisRef(sd, axis) = size;
    child.SetSizeDelta(sd);
    Vector2 ap = child.anchoredPosition();
    float p = AxisOf(child.pivot(), axis);
    // The anchored position locates the pivot, not the edge, and its y grows upward, hence the
    // negation. With pos 10, size 40 and pivot 0.25, x becomes 10 + 10 = 20 and y becomes -10 - 30
    // = -40.
    AxisRef(ap, axis) = axis == 0 ? pos + size * p : -pos - size * (1.0f - p);
    child.SetAnchoredPosition(ap);
}

// Forced expansion lifts the flexible weight to at least 1 even for a child whose size is not
// controlled: its slot grows while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    if (!controlSize) {
        min = AxisOf(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True when the axis runs across the line of children: height for a row, width for a column.
    // Across, the largest child decides; along, the sizes add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    auto children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one comes off. Three children of 50 with
    // spacing 10 and padding 20 give 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = AxisOf(rectTransform().rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool alongOtherAxis = isVertical ^ (axis == 1);
    auto children = rectChildren();
    if (alongOtherAxis) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // With 180 of inner space and a preferred size of 100, the slot is 100, or 180 once
            // the child is flexible.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            // An uncontrolled child is aligned inside its slot: a child of 100 centred in a slot
            // of 180 moves 40 further.
            if (control) SetChildAlongAxis(*child, axis, start, required);
            else SetChildAlongAxis(*child, axis, start + (required - AxisOf(child->sizeDelta(), axis)) * alignment);
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // The stored total includes padding and GetStartOffset adds it again, so it is taken out
        // first.
        if (totalFlexible_[axis] == 0) pos = GetStartOffset(axis, totalPreferred_[axis] - pad);
        else if (totalFlexible_[axis] > 0) flexibleMultiplier = surplus / totalFlexible_[axis];
    }
    float lerp = 0.0f;
    // Between the two totals, each child stands the same fraction of the way from minimum to
    // preferred: size 150 between 100 and 200 gives 0.5. Equal totals would divide by zero and
    // leave the fraction at 0.
    if (totalMin_[axis] != totalPreferred_[axis])
        lerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = min + (preferred - min) * lerp + flexible * flexibleMultiplier;
        if (control) SetChildAlongAxis(*child, axis, pos, childSize);
        else SetChildAlongAxis(*child, axis, pos + (childSize - AxisOf(child->sizeDelta(), axis)) * alignment);
        // Advances by the slot, not by the child's own size, so uncontrolled children still share
        // out the space.
        pos += childSize + spacing;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so a partly filled column counts: 7 children in 3 rows need 3 columns.
        minColumns = preferredColumns = (count + constraintCount - 1) / std::max(1, constraintCount);
    } else {
        // Prefers a block close to square: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(padding.horizontal());
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = (count + constraintCount - 1) / std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        float width = rectTransform().rect().width;
        // One spacing is added to the room because n cells have only n - 1 gaps. The 0.001 keeps
        // rounding from losing a column that fits exactly: 320 of room with cells of 100 and
        // spacing 10 gives 3.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) +
                                                                   spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = (count + cellCountX - 1) / cellCountX;
    }
    float h = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    auto children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, so the vertical pass only places.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0, 1});
            child->SetAnchorMax({0, 1});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    if (count == 0) return;
    Rect r = rectTransform().rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        cellCountY = (count + cellCountX - 1) / std::max(1, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        cellCountX = (count + cellCountY - 1) / std::max(1, cellCountY);
    } else {
        if (cellSize.x + spacing.x > 0)
            cellCountX = std::max(1, static_cast<int>(std::floor((r.width - static_cast<float>(padding.horizontal()) +
                                                                   spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        if (cellSize.y + spacing.y > 0)
            cellCountY = std::max(1, static_cast<int>(std::floor((r.height - static_cast<float>(padding.vertical()) +
                                                                   spacing.y + 0.001f) / (cellSize.y + spacing.y))));
    }
    // The corner's low bit selects the right side and its upper bit the bottom.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = std::max(1, cellCountX);
        // Counts only the columns and rows in use, so alignment works on the occupied block: 2
        // children with room for 4 columns are aligned as 2 columns.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = std::max(1, cellCountY);
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the cell within the occupied block, so filling starts at the right: column 0 of
        // 3 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

// An object without a RectTransform is left alone here, whereas a LayoutGroup adds one.
void ContentSizeFitter::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

float ContentScaleFitter::FitInto(RectTransform& rect, Vector2 content, Vector2 room, Vector3 scaleAtOne) {
    float fit = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float space = AxisOf(room, axis), need = AxisOf(content, axis);
        // Both axes share one scale, so the tighter axis decides. Content 400 by 100 in a room of
        // 200 by 100 gives 0.5, and the rectangle becomes 400 by 200, drawn as 200 by 100.
        if (space > 0 && need > space) fit = std::min(fit, space / need);
    }
    if (fit < 1.0f)
        for (int axis = 0; axis < 2; ++axis)
            if (const float space = AxisOf(room, axis); space > 0)
                rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, space / fit);
    // Starts from the given scale, not the current one, so repeated calls do not compound.
    rect.SetLocalScale({scaleAtOne.x * fit, scaleAtOne.y * fit, scaleAtOne.z});
    return fit;
}

void ContentScaleFitter::OnEnable() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentScaleFitter::SetLayoutVertical() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    // The area and scale are taken once, before the first fit changes them; measuring again later
    // would take the enlarged rectangle as the area.
    if (!measured_) {
        measured_ = true;
        area_ = rt->rect().size();
        scale_ = rt->localScale();
    }
    const Vector2 content{LayoutUtility::GetPreferredSize(*rt, 0), LayoutUtility::GetPreferredSize(*rt, 1)};
    fit_ = FitInto(*rt, content, area_, scale_);
    if (fit_ < 1.0f) return;
    // FitInto leaves the size alone when the content fits, so a rectangle enlarged by an earlier
    // fit is put back to its area here.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, area_.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, area_.y);
}

}  // namespace engine

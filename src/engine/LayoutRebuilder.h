#pragma once
// Layout passes: a marked rectangle is rebuilt in the canvas's late step (or
// at once on request) from the highest layout controller above it: sizes
// are asked bottom-up and set top-down, widths first, then heights.

#include <vector>

#include "engine/Object.h"

namespace engine {

class RectTransform;

struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform& r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform& r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform& r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform& r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform& r) { return GetFlexibleSize(r, 1); }
};

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void RebuildPending();
    static int pendingCount();
};

}  // namespace engine

#pragma once
// A list filled past its area, as a player meets it: every row stands in the holder, a scroll to
// its far end brings the last row whole into view, and a row scrolled away takes no tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "ui/EventTap.h"

namespace list_scroll {

inline engine::Rect WorldRect(const engine::SceneObject& o) {
    const auto c = dynamic_cast<const engine::RectTransform&>(o.transform()).GetWorldCorners();
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

inline bool Inside(const engine::Rect& part, const engine::Rect& whole) {
    constexpr float kEdge = 0.5f;
    return part.xMin() >= whole.xMin() - kEdge && part.yMin() >= whole.yMin() - kEdge && part.xMax() <= whole.xMax() + kEdge &&
           part.yMax() <= whole.yMax() + kEdge;
}

// `holder` scrolls in `view`, downwards or rightwards; `frame` steps the loop.
inline void ExpectScrollsToItsLastRow(engine::SceneObject& holder, const engine::SceneObject& view, const std::function<void()>& frame) {
    auto* scroll = holder.GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll && scroll->enabled()) << "a list past its area scrolls";
    ASSERT_GT(holder.childCount(), 1);
    const engine::Rect content = WorldRect(holder);
    for (int i = 0; i < holder.childCount(); ++i) EXPECT_TRUE(Inside(WorldRect(*holder.GetChild(i)), content)) << "row " << i;
    const engine::Transform& first = holder.GetChild(0)->transform();
    const engine::SceneObject& last = *holder.GetChild(holder.childCount() - 1);
    EXPECT_TRUE(event_tap::IsPartOf(event_tap::TopHit(event_tap::CentreOf(first)), first)) << "the first row takes its tap at the start";
    EXPECT_FALSE(Inside(WorldRect(last), WorldRect(view)));
    if (scroll->vertical) scroll->set_verticalNormalizedPosition(0);
    if (scroll->horizontal) scroll->set_horizontalNormalizedPosition(1);
    frame();
    EXPECT_TRUE(Inside(WorldRect(last), WorldRect(view))) << "the last row scrolled into view";
    EXPECT_FALSE(Inside(WorldRect(*holder.GetChild(0)), WorldRect(view)));
    EXPECT_FALSE(event_tap::IsPartOf(event_tap::TopHit(event_tap::CentreOf(first)), first)) << "the first row, scrolled away, takes no tap";
}

}  // namespace list_scroll

/*
 * Checks the layout arithmetic of rectangles anchored to a parent, against numbers worked out by
 * hand. Most tests build a parent and a child through the fixture, change one of them (size,
 * pivot, parent), then compare what must stay, the anchored position, with what must follow, the
 * local and world rectangles. The last test derives a root canvas's size from the screen.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {
namespace {

using testing::UiTest;

class RectTransformTest : public UiTest {
protected:
    // A 400 x 300 root, pivot in the middle: its rectangle is (-200, -150) to (200, 150).
    RectTransform* Parent() {
        auto* p = SceneObject::Create("Parent")->AddComponent<RectTransform>();
        p->SetSizeDelta({400, 300});
        return p;
    }
    RectTransform* Child(RectTransform* parent, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 size, Vector2 pos) {
        auto* c = SceneObject::Create("Child")->AddComponent<RectTransform>();
        // The parent comes first because anchors are fractions of its rectangle. The anchored
        // position comes last, so no other setter here can alter it afterwards.
        c->gameObject().SetParent(&parent->gameObject(), false);
        c->SetAnchorMin(amin);
        c->SetAnchorMax(amax);
        c->SetPivot(pivot);
        c->SetSizeDelta(size);
        c->SetAnchoredPosition(pos);
        return c;
    }
};

TEST_F(RectTransformTest, AnchorsAndPivotGiveHandWorkedRects) {
    // Rects are x, y, width, height with y upward. The first is measured from the child's own
    // pivot, the second from the parent's, so inParent is rect moved by local.
    struct Case {
        const char* what;
        Vector2 amin, amax, pivot, size, pos;
        Rect rect, inParent;
        Vector3 local;
    };
    // Size is the anchors' share of the parent plus the size delta; the pivot sits at its own
    // fraction between the anchors, plus the anchored position. In the last case the width is 0.5
    // * 400 + 10 = 210, the pivot's x is -200 + 0.75 * 400 + 5 = 105, and the left edge is 105 -
    // 210 = -105.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
         {-50, -25, 100, 50}, {-40, -5, 100, 50}, {10, 20, 0}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0},
         {-190, -130, 380, 260}, {-190, -130, 380, 260}, {0, 0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 60}, {15, -25},
         {0, -60, 80, 60}, {-185, 65, 80, 60}, {-185, 125, 0}},
        {"middle half, pivot bottom-right", {0.25f, 0}, {0.75f, 1}, {1, 0}, {10, -100}, {5, 0},
         {-210, 0, 210, 200}, {-105, -150, 210, 200}, {105, -150, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* child = Child(Parent(), c.amin, c.amax, c.pivot, c.size, c.pos);
        EXPECT_EQ(child->rect(), c.rect);
        EXPECT_EQ(child->rectInParentSpace(), c.inParent);
        EXPECT_EQ(child->localPosition(), c.local);
        EXPECT_EQ(child->anchoredPosition(), c.pos);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersFromTheAnchors) {
    // The pivot splits the size delta between the two corners: half of -20 and -40 on each side
    // gives 10 and 20 inward at the lower left, -10 and -20 at the upper right.
    auto* child = Child(Parent(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0});
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-10, -20}));
    // Zero offsets cover the parent exactly, as a stretched layer does.
    child->SetOffsetMin({0, 0});
    child->SetOffsetMax({0, 0});
    EXPECT_EQ(child->rectInParentSpace(), (Rect{-200, -150, 400, 300}));
    // Height becomes 300 - 80 = 220. A changed size delta alone would shrink the rect about its
    // centred pivot, so the anchored position must move too for offsetMin to stay zero.
    child->SetOffsetMax({0, -80});  // a notch of 80 at the top
    EXPECT_EQ(child->rectInParentSpace(), (Rect{-200, -150, 400, 220}));
    EXPECT_EQ(child->offsetMin(), (Vector2{0, 0}));
}

TEST_F(RectTransformTest, ResizingTheParentKeepsChildrenAnchored) {
    RectTransform* parent = Parent();
    auto* corner = Child(parent, {0, 1}, {0, 1}, {0, 1}, {80, 60}, {15, -25});
    auto* grandchild = Child(corner, {1, 0}, {1, 0}, {0.5f, 0.5f}, {10, 10}, {-5, 5});
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{15, -25}));
    EXPECT_EQ(corner->localPosition(), (Vector3{-285, 125, 0}));
    // The parent's rect now starts at (0, 0), which puts its top-left corner at (0, 300): the
    // child's lower edge is 300 - 25 - 60 = 215.
    parent->SetPivot({0, 0});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{15, -25}));
    EXPECT_EQ(corner->rectInParentSpace(), (Rect{15, 215, 80, 60}));
    EXPECT_EQ(grandchild->anchoredPosition(), (Vector2{-5, 5}));
}

TEST_F(RectTransformTest, WorldRectFollowsTheParentsPlacementAndScale) {
    RectTransform* parent = Parent();
    parent->SetLocalPosition({500, 400, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* child = Child(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20});
    // The centre is (500 + 2 * 10, 400 + 2 * 20) = (520, 440) and the size doubles to 200 x 100.
    EXPECT_EQ(child->worldRect(), (Rect{420, 390, 200, 100}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*child, {421, 391}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*child, {419, 391}));
}

TEST_F(RectTransformTest, SetParentKeepsWorldOrLocalPlacement) {
    RectTransform* a = Parent();
    RectTransform* b = Parent();
    b->SetLocalPosition({100, 0, 0});
    auto* kept = Child(a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {30, 0});
    auto* moved = Child(a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {30, 0});
    // With true the world place holds, so x under b becomes 30 - 100 = -70. With false the
    // anchored position holds, so world x becomes 100 + 30 = 130.
    kept->SetParent(b, true);
    moved->SetParent(b, false);
    EXPECT_EQ(kept->position(), (Vector3{30, 0, 0}));
    EXPECT_EQ(kept->anchoredPosition(), (Vector2{-70, 0}));
    EXPECT_EQ(moved->anchoredPosition(), (Vector2{30, 0}));
    EXPECT_EQ(moved->position(), (Vector3{130, 0, 0}));

    // A corner-anchored rect keeps its offset from the new parent's corner.
    b->SetSizeDelta({600, 300});
    auto* corner = Child(a, {0, 1}, {0, 1}, {0, 1}, {80, 60}, {15, -25});
    corner->SetParent(b, false);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{15, -25}));
    EXPECT_EQ(corner->localPosition(), (Vector3{-285, 125, 0}));

    // A view made away from the screen stretches with the parent it is shown under, and what is
    // anchored inside it goes with its anchors.
    auto* view = SceneObject::Create("View")->AddComponent<RectTransform>();
    view->SetAnchorMin({0, 0});
    view->SetAnchorMax({1, 1});
    view->SetSizeDelta({0, 0});
    // Placed while view has no parent to stretch over. Under b, view's top-right corner is (300,
    // 150), so this pivot lands at (290, 130) and the lower-left corner at (210, 70).
    auto* topRight = Child(view, {1, 1}, {1, 1}, {1, 1}, {80, 60}, {-10, -20});
    auto* inside = Child(topRight, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view->SetParent(b, false);
    EXPECT_EQ(view->rect(), (Rect{-300, -150, 600, 300}));
    EXPECT_EQ(topRight->anchoredPosition(), (Vector2{-10, -20}));
    EXPECT_EQ(topRight->rectInParentSpace(), (Rect{210, 70, 80, 60}));
    EXPECT_EQ(inside->rectInParentSpace(), (Rect{-80, -60, 80, 60}));
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenAtTheScalerFactor) {
    struct Case {
        float match;
        float scale;
    };
    Screen::SetOverride(1080, 2400);
    // Match 0 takes the width ratio, 1080 / 1080 = 1, and match 1 the height ratio, 2400 / 1920 =
    // 1.25. The latter gives a rect of 864 x 1920, which the scale brings back to full screen
    // pixels in worldRect.
    for (Case c : {Case{0.0f, 1.0f}, Case{1.0f, 1.25f}}) {
        SceneObject* o = SceneObject::Create("Canvas");
        auto* rt = o->AddComponent<RectTransform>();
        auto* scaler = o->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = c.match;
        auto* canvas = o->AddComponent<Canvas>();
        canvas->FitToScreen();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(rt->rect().width, 1080 / c.scale);
        EXPECT_FLOAT_EQ(rt->rect().height, 2400 / c.scale);
        EXPECT_EQ(rt->worldRect(), (Rect{0, 0, 1080, 2400}));
    }
}

}  // namespace
}  // namespace engine

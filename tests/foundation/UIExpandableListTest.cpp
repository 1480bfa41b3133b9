/*
 * Checks the size and position animation of an expandable list and the ways it works out its
 * target size. The fixture builds a list with a scroll view, an inset viewport and a grid, and
 * keeps pointers to the parts the tests measure or destroy. Tests set a direction and a size
 * constraint, call Expand or Contract, and step time with Frame. Durations and frame steps are
 * chosen so that sizes fall on simple fractions of the full 300 units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/FoundationFixture.h"
#include "foundation/UIExpandableList.h"

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

namespace {
class ExpandableListTest : public FoundationTest {
protected:
    // Restoring in the destructor covers a test that stops the time scale and then ends early on a
    // failed assertion.
    ~ExpandableListTest() override { engine::Time::SetTimeScale(1.0f); }

    // A list object holding a scroll view of 300 x 200 with a grid of `items` cells.
    UIExpandableList* Make(UIExpandableList::Direction direction, UIExpandableList::Constraint constraint, int items) {
        auto* root = SceneObject::Create("List");
        root->AddComponent<RectTransform>()->SetSizeDelta({1000, 1000});
        auto* view = SceneObject::Create("Scroll");
        view->SetParent(root, false);
        scroll = view->AddComponent<RectTransform>();
        scroll->SetSizeDelta({300, 200});
        auto* scrollRect = view->AddComponent<engine::ScrollRect>();
        auto* port = SceneObject::Create("Viewport");
        port->SetParent(view, false);
        auto* portRect = port->AddComponent<RectTransform>();
        portRect->SetAnchorMin({0, 0});
        portRect->SetAnchorMax({1, 1});
        portRect->SetSizeDelta({-8, 0});  // 4 units of inset on each side
        scrollRect->set_viewport(portRect);
        auto* gridObject = SceneObject::Create("Grid");
        gridObject->SetParent(view, false);
        gridObject->AddComponent<RectTransform>();
        grid = gridObject->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        for (int i = 0; i < items; ++i) {
            auto* cell = SceneObject::Create("Cell");
            cell->AddComponent<RectTransform>();
            cell->SetParent(gridObject, false);
        }
        // Added last, when the scroll view, viewport and grid it works with are already in place
        // below it. The direction and constraint are set after creation, so they have to be read
        // later than that.
        auto* list = root->AddComponent<UIExpandableList>();
        list->m_direction = direction;
        list->m_constraint = constraint;
        return list;
    }
    // These point into the scene and belong to their objects. They refer to the latest Make, and a
    // test that destroys the grid must not use its pointer again.
    RectTransform* scroll = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
};

TEST_F(ExpandableListTest, StartsCollapsedAndExpandsToItsTemplateSize) {
    auto* list = Make(UIExpandableList::Direction::Right, UIExpandableList::Constraint::Fixed, 0);
    list->m_boundary.left = 20;
    EXPECT_EQ(list->GetCurSize(), 0.0f);
    int finished = 0;
    list->Expand(0.5f, [&] { ++finished; });
    EXPECT_TRUE(list->IsExpanding());
    Frame(0.25);
    // Half of the 0.5 s has passed, so the size is half of the template's 300.
    EXPECT_EQ(list->GetCurSize(), 150.0f);
    // The position is that of the centre: half the current width, 75, plus the left boundary of
    // 20. It has to move along with the size to keep the edge still.
    EXPECT_EQ(scroll->localPosition().x, 75.0f + 20.0f);  // the left edge stays at `left`
    EXPECT_FALSE(list->IsExpanded());
    Frame(0.25);
    EXPECT_EQ(list->GetCurSize(), 300.0f);
    EXPECT_TRUE(list->IsExpanded());
    EXPECT_EQ(finished, 1);

    // A later call without a time keeps the half second; a contract mid-way reverses from there.
    list->Contract(0.0f, [&] { finished += 10; });
    Frame(0.25);
    // Contracting for 0.25 s has brought the size back to 150. Expanding now replaces the
    // contract's callback, so its 10 is never added and the total ends at 1 + 100 = 101.
    list->Expand(0.0f, [&] { finished += 100; });
    Frame(0.25, 2);
    EXPECT_EQ(list->GetCurSize(), 300.0f);
    EXPECT_EQ(finished, 101);
}

TEST_F(ExpandableListTest, AdaptiveSizeCountsTheGridAndIgnoresTimeScaleWhenAsked) {
    auto* list = Make(UIExpandableList::Direction::Right, UIExpandableList::Constraint::Adaptive, 7);
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // Seven cells in two rows need four columns: 4 * 100 + 3 * 10 = 430, plus the viewport's inset
    // of 4 on each side.
    EXPECT_EQ(list->GetAdaptiveSize(), 430.0f + 8.0f);
    list->m_ignoreTimeScale = true;
    // With game time stopped, the expansion can finish only on unscaled time; two frames of 0.5 s
    // make up its one second.
    engine::Time::SetTimeScale(0.0f);
    list->Expand(1.0f, nullptr);
    Frame(0.5, 2);
    EXPECT_EQ(list->GetCurSize(), 438.0f);
    EXPECT_TRUE(list->IsExpanded());
}

TEST_F(ExpandableListTest, AFinishThatStartsTheNextAnimationRunsWhole) {
    auto* list = Make(UIExpandableList::Direction::Up, UIExpandableList::Constraint::Fixed, 0);
    std::vector<std::string> ends;
    // The first end's callback replaces itself, then still reads what it holds.
    list->Expand(0.1f, [&, name = std::string("expanded, then contracting")] {
        list->Contract(0.1f, [&] { ends.push_back("contracted"); });
        ends.push_back(name);
    });
    // The first frame ends the expansion, whose callback starts the contraction; the second frame
    // ends that one and brings the size back to 0.
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(ends, (std::vector<std::string>{"expanded, then contracting", "contracted"}));
    EXPECT_EQ(list->GetCurSize(), 0.0f);
}

TEST_F(ExpandableListTest, PartsDestroyedSizeAsNone) {
    auto* list = Make(UIExpandableList::Direction::Right, UIExpandableList::Constraint::Contain, 3);
    auto* area = SceneObject::Create("Area")->AddComponent<RectTransform>();
    area->SetSizeDelta({500, 400});
    list->m_container = area;
    // Direction Right measures along x, so the container's width of 500 counts and its height of
    // 400 does not.
    EXPECT_EQ(list->GetMaxSize(), 500.0f);
    engine::Object::DestroyImmediate(&area->gameObject());
    // m_container still refers to the destroyed area, which must be noticed and measured as zero
    // instead of being read.
    EXPECT_EQ(list->GetContainerSize(), 0.0f);
    list->m_constraint = UIExpandableList::Constraint::Adaptive;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    EXPECT_EQ(list->GetAdaptiveSize(), 3 * 100.0f + 2 * 10.0f + 8.0f);  // no container: no limit
    engine::Object::DestroyImmediate(&grid->gameObject());
    // Without a grid there is nothing to count, so the result is plain 0 and the inset of 8 is not
    // added either.
    EXPECT_EQ(list->GetAdaptiveSize(), 0.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "WidgetFixture.h"
#include "engine/EventSystem.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Selectable.h"
#include "ui/FanYeView.h"
#include "ui/ScrollViewCenterOnChild.h"
#include "ui/ScrollViewLoop.h"

using engine::Vector2;

namespace {

class ScrollViewLoopTest : public WidgetTest {
public:
    // A vertical 200 x 300 view at the screen's centre over `rows` rows of 100, with a scrollbar
    // when asked for.
    void Build(int rows, int maxCount, bool withBar = false, int groupSize = 1) {
        engine::RectTransform* view = MakeRect("Loop", canvas, {0, 0}, {200, 300});
        view->gameObject().AddComponent<engine::Image>();
        loop = view->gameObject().AddComponent<ScrollViewLoop>();
        loop->horizontal = false;
        loop->inertia = false;
        loop->movementType = engine::ScrollRect::MovementType::Unrestricted;
        content = MakeRect("Content", &view->gameObject(), {0, 0}, {200, 100.0f * rows});
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < rows; ++i) MakeRect(("Row" + std::to_string(i)).c_str(), &content->gameObject(), {0, 0}, {200, 100});
        loop->set_content(content);
        if (withBar) {
            bar = MakeRect("Bar", canvas, {0, 0}, {20, 300})->gameObject().AddComponent<engine::Scrollbar>();
            bar->direction = engine::Scrollbar::Direction::BottomToTop;
            loop->set_verticalScrollbar(bar);
        }
        loop->ChildSize = {200, 100};
        loop->MaxCount = maxCount;
        loop->GroupSize = groupSize;
        loop->OnUpdateItem = [this](int index, engine::SceneObject* row) { shown[row] = index; };
        Frame();  // the loop starts: the bar is taken over
    }

    // The item each row shows, in sibling order.
    std::vector<int> Shown() {
        std::vector<int> out;
        for (int i = 0; i < content->gameObject().childCount(); ++i) out.push_back(shown[content->gameObject().GetChild(i)]);
        return out;
    }
    static std::vector<int> Run(int from, int count) {
        std::vector<int> out;
        for (int i = 0; i < count; ++i) out.push_back(from + i);
        return out;
    }

    ScrollViewLoop* loop = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Scrollbar* bar = nullptr;
    std::map<engine::SceneObject*, int> shown;
};

TEST_F(ScrollViewLoopTest, MovesWholeRowsAndTheContentBackByTheirSize) {
    Build(6, 20);
    loop->InitScrollView(0, true, false);
    EXPECT_EQ(Shown(), Run(0, 6));
    loop->ChangePosition(250);
    Frame();
    EXPECT_EQ(Shown(), Run(2, 6));
    EXPECT_EQ(loop->UpIndex(), 2);
    EXPECT_FLOAT_EQ(loop->position(), 50);

    // At the end nothing more moves; back at the start neither.
    for (int i = 0; i < 20; ++i) {
        loop->ChangePosition(100);
        Frame();
    }
    EXPECT_EQ(loop->BotomIndex(), 19);
    EXPECT_EQ(Shown(), Run(14, 6));
    EXPECT_GT(loop->position(), 100);
    loop->ClearData();
    loop->InitScrollView(0, true, false);
    loop->ChangePosition(-150);
    Frame();
    EXPECT_EQ(loop->UpIndex(), 0);
    EXPECT_EQ(Shown(), Run(0, 6));
    EXPECT_FLOAT_EQ(loop->position(), -150);
}

// A grid whose line of cells is wider than the view is drawn smaller as a whole, and the loop then
// moves by the drawn lines; a line that fits is left as it stands.
TEST_F(ScrollViewLoopTest, ALineWiderThanTheViewIsDrawnSmallerAndScrollsByItsDrawnSize) {
    for (const int columns : {3, 1}) {
        Build(9, 30, false, columns);
        auto* grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        loop->ChildSize = {100, 100};
        loop->Spacing = 10;
        loop->FitLineToView();
        loop->InitScrollView(0, true, false);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        const float scale = columns == 3 ? 200.0f / 320.0f : 1.0f;  // three cells and two gaps are 320 wide
        EXPECT_FLOAT_EQ(content->localScale().x, scale) << columns;
        EXPECT_FLOAT_EQ(content->localScale().y, scale) << columns;
        EXPECT_FLOAT_EQ(content->rect().width, columns == 3 ? 320.0f : 200.0f) << columns;
        const auto view = dynamic_cast<engine::RectTransform&>(loop->transform()).GetWorldCorners();
        for (int i = 0; i < columns; ++i) {
            const auto cell = dynamic_cast<engine::RectTransform&>(content->gameObject().GetChild(i)->transform()).GetWorldCorners();
            EXPECT_GE(cell[0].x, view[0].x - 0.01f) << columns << " cell " << i;
            EXPECT_LE(cell[2].x, view[2].x + 0.01f) << columns << " cell " << i;
        }
        EXPECT_FLOAT_EQ(loop->itemSize(), 110 * scale);
        loop->ChangePosition(110 * scale + 1);
        Frame();
        EXPECT_EQ(loop->UpIndex(), 1) << columns;
        EXPECT_NEAR(loop->position(), 1, 1e-3f) << columns;
        engine::Object::DestroyImmediate(&loop->gameObject());
        shown.clear();
    }
}

// A group of no rows is refused, at the start or when set later, and one row to a line is used.
TEST_F(ScrollViewLoopTest, AGroupSizeBelowOneIsRefusedAndOneUsed) {
    Build(6, 20, true, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"ScrollViewLoop Loop: GroupSize 0 is not a group size; 1 is used"});
    EXPECT_EQ(loop->GroupSize, 1);
    loop->GroupSize = -2;
    EXPECT_FLOAT_EQ(loop->GetCouldMoveSize(), 1700.0f);
    loop->InitScrollView(12, true, false);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(loop->UpIndex(), 12);
    EXPECT_EQ(Shown(), Run(12, 6));
    loop->ChangePosition(150);
    Frame();
    EXPECT_EQ(loop->UpIndex(), 13);
}

TEST_F(ScrollViewLoopTest, InitialisingAtAnIndexMovesOnlyWhenItIsNotShown) {
    Build(6, 20, true);
    EXPECT_EQ(loop->NewScrollbar(), bar);
    EXPECT_EQ(loop->verticalScrollbar(), nullptr);
    loop->InitScrollView(0, true, false);
    loop->ChangePosition(30);
    loop->InitScrollView(3, false, false);  // already shown: the first line stays
    EXPECT_EQ(loop->UpIndex(), 0);
    EXPECT_FLOAT_EQ(loop->position(), 30);
    loop->InitScrollView(12, false, false);
    EXPECT_EQ(loop->UpIndex(), 12);
    EXPECT_EQ(Shown(), Run(12, 6));
    EXPECT_FLOAT_EQ(loop->position(), 0);  // reset with the bar
    EXPECT_FLOAT_EQ(bar->size(), 300.0f / 2000.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1 - 1200.0f / 1700.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);  // the bar's own change moved nothing
}

// Items that fill the view exactly, or less than fill it, leave nothing to move: the bar stands
// full, its value a number, and the frame ends (a bar of no number notified itself for ever).
TEST_F(ScrollViewLoopTest, ItemsThatFillTheViewOrLessLeaveAFullBarAndTheListUsable) {
    for (const auto& [rows, items] : {std::pair{2, 3}, std::pair{1, 2}}) {
        Build(rows, items, true);
        loop->InitScrollView(0, true, false);
        Frame();
        EXPECT_FLOAT_EQ(bar->size(), 1) << items;
        EXPECT_FLOAT_EQ(bar->value(), 1) << items;
        bar->set_value(0.5f);  // the player pulls the bar: nothing moves, the bar goes back
        Frame();
        EXPECT_FLOAT_EQ(bar->value(), 1) << items;
        loop->ChangePosition(10);  // a drag within the view: the bar stays full
        Frame();
        EXPECT_FLOAT_EQ(bar->value(), 1) << items;
        loop->ChangePosition(-10);
        Frame();
        EXPECT_FLOAT_EQ(bar->value(), 1) << items;
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << items;
        EXPECT_EQ(Shown(), Run(0, rows)) << items;
        engine::Object::DestroyImmediate(&loop->gameObject());
        engine::Object::DestroyImmediate(&bar->gameObject());
    }
}

TEST_F(ScrollViewLoopTest, MoreRowsThanItemsShowTheRestAsSpareAndAFullBar) {
    Build(20, 12, true);
    loop->InitScrollView(0, true, false);
    EXPECT_EQ(Shown(), Run(0, 20));  // 12 to 19 are for the handler to hide
    EXPECT_FLOAT_EQ(bar->size(), 1);
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST_F(ScrollViewLoopTest, ADragFollowsThePointerAcrossShiftsInBothDirections) {
    Build(6, 20);
    loop->InitScrollView(0, true, false);
    engine::EventSystem& es = engine::EventSystem::current();
    es.PointerDown({500, 500});
    es.PointerMove({500, 510});  // the drag begins here
    struct Step {
        float pointer;      // pointer travel since the drag began
        float content;      // where the content then stands after the frame
        int upIndex;
    };
    for (const Step& s : {Step{150, 50, 1}, Step{160, 60, 1}, Step{90, 90, 0}, Step{80, 80, 0},
                          Step{280, 80, 2}, Step{290, 90, 2}}) {
        es.PointerMove({500, 510 + s.pointer});
        Frame();
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, s.content) << "after travel " << s.pointer;
        EXPECT_EQ(loop->UpIndex(), s.upIndex) << "after travel " << s.pointer;
        EXPECT_EQ(Shown(), Run(s.upIndex, 6));
    }
    es.PointerUp({500, 800});
}

TEST_F(ScrollViewLoopTest, DragsDoNothingWhileTheGuideRuns) {
    Build(6, 20);
    loop->InitScrollView(0, true, false);
    guide = true;
    engine::EventSystem& es = engine::EventSystem::current();
    es.PointerDown({500, 500});
    es.PointerMove({500, 520});
    es.PointerMove({500, 700});
    Frame();
    es.PointerUp({500, 700});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    EXPECT_EQ(loop->UpIndex(), 0);
}

class FanYeViewTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::RectTransform* view = MakeRect("Pager", canvas, {0, 0}, {200, 100});
        scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->set_content(MakeRect("Content", &view->gameObject(), {0, 0}, {1000, 100}));
        pager = view->gameObject().AddComponent<FanYeView>();
        pager->OnPageChanged = [this](int page) { heard.push_back(page); };
        pager->SetPageViewNum(5);
        pager->SetIndexDaKai(1);
        Frame(2.0);
    }
    engine::ScrollRect* scroll = nullptr;
    FanYeView* pager = nullptr;
    std::vector<int> heard;
};

TEST_F(FanYeViewTest, ADragEndsAtMostOnePageOnTheSideItsFlickPoints) {
    struct Case {
        float to;
        double seconds;
        int page;
    };
    // 0.45 + 0.2 x 3 and 0.45 + 0.2 x 2.3 both point at page 4: one step from 1. 0.24 - 0.01 x 3 is
    // nearest page 1.
    for (const Case& c : {Case{0.45f, 0.2, 2}, Case{0.45f, 1.0, 2}, Case{0.24f, 0.2, 1}}) {
        pager->SetIndexDaKai(0);
        pager->SetIndexDaKai(1);
        Frame(2.0);
        ASSERT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
        heard.clear();
        engine::PointerEventData e;
        pager->OnBeginDrag(e);
        scroll->set_horizontalNormalizedPosition(c.to);
        Frame(c.seconds);
        pager->OnEndDrag(e);
        EXPECT_EQ(pager->CurrentPageIndex(), c.page) << "drag to " << c.to;
        // While dragging it tells the page the drag would reach; the release tells a change.
        std::vector<int> expected{c.page};
        if (c.page != 1) expected.push_back(c.page);
        EXPECT_EQ(heard, expected) << "drag to " << c.to;
        Frame(0.5);
        EXPECT_TRUE(pager->IsGliding());
        Frame(0.5);
        EXPECT_FALSE(pager->IsGliding());
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), pager->PagePositions()[c.page]);
    }
}

TEST_F(FanYeViewTest, PagePositionsNeedAtLeastTwoPages) {
    pager->SetPageViewNum(1);
    EXPECT_EQ(pager->GetFanYeViewCount(), 5);
    EXPECT_EQ(pager->PagePositions().size(), 5u);
    pager->SetPageViewNum(2);
    EXPECT_EQ(pager->PagePositions(), (std::vector<float>{0, 1}));
}

class CenterOnChildTest : public WidgetTest {
public:
    void Build(int children) {
        engine::RectTransform* view = MakeRect("Carousel", canvas, {0, 0}, {300, 100});
        view->gameObject().SetActive(false);
        auto* scroll = view->gameObject().AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        content = MakeRect("Content", &view->gameObject(), {0, 0}, {600, 100});
        content->gameObject().AddComponent<engine::HorizontalLayoutGroup>()->spacing = 10;
        for (int i = 0; i < children; ++i) MakeRect("Child", &content->gameObject(), {0, 0}, {100, 100});
        scroll->set_content(content);
        carousel = view->gameObject().AddComponent<ScrollViewCenterOnChild>();
        carousel->CellWidth = 100;
        carousel->OnCenter.AddListener([this](engine::SceneObject* child) { centred.push_back(child); });
        view->gameObject().SetActive(true);
    }
    float ScaleOf(int child) const { return content->gameObject().GetChild(child)->transform().localScale().x; }
    ScrollViewCenterOnChild* carousel = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<engine::SceneObject*> centred;
};

TEST_F(CenterOnChildTest, PlacesChildrenByTheirScaledWidthsAndScalesByDistance) {
    Build(5);
    // Len(1) = 0.85 x 50 + 10 + 50, Len(2) = 0.7 x 50 + 10 + 0.85 x 50.
    EXPECT_FLOAT_EQ(carousel->GetLenthByIndex(1), 102.5f);
    EXPECT_FLOAT_EQ(carousel->GetLenthByIndex(2), 87.5f);
    const std::vector<float> expected{190, 102.5f, 0, -102.5f, -190};
    ASSERT_EQ(carousel->PageArray().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(carousel->PageArray()[i], expected[i]);
    content->SetAnchoredPosition({51.25f, 0});
    carousel->RefreshChildScale();
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.925f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.925f);
    // Child 4 stands 241.25 away, within the third step (Len(3) = 72.5).
    EXPECT_FLOAT_EQ(ScaleOf(4), 0.7f - 0.15f * 51.25f / 72.5f);
    content->SetAnchoredPosition({500, 0});
    carousel->RefreshChildScale();
    EXPECT_FLOAT_EQ(ScaleOf(4), 0.5f);  // beyond three steps: the smallest scale
}

// A carousel whose cell width was left at 0 still shows the asked child: no cell is counted in
// its shift, where the division by the width had no answer.
TEST_F(CenterOnChildTest, ShowingAnIndexWithACellOfNoWidthCountsNoCells) {
    Build(5);
    carousel->CellWidth = 0;
    carousel->CellMaxWidth = 120;
    for (int shift : {5, -5, 0}) {
        carousel->ShiftingValue = shift;
        centred.clear();
        carousel->SetShowIndex(0, 2);
        EXPECT_EQ(carousel->CurrentPage(), 2) << shift;
        ASSERT_EQ(centred.size(), 1u) << shift;
        EXPECT_EQ(centred.back(), content->gameObject().GetChild(2)) << shift;
    }
}

TEST_F(CenterOnChildTest, AnEvenCountCentresBetweenTheMiddleTwo) {
    Build(4);
    EXPECT_FLOAT_EQ(carousel->PageArray()[2], -55);
}

TEST_F(CenterOnChildTest, AReleaseGlidesToTheNearerChildAndHalfwayToTheLowerIndex) {
    Build(5);
    engine::PointerEventData e;
    struct Case {
        float x;
        int page;
    };
    for (const Case& c : {Case{51.25f, 1}, Case{60, 1}, Case{40, 2}, Case{-150, 4}}) {
        carousel->OnBeginDrag(e);
        content->SetAnchoredPosition({c.x, 0});
        carousel->OnEndDrag(e);
        EXPECT_EQ(carousel->CurrentPage(), c.page) << "released at " << c.x;
        EXPECT_EQ(centred.back(), content->gameObject().GetChild(c.page));
        for (int i = 0; i < 60; ++i) Frame(0.05);
        EXPECT_NEAR(content->anchoredPosition().x, carousel->PageArray()[c.page], 0.01f);
        EXPECT_NEAR(ScaleOf(c.page), 1.0f, 1e-4f);
    }
}

}  // namespace

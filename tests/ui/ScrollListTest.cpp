/*
 * Drives a scrolling list, a paged scroll rect and an object pool through their public calls, one
 * simulated frame at a time. The list tests build a small view, hand it numbered data, move the
 * content and then compare which renderers stand where. Content moves take effect on the list when
 * Frame runs, so a check on recycled renderers comes after a Frame. The paging tests work on a
 * content three views wide and read its x position and the page changes it raised. Values given to
 * renderers and the count of disposed pool objects live in statics, which outlast a single test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "WidgetFixture.h"
#include "engine/EventSystem.h"
#include "ui/CoolScrollRect.h"
#include "ui/PoolManager.h"
#include "ui/ScrollList.h"

using namespace Framework::Components::List;
using engine::Vector2;
using engine::Vector3;

namespace {

// Every data value a renderer was given, in order, across all renderers.
std::vector<int>& Given() {
    static std::vector<int> given;
    return given;
}

// A renderer that remembers the number it was last given, so a test can tell a renderer moved to a
// new index from one that was also refilled with that index's data.
class NumberItem : public ScrollListItem {
public:
    // Stays -1, which no test uses as data, until the first OnData.
    int shown = -1;

protected:
    void OnData() override {
        // The any_cast throws std::bad_any_cast unless the data is exactly an int, so lists using
        // this renderer must be given int items.
        shown = std::any_cast<int>(Data());
        Given().push_back(shown);
    }
};

class ScrollListTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        // The record is a function-local static and still holds the values of earlier tests, which
        // would break the checks on order and count.
        Given().clear();
        renderer = MakeRect("Row", nullptr, {0, 0}, {200, 50});
        renderer->gameObject().SetActive(false);
    }

    // A list of a 200 x 300 view at the screen's centre; `configure` sets it up before it wakes.
    template <class F>
    ScrollList* MakeList(F configure) {
        engine::RectTransform* rt = MakeRect("List", canvas, {0, 0}, {200, 300});
        // Switched off before any component is added, so that the list does not wake until the
        // renderer and the settings from `configure` are in place.
        rt->gameObject().SetActive(false);
        scroll = rt->gameObject().AddComponent<CoolScrollRect>();
        // Clamped keeps the content from running past its ends, which the long fling relies on
        // when it reaches the first or last item.
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        ScrollList* list = rt->gameObject().AddComponent<ScrollList>();
        list->SetItemRenderer(renderer);
        configure(*list);
        rt->gameObject().SetActive(true);
        return list;
    }
    // Each value equals its index (0, 1, 2 and so on), which is what lets ExpectShowsView compare
    // `shown` with `index()`.
    ScrollList* MakeVertical(int items) {
        ScrollList* list = MakeList([](ScrollList&) {});
        std::vector<int> data(items);
        std::iota(data.begin(), data.end(), 0);
        list->SetDataProvider<int, NumberItem>(data);
        return list;
    }

    static std::vector<int> Indices(const ScrollList& list) {
        std::vector<int> out;
        for (const auto& item : list.CacheItems()) out.push_back(item->index());
        return out;
    }
    // A positive dy lifts the content and brings later items into view. It sets the position
    // directly, without any scroll velocity.
    void MoveContent(ScrollList& list, float dy) {
        Vector3 p = list.Content()->localPosition();
        list.Content()->SetLocalPosition({p.x, p.y + dy, p.z});
    }

    // Renderers stand in a run of consecutive ascending indices, each showing its own item at its
    // own cell, and every item of which some part shows has one.
    void ExpectShowsView(const ScrollList& list, int count) {
        // Fits one-column lists with cells 50 high whose values equal their indices. A failed
        // ASSERT leaves this helper only; the calling test carries on.
        const auto& items = list.CacheItems();
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& item = static_cast<const NumberItem&>(*items[i]);
            ASSERT_EQ(item.index(), items.front()->index() + static_cast<int>(i));
            ASSERT_EQ(item.shown, item.index());
            float contentTop = list.Content()->rect().height / 2;
            // Positions are measured from the content's centre, and a view stands at the middle of
            // its cell: item 3 is 150 + 25 = 175 below the content's top edge.
            ASSERT_FLOAT_EQ(item.ViewRoot()->transform().localPosition().y, contentTop - 50.0f * item.index() - 25);
        }
        // The content's top edge as seen from the centre of the view, which reaches from 150 down
        // to -150. With the top at 210, item 0 spans 210 to 160 and is out, item 1 spans 160 to
        // 110 and shows, and item 7 starts at -140 and still shows.
        float top = list.Content()->localPosition().y + list.Content()->rect().height / 2;
        for (int i = 0; i < count; ++i) {
            float t = top - 50.0f * static_cast<float>(i), b = t - 50;
            bool visible = t > -150 && b < 150;  // some of the cell shows
            if (visible) {
                ASSERT_NE(list.get(i), nullptr) << "item " << i << " is in view without a renderer; first " << items.front()->index() << " top " << top;
            }
            // Tops fall as i grows, so no later item can show; this also keeps the check short for
            // ten thousand items.
            if (t <= -150) break;
        }
    }

    engine::RectTransform* renderer = nullptr;
    CoolScrollRect* scroll = nullptr;
};

TEST_F(ScrollListTest, MakesOneLineMoreThanFitsAndRecyclesTheLineThatLeaves) {
    ScrollList* list = MakeVertical(100);
    // Six lines of 50 fill the 300 high view, and the spare seventh covers the case where both the
    // top and bottom lines are cut.
    EXPECT_EQ(Indices(*list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ExpectShowsView(*list, 100);
    ScrollListItem* first = list->CacheItems().front().get();

    // 60 is one whole line and 10 of the next, so just item 0 leaves the view and its renderer is
    // free to become item 7.
    MoveContent(*list, 60);
    Frame();
    EXPECT_EQ(Indices(*list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Compares addresses: the renderer that left at the front must be the same object that now
    // stands at the back.
    EXPECT_EQ(list->CacheItems().back().get(), first);
    EXPECT_EQ(static_cast<NumberItem*>(first)->shown, 7);
    EXPECT_EQ(list->Content()->gameObject().childCount(), 7);
}

TEST_F(ScrollListTest, AHorizontalListRecyclesAlongX) {
    ScrollList* list = MakeList([](ScrollList& l) {
        l.m_Horizontal = true;
        l.m_ItemSize = {100, 300};
    });
    list->SetDataProvider<int, NumberItem>(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(Indices(*list), (std::vector<int>{0, 1, 2}));  // a 200-wide view: two columns and one more
    const float contentLeft = -list->Content()->rect().width / 2;
    EXPECT_FLOAT_EQ(list->get(1)->ViewRoot()->transform().localPosition().x, contentLeft + 150);
    Vector3 p = list->Content()->localPosition();
    // The view now covers 120 to 320 of the content, which touches columns 1, 2 and 3; column 0
    // ended at 100.
    list->Content()->SetLocalPosition({p.x - 120, p.y, p.z});
    Frame();
    EXPECT_EQ(Indices(*list), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(list->get(3)->ViewRoot()->transform().localPosition().x, contentLeft + 350);
    list->Content()->SetLocalPosition(p);
    Frame();
    EXPECT_EQ(Indices(*list), (std::vector<int>{0, 1, 2}));
}

TEST_F(ScrollListTest, AFlingThroughTenThousandItemsRecyclesTheSameRenderersBothWays) {
    constexpr int kItems = 10000;
    ScrollList* list = MakeVertical(kItems);
    scroll->decelerationRate = 1.0f;  // keeps its speed until the end stops it
    std::set<const ScrollListItem*> renderers;
    for (const auto& item : list->CacheItems()) renderers.insert(item.get());
    std::size_t givenAtStart = Given().size();

    // Runs frames until `done` holds; the cap of 20000 ends the loop if it never does. At 6000
    // units a second a frame covers 100 units, or two lines, so the 500,000 units of items take
    // about 5000 frames. An ASSERT in here leaves the lambda, not the test.
    auto flingUntil = [&](float velocity, auto done) {
        for (int frame = 0; frame < 20000 && !done(); ++frame) {
            // Set anew each frame because the pauses below stop the movement.
            scroll->set_velocity({0, velocity});
            Frame(1.0 / 60);
            ASSERT_EQ(list->CacheItems().size(), 7u);
            // Every frame: consecutive ascending indices and right data, on the first renderers.
            int first = list->CacheItems().front()->index();
            for (std::size_t i = 0; i < 7; ++i) {
                const auto& item = static_cast<const NumberItem&>(*list->CacheItems()[i]);
                ASSERT_EQ(item.index(), first + static_cast<int>(i));
                ASSERT_EQ(item.shown, item.index());
                ASSERT_TRUE(renderers.count(&item));
            }
            // Now and then the fling pauses: once settled, the view is filled.
            if (frame % 997 == 0) {
                scroll->StopMovement();
                Frame(1.0 / 60);
                Frame(1.0 / 60);
                ExpectShowsView(*list, kItems);
            }
        }
        scroll->StopMovement();
        Frame(1.0 / 60);
        Frame(1.0 / 60);
    };

    flingUntil(6000, [&] { return list->CacheItems().back()->index() == kItems - 1; });
    ExpectShowsView(*list, kItems);
    EXPECT_EQ(list->CacheItems().back()->index(), kItems - 1);
    // Each of the 9,993 items after the first seven was given once on the way down.
    EXPECT_GE(Given().size() - givenAtStart, static_cast<std::size_t>(kItems - 7));

    flingUntil(-6000, [&] { return list->CacheItems().front()->index() == 0; });
    ExpectShowsView(*list, kItems);
    EXPECT_EQ(Indices(*list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list->Content()->gameObject().childCount(), 7);
}

// No columns would divide every cell position by zero: refused with a log, and laid out as one.
TEST_F(ScrollListTest, NoColumnsIsRefusedAndOneColumnUsed) {
    ScrollList* list = MakeList([](ScrollList& l) { l.m_Columns = 0; });
    EXPECT_EQ(errors, std::vector<std::string>{"ScrollList List: m_Columns 0 is not a column count; 1 is used"});
    list->m_Columns = -1;  // set after it woke, it is caught where the list lays out
    // The parentheses make a hundred zeros. Values no longer match indices, so this test compares
    // indices and does not call ExpectShowsView.
    list->SetDataProvider<int, NumberItem>(std::vector<int>(100, 0));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(list->Columns(), 1);
    EXPECT_EQ(Indices(*list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    MoveContent(*list, 60);
    Frame();
    EXPECT_EQ(Indices(*list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ScrollListTest, AListFilledFromTheEndMakesTheLastItemFirst) {
    ScrollList* list = MakeList([](ScrollList& l) {
        l.m_TopOrDown = TopOrDown::Down;
        l.m_Columns = 2;
        l.m_ItemSize = {100, 50};
    });
    list->SetDataProvider<int, NumberItem>({0, 1, 2, 3});
    // Only the order of filling is reversed: the data arrives from item 3 down to item 0, while
    // the renderers are still kept in ascending index order.
    EXPECT_EQ(Given(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(Indices(*list), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(ScrollListTest, SingleSelectionKeepsOneIndexEvenWhenItsRendererScrolledAway) {
    ScrollList* list = MakeVertical(100);
    int changes = 0;
    list->OnSelectChange = [&](ScrollList*) { ++changes; };
    list->SetSelectedIndex(3);
    // 400 is eight lines, so the view starts at item 8: item 3 has lost its renderer and item 10
    // has one.
    MoveContent(*list, 400);
    Frame();
    ASSERT_EQ(list->get(3), nullptr);
    list->SetSelectedIndex(10);
    EXPECT_EQ(list->SelectedIndex(), 10);
    EXPECT_EQ(list->SelectedIndices(), (std::vector<int>{10}));
    // Replacing 3 by 10 counts as one change, not as a deselection followed by a selection.
    EXPECT_EQ(changes, 2);
    // The item scrolled back into view shows it is not selected.
    MoveContent(*list, -400);
    Frame();
    // Item 3 was deselected while it had no renderer, so the one that takes it up again must read
    // its state from the list.
    EXPECT_FALSE(list->get(3)->IsSelected());
}

TEST_F(ScrollListTest, ClicksToggleSelectionUpToTheMaximum) {
    ScrollList* single = MakeVertical(20);
    int changes = 0, clicks = 0;
    single->OnSelectChange = [&](ScrollList*) { ++changes; };
    single->OnItemClick.AddListener([&](ScrollList*, ScrollListItem*) { ++clicks; });
    single->get(2)->Button()->Press();
    EXPECT_EQ(single->SelectedIndices(), (std::vector<int>{2}));
    single->get(2)->Button()->Press();
    EXPECT_TRUE(single->SelectedIndices().empty());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 2);

    ScrollList* multi = MakeList([](ScrollList& l) {
        l.m_AllowMultipleSelect = true;
        l.MultipleSelectMaxNum = 2;
    });
    multi->SetDataProvider<int, NumberItem>({0, 1, 2, 3});
    clicks = 0;
    multi->OnItemClick.AddListener([&](ScrollList*, ScrollListItem*) { ++clicks; });
    multi->get(0)->Button()->Press();
    multi->get(1)->Button()->Press();
    multi->get(2)->Button()->Press();
    EXPECT_EQ(multi->SelectedIndices(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(multi->get(2)->IsSelected());
    // The third press, made with two items already selected, neither selects nor reaches the click
    // listener.
    EXPECT_EQ(clicks, 2);
    // A selected item can still be released when the maximum is reached, and that press does count
    // as a click.
    multi->get(1)->Button()->Press();
    EXPECT_EQ(multi->SelectedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(ScrollListTest, NewDataFromARenderersOwnClickOutlivesTheClick) {
    // New data set by the item-click listener, or already by the selection listener before it.
    for (bool fromSelection : {false, true}) {
        ScrollList* list = MakeVertical(100);
        int clicked = 0;
        if (fromSelection) list->OnSelectChange = [](ScrollList* l) { l->SetDataProvider<int, NumberItem>({7}); };
        list->OnItemClick.AddListener([&clicked, fromSelection](ScrollList* l, ScrollListItem*) {
            ++clicked;
            if (!fromSelection) l->SetDataProvider<int, NumberItem>({7});
        });
        list->get(0)->Button()->Press();  // the renderer's click goes on after its list dropped it
        // The dropped views are still children until the next frame; without it the child count
        // below would include them.
        Frame();
        EXPECT_EQ(list->CacheItems().size(), 1u) << fromSelection;
        EXPECT_EQ(list->Content()->gameObject().childCount(), 1) << fromSelection;
        // A click on a renderer its list has dropped is no click of the new list's.
        EXPECT_EQ(clicked, fromSelection ? 0 : 1);
    }
}

TEST_F(ScrollListTest, NewDataLeavesTheOldViewsForTheNextFrame) {
    ScrollList* list = MakeVertical(100);
    // Weak references do not keep the views alive and turn false once they are destroyed, so the
    // test can watch for the moment it happens.
    std::vector<engine::WeakRef<engine::SceneObject>> old;
    for (const auto& item : list->CacheItems()) old.emplace_back(item->ViewRoot());
    list->SetDataProvider<int, NumberItem>({5, 6});
    EXPECT_EQ(list->DirtyObjects().size(), 7u);
    for (const auto& view : old) EXPECT_TRUE(view);
    // Seven old views waiting to go and two new ones.
    EXPECT_EQ(list->Content()->gameObject().childCount(), 9);
    Frame();
    for (const auto& view : old) EXPECT_FALSE(view);
    EXPECT_TRUE(list->DirtyObjects().empty());
    EXPECT_EQ(list->Content()->gameObject().childCount(), 2);
    EXPECT_EQ(static_cast<NumberItem*>(list->get(1))->shown, 6);
}

// A 200 wide view over a 600 wide content gives three pages, numbered 0 to 2, with the content at
// x 200, 0 and -200.
class CoolScrollRectTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::RectTransform* view = MakeRect("Pages", canvas, {0, 0}, {200, 100});
        view->gameObject().AddComponent<engine::Image>();
        pages = view->gameObject().AddComponent<CoolScrollRect>();
        pages->vertical = false;
        pages->inertia = false;
        pages->movementType = engine::ScrollRect::MovementType::Unrestricted;
        pages->Pagable = true;
        content = MakeRect("Content", &view->gameObject(), {0, 0}, {600, 100});
        pages->set_content(content);
        // Records true for a turn to a later page and false for a turn back. The set-up itself
        // must leave the record empty, since the tests compare it whole.
        pages->onPageChange.AddListener([this](CoolScrollRect*, bool up) { changes.push_back(up); });
        Frame();
        pages->RefreshContent(true);
    }
    CoolScrollRect* pages = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<bool> changes;
};

TEST_F(CoolScrollRectTest, TurnsToAClampedPageOverAThirdOfASecond) {
    // This is the index of the last page, not the number of pages.
    EXPECT_EQ(pages->TotalPages(), 2);
    EXPECT_FLOAT_EQ(content->localPosition().x, 200);
    pages->SetCurrentPage(5);
    EXPECT_EQ(pages->CurrentPage(), 2);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    // After 0.15 seconds the content is still on its way; after 0.31 in all it must stand exactly
    // on the page.
    Frame(0.15);
    EXPECT_GT(content->localPosition().x, -200);
    Frame(0.15);
    Frame(0.01);
    EXPECT_FLOAT_EQ(content->localPosition().x, -200);
    EXPECT_EQ(pages->calculatePage(), 2);
}

TEST_F(CoolScrollRectTest, AFastReleaseTurnsOnePageAndASlowOneSettlesOnTheNearest) {
    engine::EventSystem& es = engine::EventSystem::current();
    // The pointer's travel is counted from 510, where the drag begins. The frame between the two
    // moves sets how long the travel took, so the release speed is `by` / `seconds`. The last
    // frame gives the turn time to finish.
    auto drag = [&](float by, double seconds) {
        es.PointerDown({500, 500});
        es.PointerMove({510, 500});  // past the threshold: the drag begins
        Frame(seconds);
        es.PointerMove({510 + by, 500});
        es.PointerUp({510 + by, 500});
        Frame(0.5);
    };
    drag(-200, 0.1);  // 2000 units a second to the left
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(content->localPosition().x, 0);
    drag(-90, 1.0);  // slow, short of half a page: slides back
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(content->localPosition().x, 0);
    drag(-110, 1.0);  // slow, past half a page: the next page is nearest
    EXPECT_EQ(pages->CurrentPage(), 2);
    drag(400, 0.1);  // fast to the right: one page back, however far it went
    EXPECT_EQ(pages->CurrentPage(), 1);
    // The slow drag that slid back to page 1 raised no change, so four drags leave three entries.
    EXPECT_EQ(changes, (std::vector<bool>{true, true, false}));
}

struct Pooled : Framework::Manager::IPoolObject {
    // Static, because a disposed object is gone and could not be asked for its own count.
    inline static int disposed = 0;
    int inits = 0, resets = 0, id = 0;
    void Init() override { ++inits; }
    void Reset() override { ++resets; }
    void Dispose() override { ++disposed; }
};

TEST(PoolManagerTest, KeepsTenAndHandsBackTheLastPut) {
    using Pool = Framework::Manager::PoolManager<Pooled>;
    Pool::Clear();
    std::vector<std::unique_ptr<Pooled>> made;
    // The pool is empty, so each Get has to make a new object, initialised and reset once. All
    // eleven are held until the loop ends, which keeps any from being handed out twice.
    for (int i = 0; i < 11; ++i) {
        made.push_back(Pool::Get());
        made.back()->id = i;
        EXPECT_EQ(made.back()->inits, 1);
        EXPECT_EQ(made.back()->resets, 1);
    }
    // Ids 0 to 9 fill the pool; id 10 finds it full and is disposed instead, which leaves id 9 as
    // the last one kept.
    for (auto& p : made) Pool::Put(std::move(p));
    EXPECT_EQ(Pool::Count(), 10);
    EXPECT_EQ(Pooled::disposed, 1);
    auto again = Pool::Get();
    EXPECT_EQ(again->id, 9);
    // A trip through the pool adds one Reset and no second Init, so Init is the place for work
    // done once in an object's life.
    EXPECT_EQ(again->resets, 2);
    EXPECT_EQ(again->inits, 1);
    Pool::Clear();
}

}  // namespace

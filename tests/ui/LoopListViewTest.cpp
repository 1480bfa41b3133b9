#include <gtest/gtest.h>

#include <set>
#include <string>

#include "WidgetFixture.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/ViewTemplate.h"
#include "ui/LoopListView.h"
#include "ui/UIEventListener.h"

namespace {

// A view of 300 units over rows of 100: three rows fit.
constexpr const char* kList = R"({"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}], "children": [
  {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}], "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [400, 0]}]},
    {"name": "Item", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

// The same list laid sideways: a view 300 wide over rows 100 wide, each as tall as the view.
constexpr const char* kRow = R"({"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [300, 400]}], "children": [
  {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [300, 400]}], "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [0, 400]}]},
    {"name": "Item", "components": [{"type": "RectTransform", "sizeDelta": [100, 400]}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

class LoopListViewTest : public WidgetTest {
protected:
    // A list of labelled rows, each made from "Item", counting how many row objects it made.
    engine::SceneObject* Make(const char* text, int count, LoopListView::Direction direction) {
        const auto list = engine::ViewTemplate::FromText(text);
        if (!list) return nullptr;
        engine::SceneObject* root = list->Instantiate();
        view.InitListView(root, [this](LoopListView& v, int index) {
            engine::SceneObject* row = v.NewListViewItem("Item");
            if (!row) return row;
            if (!made.count(row)) made.insert(row);
            row->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->set_text(std::to_string(index));
            return row;
        }, count, direction);
        return root;
    }
    std::string Labels() const {
        std::string out;
        for (engine::SceneObject* row : view.ShownRows())
            out += row->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text() + " ";
        return out;
    }
    LoopListView view;
    std::set<engine::SceneObject*> made;
};

TEST_F(LoopListViewTest, MovingAnItemFirstShowsTheRowsFromItWithinTheList) {
    const auto list = engine::ViewTemplate::FromText(kList);
    ASSERT_TRUE(list);
    engine::SceneObject* root = list->Instantiate();
    LoopListView view;
    view.InitListView(root, [](LoopListView& v, int index) {
        engine::SceneObject* row = v.NewListViewItem("Item");
        if (row) row->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->set_text(std::to_string(index));
        return row;
    }, 10);
    const auto labels = [&view] {
        std::string out;
        for (engine::SceneObject* row : view.ShownRows())
            out += row->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text() + " ";
        return out;
    };
    EXPECT_EQ(labels(), "0 1 2 ");
    view.MovePanelToItemIndexFirst(7);
    EXPECT_EQ(view.FirstShownIndex(), 7);
    EXPECT_EQ(labels(), "7 8 9 ");
    view.MovePanelToItemIndexFirst(20);  // past the end: the last item
    EXPECT_EQ(labels(), "9 ");
    view.MovePanelToItemIndexFirst(-3);
    EXPECT_EQ(labels(), "0 1 2 ");
    engine::Object::DestroyImmediate(root);
}

TEST_F(LoopListViewTest, AHorizontalListFitsRowsByWidthAndReusesThemAsItScrolls) {
    // The vertical list's rows are as wide as this one's viewport is tall: measured by height,
    // four would fit; by width, three.
    engine::SceneObject* root = Make(kRow, 10, LoopListView::Direction::Horizontal);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Labels(), "0 1 2 ");
    EXPECT_FLOAT_EQ(view.HorizontalNormalizedPosition(), 0.0f);
    view.Drag(250);  // two whole rows leftwards; the rest waits for more drag
    EXPECT_EQ(Labels(), "2 3 4 ");
    view.Drag(60);
    EXPECT_EQ(Labels(), "3 4 5 ");
    view.ScrollBy(20);
    EXPECT_EQ(Labels(), "7 8 9 ");
    EXPECT_FLOAT_EQ(view.HorizontalNormalizedPosition(), 1.0f);
    EXPECT_FALSE(view.ContentFitsView());
    // However far it moved, only the rows in sight were ever made.
    EXPECT_EQ(made.size(), 3u);
    // A new count starts again from the first item, in the same three rows.
    view.SetListItemCount(2, true);
    EXPECT_EQ(Labels(), "0 1 ");
    EXPECT_TRUE(view.ContentFitsView());
    EXPECT_EQ(made.size(), 3u);
    engine::Object::DestroyImmediate(root);
}

TEST_F(LoopListViewTest, AVerticalListStillMeasuresByHeight) {
    engine::SceneObject* root = Make(kList, 10, LoopListView::Direction::Vertical);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Labels(), "0 1 2 ");
    view.Drag(100);
    EXPECT_EQ(Labels(), "1 2 3 ");
    EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1.0f - 1.0f / 7.0f);
    engine::Object::DestroyImmediate(root);
}

// A pointer drag on the list's surface drags it along its axis (leftwards for a sideways list),
// only while the owner's condition holds, and the owner's step runs after each drag.
TEST_F(LoopListViewTest, APointerDragOnItsSurfaceDragsTheListAlongItsAxis) {
    const auto drag = [](engine::SceneObject* surface, float dx, float dy) {
        engine::PointerEventData e;
        e.delta = {dx, dy};
        UIEventListener::Get(*surface)->onDrag(surface, e);
    };
    engine::SceneObject* root = Make(kList, 10, LoopListView::Direction::Vertical);
    ASSERT_NE(root, nullptr);
    bool allowed = false;
    int after = 0;
    view.DragsOn(root, [&after] { ++after; }, [&allowed] { return allowed; });
    drag(root, 0, 100);
    EXPECT_EQ(Labels(), "0 1 2 ");
    EXPECT_EQ(after, 0);
    allowed = true;
    drag(root, 300, 100);
    EXPECT_EQ(Labels(), "1 2 3 ");
    EXPECT_EQ(after, 1);
    engine::Object::DestroyImmediate(root);

    root = Make(kRow, 10, LoopListView::Direction::Horizontal);
    ASSERT_NE(root, nullptr);
    view.DragsOn(root);
    drag(root, -200, 50);
    EXPECT_EQ(Labels(), "2 3 4 ");
    engine::Object::DestroyImmediate(root);
}

}  // namespace

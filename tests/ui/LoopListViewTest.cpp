#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "engine/Graphic.h"
#include "engine/ViewTemplate.h"
#include "ui/LoopListView.h"

namespace {

// A view of 300 units over rows of 100: three rows fit.
constexpr const char* kList = R"({"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}], "children": [
  {"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}], "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [400, 0]}]},
    {"name": "Item", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}], "children": [
      {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

class LoopListViewTest : public WidgetTest {};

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

}  // namespace

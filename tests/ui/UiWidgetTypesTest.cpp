/*
 * Checks that a JSON view template turns into live UI components with their settings and
 * references intact. The component types are registered first, then the panel text is parsed,
 * instantiated twice under the canvas and given a frame to run. The checks look up objects by path
 * in the second copy and compare its components with the values in the text.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/PolygonCollider2D.h"
#include "engine/ViewTemplate.h"
#include "ui/GameButton.h"
#include "ui/PolygonButton.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UIButton.h"
#include "ui/UiComponentTypes.h"

namespace {

// References such as Loop/Content and Plus/Icon are paths from the panel's root, without the name
// Panel itself. Renaming a child means changing the paths that lead to it.
constexpr const char* kPanel = R"({
  "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [540, 960] } ],
  "children": [
    { "name": "Loop", "components": [ { "type": "RectTransform", "sizeDelta": [200, 300] },
                                      { "type": "ScrollViewLoop", "horizontal": false, "content": "Loop/Content",
                                        "MaxCount": 30, "ChildSize": [200, 80], "Spacing": 4 } ],
      "children": [ { "name": "Content", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Plus", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                      { "type": "UIButton", "tweenTarget": "Plus/Icon", "longPressTriggerTime": 0.8 } ],
      "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "Close", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                       { "type": "GameButton", "IsCheckCD": false, "ClickSoundNames": [2004] } ] },
    { "name": "Area", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                      { "type": "PolygonCollider2D", "points": [[0, 0], [10, 0], [0, 10]] },
                                      { "type": "PolygonButton", "m_Duration": 0.1 } ] }
  ]
})";

// Every copy of a view gets the template's settings, and its references lead into the copy.
TEST_F(WidgetTest, ComponentsComeFromViewTemplatesWithTheirSettings) {
    UiComponentTypes::Register();
    auto view = engine::ViewTemplate::FromText(kPanel, "Panel");
    ASSERT_TRUE(view);
    // This first copy is there as a decoy: a reference resolved to the wrong copy would point into
    // it and fail the pointer comparisons below.
    view->Instantiate(canvas);
    engine::SceneObject* copy = view->Instantiate(canvas);
    Frame();

    auto* loop = copy->transform().Find("Loop")->gameObject().GetComponent<ScrollViewLoop>();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->MaxCount, 30);
    // A vertical list steps by the child's height plus the spacing, 80 + 4 = 84; the width would
    // have given 204.
    EXPECT_FLOAT_EQ(loop->itemSize(), 84);
    EXPECT_FALSE(loop->horizontal);
    EXPECT_EQ(loop->content(), copy->transform().Find("Loop/Content"));

    auto* plus = copy->transform().Find("Plus")->gameObject().GetComponent<UIButton>();
    ASSERT_NE(plus, nullptr);
    EXPECT_EQ(plus->tweenTarget(), copy->transform().Find("Plus/Icon"));
    EXPECT_FLOAT_EQ(plus->longPressTriggerTime, 0.8f);

    auto* close = copy->transform().Find("Close")->gameObject().GetComponent<GameButton>();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->IsCheckCD);
    EXPECT_EQ(close->ClickSoundNames, std::vector<int>{2004});
    // The template names no target graphic for this button, so it falls back to the Image on its
    // own object.
    EXPECT_EQ(close->targetGraphic(), copy->transform().Find("Close")->gameObject().GetComponent<engine::Image>());

    engine::SceneObject& area = copy->transform().Find("Area")->gameObject();
    ASSERT_NE(area.GetComponent<PolygonButton>(), nullptr);
    EXPECT_EQ(area.GetComponent<engine::PolygonCollider2D>()->points.size(), 3u);
}

}  // namespace

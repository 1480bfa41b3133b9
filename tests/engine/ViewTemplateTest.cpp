#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneDump.h"
#include "engine/Mask.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"

namespace engine {
namespace {

constexpr const char* kShop = R"({
  "name": "Window_Shop", "layer": 5,
  "components": [ { "type": "RectTransform", "sizeDelta": [540, 960], "anchorMin": [0, 1], "anchorMax": [0, 1],
                    "pivot": [0, 1], "anchoredPosition": [20, -30] }, { "type": "CanvasGroup" } ],
  "children": [
    { "name": "Title", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -80] },
                                       { "type": "Text", "text": "Shop", "fontSize": 40 } ] },
    { "name": "List", "components": [ { "type": "RectTransform", "sizeDelta": [500, 600] },
                                      { "type": "ScrollRect", "horizontal": false,
                                        "content": "List/Viewport/Content", "viewport": "List/Viewport" } ],
      "children": [ { "name": "Viewport",
                      "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                                      { "type": "RectMask2D" } ],
                      "children": [ { "name": "Content",
                                      "components": [ { "type": "RectTransform" }, { "type": "VerticalLayoutGroup", "spacing": 10 } ] } ] } ] },
    { "name": "GameButton_Close", "active": false,
      "components": [ { "type": "RectTransform" }, { "type": "Image", "sprite": "common/close", "color": "#FF000080" },
                      { "type": "Button", "targetGraphic": "GameButton_Close" } ] }
  ]
})";

class ViewTemplateTest : public testing::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("view-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "ViewTemplates" / "Window_Shop");
        std::ofstream(dir / "ViewTemplates" / "Window_Shop" / "Window_Shop.json") << kShop;
        std::ofstream(dir / "ViewTemplates" / "Broken.json") << "{ \"name\": ";
        Application::SetPackagedDataPath(dir.string());
        ViewTemplate::ClearCache();
        SpriteRegistry::Instance().Register("common", "close", 64, 48);
        EngineLog::AnyThreadMessage().Add(handler);
    }
    void TearDown() override {
        EngineLog::AnyThreadMessage().Remove(handler);
        ViewTemplate::ClearCache();
        Application::SetPackagedDataPath("");
        std::filesystem::remove_all(dir);
        UiTest::TearDown();
    }

    std::filesystem::path dir;
    std::vector<std::string> logged;
    EngineLog::Listener::Handler handler{this, 1, [this](const std::string& m, const std::string&, LogType) {
                                             logged.push_back(m);
                                         }};
};

TEST_F(ViewTemplateTest, NestedTemplateLoadsCopiesAndIsFoundByPath) {
    auto shop = ViewTemplate::Load("Window_Shop/Window_Shop");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->objectCount(), 6u);
    EXPECT_EQ(ViewTemplate::Load("Window_Shop/Window_Shop"), shop);  // loaded once

    SceneObject* canvas = MakeCanvas();
    SceneObject* first = shop->Instantiate(canvas);
    SceneObject* second = shop->Instantiate(canvas);
    EXPECT_EQ(first->name(), "Window_Shop(Clone)");
    EXPECT_EQ(first->layer(), 5);
    Transform* content = first->transform().Find("List/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content, second->transform().Find("List/Viewport/Content"));

    // References inside the template point into each copy, not at the prototype.
    auto* scroll = first->transform().Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(), content);
    EXPECT_EQ(scroll->viewport(), first->transform().Find("List/Viewport"));
    EXPECT_FALSE(scroll->horizontal);
    auto* close = second->transform().FindDescendant("GameButton_Close");
    EXPECT_EQ(close->GetComponent<Button>()->targetGraphic(), close->GetComponent<Image>());
    EXPECT_FALSE(close->gameObject().activeSelf());

    // Fields arrive as the data says, and geometry follows the parent chain.
    EXPECT_EQ(first->transform().Find("Title")->GetComponent<Text>()->text(), "Shop");
    // Anchored to the top middle of the window, whose pivot is its top-left corner.
    EXPECT_EQ(first->transform().Find("Title")->localPosition(), (Vector3{270, -80, 0}));
    // The copy keeps its anchored position against the canvas's top-left corner.
    EXPECT_EQ(dynamic_cast<RectTransform&>(first->transform()).anchoredPosition(), (Vector2{20, -30}));
    EXPECT_EQ(first->transform().localPosition(), (Vector3{-480, 470, 0}));
    EXPECT_EQ(first->transform().Find("List/Viewport")->GetComponent<RectTransform>()->rect().size(), (Vector2{500, 600}));
    auto* image = close->GetComponent<Image>();
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 128.0f / 255.0f}));
    image->SetNativeSize();
    EXPECT_EQ(close->GetComponent<RectTransform>()->sizeDelta(), (Vector2{64, 48}));

    // A change to one copy leaves the other alone.
    first->transform().Find("Title")->GetComponent<Text>()->set_text("Changed");
    EXPECT_EQ(second->transform().Find("Title")->GetComponent<Text>()->text(), "Shop");
    EXPECT_NE(SceneDump::Tree(*second).find("Title [active] rect=(-50,-50 100x100) pos=(0,-80) text=\"Shop\""),
              std::string::npos)
        << SceneDump::Tree(*second);
    EXPECT_TRUE(logged.empty());
}

TEST_F(ViewTemplateTest, ACopiedSubtreeKeepsReferencesThatLeaveIt) {
    SceneObject* window = ViewTemplate::Load("Window_Shop/Window_Shop")->Instantiate(MakeCanvas());
    SceneObject& close = window->transform().FindDescendant("GameButton_Close")->gameObject();
    auto* title = window->transform().Find("Title")->GetComponent<Text>();
    close.GetComponent<Button>()->set_targetGraphic(title);  // outside the subtree copied below
    SceneObject* copy = SceneObject::Instantiate(close, window);
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), title);
    SceneObject* whole = SceneObject::Instantiate(*window);
    EXPECT_EQ(whole->transform().FindDescendant("GameButton_Close")->GetComponent<Button>()->targetGraphic(),
              whole->transform().Find("Title")->GetComponent<Text>());
}

TEST_F(ViewTemplateTest, MissingTemplateIsNothingAndLeavesTheLogToTheCaller) {
    EXPECT_EQ(ViewTemplate::Load("Window_None/Window_None"), nullptr);
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(ViewTemplate::Load("Broken"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("View template Broken is malformed"), std::string::npos);
    // A path may not climb out of the template folder.
    EXPECT_EQ(ViewTemplate::Load("../ViewTemplates/Window_Shop/Window_Shop"), nullptr);
    EXPECT_EQ(logged.size(), 2u);
}

}  // namespace
}  // namespace engine

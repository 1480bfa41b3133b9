/*
 * Exercises view templates from JSON text to live scene objects: loading by name, copying,
 * resolving references, reading fields and placing rectangles. The fixture writes one good and one
 * truncated template into a temporary folder, points the packaged data path there and records log
 * messages, so a test can check both what was built and what was reported. Templates arrive in two
 * ways: Load reads them from that folder and shares the result, while FromText parses a string
 * under a name that later shows up in the log. A tree then comes from Instantiate or Build. The
 * tests built on FromText destroy their trees themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "UiFixture.h"
#include "engine/Application.h"
#include "engine/EngineLog.h"
#include "engine/LayoutGroup.h"
#include "engine/SceneDump.h"
#include "engine/Mask.h"
#include "engine/PolygonCollider2D.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"

namespace engine {
namespace {

// Six objects in all: the window, Title, List, Viewport, Content and GameButton_Close. References
// such as "content" and "targetGraphic" are paths counted from the window, not from the object
// that holds them: the button names "GameButton_Close" although it sits on that very object. The
// numbers here are the source of the positions, sizes and colours expected by the first test, so a
// change here needs a change there.
constexpr const char* kShop = R"({
  "name": "Window_Shop", "layer": 5,
  "components": [ { "type": "RectTransform", "sizeDelta": [540, 960], "anchorMin": [0, 1], "anchorMax": [0, 1],
                    "pivot": [0, 1], "anchoredPosition": [20, -30] }, { "type": "CanvasGroup" } ],
  "children": [
    { "name": "Title", "components": [ { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -80] },
                                       { "type": "Text", "text": "Shop", "fontSize": 40,
                                         "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 40 } ] },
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

// Gives a test a private template folder, a registered sprite and a record of the log. SetUp and
// TearDown mirror one another, because the data path, the template cache and the log listener are
// shared state that outlives a single test.
class ViewTemplateTest : public testing::UiTest {
public:
    // The base runs first, since it prepares the screen and input. The listener is added last, so
    // messages logged by the steps before it are not counted by tests that expect an exact number.
    void SetUp() override {
        UiTest::SetUp();
        // The process id keeps test processes running at the same time out of one another's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("view-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "ViewTemplates" / "Window_Shop");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test loads it.
        std::ofstream(dir / "ViewTemplates" / "Window_Shop" / "Window_Shop.json") << kShop;
        // Valid JSON up to the point where the value of "name" should begin, which makes it a
        // parse failure and not a missing file.
        std::ofstream(dir / "ViewTemplates" / "Broken.json") << "{ \"name\": ";
        Application::SetPackagedDataPath(dir.string());
        // Load hands out a template it has already read, so one left by an earlier test would hide
        // the files just written.
        ViewTemplate::ClearCache();
        // Stands behind the "common/close" sprite of the shop template; 64 x 48 is the size that
        // SetNativeSize must later produce.
        SpriteRegistry::Instance().Register("common", "close", 64, 48);
        EngineLog::AnyThreadMessage().Add(handler);
    }
    // The listener goes first because its handler writes into this fixture. The folder is deleted
    // once the data path no longer points at it.
    void TearDown() override {
        EngineLog::AnyThreadMessage().Remove(handler);
        ViewTemplate::ClearCache();
        Application::SetPackagedDataPath("");
        std::filesystem::remove_all(dir);
        UiTest::TearDown();
    }

    std::filesystem::path dir;
    // Message texts in the order they were logged. Tests that run many cases clear it between
    // them.
    std::vector<std::string> logged;
    // Captures this, so it must be removed from the event before the fixture is destroyed. Stack
    // trace and log type are dropped; the tests compare message text alone.
    EngineLog::Listener::Handler handler{this, 1, [this](const std::string& m, const std::string&, LogType) {
                                             logged.push_back(m);
                                         }};
};

// Walks the shop template from file to two copies under one canvas. Having two shows that
// references and later changes stay inside the copy they belong to.
TEST_F(ViewTemplateTest, NestedTemplateLoadsCopiesAndIsFoundByPath) {
    // The name is the path below the ViewTemplates folder, without the ".json" ending.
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
    // Both copies have an object at this path, but not the same one.
    EXPECT_NE(content, second->transform().Find("List/Viewport/Content"));

    // References inside the template point into each copy, not at the prototype.
    auto* scroll = first->transform().Find("List")->GetComponent<ScrollRect>();
    // The data gives a path; after copying, the field must hold the Content found under this very
    // copy.
    EXPECT_EQ(scroll->content(), content);
    EXPECT_EQ(scroll->viewport(), first->transform().Find("List/Viewport"));
    EXPECT_FALSE(scroll->horizontal);
    auto* close = second->transform().FindDescendant("GameButton_Close");
    // The path names an object while the field needs a graphic, so the Image on that object is
    // what ends up in the field. The second copy is used here to show that it too has references
    // of its own.
    EXPECT_EQ(close->GetComponent<Button>()->targetGraphic(), close->GetComponent<Image>());
    // Set inactive by the data, and still found by FindDescendant above.
    EXPECT_FALSE(close->gameObject().activeSelf());

    // Fields arrive as the data says, and geometry follows the parent chain.
    const Text& title = *first->transform().Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title.text(), "Shop");
    // A title that shrinks to fit its box, down to a size still readable.
    EXPECT_TRUE(title.resizeTextForBestFit);
    EXPECT_EQ(title.resizeTextMinSize, 12);
    EXPECT_EQ(title.resizeTextMaxSize, 40);
    // Anchored to the top middle of the window, whose pivot is its top-left corner.
    EXPECT_EQ(first->transform().Find("Title")->localPosition(), (Vector3{270, -80, 0}));
    // The copy keeps its anchored position against the canvas's top-left corner.
    EXPECT_EQ(dynamic_cast<RectTransform&>(first->transform()).anchoredPosition(), (Vector2{20, -30}));
    // The canvas covers the 1000 x 1000 screen around its centre, so its top-left corner is (-500,
    // 500). Adding the anchored position (20, -30) gives (-480, 470).
    EXPECT_EQ(first->transform().localPosition(), (Vector3{-480, 470, 0}));
    // Anchors from (0, 0) to (1, 1) with a zero sizeDelta make the viewport as large as its parent
    // List, 500 x 600.
    EXPECT_EQ(first->transform().Find("List/Viewport")->GetComponent<RectTransform>()->rect().size(), (Vector2{500, 600}));
    auto* image = close->GetComponent<Image>();
    // "#FF000080" holds two hex digits per channel: FF is 1, 00 is 0, and the alpha 80 is 128 of
    // 255.
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 128.0f / 255.0f}));
    image->SetNativeSize();
    EXPECT_EQ(close->GetComponent<RectTransform>()->sizeDelta(), (Vector2{64, 48}));

    // A change to one copy leaves the other alone.
    first->transform().Find("Title")->GetComponent<Text>()->set_text("Changed");
    EXPECT_EQ(second->transform().Find("Title")->GetComponent<Text>()->text(), "Shop");
    // Title gives no size, so it has the default 100 x 100; with its pivot in the middle the
    // rectangle starts at (-50, -50). The dump also shows that the second copy kept its old text.
    EXPECT_NE(SceneDump::Tree(*second).find("Title [active] rect=(-50,-50 100x100) pos=(0,-80) text=\"Shop\""),
              std::string::npos)
        << SceneDump::Tree(*second);
    // Loading and copying a well-formed template must be silent, or the message counts of the
    // tests below would mean little.
    EXPECT_TRUE(logged.empty());
}

// A reference is redirected when its target is copied along with it, and left as it was when the
// target lies outside the copied subtree. The same button shows both cases.
TEST_F(ViewTemplateTest, ACopiedSubtreeKeepsReferencesThatLeaveIt) {
    SceneObject* window = ViewTemplate::Load("Window_Shop/Window_Shop")->Instantiate(MakeCanvas());
    SceneObject& close = window->transform().FindDescendant("GameButton_Close")->gameObject();
    auto* title = window->transform().Find("Title")->GetComponent<Text>();
    close.GetComponent<Button>()->set_targetGraphic(title);  // outside the subtree copied below
    // Copies the button alone, so the title is not part of the copy and the new button shares the
    // window's own title.
    SceneObject* copy = SceneObject::Instantiate(close, window);
    EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), title);
    // Copies the window with the title inside it, so the reference must move to the title of the
    // new window.
    SceneObject* whole = SceneObject::Instantiate(*window);
    EXPECT_EQ(whole->transform().FindDescendant("GameButton_Close")->GetComponent<Button>()->targetGraphic(),
              whole->transform().Find("Title")->GetComponent<Text>());
}

// Separates three failures that all return null: an absent file is silent, while a malformed file
// and a refused path log one message apiece.
TEST_F(ViewTemplateTest, MissingTemplateIsNothingAndLeavesTheLogToTheCaller) {
    EXPECT_EQ(ViewTemplate::Load("Window_None/Window_None"), nullptr);
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(ViewTemplate::Load("Broken"), nullptr);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("View template Broken is malformed"), std::string::npos);
    // A path may not climb out of the template folder.
    EXPECT_EQ(ViewTemplate::Load("../ViewTemplates/Window_Shop/Window_Shop"), nullptr);
    // The path leads back to the real shop file, so null here comes from refusing the path and not
    // from a missing file. The count going from 1 to 2 confirms it, since a missing template logs
    // nothing.
    EXPECT_EQ(logged.size(), 2u);
}

// One bad field of one component, built in the middle of a tree: the field keeps its default, the
// refusal names the template, the object's path and the field, and the rest of the tree builds.
struct BadField {
    const char* label;
    const char* component;  // the component's JSON
    const char* field;      // the refused field; null when the case is quiet
    // Gets the widget that carries the component and returns true when the field is as expected.
    // Some cases also check a good neighbouring field, and the case of the fractional int checks
    // the converted value instead of a default.
    std::function<bool(SceneObject&)> keptDefault;
};

// Requires the component to be present, as the result of GetComponent is dereferenced unchecked.
// The test puts the component on the widget before calling.
template <class T>
T& Of(SceneObject& o) {
    return *o.GetComponent<T>();
}
// Requires an object built with a RectTransform, which the test lists first on its widget.
RectTransform& RectOf(SceneObject& o) { return *dynamic_cast<RectTransform*>(&o.transform()); }

// The numbers sit just past a limit. 2147483648 is one more than the largest 32-bit int, and
// 30000000000000000000 does not fit 64 bits either, so the parser holds it as a floating-point
// number. 1e10 is beyond an int, and 1e39 is beyond a float, whose largest value is about 3.4e38.
// The last three entries have no field name, because a missing field, a null and a fraction are
// accepted without a message.
const BadField kBadFields[] = {
    {"a list element of the wrong type", R"({"type":"RectTransform","anchoredPosition":[0,{"i":0}],"sizeDelta":[30,40]})",
     "anchoredPosition", [](SceneObject& o) {
         // The refusal covers one field, not the component: the good sizeDelta next to the bad
         // anchoredPosition must still arrive.
         return RectOf(o).anchoredPosition() == Vector2{} && RectOf(o).sizeDelta() == Vector2{30, 40};
     }},
    {"an int beyond every integer", R"({"type":"Text","text":"kept","fontSize":30000000000000000000})", "fontSize",
     [](SceneObject& o) { return Of<Text>(o).fontSize() == 14 && Of<Text>(o).text() == "kept"; }},
    {"an int one above its range", R"({"type":"Text","fontSize":2147483648})", "fontSize",
     [](SceneObject& o) { return Of<Text>(o).fontSize() == 14; }},
    {"an int one below its range", R"({"type":"Text","fontSize":-2147483649})", "fontSize",
     [](SceneObject& o) { return Of<Text>(o).fontSize() == 14; }},
    {"an int that is a text", R"({"type":"Text","fontSize":"40"})", "fontSize",
     [](SceneObject& o) { return Of<Text>(o).fontSize() == 14; }},
    {"an enumeration beyond an int", R"({"type":"Button","transition":1e10})", "transition",
     [](SceneObject& o) { return Of<Button>(o).transition == Selectable::Transition::ColorTint; }},
    {"a flag that is a number", R"({"type":"Toggle","isOn":1})", "isOn", [](SceneObject& o) { return !Of<Toggle>(o).isOn(); }},
    {"a float that is a text", R"({"type":"CanvasGroup","alpha":"half"})", "alpha",
     [](SceneObject& o) { return Of<CanvasGroup>(o).alpha == 1.0f; }},
    {"a float beyond a float", R"({"type":"CanvasGroup","alpha":1e39})", "alpha",
     [](SceneObject& o) { return Of<CanvasGroup>(o).alpha == 1.0f; }},
    {"a text that is a list", R"({"type":"Text","text":["a"]})", "text", [](SceneObject& o) { return Of<Text>(o).text().empty(); }},
    {"a vector that is a text", R"({"type":"RectTransform","sizeDelta":"wide"})", "sizeDelta",
     [](SceneObject& o) { return RectOf(o).sizeDelta() == RectTransform().sizeDelta(); }},
    {"a vector of one number", R"({"type":"RectTransform","sizeDelta":[5]})", "sizeDelta",
     [](SceneObject& o) { return RectOf(o).sizeDelta() == RectTransform().sizeDelta(); }},
    {"a 3-vector element beyond a float", R"({"type":"RectTransform","localScale":[1,1e39,1]})", "localScale",
     [](SceneObject& o) { return RectOf(o).localScale() == Vector3{1, 1, 1}; }},
    {"a colour of non-hex digits", R"({"type":"Image","color":"#GG0000"})", "color",
     [](SceneObject& o) { return Of<Image>(o).color() == Color{1, 1, 1, 1}; }},
    {"a colour with a sign", R"({"type":"Image","color":"#-12345"})", "color",
     [](SceneObject& o) { return Of<Image>(o).color() == Color{1, 1, 1, 1}; }},
    {"a colour that is a flag", R"({"type":"Image","color":true})", "color",
     [](SceneObject& o) { return Of<Image>(o).color() == Color{1, 1, 1, 1}; }},
    {"a colour element of the wrong type", R"({"type":"Image","color":[1,"x",0]})", "color",
     [](SceneObject& o) { return Of<Image>(o).color() == Color{1, 1, 1, 1}; }},
    {"a reference that is a number", R"({"type":"Button","targetGraphic":3})", "targetGraphic",
     [](SceneObject& o) { return Of<Button>(o).targetGraphic() == nullptr; }},
    {"an integer list with a text", R"({"type":"VerticalLayoutGroup","padding":[1,2,"x",4]})", "padding",
     [](SceneObject& o) { return Of<VerticalLayoutGroup>(o).padding.horizontal() == 0; }},
    {"an integer list of three", R"({"type":"VerticalLayoutGroup","padding":[1,2,3]})", "padding",
     [](SceneObject& o) { return Of<VerticalLayoutGroup>(o).padding.horizontal() == 0; }},
    {"a point of one number", R"({"type":"PolygonCollider2D","points":[[0,0],[1]]})", "points",
     [](SceneObject& o) { return Of<PolygonCollider2D>(o).points.empty(); }},
    {"a missing field", R"({"type":"Text"})", nullptr, [](SceneObject& o) { return Of<Text>(o).fontSize() == 14; }},
    {"a null field", R"({"type":"Text","fontSize":null})", nullptr, [](SceneObject& o) { return Of<Text>(o).fontSize() == 14; }},
    {"a fractional int truncates", R"({"type":"Text","fontSize":20.9})", nullptr,
     [](SceneObject& o) { return Of<Text>(o).fontSize() == 20; }},
};

// Places the component under test between a plain RectTransform and a ToggleGroup, with a further
// sibling "After" behind the panel. What follows the bad field on the same object, and later in
// the tree, must therefore be built as well.
TEST_F(ViewTemplateTest, ABadFieldKeepsItsDefaultIsLoggedAndTheRestBuilds) {
    for (const BadField& c : kBadFields) {
        SCOPED_TRACE(c.label);
        // One record serves the whole loop, and the check below expects exactly one message per
        // bad field.
        logged.clear();
        // For the RectTransform cases the widget lists that type twice. The first entry sets no
        // fields, so what the check reads on the transform comes from the second.
        const std::string text = std::string(R"({"name":"Root","children":[{"name":"Panel","children":[{"name":"Widget",)") +
                                 R"("components":[{"type":"RectTransform"},)" + c.component +
                                 R"(,{"type":"ToggleGroup","allowSwitchOff":true}]}]},{"name":"After"}]})";
        auto view = ViewTemplate::FromText(text, "Test/BadField");
        ASSERT_TRUE(view);
        SceneObject* root = view->Build();
        // Find counts from below the root, so the path lacks "Root"; the path in the log message
        // includes it.
        Transform* widget = root->transform().Find("Panel/Widget");
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(c.keptDefault(widget->gameObject()));
        ASSERT_NE(widget->GetComponent<ToggleGroup>(), nullptr);
        EXPECT_TRUE(widget->GetComponent<ToggleGroup>()->allowSwitchOff);
        EXPECT_NE(root->transform().Find("After"), nullptr);
        if (!c.field) {
            // The streamed part runs only when the check fails, that is when the log has at least
            // one entry, so front() is not called on an empty vector.
            EXPECT_TRUE(logged.empty()) << logged.front();
        } else {
            // One bad field gives one message; a second would mean that the same refusal was
            // reported twice or that a neighbour was refused too.
            ASSERT_EQ(logged.size(), 1u);
            for (const std::string& part : {std::string("View template Test/BadField"), std::string("field '") + c.field + "'",
                                           std::string("on 'Root/Panel/Widget'")})
                EXPECT_NE(logged[0].find(part), std::string::npos) << logged[0];
        }
        // Build hands over a tree without a parent, so it is destroyed here before the next case
        // builds another one under the same names.
        Object::DestroyImmediate(root);
    }
}

// A node's own fields are read before anything is built; a bad one keeps its default the same way.
TEST_F(ViewTemplateTest, ABadNodeFieldKeepsItsDefaultIsLoggedAndTheRestBuilds) {
    struct Case {
        const char* label;
        const char* fields;  // the widget node's own fields
        const char* field;
        // The object's path as the log gives it. It differs between cases because a node whose
        // name was refused appears as "(unnamed)".
        const char* where;
        std::function<bool(SceneObject&)> keptDefault;
    };
    // The expected defaults are layer 0, active, and an empty name. The flag case uses 0, so
    // reading the number as false would leave the widget inactive and fail the check.
    const Case cases[] = {
        {"a layer beyond every integer", R"("name":"Widget","layer":30000000000000000000)", "layer", "Root/Panel/Widget",
         [](SceneObject& o) { return o.layer() == 0; }},
        {"a layer one above an int", R"("name":"Widget","layer":2147483648)", "layer", "Root/Panel/Widget",
         [](SceneObject& o) { return o.layer() == 0; }},
        {"a layer that is a text", R"("name":"Widget","layer":"5")", "layer", "Root/Panel/Widget",
         [](SceneObject& o) { return o.layer() == 0; }},
        {"an active flag that is a number", R"("name":"Widget","active":0)", "active", "Root/Panel/Widget",
         [](SceneObject& o) { return o.activeSelf(); }},
        {"a name that is a number", R"("name":7)", "name", "Root/Panel/(unnamed)",
         [](SceneObject& o) { return o.name().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        logged.clear();
        const std::string text = std::string(R"({"name":"Root","children":[{"name":"Panel","children":[{)") + c.fields +
                                 R"(,"components":[{"type":"Text","text":"kept"}]}]},{"name":"After"}]})";
        auto view = ViewTemplate::FromText(text, "Test/BadNode");
        ASSERT_TRUE(view);
        SceneObject* root = view->Build();
        Transform* panel = root->transform().Find("Panel");
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->childCount(), 1);
        // Taken by index and not by path, because in the last case the widget has no name to
        // search for.
        SceneObject& widget = panel->GetChild(0)->gameObject();
        EXPECT_TRUE(c.keptDefault(widget));
        ASSERT_NE(widget.GetComponent<Text>(), nullptr);
        EXPECT_EQ(widget.GetComponent<Text>()->text(), "kept");
        EXPECT_NE(root->transform().Find("After"), nullptr);
        // Counts the message from the whole way from text to tree, so it does not matter here
        // whether FromText or Build logs it.
        ASSERT_EQ(logged.size(), 1u);
        for (const std::string& part : {std::string("View template Test/BadNode"), std::string("field '") + c.field + "'",
                                       std::string("on '") + c.where + "'"})
            EXPECT_NE(logged[0].find(part), std::string::npos) << logged[0];
        Object::DestroyImmediate(root);
    }
}

// An exception from one component's builder must stop at that component: the Text listed after it
// on the same object is still built, and the log gets the exception's text.
TEST_F(ViewTemplateTest, ABuilderThatThrowsLosesOnlyItsOwnComponent) {
    // Registered before the template is parsed, so that the type name is already known when the
    // text refers to it.
    ViewTemplate::RegisterComponent("TestThrowing", [](SceneObject&, const nlohmann::json&, TemplateBuild&) {
        throw std::runtime_error("bad field");
    });
    auto view = ViewTemplate::FromText(
        R"({"name":"Root","children":[{"name":"Row","components":[{"type":"TestThrowing"},{"type":"Text","text":"kept"}]}]})",
        "Test/Throwing");
    SceneObject* root = view->Build();
    auto* text = root->transform().Find("Row")->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "kept");
    ASSERT_EQ(logged.size(), 1u);
    // The message joins the template's name, the component type, the object's path from the root,
    // and what() of the exception.
    EXPECT_NE(logged[0].find("View template Test/Throwing: TestThrowing on 'Root/Row' was not built: bad field"), std::string::npos)
        << logged[0];
    Object::DestroyImmediate(root);
}

// A row whose pivot is its top edge: children that name no place sit at their anchors, not at the
// row's pivot; offsets and a named place still count from there, and where a child gives both, its
// offsets decide.
TEST_F(ViewTemplateTest, AChildThatNamesNoPlaceSitsAtItsAnchors) {
    // The row is 200 x 100 with its pivot in the middle of the top edge, so in its own space it
    // spans x from -100 to 100 and y from -100 to 0, and its centre is (0, -50). The children
    // other than Top have their pivot in their own middle, so their local position is the middle
    // of their rectangle.
    auto view = ViewTemplate::FromText(R"({"name":"Row","components":[{"type":"RectTransform","sizeDelta":[200,100],"pivot":[0.5,1]}],
        "children":[
          {"name":"Centre","components":[{"type":"RectTransform","sizeDelta":[50,20]}]},
          {"name":"Top","components":[{"type":"RectTransform","sizeDelta":[50,20],"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1]}]},
          {"name":"Stretch","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-20,-20]}]},
          {"name":"Inset","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0],"offsetMin":[10,5]}]},
          {"name":"Named","components":[{"type":"RectTransform","sizeDelta":[50,20],"anchoredPosition":[5,-7]}]},
          {"name":"Both","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"anchoredPosition":[0,0],"offsetMin":[0,10],"offsetMax":[0,-40]}]}]})",
                                       "Test/Anchors");
    SceneObject* row = view->Build();
    struct Case { const char* child; Vector3 local; };
    // Named is the centre plus (5, -7), giving (5, -57). Inset moves the lower left corner by (10,
    // 5), so it spans -90 to 100 and -95 to 0, with its middle at (5, -47.5). Both spans -90 to
    // -40 in height, with its middle at -65; had its anchoredPosition decided, the result would be
    // -50.
    for (const Case& c : {Case{"Centre", {0, -50, 0}}, Case{"Top", {-100, 0, 0}}, Case{"Stretch", {0, -50, 0}},
                          Case{"Inset", {5, -47.5f, 0}}, Case{"Named", {5, -57, 0}},
                          Case{"Both", {0, -65, 0}}})
        EXPECT_EQ(row->transform().Find(c.child)->localPosition(), c.local) << c.child;
    Object::DestroyImmediate(row);
}

}  // namespace
}  // namespace engine

/*
 * Builds small scenes by hand and checks the UI helpers through the state they leave behind:
 * sizes, active flags, sorting orders, material values and rendered pixels. Components that read
 * their settings on waking sit on an object kept inactive until the settings are filled in, and
 * activating it then applies them. Others act on a direct call or on the next Frame(), which steps
 * the loop owned by the UiTest base. The base also resets the run-wide UI state and fixes the
 * screen at 1080 by 1920, which the layout numbers build on.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Camera.h"
#include "engine/RenderTarget.h"

#include <exception>
#include <string>
#include <vector>

#include "foundation/LogCapture.h"
#include "UiTestFixture.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "foundation/EventHelper.h"
#include "ui/ChangeRendererSortingOrderScript.h"
#include "ui/LineDrawer.h"
#include "ui/SortingOrderScript.h"
#include "ui/UGUIHelper.h"
#include "ui/UIImageSlider.h"
#include "ui/UIItemListAdaption.h"
#include "ui/UIMask.h"
#include "ui/UIToggle.h"
#include "ui/UIToggleColor.h"
#include "ui/UIToggleObjects.h"

namespace {

class UiHelpersTest : public UiTest {
protected:
    // The registry is a singleton, so materials registered by one test would still be found by the
    // next. The line drawer test depends on its path being unregistered when it starts.
    ~UiHelpersTest() override { engine::MaterialRegistry::Instance().Clear(); }

    static engine::RectTransform* Rect(const char* name, engine::SceneObject* parent = nullptr) {
        auto* o = engine::SceneObject::Create(name);
        auto* rect = o->AddComponent<engine::RectTransform>();
        if (parent) o->SetParent(parent, false);
        return rect;
    }
};

TEST_F(UiHelpersTest, AddChildPlacesACopyAtTheParentsOriginOnItsLayer) {
    auto* parent = engine::SceneObject::Create("Parent");
    parent->SetLayer(5);
    auto* prefab = engine::SceneObject::Create("Row");
    // Position, scale and layers all differ from the defaults, so a value that AddChild resets can
    // be told from one it leaves alone.
    prefab->transform().SetLocalPosition({3, 4, 0});
    prefab->transform().SetLocalScale({2, 2, 2});
    auto* inner = engine::SceneObject::Create("Icon");
    inner->SetParent(prefab, false);
    inner->SetLayer(2);

    // The flag decides the scale: true resets it to 1, false keeps the prefab's 2. The parent's
    // layer 5 goes to the root of the copy only, and the nested icon keeps its own layer 2.
    engine::SceneObject* row = UGUIHelper::AddChild(parent, prefab, true);
    EXPECT_EQ(row->parent(), parent);
    EXPECT_EQ(row->transform().localPosition().x, 0.0f);
    EXPECT_EQ(row->transform().localScale().x, 1.0f);
    EXPECT_EQ(row->layer(), 5);
    EXPECT_EQ(row->GetChild(0)->layer(), 2);
    EXPECT_EQ(UGUIHelper::AddChild(parent, prefab, false)->transform().localScale().x, 2.0f);

    // No template: an empty object; no parent: the copy stays where it was made.
    engine::SceneObject* empty = UGUIHelper::AddChild(parent, static_cast<engine::SceneObject*>(nullptr), true);
    EXPECT_EQ(empty->componentCount(), 1);
    EXPECT_EQ(empty->parent(), parent);
    engine::SceneObject* loose = UGUIHelper::AddChild(nullptr, prefab, true);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(loose->transform().localPosition().x, 3.0f);

    // GetHierarchy joins names with backslashes, GetPath with forward slashes. The first is asked
    // about the prefab's own icon, whose topmost object is Row; the second about the copy, hence
    // the (Clone) suffix.
    EXPECT_EQ(UGUIHelper::GetHierarchy(inner), "Row\\Icon");
    EXPECT_EQ(UGUIHelper::GetPath(&row->GetChild(0)->transform()), "Parent/Row(Clone)/Icon");
    // The ancestor comes first, and any depth counts: the icon is a grandchild of the parent. A
    // null ancestor gives false.
    EXPECT_TRUE(UGUIHelper::IsChild(&parent->transform(), &row->GetChild(0)->transform()));
    EXPECT_FALSE(UGUIHelper::IsChild(&row->transform(), &parent->transform()));
    EXPECT_FALSE(UGUIHelper::IsChild(nullptr, &parent->transform()));
}

TEST_F(UiHelpersTest, AddChildOfAMissingComponentIsReportedAndGivesNull) {
    std::vector<std::string> reports;
    auto sink = EventHelper::OnException;
    // The hook is global and this handler refers to a local vector, so the previous one is put
    // back before the first ASSERT, which could leave the test early.
    EventHelper::OnException = [&reports](std::exception_ptr e) { reports.push_back(EventHelper::ExceptionText(e)); };
    auto* parent = engine::SceneObject::Create("Parent");
    auto* prefab = engine::SceneObject::Create("Row");
    // The prefab carries no UIImageSlider. The copy is made and parented before the component is
    // looked up, so the failure yields null but leaves one child behind.
    EXPECT_EQ(UGUIHelper::AddChild<UIImageSlider>(parent, prefab, true), nullptr);
    EventHelper::OnException = sink;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("未找到类型的脚本:UIImageSlider"), std::string::npos) << reports[0];
    EXPECT_EQ(parent->childCount(), 1);  // the copy stays
}

TEST_F(UiHelpersTest, ImageSliderWidthFollowsTheValueWithinItsBounds) {
    auto* rect = Rect("Bar");
    rect->SetSizeDelta({50, 12});
    auto* slider = rect->gameObject().AddComponent<UIImageSlider>();
    slider->MinWidth = 20;
    slider->MaxWidth = 200;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The width is value times MaxWidth, clamped to MinWidth and MaxWidth, not a blend between the
    // two: 0.5 gives 100, 1.5 gives 300 cut to 200, and 0.05 gives 10 raised to 20. NaN falls to
    // the minimum. The first pair spells out its type so that the bare braces after it can be
    // deduced.
    for (auto [value, width] : {std::pair{0.0f, 20.0f}, {0.5f, 100.0f}, {1.5f, 200.0f}, {0.05f, 20.0f}, {nan, 20.0f},
                                {inf, 200.0f}, {-inf, 20.0f}}) {
        slider->SetData(value);
        EXPECT_EQ(rect->sizeDelta().x, width) << value;
        EXPECT_EQ(rect->sizeDelta().y, 12.0f);
    }
}

TEST_F(UiHelpersTest, ToggleFollowersShowTheirObjectsAndColoursByState) {
    auto* o = engine::SceneObject::Create("Tab");
    // Kept inactive so that both followers wake with the object lists and the target graphic
    // already in place.
    o->SetActive(false);
    auto* toggle = o->AddComponent<UIToggle>();
    toggle->toggleId = 7;
    auto* background = o->AddComponent<engine::Image>();
    toggle->set_targetGraphic(background);
    auto* objects = o->AddComponent<UIToggleObjects>();
    std::vector<engine::SceneObject*> on, off;
    // Items 0 and 1 show while the toggle is on, items 2 to 4 while it is off.
    for (int i = 0; i < 5; ++i) {
        auto* item = engine::SceneObject::Create("Item");
        (i < 2 ? on : off).push_back(item);
        (i < 2 ? objects->m_activeObjs : objects->m_inactiveObjs).emplace_back().Set(*objects, item);
    }
    o->AddComponent<UIToggleColor>();
    std::vector<std::pair<int, bool>> reported;
    toggle->onToggleChanged = [&reported](UIToggle* t, bool isOn) { reported.emplace_back(t->toggleId, isOn); };
    o->SetActive(true);
    // Applied once made: the toggle starts off.
    EXPECT_FALSE(on[0]->activeSelf());
    EXPECT_TRUE(off[2]->activeSelf());
    EXPECT_EQ(background->color().r, 0.5f);

    toggle->set_isOn(true);
    for (auto* item : on) EXPECT_TRUE(item->activeSelf());
    for (auto* item : off) EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(background->color().r, 1.0f);
    toggle->set_isOn(false);
    for (auto* item : on) EXPECT_FALSE(item->activeSelf());
    for (auto* item : off) EXPECT_TRUE(item->activeSelf());
    // Only the two set_isOn calls are reported; the initial application on activation is silent.
    EXPECT_EQ(reported, (std::vector<std::pair<int, bool>>{{7, true}, {7, false}}));
}

TEST_F(UiHelpersTest, ListsStretchToATallScreenAndMenusShareOutAWideOne) {
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 2160};
    AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    ASSERT_NE(aspect, nullptr);
    aspect->IsEnlargeWidth = false;

    auto* list = Rect("List");
    list->SetSizeDelta({900, 1500});
    // Root has to be set before the adapter wakes, so the object is switched off while the
    // component is added.
    list->gameObject().SetActive(false);
    list->gameObject().AddComponent<UIItemListAdaption>()->Root.Set(*list, list);
    list->gameObject().SetActive(true);
    // The list grows by 240, the amount by which the reference height of 2160 exceeds 1920: 1500 +
    // 240 = 1740. The width is left alone.
    EXPECT_EQ(list->sizeDelta().y, 1740.0f);
    EXPECT_EQ(list->sizeDelta().x, 900.0f);

    aspect->IsEnlargeWidth = true;
    aspect->EnlargeMultiple = 1.2f;
    // The row wakes before the object that adapts it, as in the templates.
    auto* holder = engine::SceneObject::Create("Bottom");
    holder->SetActive(false);
    auto* row = Rect("Menu", holder);
    row->SetSizeDelta({-80, 200});
    std::vector<engine::RectTransform*> items;
    for (int i = 0; i < 4; ++i) items.push_back(Rect("Button", &row->gameObject()));
    // Hiding one of the four buttons leaves three to share the row, and that count sets both the
    // divisor and how many entries are resized.
    items[1]->gameObject().SetActive(false);
    auto* menu = Rect("Adapter", holder)->gameObject().AddComponent<UIMenuAdaption>();
    menu->Root.Set(*menu, row);
    menu->Spacing = 10;
    for (auto* item : items) menu->MenuItems.emplace_back().Set(*menu, item);
    // The expected width works out as (1080 - 80) * 1.2 = 1200, less three spacings of 10, divided
    // by three: 390. The hidden second button gets it too, while the fourth keeps its initial 100.
    holder->SetActive(true);
    // The first three entries by index, whichever are shown.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(i)]->sizeDelta().x, 390.0f) << i;
    EXPECT_EQ(items[3]->sizeDelta().x, 100.0f);
}

TEST_F(UiHelpersTest, MaskClipsItsEffectsAndReappliesOnceAfterASizeChange) {
    engine::Shader::Register("Effects/Clipped", {"_MinX", "_MaxX", "_MinY", "_MaxY"});
    auto clipped = engine::MaterialRegistry::Instance().Register("clipped", "Effects/Clipped");
    auto* mask = Rect("Mask");
    // Centred on the origin, a 200 by 100 mask spans -100 to 100 across and -50 to 50 up, the
    // bounds expected in the material.
    mask->SetSizeDelta({200, 100});
    auto* effect = engine::SceneObject::Create("Effect");
    effect->SetParent(&mask->gameObject(), false);
    effect->AddComponent<engine::ParticleSystem>();
    auto* renderer = effect->AddComponent<engine::ParticleSystemRenderer>();
    renderer->set_sharedMaterial(clipped);
    effect->SetActive(false);  // inactive effects are clipped too
    mask->gameObject().AddComponent<UIMask>();
    Frame();
    auto material = renderer->material();
    EXPECT_EQ(material->GetFloat("_MinX"), -100.0f);
    EXPECT_EQ(material->GetFloat("_MaxY"), 50.0f);
    EXPECT_EQ(clipped->GetFloat("_MinX"), 0.0f);  // the shared asset keeps its values

    // ClearRange puts the bounds back to 100 either way. _MinY proves it by moving from -50 to
    // -100; _MaxX is 100 before and after.
    mask->gameObject().GetComponent<UIMask>()->ClearRange();
    EXPECT_EQ(material->GetFloat("_MaxX"), 100.0f);
    EXPECT_EQ(material->GetFloat("_MinY"), -100.0f);
    // Only the width changes, yet _MinY returns to -50 as well, so the new size rewrites the
    // cleared bounds too. The same material instance is updated, not replaced.
    mask->SetSizeDelta({400, 100});
    Frame();
    EXPECT_EQ(material->GetFloat("_MinX"), -200.0f);
    EXPECT_EQ(material->GetFloat("_MinY"), -50.0f);
}

TEST_F(UiHelpersTest, SortingOrderLiftKeepsTheRelativeOrders) {
    auto* root = engine::SceneObject::Create("Effect");
    auto* a = engine::SceneObject::Create("A");
    a->SetParent(root, false);
    a->AddComponent<engine::ParticleSystemRenderer>()->sortingOrder = 3;
    auto* b = engine::SceneObject::Create("B");
    b->SetParent(root, false);
    b->AddComponent<engine::MeshRenderer>()->sortingOrder = 50;
    // The script's order of 1 takes precedence over the renderer's 50, so the lift gives 101 and
    // not 150.
    b->AddComponent<SortingOrderScript>()->SortingOrder = 1;
    auto* c = engine::SceneObject::Create("C");
    c->SetParent(root, false);
    c->AddComponent<engine::Canvas>()->SetSortingOrder(2);
    auto* script = root->AddComponent<ChangeRendererSortingOrderScript>();
    // Init collects the starting orders that AddOrder adds to, so it has to run first.
    script->Init();
    ChangeRendererSortingOrderScript::AddOrder(root, 100);
    EXPECT_EQ(a->GetComponent<engine::Renderer>()->sortingOrder, 103);
    EXPECT_EQ(b->GetComponent<engine::Renderer>()->sortingOrder, 101);
    EXPECT_TRUE(c->GetComponent<engine::Canvas>()->overrideSorting());
    EXPECT_EQ(c->GetComponent<engine::Canvas>()->sortingOrder(), 102);

    // A script added by the lift itself has no lists yet, and changes nothing.
    UIChangeRendererSortingOrderScript::AddOrder(root, 500);
    EXPECT_EQ(c->GetComponent<engine::Canvas>()->sortingOrder(), 102);
}

TEST_F(UiHelpersTest, LineDrawerDrawsPairsOfPositionsAndNeedsItsMaterial) {
    LogCapture log;
    auto* camera = engine::SceneObject::Create("Camera");
    auto* lost = camera->AddComponent<LineDrawer>();
    Frame();
    // Nothing is registered under MaterialPath yet. Without a material the drawer logs once and
    // later draws no segments, even with vertices set.
    EXPECT_EQ(log.Count("LineDrawer missing Material"), 1);
    lost->SetVertices({{0, 0, 0}, {1, 0, 0}});
    lost->OnPostRender();
    EXPECT_TRUE(lost->drawnSegments().empty());

    engine::Shader::Register("Lines", {"_Color"});
    auto asset = engine::MaterialRegistry::Instance().Register(LineDrawer::MaterialPath, "Lines");
    auto* drawer = engine::SceneObject::Create("Camera2")->AddComponent<LineDrawer>();
    Frame();
    // Vertices are taken two at a time, so the third has no partner and is dropped, leaving one
    // segment.
    drawer->SetVertices({{0, 0, 0}, {1, 0, 0}, {2, 2, 0}});
    drawer->SetColor({1, 0, 0, 1});
    drawer->OnPostRender();
    ASSERT_EQ(drawer->drawnSegments().size(), 1u);
    EXPECT_EQ(drawer->drawnSegments()[0].second.x, 1.0f);
    EXPECT_EQ(drawer->m_material->color().g, 0.0f);
    EXPECT_EQ(asset->color().g, 1.0f);  // the drawer colours its own copy

    // On a camera, the segment lands on the camera's picture after it renders.
    auto* eye = drawer->gameObject().AddComponent<engine::Camera>();
    // A black background means that any red in the picture comes from the line.
    eye->clearFlags = engine::Camera::ClearFlags::SolidColor;
    eye->backgroundColor = engine::Color::black();
    drawer->gameObject().transform().SetPosition({0, 0, -10});
    engine::RenderTexture picture(100, 100);
    eye->targetTexture = &picture;
    drawer->SetVertices({{-5, 0, 0}, {5, 0, 0}});
    // Rendering the camera triggers the drawing by itself, with no direct OnPostRender call this
    // time.
    eye->Render();
    // The line runs along the screen's middle, between rows 49 and 50.
    EXPECT_EQ(std::max(picture.GetPixel(50, 49).r, picture.GetPixel(50, 50).r), 255);
    EXPECT_EQ(picture.GetPixel(50, 70).r, 0);
}

}  // namespace

// The guide's pass-through surface on a small scene: a release over a button clicks it once and
// goes no further, over a toggle switches it on and goes on beneath, and a window's modal blocker
// stops everything behind it. The surface takes itself away after a release.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Selectable.h"
#include "engine/ViewTemplate.h"
#include "features/missions/guide/GuidePostEvent.h"
#include "foundation/GlobalConstants.h"
#include "MissionFixture.h"
#include "ui/UiComponentTypes.h"

namespace {

// Hears the releases that reach it.
class Ear : public engine::Copyable<Ear>, public engine::IPointerUpHandler {
public:
    void OnPointerUp(engine::PointerEventData&) override { ++ups; }
    int ups = 0;
};

constexpr const char* kScene = R"({"name":"Scene","components":[{"type":"RectTransform","sizeDelta":[1080,1920]}],"children":[
  {"name":"Ground","components":[{"type":"RectTransform","sizeDelta":[1080,1920]},{"type":"Image","color":[0.1,0.1,0.1,1]}]},
  {"name":"Toggle","components":[{"type":"RectTransform","sizeDelta":[200,100],"anchoredPosition":[-300,0]},{"type":"Image","color":[1,1,1,1]},{"type":"Toggle"}]},
  {"name":"Button","components":[{"type":"RectTransform","sizeDelta":[200,100],"anchoredPosition":[300,0]},{"type":"Image","color":[1,1,1,1]},{"type":"GameButton","ClickIntervalTime":0}]},
  {"name":"ModalBlocker","components":[{"type":"RectTransform","sizeDelta":[200,100],"anchoredPosition":[0,400]},{"type":"Image","color":[0,0,0,0.5]}],"children":[
    {"name":"Behind","components":[{"type":"RectTransform","sizeDelta":[10,10]}]}]},
  {"name":"BlockedButton","components":[{"type":"RectTransform","sizeDelta":[200,100],"anchoredPosition":[0,400]},{"type":"Image","color":[1,1,1,1]},{"type":"GameButton","ClickIntervalTime":0}]},
  {"name":"Surface","components":[{"type":"RectTransform","sizeDelta":[1080,1920]},{"type":"Image","color":[0,0,0,0]},{"type":"GuidePostEvent"}]}]})";

class PassThrough : public MissionTest {
protected:
    PassThrough() {
        // The scene's buttons and toggle are template components of the interface layer.
        UiComponentTypes::Register();
        scene = engine::ViewTemplate::FromText(kScene, "PassThrough")->Instantiate(nullptr);
        LayerManager::Instance().AddToLayer(LayerType::GuideLayer, *scene, false);
        scene->SetActive(true);
        // The blocker must lie in front of the button it covers.
        Find("ModalBlocker")->transform().SetAsLastSibling();
        Find("Surface")->transform().SetAsLastSibling();
        ground = Find("Ground")->AddComponent<Ear>();
        OnClick(Find("Button"), [this] { ++clicks; });
        OnClick(Find("BlockedButton"), [this] { ++blocked; });
        Frame();
    }
    engine::SceneObject* Find(std::string_view path) { return &scene->transform().Find(path)->gameObject(); }
    static void OnClick(engine::SceneObject* o, std::function<void()> f) { o->GetComponent<GameButton>()->onEnableClick().AddListener(std::move(f)); }
    void Release(std::string_view at) {
        engine::SceneObject* target = Find(at);
        const engine::Vector3 world = target->transform().position();
        engine::PointerEventData e;
        // An overlay canvas draws in screen units; any other through the UI camera.
        const engine::Canvas* canvas = target->GetComponentInParent<engine::Canvas>();
        const bool overlay = canvas && const_cast<engine::Canvas*>(canvas)->rootCanvas().renderMode == engine::RenderMode::ScreenSpaceOverlay;
        e.position = engine::RectTransformUtility::WorldToScreenPoint(overlay ? nullptr : GlobalConstants::UICamera(), world);
        engine::SceneObject* surface = Find("Surface");
        surface->SetActive(true);
        surface->GetComponent<GuidePostEvent>()->OnPointerUp(e);
    }
    engine::SceneObject* scene = nullptr;
    Ear* ground = nullptr;
    int clicks = 0, blocked = 0;
};

TEST_F(PassThrough, AReleaseReachesWhatLiesBeneathByItsRules) {
    Release("Button");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ground->ups, 0) << "a button ends the walk";
    EXPECT_FALSE(Find("Surface")->activeSelf()) << "the surface takes itself away";

    Release("Toggle");
    EXPECT_TRUE(Find("Toggle")->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(ground->ups, 1) << "a toggle lets the walk go on";

    Release("ModalBlocker");
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(ground->ups, 1) << "a modal blocker ends the walk";
}

}  // namespace

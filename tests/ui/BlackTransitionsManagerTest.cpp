/*
 * Steps the black overlay through fading in, covered and fading out, and runs the swirl routine,
 * checking state, alpha and callbacks after frames of chosen length. The manager is one shared
 * instance, so the fixture resets its run before and after each test. Step advances the frame loop
 * first and the timers second, which lets both tweens and delayed calls progress. Callbacks append
 * to one list, whose contents show which of them ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Material.h"
#include "foundation/LogCapture.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/UiTestFixture.h"

namespace {

class BlackTransitionsTest : public UiTest {
protected:
    BlackTransitionsTest() {
        black.ResetRun();
        // The overlay as the client ships it.
        ViewTemplateLoader::TemplateSource = &ViewTemplateLoader::LoadFromEngine;
    }
    ~BlackTransitionsTest() override { black.ResetRun(); }
    // A frame as the frame engine runs it: the loop's tweens, then the shared clocks.
    void Step(double seconds) {
        Frame(seconds);
        TimerManager::Update();
    }
    // Needs an existing overlay, so a fade in has to be requested before this is called.
    float Alpha() const { return black.Overlay()->transform().Find("Image")->gameObject().GetComponent<engine::Image>()->color().a; }

    BlackTransitionsManager& black = BlackTransitionsManager::Instance();
    std::vector<std::string> ran;
};

TEST_F(BlackTransitionsTest, AFadeInWhileOneRunsIsRefusedAndItsCallbackDropped) {
    LogCapture log;
    EXPECT_TRUE(black.ShowBlack([&] { ran.push_back("first"); }, 0.16f, 9));
    ASSERT_NE(black.Overlay(), nullptr);
    EXPECT_TRUE(black.Overlay()->activeSelf());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(black.ShowBlack([&] { ran.push_back("second"); }, 0.16f, 9));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"重复显示黑屏,State =Showing"});
    EXPECT_EQ(black.State(), TransitionsState::Showing);

    // Four steps make 0.2 s, past the 0.16 s fade. The four after the state check leave time for a
    // refused callback to show up had it been queued instead of dropped.
    for (int i = 0; i < 4; ++i) Step(0.05);
    EXPECT_EQ(black.State(), TransitionsState::Open);
    EXPECT_EQ(Alpha(), 1.0f);
    for (int i = 0; i < 4; ++i) Step(0.05);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(BlackTransitionsTest, ADelayedFadeOutWaitsOnTheSharedClock) {
    black.ShowBlack(nullptr, 0.1f, 9);
    Step(0.1);
    Step(0.02);
    ASSERT_EQ(black.State(), TransitionsState::Open);

    // The delay is 0.25 s and the fade 0.16 s: after two steps of 0.1 s the overlay is still Open,
    // the third passes 0.25 s and starts the fade, and five steps of 0.05 s outlast it.
    black.HideBlack([&] { ran.push_back("hidden"); }, 0.25f, 0.16f);
    Step(0.1);
    Step(0.1);
    EXPECT_EQ(black.State(), TransitionsState::Open);
    Step(0.1);
    EXPECT_EQ(black.State(), TransitionsState::Hiding);
    for (int i = 0; i < 5; ++i) Step(0.05);
    EXPECT_EQ(black.State(), TransitionsState::None);
    EXPECT_FALSE(black.Overlay()->activeSelf());
    EXPECT_EQ(ran, std::vector<std::string>{"hidden"});
}

TEST_F(BlackTransitionsTest, AutoHideWithoutDelayStartsFadingOutAsSoonAsCovered) {
    // The first callback records the state at the moment it runs, Open. When the same Step returns
    // the state is already Hiding, so a delay of 0 costs no extra frame.
    black.ShowBlackAutoHide([&] { ran.push_back(TransitionsStateName(black.State())); },
                            [&] { ran.push_back("hidden"); }, 0.1f, 0, 0.1f, 9);
    Step(0.12);
    EXPECT_EQ(ran, std::vector<std::string>{"Open"});
    EXPECT_EQ(black.State(), TransitionsState::Hiding);
    Step(0.12);
    EXPECT_EQ(ran, (std::vector<std::string>{"Open", "hidden"}));
    EXPECT_EQ(black.State(), TransitionsState::None);
}

// A component to host the swirl routine.
class Host : public engine::Copyable<Host> {};

TEST_F(BlackTransitionsTest, SwirlTwistsTheCaptureThenEnds) {
    // The main camera sees a red canvas; the swirl starts from its picture.
    engine::Screen::SetOverride(40, 30);
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    engine::SceneObject* scene = engine::SceneObject::Create("Scene");
    scene->AddComponent<engine::RectTransform>();
    scene->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    engine::SceneObject* red = engine::SceneObject::Create("Red");
    red->SetParent(scene, false);
    red->AddComponent<engine::RectTransform>()->SetAnchorMax({1, 1});
    red->GetComponent<engine::RectTransform>()->SetAnchorMin({0, 0});
    red->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
    red->AddComponent<engine::Image>()->set_color({1, 0, 0, 1});
    engine::SceneObject* root = engine::SceneObject::Create("Maze");
    Host* host = root->AddComponent<Host>();
    engine::SceneObject* child = engine::SceneObject::Create("Swirl");
    child->SetParent(root);
    auto* image = child->AddComponent<engine::Image>();
    auto material = std::make_shared<engine::Material>(nullptr, "Swirl");
    image->set_material(material);

    // The order matters because both cases share one material: the zero-length swirl must come
    // first, while _Angle is still unset, or the value left by the longer one would fail its
    // check.
    const struct {
        float time;
        int framesToEnd;
    } cases[] = {{0.0f, 0}, {0.3f, 4}};
    for (const auto& c : cases) {
        ran.clear();
        child->SetActive(false);
        // The routine is hosted on the parent, which stays active while the swirl's own object is
        // switched on and off. The picture is taken inside this call, so the sprite can be checked
        // before a frame has run.
        host->StartCoroutine(BlackTransitionsManager::ShowWirlAni(
            image, c.time, [&] { ran.push_back("start"); }, [&] { ran.push_back("end"); }));
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_EQ(image->sprite()->rect.size(), (engine::Vector2{40, 30}));
        EXPECT_EQ(image->sprite()->texture->GetPixel(20, 15), (engine::Color32{255, 0, 0, 255}));
        EXPECT_EQ(camera->targetTexture, nullptr);
        int frames = 0;
        // With a time of 0 both callbacks have already run and the loop is skipped. The limit of
        // 10 frames keeps a swirl that does not end from hanging the test.
        while (ran.size() < 2 && frames < 10) {
            Step(0.1);
            ++frames;
            if (ran.size() < 2) {
                EXPECT_TRUE(child->activeSelf());
            }
        }
        EXPECT_EQ(ran, (std::vector<std::string>{"start", "end"})) << c.time;
        EXPECT_EQ(frames, c.framesToEnd) << c.time;
        EXPECT_FALSE(child->activeSelf());
        // Only a swirl that ran sets the shader's two values.
        EXPECT_EQ(material->GetFloat("_Angle") > 0, c.time > 0) << c.time;
    }
    // The camera, the canvas and the screen size would otherwise carry over into later tests.
    engine::Object::DestroyImmediate(root);
    engine::Object::DestroyImmediate(scene);
    engine::Object::DestroyImmediate(eye);
    engine::Screen::ResetOverrides();
}

}  // namespace

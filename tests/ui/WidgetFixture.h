#pragma once
// A frame loop on a virtual clock under a screen-covering canvas, for the list, scroll view and
// button components; the run-wide hooks and materials start afresh for each test.

#include <string>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "engine/UiFixture.h"
#include "ui/AppEngine.h"
#include "ui/GameButton.h"
#include "ui/SettingButtonItem.h"

class WidgetTest : public engine::testing::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        engine::Time::SetFixedDeltaTime(0.02f);
        GameButton::ResetRun();
        SettingButtonItem::ResetRun();
        GameButton::SoundManagerPlaySound.Install([this](int id) { sounds.push_back(id); });
        AppEngine::GuideManagerIsGuide.Install([this] { return guide; });
        engine::EngineLog::MainThreadMessage().Add(listener);
        canvas = MakeCanvas();
        // Clicks compare against a click time of 0, as after start-up: begin well past the interval.
        Frame(1.0);
    }
    void TearDown() override {
        engine::EngineLog::MainThreadMessage().Remove(listener);
        GameButton::SoundManagerPlaySound.Install(nullptr);
        GameButton::GrayMaterial.Install(nullptr);
        AppEngine::GuideManagerIsGuide.Install(nullptr);
        UiTest::TearDown();
    }

    // An image of the given size centred at a point of its parent.
    engine::Image* MakeImage(const char* name, engine::SceneObject* parent, engine::Vector2 center,
                             engine::Vector2 size) {
        engine::RectTransform* rt = MakeRect(name, parent, center, size);
        return rt->gameObject().AddComponent<engine::Image>();
    }

    // A tap through the input, as the app feeds it: press, then release after `hold` seconds.
    void Tap(engine::Vector2 at, double hold = 0.05) {
        engine::Input::PressMouse(0, at);
        Frame(0.01);
        if (hold > 0.01) Frame(hold - 0.01);
        engine::Input::ReleaseMouse(0, at);
        Frame(0.01);
    }

    engine::SceneObject* canvas = nullptr;
    std::vector<int> sounds;
    std::vector<std::string> errors;
    bool guide = false;

private:
    engine::EngineLog::Listener::Handler listener{
        this, 1, [this](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) errors.push_back(message);
        }};
};

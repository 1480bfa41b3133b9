#pragma once
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameLoop.h"
#include "engine/Screen.h"
#include "engine/ViewTemplate.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunTimer.h"
#include "ui/AppManager.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/TimerManager.h"
#include "ui/UIOneManager.h"
#include "ui/UIScreen.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/WindowMemoryManager.h"

// Every hook a window runs, as "<id>:<hook>", in order.
inline std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

template <class Base>
class Recording : public Base {
public:
    std::optional<bool> autoClose;
    bool IsAutoClose() override { return autoClose.value_or(Base::IsAutoClose()); }
    void OnBack() override { note("OnBack"); }

protected:
    void OnInit() override { note("OnInit"); }
    void OnData() override { note("OnData"); }
    void OnOpen() override {
        Base::OnOpen();
        note("OnOpen");
    }
    void OnLaterOpen() override {
        Base::OnLaterOpen();
        note("OnLaterOpen");
    }
    void OnClose() override {
        Base::OnClose();
        note("OnClose");
    }
    void OnPrepare() override { note("OnPrepare"); }
    void OnDispose() override { note("OnDispose"); }

private:
    void note(const char* hook) { HookLog().push_back(std::to_string(this->Id) + ":" + hook); }
};
using RecordingWindow = Recording<UIWindow>;
using RecordingScreen = Recording<UIScreen>;

// A frame loop on a virtual clock, the nine layers, both navigators and in-memory view templates
// whose loads are counted; the UI framework's run-wide state starts afresh for each test.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        resetRun();
        engine::Screen::SetOverride(1080, 1920);
        LayerManager::Initialize();
        LayerManager::Instance().InitAspectRatio();
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(
            LayerManager::Instance().GetLayerContainer(LayerType::WindowLayer), 0.7f, nullptr);
        UIOneManager::Navigator = std::make_shared<UIWinNavigator>(
            LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer), 0.7f, nullptr);
        ViewTemplateLoader::TemplateSource = [this](const std::string& path) -> ViewTemplateLoader::Template {
            ++loads[path];
            auto it = templates.find(path);
            if (it == templates.end()) return nullptr;
            return engine::ViewTemplate::FromText(it->second, path);
        };
    }
    ~UiTest() override {
        resetRun();
        engine::Screen::ResetOverrides();
    }

    // A template whose root is `width` wide (0: it stretches with its parent).
    void Template(const std::string& name, float width = 0) {
        templates["Assets/TavoskAssets/GameUIPrefab/" + name] =
            R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [)" +
            std::to_string(width) + R"(, 100]}]})";
    }
    int Loads(const std::string& name) { return loads["Assets/TavoskAssets/GameUIPrefab/" + name]; }
    // The asset layer's step, where asynchronous template loads complete.
    static void CompleteLoads() { ViewTemplateLoader::OnUpdate(); }

    void Window(int id, int level, bool modal = false, bool autoHide = false, bool manualClose = false) {
        std::string name = "W" + std::to_string(id);
        Template(name, 540);
        UITwoManager::RegistWindow<RecordingWindow>(id, name, name, modal, autoHide, AlignType::Center, manualClose, level);
    }
    void Open(int id, std::any data = {}) {
        UITwoManager::ShowWindow(id, std::move(data));
        CompleteLoads();
    }
    static RecordingWindow* Get(int id) { return dynamic_cast<RecordingWindow*>(UITwoManager::GetWindow(id)); }
    static std::vector<int> Active() { return UITwoManager::Navigator->ActiveWindows(); }

    void Frame(double seconds = 0.1) { loop.Step(seconds); }

    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    std::map<std::string, std::string> templates;
    std::map<std::string, int> loads;

private:
    static void resetRun() {
        HookLog().clear();
        NotificationManager::Instance().ResetRun();
        TimerManager::Reset();
        UITwoManager::Navigator.reset();
        UIOneManager::Navigator.reset();
        UIWinNavigator::ResetRun();
        UIWinNavigator::AutoDiposeOnHide = false;
        ViewTemplateLoader::ResetRun();
        WindowMemoryManager::ResetRun();
        LayerManager::ResetRun();
        AppManager::ResetRun();
        GlobalConstants::isGameFinish = false;
        // The frame loop destroys the persistent root with the rest of the scene: a root (or its
        // tick) still marked as made would leave every later test without delayed calls.
        RunTimer::ResetRun();
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        // The toasts' cool-downs count on the clock that each test starts again.
        Window_DriftMessageScript::ResetRun();
        Window_DriftImageMessageScript::ResetRun();
        // A test that ends under the black cover (a maze entry or battle left mid-way) never plays
        // the fade-out that lifts it: the next test would start covered, and the home screen's
        // pop-ups wait for the cover to lift.
        BlackTransitionsManager::Instance().ResetRun();
    }
};

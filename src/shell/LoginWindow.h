#pragma once
#include <functional>

#include "engine/Event.h"
#include "foundation/Hook.h"
#include "ui/UIWindow.h"

namespace engine {
class Dropdown;
class InputField;
class Slider;
class Text;
}  // namespace engine

// The login window (1101): on its first opening it loads what the game needs before play, reloads
// every table, preloads the first guide battle while that is still ahead, sets up both connections
// and logs in to the game server; when the server's initial data is complete it enters the home
// screen (or resumes a maze run) and starts the guide. With the platform login hidden it shows a
// developer form instead, where the build allows one.
class LoginWindow : public UIWindow {
public:
    // What the login road needs of loaders and models above or beside this layer. A loader that is
    // not there yet counts as done at once, so the road goes on without its assets.
    struct Services {
        Hook<void(std::function<void(float)> progress, std::function<void()> finished)> BeforInGameLoadManagerLoad{
            "BeforInGameLoadManager.Load"};
        Hook<void(int teamId, int levelId, std::function<void(float)> progress, std::function<void(bool)> finished)>
            BattlePreLoadResPreLoadRes{"BattlePreLoadRes.preLoadRes"};
        Hook<bool()> MazeModelIsReconnect{"MazeModel.isReconnect"};
        Hook<void()> GuideManagerInit{"GuideManager.Init"};
    };
    static Services& Hooks();

    // Whether this build offers the developer form (a build setting; tests may switch it).
    static bool DeveloperLoginAllowed();
    inline static bool developerLoginOverride = false;

    static constexpr int guideLevelId = 101;
    static constexpr float bToM = 1048576.0f;

    bool IsAutoClose() override { return false; }

    void LoginFun();
    void loadInitGameAsset();
    void ReloadConfigAndCode();
    void SetLoadingActive(bool active);
    void handleOnLoadBeforAssetProgressChange(float progress);
    void handleOnLoadBeforAssetFinished();
    void handleOnLoadAssetProgressChange(float progress, int failCount);
    void handleOnLoadAssetFinished(bool success);
    void showSucceedUI();

    // The developer form's fields (tests and the main job fill them as a person would).
    engine::InputField* InputField_ID = nullptr;
    engine::InputField* InputField_PassWord = nullptr;
    engine::Dropdown* selectServer = nullptr;
    int curSelectIndex = 0;
    float beforAssetWeight = 0.5f;
    float guideBattleAssetWeight = 0.5f;
    bool isFirstOpen = true;

protected:
    void OnInit() override;
    void OnOpen() override;
    // A closed window hears no login's finish: one closed as it stands (a new start in the same
    // process, after a refused resume left it open) would otherwise be called once freed.
    void OnClose() override;

private:
    void ShowState(std::string_view key);
    void SetBar(float value);

    engine::Slider* Slider_Loading = nullptr;
    engine::Text* Text_State = nullptr;
    engine::Text* Text_VersionInfo = nullptr;
    engine::SceneObject* InputAndLogin = nullptr;
    engine::Delegate<void()> onConnectSucceed_{this, &LoginWindow::showSucceedUI};
};

// The two account-switch windows (1199 with Google, 1200 with Game Center): each provider button
// hands its tag to the platform bridge and closes the window.
class Window_SwitchAccountScript : public UIWindow {
protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void InitUIWidget();
    // The window's own provider button (Google here, Game Center in 1200).
    virtual void bindProvider();
    void closeUI();
    void onHandleClickClose();
    void onhandleClickFb();
    void onhandleClickGoogle();
};

class Window_SwitchAccount1Script : public Window_SwitchAccountScript {
protected:
    void bindProvider() override;
    void onhandleClickGamecenter();
};

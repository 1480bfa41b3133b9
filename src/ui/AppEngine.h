#pragma once
#include <string>

#include "engine/Component.h"
#include "foundation/Hook.h"
#include "foundation/Singleton.h"

// The component that drives the client once a frame: the bus, the named timers, the request
// watchdogs, the downloads, the guide, both connections and the asset loader, then the back key;
// it also reacts to pause, resume and quit. The entry component derives from it.
class AppEngine : public engine::Component {
public:
    AppEngine();
    ~AppEngine() override;

    static AppEngine* Instance() { return instance_; }

    // Device facts at 60 frames per second, the UI layers, the test-mode panels; frames run from then on.
    void Initialize();
    bool IsInitialized() const { return flag; }
    void EixtDetection();
    void CountDownAndExit();

    bool IsTiming = false;
    float CountDown = 0;
    bool IsDestroy = false;

    // The managers of the subsystems above, installed as they start. The connection steps run
    // only once their manager exists (installed).
    inline static Hook<void()> WaitManagerUpdate{"WaitManager.Update"};
    inline static Hook<void()> ChatWaitManagerUpdate{"ChatWaitManager.Update"};
    inline static Hook<void()> DownloadManagerUpdate{"DownloadManager.Update"};
    inline static Hook<void()> GuideManagerUpdate{"GuideManager.Update"};
    inline static Hook<bool()> GuideManagerIsGuide{"GuideManager.IsGuide"};
    inline static Hook<void()> NetManagerUpdate{"NetManager.Update"};
    inline static Hook<void()> NewChatNetManagerUpdate{"NewChatNetManager.Update"};
    inline static Hook<void()> NetManagerCheckConnect{"NetManager.CheckConnect"};
    inline static Hook<void()> NewChatNetManagerCheckConnect{"NewChatNetManager.CheckConnect"};
    inline static Hook<void()> NetManagerDispose{"NetManager.Dispose"};
    inline static Hook<void()> NewChatNetManagerDispose{"NewChatNetManager.Dispose"};
    inline static Hook<void()> MessageMangerDispose{"MessageManger.Dispose"};
    inline static Hook<void()> TipManagerHideAllTips{"TipManager.HideAllTips"};
    inline static Hook<void()> SDKManagerExitGame{"SDKManager.ExitGame"};
    inline static Hook<void(const std::string& text)> SDKManagerShowToast{"SDKManager.ShowToast"};
    inline static Hook<std::string(const std::string& key)> LanguageManagerGetLanguageText{"LanguageManager.GetLanguageText"};
    inline static Hook<void(bool mute)> ClientDataNewSetMusicMute{"ClientData.NewSetMusicMute"};
    inline static Hook<bool()> PlayerModelMusicSetting{"PlayerModel.MusicSetting"};
    inline static Hook<void()> LocalNotifactionManagerClear{"LocalNotifactionManager.Clear"};
    inline static Hook<void()> LocalNotifactionManagerSetLocalNotifation{"LocalNotifactionManager.SetLocalNotifation"};
    // The guide test panel of test mode, added to the engine's object.
    inline static Hook<void(engine::SceneObject& engineObject)> AddGuideTestPanel{"Window_GuideTest"};

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Runs once, at quit or destruction, whichever comes first.
    void ReleaseOnce();

private:
    inline static AppEngine* instance_ = nullptr;
    bool flag = false;
};

// The base of the start-up controllers that register screens, windows and sounds.
class AppController {
public:
    virtual ~AppController() = default;
    virtual void InitController() = 0;

    // Makes the one controller T, whose start registers what it owns; later calls do nothing.
    template <class T>
    static void Initialize() {
        static const bool started = (::Singleton<T>::Instance().InitController(), true);
        (void)started;
    }
};

#pragma once
#include <any>
#include <string>

#include "engine/Routine.h"
#include "foundation/Hook.h"
#include "ui/AppEngine.h"
#include "ui/NotificationManager.h"

// The entry component that brings the client up and then drives it once a frame (as the frame
// engine it derives from). When first enabled it runs a short routine and the start routine, one
// step a frame: the navigators and registries, the first tables, the start window, the platform
// SDK, then the update check or the platform login. Afterwards it moves the start-up state on as
// the login notifications arrive, and owns the delayed chat connect: the connect runs
// "RECONNECT_CHAT_SERVER" seconds after the request (10 without the row), at most one is pending,
// a new request restarts the delay and a cancel drops it.
class Main : public AppEngine {
public:
    static constexpr const char* kConnectChatServer = "OnConnectChatServer";
    static constexpr int GuideStartId = 10000;

    // The entry object of the run: a scene object "Main" that survives scene changes. A disabled one
    // waits behind the developer start panel until a test button enables it.
    static Main* Create(bool enabled = true);

    // What the start-up needs of the on-demand archives (installed by this layer's start over the
    // asset layer's manager, and by tests that record them) and of the maze.
    struct Services {
        Hook<void(const std::string& url, const std::string& fileListVersion)> InitFileList{
            "RemoteResourcesManager.InitFileList"};
        Hook<void(const std::string& url)> ReadLocalFileList{"RemoteResourcesManager.ReadLocalFileList"};
        Hook<void(bool enabled)> SetEnableAutoDownLoad{"RemoteResourcesManager.enableAutoDownLoad"};
        Hook<void(engine::Component& host)> DownLoadWork{"RemoteResourcesManager.DownLoadWork"};
        Hook<void()> MazeModelClearData{"MazeModel.ClearData"};
    };
    static Services& Hooks();

    std::string outerResourcesPath;
    bool enableAutoDownload = false;

    // The on-demand archives' address: asset server, client version and the asset root folder.
    static std::string DownloadAddress();

    void NoGameNotice();
    void LoginSucceed(const std::any& sdkUid);
    void SdkLoginFiled();
    void OnGetClientConfigComplete(const std::string& fileListVersion);
    void OnClientStartDownLoad();
    void StartConnectChatInvoke();
    void CancelConnectChatInvoke();
    void OnConnectChatServer();
    void TestButClick(engine::SceneObject& pressed);
    void TestButClick1(engine::SceneObject& pressed);

    // The drag threshold for a screen of `dpi`: the larger of `threshold` and dpi × threshold / 160.
    static int DragThreshold(int threshold, float dpi);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine FirstEnable();
    engine::Routine StartApp();
    engine::Routine WatchStartWindow();
    // A packaged file the start cannot do without is unusable: said at once, to the player too,
    // rather than leaving a start screen that never moves. Its one button quits.
    static void StartCannotGoOn(const std::string& why);

    std::string versionRecordFault_;

    engine::Delegate<void(const std::string&)> clientConfigComplete_{this, &Main::OnGetClientConfigComplete};
    engine::Delegate<void()> clientStartDownLoad_{this, &Main::OnClientStartDownLoad};
    bool started_ = false;
    inline static bool holdStart_ = false;
    MsgCallbackForVoid startConnectChat_{this, &Main::StartConnectChatInvoke};
    MsgCallbackForVoid cancelConnectChat_{this, &Main::CancelConnectChatInvoke};
    MsgCallback loginSucceed_{this, &Main::LoginSucceed};
    MsgCallbackForVoid loginFailed_{this, &Main::SdkLoginFiled};
    MsgCallbackForVoid noGameNotice_{this, &Main::NoGameNotice};
};

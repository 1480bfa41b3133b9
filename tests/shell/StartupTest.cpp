#include <gtest/gtest.h>

#include <limits>

#include "engine/Dropdown.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "assets/remote/RemoteResourcesManager.h"
#include "assets/update/GameUpdateManager.h"
#include "assets/update/UpdateServices.h"
#include "foundation/EventHelper.h"
#include "foundation/GameLoop.h"
#include "net/MessageManger.h"
#include "net/NetServices.h"
#include "net/NetConnectManager.h"
#include "shell/LoginWindow.h"
#include "shell/Main.h"
#include "shell/SDKManager.h"
#include "shell/ShellFixture.h"
#include "shell/StartWindow.h"
#include "shell/ViewClasses.h"
#include "ui/LanguageManager.h"
#include "ui/ShellConstants.h"

namespace {

// The entry object's start-up on the virtual clock: the states it passes, frame by frame, and the
// platform calls it makes.
class Startup : public ShellTest {
protected:
    Startup() {
        // The game loop reads the packaged configuration; each test then sets its own.
        GameLoop::Instance.Init();
        ViewClasses::Add<StartWindow>("StartWindow");
        ViewClasses::Add<LoginWindow>("LoginWindow");
        sdk = SDKManager::Create();
        // What the UI and asset layers' starts install for the update road.
        UpdateServices::Dialog.Install([](const std::string& title, const std::string& msg, const std::string& btn,
                                          std::function<void()> callBack) {
            TipManager::Instance().Dialog(title, msg, btn, std::move(callBack), false);
        });
        UpdateServices::HideDialog.Install([] { TipManager::Instance().HideDialog(); });
        UpdateServices::StartShowGameNotice.Install(&SDKManager::StartShowGameNotice);
        NetServices::GameUpdateManagerStartCheckForceUpdate.Install(&GameUpdateManager::StartCheckForceUpdate);
        GameUpdateManager::ResetRun();
        GlobalConstants::GameUpdateUrl = Url("/ClientSetting.xml");
        GlobalConstants::GameLobbyCheckLogin = Url("/api");
        server->SetBody("/api", R"({"respCode":"200","token":"t","serverHost":"127.0.0.1","serverPort":1,)"
                                R"("chatServerHost":"127.0.0.1","chatServerPort":2})");
    }
    ~Startup() override {
        for (auto* hook : {&UpdateServices::HideDialog, &UpdateServices::StartShowGameNotice}) hook->Install(nullptr);
        UpdateServices::Dialog.Install(nullptr);
        NetServices::GameUpdateManagerStartCheckForceUpdate.Install(nullptr);
        GameUpdateManager::ResetRun();
        if (main) engine::Object::DestroyImmediate(&main->gameObject());
        engine::Object::DestroyImmediate(&sdk->gameObject());
        GlobalConstants::GameLobbyCheckLogin = GlobalConstants::songshenfu;
        GlobalConstants::isGameFinish = false;
        MessageManger::Dispose();
        NetConnectManager::Instance().ResetRun();
        GameLoop::Instance.ResetRun();
        EventHelper::OnException = nullptr;
    }
    // Frames until the state stops changing for a while, recording each state seen.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame(0.05);
            CompleteLoads();
            Note();
        }
    }
    void Note() {
        const int now = static_cast<int>(GlobalConstants::initializeState);
        if (states.empty() || states.back() != now) states.push_back(now);
    }
    std::vector<std::string> Methods() const { return host->methods(); }

    SDKManager* sdk = nullptr;
    Main* main = nullptr;
    std::vector<int> states;
};

TEST_F(Startup, WithThePlatformLoginHiddenAndNoUpdateCheckTheStateGoesFrom60To90WithoutAPlatformCall) {
    Config(R"({"HideSDKLogin": true, "IsCheckUpdate": false})");
    GlobalConstants::initializeState = static_cast<InitializeState>(0);
    main = Main::Create();
    Run(4);
    EXPECT_TRUE(UITwoManager::IsOpen(WindowType::WINDOW_START));
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[1], 60);
    ASSERT_TRUE(FramesUntil([this] {
        Note();
        return GlobalConstants::initializeState == InitializeState::LobbyLoginSucceed;
    }, 0.05)) << ::testing::PrintToString(states);
    EXPECT_EQ(std::vector<int>(states.begin() + 1, states.begin() + 3), (std::vector<int>{60, 90}));
    EXPECT_EQ(server->RequestCount("/ClientSetting.xml"), 0);
    for (const std::string& m : Methods()) EXPECT_TRUE(m == "SDKQORVALogEvent" || m == "SDKAllLogEvent") << m;
    // With the bar full the login window opens and shows the developer form.
    ASSERT_TRUE(FramesUntil([] { return UITwoManager::IsOpen(WindowType::WINDOW_LOGIN); }, 0.05));
    EXPECT_FALSE(UITwoManager::IsActive(WindowType::WINDOW_START));
    auto* login = dynamic_cast<LoginWindow*>(UITwoManager::GetWindow(WindowType::WINDOW_LOGIN));
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->InputField_ID->gameObject().activeInHierarchy());
    EXPECT_TRUE(GlobalConstants::isGameFinish);
    EXPECT_EQ(RemoteResourcesManager::Instance().getUrl("a.pkz"), Main::DownloadAddress() + "a.pkz");

    // An empty account sends nothing; a filled one logs in and keeps the password out of the stores.
    login->InputField_ID->set_text("");
    login->LoginFun();
    EXPECT_EQ(NetConnectManager::Instance().Port(), 0);
    // The server choice shows the window's index; the login keeps the one the player taps.
    engine::Dropdown* servers = login->selectServer;
    ASSERT_NE(servers, nullptr);
    EXPECT_EQ(servers->value(), login->curSelectIndex);
    ASSERT_EQ(servers->options().size(), 1u);
    EXPECT_EQ(servers->captionText()->text(), servers->options()[0].text);
    EXPECT_EQ(servers->options()[0].text, LanguageManager::Instance().GetLanguageText("ui_label_server_loopback"));
    servers->AddOptions({"second"});
    servers->Show();
    engine::Transform* second = servers->transform().Find("Dropdown List/Item 1");
    ASSERT_NE(second, nullptr);
    second->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(login->curSelectIndex, 0);  // taken when the login is sent
    login->InputField_ID->set_text("dev");
    login->InputField_PassWord->set_text("pw-9q");
    login->LoginFun();
    EXPECT_EQ(NetConnectManager::Instance().Port(), 1);
    EXPECT_EQ(login->curSelectIndex, 1);
    EXPECT_EQ(engine::SettingsStore::GetInt("LAST_SELECT_SEVER", -1), 1);
    EXPECT_EQ(NetConnectManager::Instance().AcountPassword(), "pw-9q");
    EXPECT_EQ(engine::CredentialStore::Get("token"), std::nullopt);
    EXPECT_EQ(engine::SettingsStore::GetString("token"), "");
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("pw-9q"), std::string::npos) << e.message;
}

TEST_F(Startup, ThePlatformLoginLeadsFrom85To90AndAnotherAccountDropsTheLoginData) {
    Config(R"({"HideSDKLogin": false, "IsCheckUpdate": false})");
    host->OnCall("SDKLogin", [](const std::vector<engine::HostValue>&) {
        engine::HostBridge::SendToClient("SDKManager", "SDKLoginCallBack", "x#lobby#uid-1");
    });
    main = Main::Create();
    Run(8);
    // The start window takes 90 on to 93 in the frame the login notification arrives.
    EXPECT_NE(std::find(states.begin(), states.end(), 85), states.end());
    EXPECT_GE(states.back(), 90);
    EXPECT_EQ(PlayerModel::Instance().SdkId, "uid-1");
    const auto methods = Methods();
    EXPECT_NE(std::find(methods.begin(), methods.end(), "initSdk"), methods.end());
    EXPECT_NE(std::find(methods.begin(), methods.end(), "SDKLogin"), methods.end());

    // A second login of the same account keeps the state; another one goes back to the start window.
    NotificationManager::Instance().Notify(ApplicationCMD::LOGIN_SUCESS, std::string("uid-1"));
    Run(1);
    EXPECT_EQ(PlayerModel::Instance().SdkId, "uid-1");
    EXPECT_FALSE(NetConnectManager::Instance().IsReLoginAllFlow());
    NotificationManager::Instance().Notify(ApplicationCMD::LOGIN_SUCESS, std::string("uid-2"));
    Run(1);
    EXPECT_EQ(PlayerModel::Instance().SdkId, "uid-2");
    EXPECT_TRUE(NetConnectManager::Instance().IsReLoginAllFlow());
    EXPECT_TRUE(UITwoManager::IsActive(WindowType::WINDOW_START));
}

// Three failed fetches of the version document end in the failure dialog; the start-up waits at 60.
TEST_F(Startup, WithTheUpdateCheckAFailingVersionDocumentEndsInTheFailureDialog) {
    Config(R"({"HideSDKLogin": true, "IsCheckUpdate": true})");
    server->SetFault("/ClientSetting.xml", contentserver::Fault::NotFound);
    main = Main::Create();
    ASSERT_TRUE(FramesUntil([] { return DialogShown(); }, 0.05));
    EXPECT_EQ(server->RequestCount("/ClientSetting.xml"), 3);
    EXPECT_EQ(GlobalConstants::initializeState, InitializeState::None);
    EXPECT_FALSE(UITwoManager::IsActive(WindowType::WINDOW_LOGIN));
}

// A kick by the server takes the player back to the start window at 60 and checks again.
TEST_F(Startup, AKickedLoginGoesBackToTheStartWindowAndChecksTheVersionAgain) {
    Config(R"({"HideSDKLogin": true, "IsCheckUpdate": false})");
    main = Main::Create();
    ASSERT_TRUE(FramesUntil([] { return UITwoManager::IsOpen(WindowType::WINDOW_LOGIN); }, 0.05));
    server->SetFault("/ClientSetting.xml", contentserver::Fault::Stall);
    NetConnectManager::Instance().KickPlayer();
    Run(2);
    EXPECT_EQ(GlobalConstants::initializeState, InitializeState::None);
    EXPECT_TRUE(UITwoManager::IsActive(WindowType::WINDOW_START));
    EXPECT_FALSE(UITwoManager::IsActive(WindowType::WINDOW_LOGIN));
    ASSERT_TRUE(FramesUntil([this] { return server->RequestCount("/ClientSetting.xml") == 1; }, 0.05));
}

// The list version the start-up hears chooses the on-demand list's read (the stored list when it is
// the device's, a fetch otherwise), and every read's start event runs the download loop on the
// entry object, until the entry object is gone.
TEST_F(Startup, TheFileListVersionChoosesTheListReadAndEachReadStartsTheDownloadsOnTheEntryObject) {
    Config(R"({"HideSDKLogin": true, "IsCheckUpdate": false})");
    auto& hooks = Main::Hooks();
    std::vector<std::string> calls;
    hooks.InitFileList.Install([&](const std::string& url, const std::string& v) { calls.push_back("fetch " + v + " " + url); });
    hooks.ReadLocalFileList.Install([&](const std::string& url) { calls.push_back("stored " + url); });
    hooks.SetEnableAutoDownLoad.Install([&](bool on) { calls.push_back(on ? "auto on" : "auto off"); });
    std::vector<engine::Component*> hosts;
    hooks.DownLoadWork.Install([&](engine::Component& host) { hosts.push_back(&host); });
    GlobalConstants::FileListVersion = 4;
    main = Main::Create();
    Run(6);
    const std::string address = Main::DownloadAddress();
    main->OnGetClientConfigComplete("5");
    main->OnGetClientConfigComplete("");
    EXPECT_EQ(calls, (std::vector<std::string>{"stored " + address, "auto off", "fetch 5 " + address, "auto off",
                                               "fetch  " + address, "auto off"}));
    RemoteResourcesManager::OnClientStartDownLoad.Invoke();
    EXPECT_EQ(hosts, std::vector<engine::Component*>{main});
    engine::Object::DestroyImmediate(&main->gameObject());
    main = nullptr;
    RemoteResourcesManager::OnClientStartDownLoad.Invoke();
    EXPECT_EQ(hosts.size(), 1u);
    hooks.ReadLocalFileList.Install(nullptr);
    hooks.InitFileList.Install(nullptr);
    hooks.SetEnableAutoDownLoad.Install(nullptr);
    hooks.DownLoadWork.Install(nullptr);
    GlobalConstants::FileListVersion = 1;
}

TEST(StartupDrag, TheDragThresholdGrowsWithTheScreensDensityOnly) {
    EXPECT_EQ(Main::DragThreshold(10, 480.0f), 30);
    EXPECT_EQ(Main::DragThreshold(10, 120.0f), 10);
    EXPECT_EQ(Main::DragThreshold(10, 160.0f), 10);
    // The density comes from the device's settings: no number, or beyond any screen, keeps d.
    for (float dpi : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f, -1e30f})
        EXPECT_EQ(Main::DragThreshold(10, dpi), 10) << dpi;
}

}  // namespace

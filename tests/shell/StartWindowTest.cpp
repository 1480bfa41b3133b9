#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/LoopbackHttpServer.h"
#include "net/ChatNetManager.h"
#include "net/NetConnectManager.h"
#include "shell/ShellFixture.h"
#include "shell/LoginWindow.h"
#include "shell/StartWindow.h"
#include "shell/ViewClasses.h"
#include "shell/UIControllers.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"
#include "engine/SceneObject.h"
#include "ui/LayerManager.h"

namespace {

class StartWindowTest : public ShellTest {
protected:
    StartWindowTest() {
        ViewClasses::Add<StartWindow>("StartWindow");
        ViewClasses::Add<LoginWindow>("LoginWindow");
        UITwoController::Instance().InitController();
        GlobalConstants::GameLobbyCheckLogin = Url("/api");
        GlobalConstants::Ip = "game.old";
        Keys({{"SDK_Logging in_tips", "Logging in"}, {"system_download_file_txt", "Downloading {0}/{1}"}});
        Open(WindowType::WINDOW_START);
        window = dynamic_cast<StartWindow*>(UITwoManager::GetWindow(WindowType::WINDOW_START));
    }
    ~StartWindowTest() override {
        StartWindow::TableUpdate = nullptr;
        StartWindow::ArchiveUpdate = nullptr;
        GlobalConstants::GameLobbyCheckLogin = GlobalConstants::songshenfu;
        engine::CredentialStore::Delete(StartWindow::TokenKey("sdk-7"));
    }

    std::string State() const {
        return window->ViewRoot()->transform().Find("Text_State")->gameObject().GetComponent<engine::Text>()->text();
    }
    static std::string Reply(const std::string& code) {
        return R"({"respCode":")" + code +
               R"(","token":"tok-new","uid":"u","serverHost":"game.example","serverPort":9001,"chatServerHost":"chat.example","chatServerPort":9002})";
    }

    StartWindow* window = nullptr;
};

TEST_F(StartWindowTest, TheLoginBodyKeepsTheEndpointsMemberOrder) {
    EXPECT_EQ(StartWindow::LoginBody("sdk-7", "t\"1"),
              R"({"userId":"sdk-7","token":"t\"1","cpId":"","appId":"","channelId":"","channelAction":"","extInfo":""})");
}

// A name, account id or token from outside may hold bytes that are not UTF-8: each text the client
// sends is still written, the bad sequence as U+FFFD, rather than thrown away with its request.
TEST(SentJsonText, InvalidUtf8IsReplacedAndTheTextWritten) {
    const std::string bad = "a\xff\xc3(b";  // a lone 0xff and a lead byte without its follower
    const std::string shown = "a\xef\xbf\xbd\xef\xbf\xbd(b";
    struct Case {
        const char* builder;
        std::function<std::string()> write;
        std::string expected;
    };
    const Case cases[] = {
        {"chat card", [&] { return ChatLoginData{bad, 3, 7, 1, 9}.ToJson(); },
         R"({"name":")" + shown + R"(","imageId":3,"level":7,"medal":1,"avatarInfo":9})"},
        {"account login", [&] { return LoginData{bad, "t" + bad}.ToJson(); },
         R"({"uid":")" + shown + R"(","token":"t)" + shown + R"(","fbId":null})"},
        {"login endpoint", [&] { return StartWindow::LoginBody(bad, bad); },
         R"({"userId":")" + shown + R"(","token":")" + shown +
             R"(","cpId":"","appId":"","channelId":"","channelAction":"","extInfo":""})"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_NO_THROW(text = c.write()) << c.builder;
        EXPECT_EQ(text, c.expected) << c.builder;
    }
}

// The bar moves toward state × 0.01 by at most 2 per second of frame time.
TEST_F(StartWindowTest, TheBarFollowsTheStateAndShowsItsPercentage) {
    ASSERT_NE(window, nullptr);
    GlobalConstants::initializeState = InitializeState::GetNoticeComplete;
    Frame(0.1);
    EXPECT_FLOAT_EQ(window->currentProgress, 0.2f);
    EXPECT_EQ(State(), "Logging in    20.0%");
    Frame(1.0);
    EXPECT_FLOAT_EQ(window->currentProgress, 0.8f);
    EXPECT_EQ(State(), "Logging in    80.0%");

    // At 70 the table download adds its share and its count.
    GlobalConstants::initializeState = InitializeState::StartUpdateExcelData;
    window->currentProgress = 0.70f;
    StartWindow::TableUpdate = [] { return StartWindow::UpdateCount{3, 8, 0.5f}; };
    Frame(1.0);
    EXPECT_FLOAT_EQ(window->currentProgress, 0.70f + 0.5f * 0.049999997f);
    EXPECT_EQ(State(), "Downloading 3/8");

    // At 65 the archive download sets the bar directly.
    GlobalConstants::initializeState = InitializeState::StartUpdateRes;
    StartWindow::ArchiveUpdate = [] { return StartWindow::UpdateCount{9, 4, 0.0f}; };
    Frame(0.1);
    EXPECT_FLOAT_EQ(window->currentProgress, 1.0f);
    EXPECT_EQ(State(), "Downloading 4/4");
}

// The bar only shows progress: it keeps its own colour and its fill spans the share reached.
TEST_F(StartWindowTest, TheBarsFillSpansTheProgressOnAnUndimmedBar) {
    ASSERT_NE(window, nullptr);
    engine::Transform* bar = window->ViewRoot()->transform().Find("Slider_Loding");
    ASSERT_NE(bar, nullptr);
    auto* fill = dynamic_cast<engine::RectTransform*>(bar->Find("Fill Area/Fill"));
    ASSERT_NE(fill, nullptr);
    GlobalConstants::initializeState = InitializeState::GetNoticeComplete;
    Frame(0.1);
    Frame(1.0);
    ASSERT_FLOAT_EQ(window->currentProgress, 0.8f);
    const float width = dynamic_cast<engine::RectTransform&>(*bar).width();
    EXPECT_NEAR(fill->width(), 0.8f * width, 0.5f);
    EXPECT_EQ(bar->gameObject().GetComponent<engine::Image>()->tint(), engine::Color::white());
    // The bar stands out of the window's ground, and its fill out of the bar, as a control must
    // (3:1 between their relative luminances).
    const auto luminance = [](engine::Color c) {
        const auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const auto contrast = [&](engine::Color a, engine::Color b) {
        const float la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    };
    const engine::Color ground = window->ViewRoot()->GetComponent<engine::Image>()->color();
    const engine::Color track = bar->gameObject().GetComponent<engine::Image>()->color();
    EXPECT_GE(contrast(track, ground), 3.0f);
    EXPECT_GE(contrast(fill->gameObject().GetComponent<engine::Image>()->color(), track), 3.0f);
}

TEST_F(StartWindowTest, TheLoginWindowOpensOnlyOnceTheBarIsFull) {
    GlobalConstants::initializeState = InitializeState::LobbyLoginSucceed;
    Frame(0.2);
    Frame(0.2);
    EXPECT_FALSE(UITwoManager::IsActive(WindowType::WINDOW_LOGIN));
    Frame(0.2);  // the bar reaches 1.0 in this frame; the next one opens the login window
    Frame(0.0);
    EXPECT_TRUE(UITwoManager::IsActive(WindowType::WINDOW_LOGIN));
}

TEST_F(StartWindowTest, ASuccessfulReplyStoresTheAddressesAndTheTokenOfThePlatformUser) {
    PlayerModel::Instance().SdkId = "sdk-7";
    engine::CredentialStore::Set(StartWindow::TokenKey("sdk-7"), "tok-old");
    server->SetBody("/api", Reply("200"));
    GlobalConstants::initializeState = InitializeState::GetIP;
    Frame(0.0);
    EXPECT_EQ(GlobalConstants::initializeState, InitializeState::GetIPWait);
    ASSERT_TRUE(FramesUntil([] { return GlobalConstants::initializeState != InitializeState::GetIPWait; }));
    // 96 is taken on by the notch step of the next frame.
    EXPECT_TRUE(GlobalConstants::initializeState == InitializeState::GetNotch ||
                GlobalConstants::initializeState == InitializeState::GetNotchWait);
    EXPECT_EQ(GlobalConstants::Ip, "game.example");
    EXPECT_EQ(GlobalConstants::Port, 9001);
    EXPECT_EQ(GlobalConstants::ChatIp, "chat.example");
    EXPECT_EQ(GlobalConstants::ChatPort, 9002);
    EXPECT_EQ(engine::CredentialStore::Get(StartWindow::TokenKey("sdk-7")), "tok-new");
    auto request = server->LastRequest("/api");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->body, StartWindow::LoginBody("sdk-7", "tok-old"));
    EXPECT_NE(request->head.find("application/json"), std::string::npos);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("tok-"), std::string::npos) << e.message;
}

// A refused reply, a stalled endpoint and a plain-http address all reach the retry dialog, change
// nothing, and the button sends the request again.
TEST_F(StartWindowTest, EveryFailureShowsTheRetryDialogAndItsButtonAsksAgain) {
    GlobalConstants::HttpTimeOut = 0.3f;
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"respCode 500", [&] { server->SetBody("/api", Reply("500")); }},
        {"not JSON", [&] { server->SetBody("/api", "<html>"); }},
        // 2^32 + 9001 would otherwise wrap to the port 9001.
        {"a port past 16 bits",
         [&] {
             server->SetBody("/api", R"({"respCode":"200","serverHost":"game.example","serverPort":4294976297,)"
                                     R"("chatServerHost":"chat.example","chatServerPort":9002})");
         }},
        {"stalled", [&] { server->SetFault("/api", contentserver::Fault::Stall); }},
        {"plain http", [&] { GlobalConstants::GameLobbyCheckLogin = "http://127.0.0.1:1/api"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->ClearFaults();
        GlobalConstants::GameLobbyCheckLogin = Url("/api");
        c.arrange();
        TipManager::Instance().HideDialog();
        GlobalConstants::initializeState = InitializeState::GetIP;
        ASSERT_TRUE(FramesUntil([] { return DialogShown(); }));
        EXPECT_EQ(GlobalConstants::initializeState, InitializeState::GetIPWait);
        EXPECT_EQ(GlobalConstants::Ip, "game.old");
    }
    // The dialog's button asks again; this time the endpoint answers.
    server->ClearFaults();
    GlobalConstants::GameLobbyCheckLogin = Url("/api");
    server->SetBody("/api", Reply("200"));
    const int before = server->RequestCount("/api");
    Press(TipManager::GetElement(TipElement::Dialog)->transform().Find("GameButton_Notarize")->gameObject().GetComponent<GameButton>());
    ASSERT_TRUE(FramesUntil([] { return GlobalConstants::Ip == "game.example"; }));
    EXPECT_EQ(server->RequestCount("/api"), before + 1);
    EXPECT_FALSE(DialogShown());
}

// The login token never travels in clear text: a redirect of the https login endpoint to a plain
// http address is refused before anything goes there, named in the log, and the retry dialog shows.
TEST_F(StartWindowTest, ALoginRedirectToPlainHttpIsRefusedAndTheTokenNeverLeaves) {
    loopback::PlainCounter plain;
    const std::string target = plain.Url("/api");
    PlayerModel::Instance().SdkId = "sdk-7";
    engine::CredentialStore::Set(StartWindow::TokenKey("sdk-7"), "tok-old");
    server->SetRedirect("/api", target + "?type=login");
    GlobalConstants::initializeState = InitializeState::GetIP;
    ASSERT_TRUE(FramesUntil([] { return DialogShown(); }));
    EXPECT_EQ(GlobalConstants::Ip, "game.old");
    EXPECT_EQ(server->RequestCount("/api"), 1);
    EXPECT_EQ(plain.Requests(), 0);
    const auto errors = log.Of(engine::LogType::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(target) != std::string::npos; }))
        << ::testing::PrintToString(errors);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("tok-"), std::string::npos) << e.message;
}

}  // namespace

namespace {

TEST_F(StartWindowTest, TheSplashBackgroundCoversTheEnlargedCanvasWithAMargin) {
    engine::SceneObject* object = engine::SceneObject::Create("Bg");
    auto* image = object->AddComponent<engine::Image>();
    image->rectTransform().SetSizeDelta({1000, 2000});
    const float enlarge = LayerManager::Instance().UIAspectRatioInfo()->EnlargeMultiple;
    auto* splash = engine::SceneObject::Create("Splash")->AddComponent<SplashScreen>();
    splash->BgImage = image;
    Frame(0.0);
    EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta().x, 1000 * enlarge * 1.03f);
}

}  // namespace

/*
 * Runs the QR login scene against a test HTTP server, advancing it frame by frame. The scene
 * fetches a code, shows its hint in TipsText and polls for the user until a login or a final error
 * arrives, which LoginComplete hands to the fixture's completed list. Changing the server's reply
 * between frames is how a test moves the login on. Other tests call the client info, error parsing
 * and QR encoding directly, without a scene. Login state is partly static, so the fixture resets
 * it after each test.
 */
#include <gtest/gtest.h>

#include <qrencode.h>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ImageConversion.h"
#include "engine/Sprite.h"
#include "shell/JQScanLogin.h"
#include "shell/ShellFixture.h"

namespace {

// These are paths as the server sees them, so they include the /v6 that the constructor appends to
// base_url.
constexpr const char* kCode = "/v6/pc/me/qr-get-code";
constexpr const char* kUserInfo = "/v6/pc/me/qr-get-userinfo";

class JQScanLoginTest : public ShellTest {
protected:
    JQScanLoginTest() {
        JQNetworkManager::Instance().base_url = server->base() + "/v6";
        JQDontDestroy::ResetRun();
        keeper = JQDontDestroy::Instance();
        keeper->SetClintInfo("dev-1", "windows 10", "com.game", "1.0.9", "g1", JQ_ORBEX_LANGUAGE::JQ_ORBEX_LANGUAGE_KO);
        // Folds result and error into one string: a login of player P1 is recorded as "P1/0", a
        // failure without a player as "/-73".
        JQScanLogin::LoginComplete = [this](const JQLoginResult& r, const JQHttpError& e) {
            completed.push_back(r.login_info.player_id + "/" + std::to_string(e.code));
        };
    }
    // The callback captures this and must not outlive the fixture. isRuning is still true after a
    // successful login, so without the reset the next test would start with it set.
    ~JQScanLoginTest() override {
        JQScanLogin::LoginComplete = nullptr;
        JQScanLogin::zQRCodeResult.reset();
        JQScanLogin::isRuning = false;
    }
    // Creates the named objects first, so that they exist when the JQScanLogin component is added.
    // Returns the component, through which a test reaches the QR image.
    JQScanLogin* StartScene() {
        for (const char* name : {"TipsText", "QRCodeRawImage", "RefreshImage"}) {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            if (std::string(name) == "TipsText") o->AddComponent<engine::Text>();
            if (std::string(name) == "QRCodeRawImage") o->AddComponent<engine::RawImage>();
        }
        return engine::SceneObject::Create("ScanLogin")->AddComponent<JQScanLogin>();
    }
    // Needs StartScene() to have run, since neither the object nor its Text is checked for null.
    static std::string Tips() { return engine::SceneObject::Find("TipsText")->GetComponent<engine::Text>()->text(); }

    JQDontDestroy* keeper = nullptr;
    std::vector<std::string> completed;
};

TEST_F(JQScanLoginTest, TheClientInfoHeaderKeepsItsOrderAndLeavesOutAnAbsentBrand) {
    // The default language is sent as "en". The os and sdk_version entries are not among the
    // arguments; they are filled in along the way.
    keeper->SetClintInfo("d", "w7", "p", "c", "g", JQ_ORBEX_LANGUAGE::JQ_ORBEX_LANGUAGE_DEFAULT);
    JQNetworkManager::Instance().client_info = keeper->client_info;
    EXPECT_EQ(JQNetworkManager::Instance().ClientInfoJson(),
              R"({"device_id":"d","os":"Pc","os_version":"w7","package_name":"p","client_version":"c","sdk_version":"1.2.0","game_code":"g","game_lang":"en"})");
    keeper->SetClintInfo("d", "w7", "p", "c", "g", JQ_ORBEX_LANGUAGE::JQ_ORBEX_LANGUAGE_ZH, "brand", "model");
    // Eight entries without brand and model, ten with both. The two are added at the end, so
    // game_lang keeps index 7.
    EXPECT_EQ(keeper->client_info.size(), 10u);
    EXPECT_EQ(keeper->client_info[7], (std::pair<std::string, std::string>{"game_lang", "zh"}));
}

TEST_F(JQScanLoginTest, AnErrorBodyGivesTheServicesCodeAndAnEmptyOneTheLocalisedNetworkError) {
    auto& net = JQNetworkManager::Instance();
    // The constructor chose Korean, and the message for the empty body is expected in that
    // language.
    net.client_info = keeper->client_info;
    const JQHttpError empty = net.checkError("");
    EXPECT_EQ(empty.code, 999);
    EXPECT_EQ(empty.message, "인터넷 접속 오류. 잠시후 다시 시도하십시오");
    const JQHttpError service = net.checkError(R"({"exception":{"message":"expired","subcode":-73}})");
    EXPECT_EQ(service.code, -73);
    EXPECT_EQ(service.message, "expired");
    // A code outside the int's range reads as none, as a number and as its text: its low bits
    // would read as "not yet confirmed" (-72) and the poll would go on without a word.
    const std::pair<const char*, int> codes[] = {{"\"-72\"", -72},    {"4294967224", 0}, {"\"4294967224\"", 0},
                                                 {"-2147483649", 0},  {"2147483647", INT32_MAX}, {"-7.5", 0}};
    // 4294967224 is 2^32 - 72, which cut to 32 bits would be -72. The other rows take the largest
    // int as it is, refuse the number one below the smallest, refuse a fraction, and accept -72
    // written as a string.
    for (const auto& [subcode, code] : codes)
        EXPECT_EQ(net.checkError(std::string(R"({"exception":{"subcode":)") + subcode + "}}").code, code) << subcode;
}

// The code is shown, polled every 2 s while the phone has not confirmed (-72), and the login
// arrives; the code travels URL-encoded and no log line holds it or the player's token.
TEST_F(JQScanLoginTest, ThePollWaitsOnMinus72AndEndsWithTheLogin) {
    // Plus, slash and space each need escaping in a query and must arrive as %2B, %2F and %20. The
    // word "secret", also part of the player token below, is what the log search looks for.
    const std::string key = "k+y/1 secret";
    server->SetBody(kCode, R"({"qr_code_key":")" + key +
                               R"(","expire_time":"300","qr_lang_hint":{"login_hint":"Scan me","expire_hint":"Expired"}})");
    // The waiting state comes as an HTTP 400, so the status alone must not end the login; the
    // subcode decides.
    server->SetReply(kUserInfo, "400 Bad Request", R"({"exception":{"message":"wait","subcode":-72}})");
    JQScanLogin* scan = StartScene();
    ASSERT_TRUE(FramesUntil([] { return Tips() == "Scan me"; }, 0.0));
    EXPECT_EQ(scan->QRImage()->width(), 256);
    // Dark modules inside the light margin, and the image as a PNG file of that size.
    EXPECT_EQ(scan->QRImage()->GetPixel(0, 0).r, 255);
    const std::string png = (root / "qr.png").string();
    ASSERT_TRUE(scan->SaveQRImage(png));
    // Starts at 1x1, so a size of 256 afterwards can only come from the decoded file.
    engine::Texture2D back(1, 1);
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_TRUE(engine::ImageConversion::LoadImage(back, bytes));
    EXPECT_EQ(back.width(), 256);
    EXPECT_EQ(back.height(), 256);

    // A second request shows that -72 leads to another poll. Meanwhile nothing may be reported and
    // the hint must stay.
    ASSERT_TRUE(FramesUntil([&] { return server->RequestCount(kUserInfo) >= 2; }, 0.5));
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Tips(), "Scan me");
    auto poll = server->LastRequest(kUserInfo);
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->target, "/v6/pc/me/qr-get-userinfo?qr_code_key=k%2By%2F1%20secret");
    EXPECT_NE(poll->head.find(R"(client-info: {"device_id":"dev-1","os":"Pc")"), std::string::npos);

    // Replaces the 400 reply, so the next poll receives the login. The level is sent as the string
    // "12" and must still be read as the number 12.
    server->SetBody(kUserInfo, R"({"user_info":{"login_info":{"platform":"p","sub_platform":"s","player_id":"P1",)"
                               R"("player_token":"tok-secret","device_payable":true,"user_payable":false},)"
                               R"("role_info":{"server_id":"1","role_id":"R1","level":"12","vip_level":3}},"ext":"e"})");
    ASSERT_TRUE(FramesUntil([&] { return !completed.empty(); }, 0.5));
    EXPECT_EQ(completed, std::vector<std::string>{"P1/0"});
    EXPECT_TRUE(keeper->isLogin && keeper->LoginStatus);
    EXPECT_EQ(keeper->LoginReslt.role_info.level, 12);
    EXPECT_TRUE(JQScanLogin::isRuning);
    // Two more frames, each as long as the poll interval, would raise this count if polling went
    // on after the login.
    const int polls = server->RequestCount(kUserInfo);
    Frame(2.0);
    Frame(2.0);
    EXPECT_EQ(server->RequestCount(kUserInfo), polls);
    // "secret" finds the token as well as the key, whether raw or URL-encoded, because the
    // encoding leaves letters alone; "k+y" finds the start of the raw key.
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("secret"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("k+y"), std::string::npos) << e.message;
    }
}

// Any code but -72 would be too broad a reading; -73 is the one tried here. The text shown is the
// expire_hint from the first reply, not the service's own message "gone", and the refresh image
// becomes active.
TEST_F(JQScanLoginTest, AnotherFailureShowsTheExpiryHintAndStopsPolling) {
    server->SetBody(kCode, R"({"qr_code_key":"abc","qr_lang_hint":{"login_hint":"Scan me","expire_hint":"Expired"}})");
    server->SetReply(kUserInfo, "400 Bad Request", R"({"exception":{"message":"gone","subcode":-73}})");
    StartScene();
    ASSERT_TRUE(FramesUntil([&] { return !completed.empty(); }, 0.5));
    EXPECT_EQ(completed, std::vector<std::string>{"/-73"});
    EXPECT_EQ(Tips(), "Expired");
    EXPECT_TRUE(engine::SceneObject::Find("RefreshImage")->activeSelf());
    const int polls = server->RequestCount(kUserInfo);
    Frame(2.0);
    Frame(2.0);
    EXPECT_EQ(server->RequestCount(kUserInfo), polls);
}

TEST_F(JQScanLoginTest, TheQRImageIs256SquareWithATwoModuleMargin) {
    // One byte per pixel, row after row, with 1 for dark and 0 for light.
    const std::vector<std::uint8_t> dark = JQScanLogin::EncodeQR("https://example.com/scan?k=1");
    ASSERT_EQ(dark.size(), 256u * 256u);
    // Encodes the same text again just to learn the width in modules, which is read before the
    // code is freed.
    QRcode* code = QRcode_encodeString("https://example.com/scan?k=1", 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    // Two light modules on either side make four. This 28-character text fits a code 25 modules
    // wide, so 29 modules share the 256 pixels.
    const int modules = code->width + 4;
    QRcode_free(code);
    const int module = 256 / modules;
    // The margin is light; the first finder module just inside it is dark.
    EXPECT_EQ(dark[0], 0);
    // Aims at the middle of the first module after the margin. With 29 modules, module is 8 and
    // inside is 17 + 4 + 1 = 22; multiplying before dividing gives 17 where 2 * 8 would give 16.
    const int inside = 2 * 256 / modules + module / 2 + 1;
    EXPECT_EQ(dark[static_cast<std::size_t>(inside) * 256 + inside], 1);
}

}  // namespace

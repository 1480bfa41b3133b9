/*
 * Covers the Log facade from joining parts to the console and the posted error reports. The first
 * facade call with ShowLog on creates the "Logger" object; from then on engine log entries reach
 * its console and its report queue. Each frame takes one entry from that queue, and errors are
 * posted to ErrorReportUrl, which the tests point at a loopback server. Log keeps its state in
 * statics, so the fixture resets the run before and after each test, and a test needs a facade
 * call before it can use Log::instance().
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/GuiDriver.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GlobalConstants.h"
#include "foundation/LoopbackHttp.h"

using Framework::Util::Log;

namespace {

struct LogTest : FoundationTest {
    // Taken before the constructor body runs, so it holds the address from before the test.
    std::string savedUrl = GlobalConstants::ErrorReportUrl;
    LogTest() {
        Log::ResetRun();
        Log::ShowLog = true;
        Log::PlayerSdkId.Install([] { return std::string("sdk-42"); });
        // 2^53 + 1, the first whole number a double can't hold. If the id went through a double on
        // its way into the report, its last digit would come out as 2.
        Log::PlayerId.Install([] { return std::int64_t{9007199254740993}; });
    }
    // Takes the player sources out and resets the run, so the next test starts without this one's
    // logger.
    ~LogTest() override {
        GlobalConstants::ErrorReportUrl = savedUrl;
        Log::PlayerSdkId.Install(nullptr);
        Log::PlayerId.Install(nullptr);
        Log::ResetRun();
    }
};

TEST(LogFacade, JoinsItsPartsWithABar) {
    EXPECT_EQ(Log::join("a", std::string("b"), 3, 1.5f), "a|b|3|1.5");
    EXPECT_EQ(Log::join("one"), "one");
    EXPECT_EQ(Log::join(), "");
    // A callable part is called and its result joined like any other text.
    EXPECT_EQ(Log::join("cells", [] { return std::string("(1,2)"); }), "cells|(1,2)");
}

// The facade's line goes nowhere: a part passed as a callable is never built.
TEST(LogFacade, BuildsNoPartOfALineItWritesNowhere) {
    // This test runs without the fixture, so it keeps and restores the switch itself.
    const bool was = Log::ShowLog;
    Log::ShowLog = false;
    bool built = false;
    Log::Info("cells", [&] {
        built = true;
        return std::string();
    });
    Log::ShowLog = was;
    EXPECT_FALSE(built);
}

TEST_F(LogTest, WithLoggingOffTheFacadeCreatesNothingAndNothingIsPosted) {
    LoopbackHttp server;
    GlobalConstants::ErrorReportUrl = server.BaseUrl();
    Log::ShowLog = false;
    Log::Info("Game start!!");
    EXPECT_EQ(engine::SceneObject::Find("Logger"), nullptr);
    // With no logger created, nothing picks up this engine error. The frames after it give a
    // wrongly queued report the chance to be sent.
    engine::EngineLog::Error("nobody listens");
    Frame(0.1, 3);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(LogTest, TheFirstFacadeCallMakesTheLoggerOnce) {
    Log::Info("Game", "start!!");
    auto* logger = engine::SceneObject::Find("Logger");
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(Log::instance(), logger->GetComponent<Log>());
    Log::Warn("again");
    // Counts the root objects by name, since Find alone would not reveal a second logger.
    int loggers = 0;
    for (auto* root : engine::SceneObject::GetRootObjects()) loggers += root->name() == "Logger";
    EXPECT_EQ(loggers, 1);
}

TEST_F(LogTest, ErrorsArePostedOnePerFrameInOrderAndWarningsUseUpATurn) {
    LoopbackHttp server;
    GlobalConstants::ErrorReportUrl = server.BaseUrl() + "/";
    // Creates the logger, which must exist before the entries below are written. Its own line is
    // not queued: the four reports are the warning and the three errors.
    Log::Error("start");
    engine::EngineLog::Warning("only a warning");
    for (int i = 0; i < 3; ++i) engine::EngineLog::Error("error " + std::to_string(i));
    EXPECT_EQ(Log::instance()->QueuedReports(), 4u);
    Frame();  // the warning's turn: nothing sent
    EXPECT_EQ(Log::instance()->QueuedReports(), 3u);
    // One frame starts one post, and the wait holds the next frame back until the server has
    // recorded it. This makes the order in Requests() the order of sending.
    for (std::size_t sent = 1; sent <= 3; ++sent) {
        Frame();  // starts one post
        server.WaitFor(sent);
    }
    Frame();  // the completions reach the main thread
    const auto posts = server.Requests();
    ASSERT_EQ(posts.size(), 3u);
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].method, "POST");
        EXPECT_EQ(posts[i].path, "/SdkForward/client/errorlog");
        EXPECT_EQ(posts[i].Header("Content-Type"), "application/json");
        // The i-th post must carry the i-th error, with its type in brackets before the message.
        EXPECT_NE(posts[i].body.find(" [Error ]error " + std::to_string(i) + "\n"), std::string::npos) << posts[i].body;
    }
}

TEST_F(LogTest, TheReportCarriesDeviceServerAndPlayerLinesButNoSecret) {
    // The secrets come in several forms: after an equals sign, after a colon and a blank, in
    // quotes, after Bearer, and once in the stack trace instead of the message.
    const Log::LogPanam entry{"login failed token=abc123 password: hunter2 sessionId=\"s-9\" Bearer eyJhbGci",
                              "at Login()\nheader Authorization=xyz", engine::LogType::Exception};
    const std::string report = Log::PinJieLog(entry);
    std::vector<std::string> lines;
    // The split counts on each line of the report, the last one included, ending in a newline.
    for (std::size_t at = 0; at < report.size();) {
        const auto end = report.find('\n', at);
        lines.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    // Six lines on device, server and player, one for the message and two for the stack trace make
    // nine.
    ASSERT_EQ(lines.size(), 9u);  // the stack trace holds two lines
    EXPECT_EQ(lines[0].rfind("设备型号 : ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("操作系统名称和版本 : ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("玩家设备的唯一标识 : ", 0), 0u);
    EXPECT_EQ(lines[3], "ServerName : " + GlobalConstants::ServerName);
    EXPECT_EQ(lines[4], "SdkUID : sdk-42");
    EXPECT_EQ(lines[5], "PlayerID : 9007199254740993");
    // The text before the type has to be a time that DateTime can read back.
    const auto bracket = lines[6].find(" [Exception ]login failed");
    EXPECT_NE(bracket, std::string::npos);
    EXPECT_TRUE(engine::DateTime::TryParse(lines[6].substr(0, bracket)).has_value()) << lines[6];
    for (const char* secret : {"abc123", "hunter2", "s-9", "eyJhbGci", "xyz"})
        EXPECT_EQ(report.find(secret), std::string::npos) << secret;
    // The name stays and only the value is masked, so a reader still sees which field was there.
    EXPECT_NE(report.find("token=***"), std::string::npos);
    EXPECT_EQ(lines[7], "at Login()");
}

TEST_F(LogTest, TheConsoleShowsErrorsInRedWithTheirStackTrace) {
    // Creates the logger. The facade's own line does not show up in the console, so only the two
    // engine entries count below.
    Log::Info("start");
    engine::EngineLog::Write(engine::LogType::Error, "broken", "trace line");
    engine::EngineLog::Warning("careful");
    const auto lines = Log::instance()->ConsoleLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "broken\ntrace line");
    EXPECT_TRUE(lines[0].red);
    EXPECT_EQ(lines[1].text, "careful");
    EXPECT_FALSE(lines[1].red);
}

TEST_F(LogTest, TheConsoleOpensOnItsToggleAndItsHeaderTogglesFilterNothing) {
    using engine::GuiElement;
    using engine::testing::FindPainted;
    Log::Info("start");
    engine::EngineLog::Write(engine::LogType::Error, "broken", "trace line");
    engine::EngineLog::Warning("careful");
    // Index 0 is the box and index 1 the toggle. The entries exist already but are not painted
    // while the console is off.
    std::vector<GuiElement> painted = engine::Gui::Paint();
    ASSERT_EQ(painted.size(), 2u) << "only the ShowLog toggle in its box while it is off";
    EXPECT_EQ(painted[1].text, "ShowLog");
    EXPECT_EQ(painted[1].rect, (engine::GuiRect{102, 10, 78, 20}));
    EXPECT_FALSE(painted[1].on);

    ASSERT_TRUE(engine::testing::TapPainted("ShowLog"));
    EXPECT_TRUE(Log::instance()->ConsoleOn());
    // Painted again after the tap, because the earlier list still describes the closed console.
    painted = engine::Gui::Paint();
    const float height = static_cast<float>(engine::Screen::height()) - 40;
    // The open panel follows the box and the toggle, so it has index 2. Its height is the screen's
    // less 40.
    EXPECT_EQ(painted[2].rect, (engine::GuiRect{100, 30, 400, height})) << "the panel";
    for (const char* name : {"Info", "Warn", "Error"}) {
        const GuiElement* toggle = FindPainted(painted, name);
        ASSERT_NE(toggle, nullptr) << name;
        EXPECT_TRUE(toggle->on) << name;
    }
    const GuiElement* error = FindPainted(painted, "broken\ntrace line");
    const GuiElement* warning = FindPainted(painted, "careful");
    ASSERT_TRUE(error && warning);
    EXPECT_EQ(error->style.textColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(warning->style.textColor, engine::Color::white());
    // Panel at 100, scroll view 5 further in and the entry another 5: 100 + 5 + 5 = 110.
    EXPECT_EQ(error->rect.x, 110.0f) << "in the scroll view at (5, 40), the entry at 5";
    EXPECT_EQ(warning->rect.y, error->rect.y + error->rect.height + 2) << "entries one under another";

    // Only the Warn state flips; Info keeps its own.
    ASSERT_TRUE(engine::testing::TapPainted("Warn"));
    EXPECT_FALSE(Log::instance()->WarnOn());
    EXPECT_TRUE(Log::instance()->InfoOn());
    EXPECT_NE(FindPainted(engine::Gui::Paint(), "careful"), nullptr) << "the toggles keep a state and hide no entry";
    ASSERT_TRUE(engine::testing::TapPainted("ShowLog"));
    // A second tap closes the console, which leaves the box and the toggle.
    EXPECT_EQ(engine::Gui::Paint().size(), 2u);
}

}  // namespace

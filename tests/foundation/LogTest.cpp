#include "foundation/Log.h"

#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GlobalConstants.h"
#include "foundation/LoopbackHttp.h"

using Framework::Util::Log;

namespace {

struct LogTest : FoundationTest {
    std::string savedUrl = GlobalConstants::ErrorReportUrl;
    LogTest() {
        Log::ResetRun();
        Log::ShowLog = true;
        Log::PlayerSdkId.Install([] { return std::string("sdk-42"); });
        Log::PlayerId.Install([] { return std::int64_t{9007199254740993}; });
    }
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
    EXPECT_EQ(Log::join("cells", [] { return std::string("(1,2)"); }), "cells|(1,2)");
}

// The facade's line goes nowhere: a part passed as a callable is never built.
TEST(LogFacade, BuildsNoPartOfALineItWritesNowhere) {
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
    int loggers = 0;
    for (auto* root : engine::SceneObject::GetRootObjects()) loggers += root->name() == "Logger";
    EXPECT_EQ(loggers, 1);
}

TEST_F(LogTest, ErrorsArePostedOnePerFrameInOrderAndWarningsUseUpATurn) {
    LoopbackHttp server;
    GlobalConstants::ErrorReportUrl = server.BaseUrl() + "/";
    Log::Error("start");
    engine::EngineLog::Warning("only a warning");
    for (int i = 0; i < 3; ++i) engine::EngineLog::Error("error " + std::to_string(i));
    EXPECT_EQ(Log::instance()->QueuedReports(), 4u);
    Frame();  // the warning's turn: nothing sent
    EXPECT_EQ(Log::instance()->QueuedReports(), 3u);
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
        EXPECT_NE(posts[i].body.find(" [Error ]error " + std::to_string(i) + "\n"), std::string::npos) << posts[i].body;
    }
}

TEST_F(LogTest, TheReportCarriesDeviceServerAndPlayerLinesButNoSecret) {
    const Log::LogPanam entry{"login failed token=abc123 password: hunter2 sessionId=\"s-9\" Bearer eyJhbGci",
                              "at Login()\nheader Authorization=xyz", engine::LogType::Exception};
    const std::string report = Log::PinJieLog(entry);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < report.size();) {
        const auto end = report.find('\n', at);
        lines.push_back(report.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 9u);  // the stack trace holds two lines
    EXPECT_EQ(lines[0].rfind("设备型号 : ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("操作系统名称和版本 : ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("玩家设备的唯一标识 : ", 0), 0u);
    EXPECT_EQ(lines[3], "ServerName : " + GlobalConstants::ServerName);
    EXPECT_EQ(lines[4], "SdkUID : sdk-42");
    EXPECT_EQ(lines[5], "PlayerID : 9007199254740993");
    const auto bracket = lines[6].find(" [Exception ]login failed");
    EXPECT_NE(bracket, std::string::npos);
    EXPECT_TRUE(engine::DateTime::TryParse(lines[6].substr(0, bracket)).has_value()) << lines[6];
    for (const char* secret : {"abc123", "hunter2", "s-9", "eyJhbGci", "xyz"})
        EXPECT_EQ(report.find(secret), std::string::npos) << secret;
    EXPECT_NE(report.find("token=***"), std::string::npos);
    EXPECT_EQ(lines[7], "at Login()");
}

TEST_F(LogTest, TheConsoleShowsErrorsInRedWithTheirStackTrace) {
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

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/GuiDriver.h"
#include "foundation/FoundationFixture.h"
#include "foundation/OutLog.h"

namespace {

class OutLogTest : public FoundationTest {
protected:
    OutLogTest() {
        std::filesystem::create_directories(root);
        engine::Application::SetPersistentDataPath(root.string());
        OutLog::ResetRun();
    }
    ~OutLogTest() override {
        if (holder) engine::Object::DestroyImmediate(holder);
        OutLog::ResetRun();
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(root);
    }
    std::string FileText() const {
        std::ifstream in(root / "outLog.txt", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    OutLog* Start(bool attachTime, bool onScreen) {
        holder = engine::SceneObject::Create("Logger");
        auto* log = holder->AddComponent<OutLog>();
        log->m_attachTime = attachTime;
        log->m_logOnScreen = onScreen;
        Frame();
        return log;
    }
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("outlog_" + std::to_string(::getpid()));
    engine::SceneObject* holder = nullptr;
};

TEST_F(OutLogTest, EntriesReachTheFileOncePerFrame) {
    OutLog::Log("before any start");  // nothing runs yet
    Start(false, true);
    engine::EngineLog::Warning("careful");
    engine::EngineLog::Write(engine::LogType::Error, "broken", "at here");
    OutLog::Log(std::vector<std::string>{"a", "b", "c"});
    EXPECT_EQ(FileText(), "\xEF\xBB\xBFlog file inited.\n");  // the rest waits for the next frame
    Frame();
    EXPECT_EQ(FileText(), "\xEF\xBB\xBFlog file inited.\ncareful\nbroken\nat here\na,b,c\n");
    EXPECT_EQ(OutLog::ScreenLines(), (std::vector<std::string>{"broken"}));

    engine::Object::DestroyImmediate(holder);
    holder = nullptr;
    engine::EngineLog::Error("after");
    Frame();
    EXPECT_EQ(FileText().find("after"), std::string::npos);
}

TEST_F(OutLogTest, ScreenKeepsThirtyLinesWithSeparators) {
    Start(true, false);
    OutLog::Show("one\ntwo");
    OutLog::Show("three");
    EXPECT_EQ(OutLog::ScreenLines(), (std::vector<std::string>{"one", "two", "", "three"}));
    for (int i = 0; i < 20; ++i) OutLog::Show("x");
    const auto lines = OutLog::ScreenLines();
    EXPECT_LE(lines.size(), 30u);
    EXPECT_EQ(lines.back(), "x");
    OutLog::ClearScreen();
    EXPECT_TRUE(OutLog::ScreenLines().empty());

    engine::EngineLog::Log("stamped");
    Frame();
    const std::string text = FileText();
    const auto at = text.find(" stamped\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text[at - 4], '.');  // "yyyy-MM-dd HH:mm:ss.fff "
}

TEST_F(OutLogTest, StackTracedLinesAndTheDrawingPass) {
    OutLog* log = Start(false, true);
    log->m_enableDebugBtn = true;
    OutLog::LogWithStackTrace("here");
    const auto lines = OutLog::ScreenLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "here");
    EXPECT_EQ(lines[1].rfind("    ", 0), 0u);
    EXPECT_NE(lines[1].find("() (at "), std::string::npos);

    // The pass: the "Clear" button at the top-left corner, the red screen lines under it.
    std::vector<engine::GuiElement> painted = engine::Gui::Paint();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[0].kind, engine::GuiElement::Kind::Button);
    EXPECT_EQ(painted[0].text, "Clear");
    EXPECT_EQ(painted[0].rect.x, 0.0f);
    EXPECT_EQ(painted[0].rect.width, 50.0f);
    EXPECT_EQ(painted[1].kind, engine::GuiElement::Kind::Label);
    EXPECT_EQ(painted[1].text.rfind("here\n", 0), 0u);
    EXPECT_EQ(painted[1].style.textColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_GE(painted[1].rect.y, painted[0].rect.y + painted[0].rect.height);
    ASSERT_TRUE(engine::testing::TapPainted("Clear"));
    EXPECT_TRUE(OutLog::ScreenLines().empty());
    log->m_enableDebugBtn = false;
    log->m_logOnScreen = false;
    EXPECT_TRUE(engine::Gui::Paint().empty()) << "neither setting, nothing drawn";

    // Lines queued in the frame the component goes still reach the file.
    OutLog::Log("last words");
    engine::Object::DestroyImmediate(holder);
    holder = nullptr;
    EXPECT_NE(FileText().find("here\n    "), std::string::npos);
    EXPECT_NE(FileText().find("last words\n"), std::string::npos);
}

}  // namespace

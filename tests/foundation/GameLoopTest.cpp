/*
 * Drives the game loop's start-up, focus and exit handling, with the start-up steps replaced by
 * hooks that record their names in order. Init runs those hooks and leaves a persistent root
 * object and an exception sink behind; after that, focus changes of the frame loop arrive as
 * OnFocus, and destroying the root raises OnExit. Hooks and events outlive a single test, so the
 * fixture takes them off again, and the base fixture resets the run state before and after.
 */
#include "foundation/GameLoop.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "foundation/FoundationFixture.h"
#include "foundation/GameConfigManager.h"
#include "foundation/LogCapture.h"

namespace {

struct GameLoopTest : FoundationTest {
    std::vector<std::string> steps;
    // The base constructor has already reset the run at this point, so Init in a test starts from
    // an uninitialised loop with its steps in place.
    GameLoopTest() {
        GameLoop::InitShaders.Install([this] { steps.push_back("shaders"); });
        GameLoop::InitAssetManager.Install([this] { steps.push_back("assets"); });
        // The hook creates the object without making it persistent, so the check on it in the
        // first test shows that the start-up does that.
        GameLoop::AddSoundManager.Install([this] {
            steps.push_back("sound");
            return engine::SceneObject::Create("SoundManager(Clone)");
        });
        GameLoop::InitLanguageManager.Install([this] { steps.push_back("language"); });
    }
    ~GameLoopTest() override {
        // These hooks captured this, and a later Init would call into a destroyed fixture if they
        // stayed installed.
        for (auto* hook : {&GameLoop::InitShaders, &GameLoop::InitAssetManager, &GameLoop::InitLanguageManager}) hook->Install(nullptr);
        GameLoop::AddSoundManager.Install(nullptr);
        // Listeners refer to locals of a test that has ended, so they are dropped before the base
        // destructor resets the run.
        GameLoop::Instance.OnFocus.Clear();
        GameLoop::Instance.OnExit.Clear();
    }
};

TEST_F(GameLoopTest, InitRunsItsStepsOnceAndInstallsTheSink) {
    LogCapture log;
    GameLoop::Instance.Init();
    GameLoop::Instance.Init();
    EXPECT_TRUE(GameLoop::Instance.IsInit());
    EXPECT_EQ(steps, (std::vector<std::string>{"shaders", "assets", "sound", "language"}));
    auto* root = GameObject_DonotDestroyOnLoadScript::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject().name(), "GameObject_DonotDestroyOnLoad");
    EXPECT_TRUE(root->gameObject().persistent());
    EXPECT_TRUE(engine::SceneObject::Find("SoundManager(Clone)")->persistent());
    log.Clear();  // the start-up's own lines
    // A plain text is wrapped in a runtime_error, and it reaches the log through the sink that
    // Init installed.
    EventHelper::DoException("abc");
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{"std::runtime_error: abc"});
}

TEST_F(GameLoopTest, FocusAndExitReachTheGameLoopsEventsGuarded) {
    GameLoop::Instance.Init();
    std::vector<std::string> seen;
    GameLoop::Instance.OnFocus += [&](bool f) { seen.push_back(f ? "focus" : "blur"); };
    // The throwing listener is added first on purpose. Its exception is caught and logged once,
    // but it ends the round, so the listener after it does not run and seen stays at two entries.
    GameLoop::Instance.OnExit += [&] { throw std::runtime_error("exit listener"); };
    GameLoop::Instance.OnExit += [&] { seen.push_back("after the throw"); };
    loop.SetFocus(false);
    loop.SetFocus(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "focus"}));
    LogCapture log;
    engine::Object::DestroyImmediate(&GameObject_DonotDestroyOnLoadScript::Instance()->gameObject());
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{"std::runtime_error: exit listener"});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GameLoopTest, WithoutListenersFocusAndShutdownReportNothing) {
    GameLoop::Instance.Init();
    LogCapture log;
    loop.SetFocus(false);
    engine::Object::DestroyImmediate(&GameObject_DonotDestroyOnLoadScript::Instance()->gameObject());
    EXPECT_TRUE(log.Entries().empty());
    // The root made by the start-up is replaced once; the replacement is the run's only one.
    auto* replacement = GameObject_DonotDestroyOnLoadScript::Instance();
    ASSERT_NE(replacement, nullptr);
    // The spelling differs from the start-up root's "Donot", which is how the test tells the two
    // objects apart.
    EXPECT_EQ(replacement->gameObject().name(), "GameObject_DontDestroyOnLoad");
    engine::Object::DestroyImmediate(&replacement->gameObject());
    // Once the replacement is gone as well, Instance() returns null, so code that runs late in a
    // shutdown has to check for it.
    EXPECT_EQ(GameObject_DonotDestroyOnLoadScript::Instance(), nullptr);
}

TEST_F(GameLoopTest, AStepNothingInstalledNamesItselfOnce) {
    GameLoop::InitShaders.Install(nullptr);
    LogCapture log;
    GameLoop::Instance.Init();
    GameLoop::Instance.ResetRun();
    GameLoop::Instance.Init();
    // Init ran twice with a reset in between, yet the line is there once: the memory of having
    // reported it survives ResetRun.
    EXPECT_EQ(log.Count("ShaderManager.InitShaders is not installed"), 1);

    bool done = false;
    // The callback has run by the time the call returns, with no frame stepped, so the local flag
    // can be captured by reference.
    GameLoop::Instance.InitLoadAssetMode([&] { done = true; });
    EXPECT_TRUE(done);
}

}  // namespace

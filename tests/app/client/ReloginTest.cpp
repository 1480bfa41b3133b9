// A second login in one process: what the first session left on the frame's tick (the home screen's
// walkers and flyers, the world map's frame step, the map controllers) must be gone with its views.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "AssembledClient.h"
#include "ui/JumpManager.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"

namespace {

void Frames(engine::FrameLoop& loop, int count) {
    for (int i = 0; i < count; ++i) {
        loop.RunFrame();
        std::this_thread::yield();
    }
}

TEST_F(AssembledClient, ALoginAfterTheHomeScreenAndTheWorldMapOfAnEarlierOneRunsOnCleanly) {
    ClientRun::Options options;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    int visits = 0;
    const auto visit = [&] {
        ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::HOME_SCREEN);
        JumpManager::Instance().EnterMapScreen(false, 0, false);
        Frames(*loop, 30);
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::SELECT_GATE);
        ++visits;
    };
    for (int login = 1; login <= 2; ++login) {
        testing::internal::CaptureStdout();
        const bool loggedIn = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); }, visit);
        const std::string summary = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loggedIn) << "login " << login << ": " << summary;
    }
    EXPECT_EQ(visits, 2);
    // The second session's frames run over whatever the first one left.
    Frames(*loop, 10);
}

}  // namespace

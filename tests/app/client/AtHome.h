#pragma once
// The main job's run up to its way home, then a person at a window of SDL's dummy driver.
#include <SDL2/SDL.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AssembledClient.h"
#include "WindowPerson.h"
#include "features/home/scene/HomeBuilding.h"

namespace window_person {

inline HomeBuilding* ViewOf(std::int32_t buildingId) {
    HomeBuilding* found = nullptr;
    const std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
        if (auto* b = o.GetComponent<HomeBuilding>(); b && b->buildingData() && b->buildingData()->buildingId == buildingId) found = b;
        for (int i = 0; i < o.childCount() && !found; ++i) visit(*o.GetChild(i));
    };
    for (engine::SceneObject* root : engine::SceneObject::GetRootObjects())
        if (!found) visit(*root);
    return found;
}

// The main job's run up to its way home, then `steps` by a person at a window of the dummy driver,
// the offers of the first visit closed. `teach` changes the loopback server's player before the
// login, or keeps the server for the steps to read. The window shows the screen at `scale`.
inline void AtHome(engine::FrameLoop& loop, ClientClock& clock, const std::function<void(Person&)>& steps,
                   std::function<void(loopserver::LoopServer&, loginroad::SamplePlayer&)> teach = {}, float scale = 1.0f) {
    ClientRun::Options options;
    options.battleClock = &clock;
    options.teachGame = std::move(teach);
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    const auto walk = [&] {
        ClientRun::ReturnHome(loop, [] { std::this_thread::yield(); });
        const std::unique_ptr<Person> person = OpenPerson(loop, scale);
        if (!person) return;
        person->CloseOffers();
        steps(*person);
        ClientRun::ReturnHome(loop, [] { std::this_thread::yield(); });
    };
    testing::internal::CaptureStdout();
    const bool loggedIn = ClientRun::Run(loop, options, [] { std::this_thread::yield(); }, walk);
    const std::string summary = testing::internal::GetCapturedStdout();
    // The steps' failures were written while the run's output was captured.
    if (::testing::Test::HasFailure()) std::fputs(summary.c_str(), stdout);
    EXPECT_TRUE(loggedIn) << summary;
}

}  // namespace window_person

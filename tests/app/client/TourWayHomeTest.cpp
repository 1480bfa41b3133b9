// The tour's stops left as the touch sweep leaves them, at a window of SDL's dummy driver: by the back
// key, then the stop's own close back to the town. However the view was left, the town is entered
// once, and nothing on the way is warned of; the confirm dialog's back key keeps its own error-level
// "OnBack" line, as the dialog gives it.
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "features/ViewTour.h"
#include "foundation/LogCapture.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

TEST_F(AssembledClient, AtTheWindowTheToursWaysBackToTheTownWarnOfNothing) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        // The campaign map, left by back (which leads home) before its close; the raid result, whose
        // Next leads home; the confirm dialog, whose back key logs its one line.
        for (const char* name : {"Screen_WorldMapScript", "Window_PvpBattleResultScript", "Window_TwiceNotarizeScript"}) {
            const auto& stops = ViewTour::Stops();
            const auto stop = std::find_if(stops.begin(), stops.end(), [&](const ViewTour::Stop& s) { return s.className == name; });
            ASSERT_NE(stop, stops.end()) << name;
            LogCapture log;
            const std::vector<int> before = ViewTour::OpenWindows();
            stop->open();
            person.Frames(stop->frames + 30);
            person.Key(SDLK_ESCAPE);
            person.Frames(60);
            ViewTour::Close(*stop, before);
            ViewTour::Settle([&person] { person.Frames(1); }, before);
            person.Frames(30);
            EXPECT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "the town")) << name;
            EXPECT_EQ(log.Of(engine::LogType::Warning), std::vector<std::string>{}) << name;
            const bool dialog = std::string(name) == "Window_TwiceNotarizeScript";
            EXPECT_EQ(log.Of(engine::LogType::Error), dialog ? std::vector<std::string>{"OnBack"} : std::vector<std::string>{}) << name;
            UITwoManager::HideAllWindow();
            person.Frames(10);
        }
    });
}

}  // namespace

// A new player's first taps at a window of SDL's dummy driver, from the states the first hour leaves:
// the first home before any battle, and home after the first battle. The campaign energy and the
// reached 40-point chest each answer the very first tap, with no tip open before it.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <thread>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

using namespace window_person;

bool TipShown(int tip) {
    engine::SceneObject* shown = TipManager::GetElement(tip);
    return shown && shown->activeInHierarchy();
}

// One tap on the HUD's campaign energy, at home and on the map, and one on the reached daily chest.
void FirstTaps(Person& person) {
    Road road{person};
    ASSERT_FALSE(TipShown(TipElement::CommonTips)) << "no tip stands open before the first tap";
    for (const bool onTheMap : {false, true}) {
        if (onTheMap) {
            ASSERT_TRUE(road.Tap(0, "GameButton_Map", 90));
            ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"));
        }
        ASSERT_TRUE(road.Tap(0, "Rect_PveEnergy", 1));
        EXPECT_TRUE(road.Until([] { return TipShown(TipElement::CommonTips); }, "the energy's tip", 60))
            << (onTheMap ? "on the map" : "at home") << ": the first tap on the campaign energy";
        TipManager::HideAllTips();
        if (engine::SceneObject* back = TipManager::TipBack()) back->SetActive(false);
        person.Frames(10);
    }
    ASSERT_TRUE(road.Tap(0, "GameButton_Town", 90));
    ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "the town"));
    EXPECT_TRUE(road.ClaimsTheFirstDailyChest()) << "the first tap on the reached 40-point chest claims it";
    UITwoManager::HideAllWindow();
    person.Frames(30);
}

TEST_F(AssembledClient, AtTheWindowTheFirstTapsAnswerAtTheFirstHomeAndAfterTheFirstBattle) {
    ForgetKeptPlayer();
    // The first home: logged in, no battle played yet.
    ClientRun::Options options;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    testing::internal::CaptureStdout();
    const bool loggedIn = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); }, [&] {
        ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
        const std::unique_ptr<Person> person = OpenPerson(*loop);
        if (!person) return;
        person->CloseOffers();
        FirstTaps(*person);
    });
    const std::string output = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(loggedIn) << output;
    if (HasFailure()) std::fputs(output.c_str(), stdout);
    // After the first battle, as the main job plays it, from a new player again.
    ForgetKeptPlayer();
    AtHome(*loop, *clock, FirstTaps);
    // The chests claimed here are no later test's past.
    ForgetKeptPlayer();
}

}  // namespace

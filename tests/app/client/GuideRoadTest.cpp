// A new account's guide, played at a window of SDL's dummy driver as its player plays it: the
// dialogs' Next, the tutorial battle's scripted swipe and its free moves, the map and the first
// level pointed at; and a restart in the middle of it, which finds the guide where it was saved.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AssembledClient.h"
#include "PlayerRoad.h"
#include "WindowPerson.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "engine/SettingsStore.h"
#include "features/missions/guide/GuideManager.h"
#include "features/missions/guide/Window_GuideDialog.h"
#include "features/missions/guide/Window_GuideMask.h"
#include "loginroad/LoginRoad.h"
#include "state/PlayerModel.h"
#include "ui/ShellConstants.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

constexpr std::int32_t kDialogFirst = 10000, kTutorialCover = 20001, kTutorialSwipe = 20002, kTutorialFree = 20003,
                       kHomeDialog = 30002, kMapButton = 60001, kLevelButton = 60003, kLastDialog = 60004;

GuideManager& Guide() { return GuideManager::Instance(); }


engine::SceneObject* GuidePart(GuideView* view, std::string_view path) {
    return view && view->Root() ? AtPath(view->Root(), path) : nullptr;
}

std::string DialogText() {
    for (const char* path : {"LeftUpperDialog/Dialog/Image/DialogText", "RightUpperDialog/Dialog/Image/DialogText",
                             "MiddleDialog/Image/DialogText"})
        if (engine::SceneObject* o = GuidePart(Guide().dialog(), path))
            if (auto* text = o->GetComponent<engine::Text>()) return text->text();
    return {};
}

class GuideRoad : public AssembledClient {
protected:
    // A fresh sign-up: no kept account, no step of its own on this device.
    static void ForgetNewAccount() {
        const std::filesystem::path own = std::filesystem::path(engine::Application::persistentDataPath()) / "loopback";
        std::filesystem::remove(own / loginroad::KeptFileName(loginroad::kNewAccount));
        loginroad::SamplePlayer fresh = loginroad::BuildAccountPlayer(loginroad::kNewAccount, 0);
        engine::SettingsStore::DeleteKey("CurrentGuideId_" + std::to_string(fresh.character.human().id()));
    }

    // One start of the client on the new account; `steps` play once it is logged in.
    void Start(const std::function<void(Road&)>& steps) {
        const std::unique_ptr<Person> person = OpenPerson(*loop);
        if (!person) return;
        Match3Manager::PointerCamera();
        ClientRun::Options options;
        options.account = std::string(loginroad::kNewAccount);
        options.battleClock = clock;
        options.interactiveBattle = true;
        options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
        Road road{*person};
        testing::internal::CaptureStdout();
        const bool loggedIn = ClientRun::Run(*loop, options, [&] { person->Between(); std::this_thread::yield(); },
                                             [&] { steps(road); });
        const std::string printed = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(printed.c_str(), stdout);
        EXPECT_TRUE(loggedIn) << printed;
        loop->timeState().timeScale = 1.0f;
    }

    static bool At(std::int32_t step) { return Guide().Id() == step && Guide().performed() && Guide().performed()->sn == step; }
    static bool Reaches(Road& road, std::int32_t step) {
        return road.Until([step] { return At(step); }, "guide step " + std::to_string(step), 900);
    }

    // The dialog of the step up, with its speaker and words, left by its Next button.
    static void ReadsAndNexts(Road& road, std::int32_t step, const std::string& key) {
        ASSERT_TRUE(Reaches(road, step));
        Window_GuideDialog* dialog = Guide().dialog();
        ASSERT_TRUE(dialog && dialog->IsOpen());
        EXPECT_EQ(DialogText(), LanguageManager::Instance().GetLanguageText(key, PlayerModel::Instance().Name)) << step;
        EXPECT_NE(GuidePart(dialog, "RightRole/Anim/Image_Body"), nullptr) << "the speaker stands beside the bubble";
        engine::SceneObject* next = GuidePart(dialog, "RightLowerNext/NextBtn");
        ASSERT_NE(next, nullptr);
        road.Tap(*next, 10);
    }

    // The step's target through the mask's hole, with the arrow on it and the step's words, tapped.
    static void PointedAtAndTapped(Road& road, std::int32_t step, const std::string& key) {
        ASSERT_TRUE(Reaches(road, step));
        Window_GuideMask* mask = Guide().mask();
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->IsMaskShown()) << step;
        EXPECT_FALSE(mask->IsCovering()) << "the cover is off for the tap";
        EXPECT_NE(GuidePart(mask, "GuideArrow/Arrow"), nullptr) << step;
        engine::SceneObject* words = GuidePart(mask, "GuideText1");
        ASSERT_NE(words, nullptr);
        const engine::Text* text = FindShown<engine::Text>(*words, [](const engine::Text&) { return true; });
        EXPECT_EQ(text ? text->text() : "", Lang(key)) << step;
        engine::SceneObject* target = Guide().GetGuideTf();
        ASSERT_NE(target, nullptr) << step;
        // The screen's fade and the home layout's settling block taps for a moment, each time the
        // HUD shows again: a player taps once the screen has stood still for a second.
        int still = 0;
        ASSERT_TRUE(road.Until([target, &still] {
            const bool open = BlackTransitionsManager::Instance().State() == TransitionsState::None &&
                              IsUnder(TopmostAt(PointOf(*target, {0.5f, 0.5f})), *target);
            still = open ? still + 1 : 0;
            return still >= 60;
        }, "the target taking taps"));
        road.Tap(*target, 20);
    }

    // The tutorial battle: its scripted swipe first, under the hand, then free moves to its end.
    static void PlaysTheTutorialBattle(Road& road) {
        ASSERT_TRUE(road.Until([] { return ScreenBattle::Current() != nullptr; }, "the tutorial battle"));
        ASSERT_TRUE(Reaches(road, kTutorialSwipe));
        Window_GuideMask* mask = Guide().mask();
        EXPECT_TRUE(mask->IsMaskShown());
        EXPECT_NE(GuidePart(mask, "GuideHand"), nullptr) << "the hand shows the swipe";
        const auto& row = Guide().performed();
        const int x = row->startPos.at(0), y = row->startPos.at(1);
        engine::SceneObject* from = Match3Manager::CellView(x, y);
        engine::SceneObject* to = Match3Manager::CellView(x + 1, y);
        ASSERT_TRUE(from && to);
        // Any other jewel stays where it is while the guide waits for its own.
        engine::SceneObject* other = Match3Manager::CellView(0, 0);
        road.person.Drag(PointOf(*other, {0.5f, 0.5f}), PointOf(*Match3Manager::CellView(1, 0), {0.5f, 0.5f}));
        road.person.Frames(20);
        EXPECT_TRUE(At(kTutorialSwipe)) << "a swipe off the guided jewel moved the guide on";
        road.person.Drag(PointOf(*from, {0.5f, 0.5f}), PointOf(*to, {0.5f, 0.5f}));
        ASSERT_TRUE(Reaches(road, kTutorialFree));
        loopTimeScale(4.0f);
        const auto swipe = [&road] {
            if (!ScreenBattle::Current() || !BattleManager::Instance().IsInBattle || SysModel::Instance().isMoving ||
                Match3Manager::isLocked || road.person.Gesturing())
                return;
            Supporter& hint = Supporter::ForBoard();
            if (!hint.isNoMoreMove() || !hint.AvaiableObj[0] || !hint.AvaiableObj[1]) return;
            engine::SceneObject* a = Match3Manager::CellView(hint.AvaiableObj[0]->OrderX, hint.AvaiableObj[0]->OrderY);
            engine::SceneObject* b = Match3Manager::CellView(hint.AvaiableObj[1]->OrderX, hint.AvaiableObj[1]->OrderY);
            if (a && b) road.person.StartDrag(PointOf(*a, {0.5f, 0.5f}), PointOf(*b, {0.5f, 0.5f}));
        };
        const bool ended = road.Until([&] {
            swipe();
            return Guide().Id() != kTutorialFree;
        }, "the tutorial battle's end", 20 * 60 * 4);
        loopTimeScale(1.0f);
        ASSERT_TRUE(ended);
    }

    static void loopTimeScale(float k) { loop->timeState().timeScale = k; }
};

TEST_F(GuideRoad, ANewAccountPlaysTheGuideToItsEndByItsButtons) {
    ForgetNewAccount();
    Start([](Road& road) {
        EXPECT_EQ(PlayerModel::Instance().Level, 1);
        ReadsAndNexts(road, kDialogFirst, "guide_msg_001");
        PlaysTheTutorialBattle(road);
        ReadsAndNexts(road, kHomeDialog, "guide_msg_005");
        EXPECT_EQ(UIOneManager::CurrentScreen(), ScreenType::HOME_SCREEN);
        PointedAtAndTapped(road, kMapButton, "guide_msg_006");
        PointedAtAndTapped(road, kLevelButton, "guide_msg_007");
        ReadsAndNexts(road, kLastDialog, "guide_msg_008");
        ASSERT_TRUE(road.Until([] { return !Guide().IsGuide(); }, "the guide's end"));
        EXPECT_FALSE(Guide().mask()->IsMaskShown());
        EXPECT_FALSE(Guide().dialog()->IsOpen());
    });
    // The next start finds the guide behind the player.
    Start([](Road& road) {
        road.person.Frames(30);
        EXPECT_FALSE(Guide().IsGuide()) << Guide().Id();
    });
}

TEST_F(GuideRoad, ARestartInTheMiddleOfTheGuideResumesAtItsSavedStep) {
    ForgetNewAccount();
    Start([](Road& road) {
        ReadsAndNexts(road, kDialogFirst, "guide_msg_001");
        PlaysTheTutorialBattle(road);
        ReadsAndNexts(road, kHomeDialog, "guide_msg_005");
        PointedAtAndTapped(road, kMapButton, "guide_msg_006");
        // The map button's step is saved as the player leaves it; the level's is the one showing.
        ASSERT_TRUE(Reaches(road, kLevelButton));
    });
    // The level's step resumes at the map button's, which the home screen shows.
    Start([](Road& road) {
        EXPECT_EQ(Guide().Id(), kMapButton);
        PointedAtAndTapped(road, kMapButton, "guide_msg_006");
        PointedAtAndTapped(road, kLevelButton, "guide_msg_007");
        ReadsAndNexts(road, kLastDialog, "guide_msg_008");
        EXPECT_TRUE(road.Until([] { return !Guide().IsGuide(); }, "the guide's end"));
    });
}

}  // namespace

// Keys, closing and the result's way on, as a person meets them at a window of SDL's dummy driver:
// the letters typed into a field are the field's alone, a close in the middle of a map battle ends
// the run as a close from home does, and NEXT leaves a won result at its first tap. Each road ends
// with the client started again in the same folder.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/presentation/Window_BattleResultScript.h"
#include "engine/InputField.h"
#include "engine/Time.h"
#include "features/social/chat/Window_ChatScript.h"
#include "features/worldmap/campaign/ChapterLevelItemScript.h"
#include "features/worldmap/campaign/Screen_WorldMapScript.h"
#include "features/worldmap/campaign/Window_ChapterInfoScript.h"
#include "features/worldmap/campaign/WorldMapChapterItemScript.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "ui/ShellConstants.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

using namespace window_person;

constexpr int kLevelInfo = 1302;

ClientRun::Options WindowRun(ClientClock& clock) {
    ClientRun::Options options;
    options.battleClock = &clock;
    options.contentDir = std::string(std::getenv("GAME_BINARY_DIR")) + "/content";
    return options;
}

// The client started again at the window in the same folder: a returning player, at home with no
// battle played for it and nothing warned on the way; `check` then runs there.
void Restart(engine::FrameLoop& loop, ClientClock& clock, const std::function<void()>& check) {
    bool home = false;
    ClientRun::Options options = WindowRun(clock);
    options.interactiveBattle = true;
    testing::internal::CaptureStdout();
    const bool started = ClientRun::Run(loop, options, [] { std::this_thread::yield(); }, [&] {
        ClientRun::ReturnHome(loop, [] { std::this_thread::yield(); });
        home = UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN;
        if (home) check();
    });
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(started) << output;
    EXPECT_TRUE(home) << "the restart reaches home\n" << output;
    EXPECT_NE(output.find("battle: none at the start"), std::string::npos) << output;
    EXPECT_EQ(output.find("[Warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[Error]"), std::string::npos) << output;
}

// The game's clock runs at home: scaled time passes over a few frames, as the buildings' and the
// HUD's animations need.
bool HomeMoves(Person& person) {
    const float before = engine::Time::time();
    person.Frames(10);
    return engine::Time::timeScale() > 0 && engine::Time::time() > before;
}

// From home by the HUD's map button into the first chapter, its first level with an attack button
// chosen and its fight started through the level's and the team's buttons. The level's id, or 0
// with the failure said.
std::int32_t IntoAMapBattle(Road& road) {
    if (!road.Tap(0, "GameButton_Map", 90) ||
        !road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::SELECT_GATE; }, "the world map"))
        return 0;
    const auto firstChapter = []() -> engine::SceneObject* {
        const auto* map = dynamic_cast<const Screen_WorldMapScript*>(UIOneManager::GetScreen(ScreenType::SELECT_GATE));
        for (int i = 0; map && i < Screen_WorldMapScript::kPlaces; ++i)
            if (const WorldMapChapterItemScript* item = map->item(i);
                item && item->chapter() && item->chapter()->ConfChapterList().isFormal == 1 && item->chapter()->Index == 1)
                return FindActive(*item->place(), "PolygonButton");
        return nullptr;
    };
    engine::SceneObject* entrance = nullptr;
    if (!road.Until([&] { return (entrance = firstChapter()) != nullptr; }, "the first chapter's entrance")) return 0;
    road.Tap(*entrance, 60);
    if (!road.Opens(WindowType::Window_ChapterInfo)) return 0;
    const auto* chapter = dynamic_cast<const Window_ChapterInfoScript*>(UITwoManager::GetWindow(WindowType::Window_ChapterInfo));
    std::int32_t levelId = 0;
    engine::SceneObject* attack = nullptr;
    for (const auto& item : chapter->items())
        if (!attack && item->levelInfo() && item->levelInfo()->LevelType() != LevelType::Pvp &&
            (attack = FindActive(item->item(), "GameButton_Atk")))
            levelId = item->levelInfo()->Id;
    EXPECT_NE(attack, nullptr) << "a level of chapter one to fight";
    if (!attack) return 0;
    road.Tap(*attack, 60);
    if (!road.Opens(kLevelInfo) || !road.Tap(kLevelInfo, "GameButton_Next", 60) || !road.Opens(WindowType::Window_EditTeam))
        return 0;
    // A start right after the last one is ignored for a while (a double tap's guard): the player
    // taps again while nothing comes.
    const auto inBattle = [] { return ScreenBattle::Current() && BattleManager::Instance().IsInBattle; };
    for (int taps = 0; taps < 3 && !inBattle() && UITwoManager::IsActive(WindowType::Window_EditTeam); ++taps) {
        if (!road.Tap(WindowType::Window_EditTeam, "GameButton_Fight", 1)) return 0;
        for (int i = 0; i < 480 && !inBattle(); ++i) road.person.Frames(1);
    }
    return road.Until(inBattle, "the battle screen") ? levelId : 0;
}

// A chat line holding "h" (the pause key) and then "oh", struck key by key into the chat's field:
// the letters reach the field, the game's clock runs on and the HUD still answers a tap. Started
// again, the home moves from the first frame.
TEST_F(AssembledClient, AtTheWindowAChatLineHoldingAnHLeavesTheGameRunning) {
    AtHome(*loop, *clock, [](Person& person) {
        Road road{person};
        constexpr int kChat = Window_ChatScript::Id;
        const auto previewReady = [] {
            engine::SceneObject* preview = FindActive("chat_content");
            return preview && !FindActive(*preview, "Rect_Ut");
        };
        if (!FindActive("chat_content")) {
            ASSERT_TRUE(road.Tap(0, "GameButton_Chat", 30));
        }
        ASSERT_TRUE(road.Until(previewReady, "the chat preview done loading"));
        ASSERT_TRUE(road.Tap(0, "chat_content", 30));
        ASSERT_TRUE(road.Opens(kChat));
        auto* chat = dynamic_cast<Window_ChatScript*>(UITwoManager::GetWindow(kChat));
        ASSERT_TRUE(chat && chat->input());
        road.Tap(chat->input()->gameObject(), 10);
        const std::string line = "hello from walker";
        person.Strike(line);
        EXPECT_EQ(chat->input()->text(), line) << "every letter reaches the field";
        EXPECT_TRUE(HomeMoves(person)) << "an h typed into the chat stops the game's clock";
        ASSERT_TRUE(road.Tap(kChat, "gameButton_Send", 30));
        const auto shows = [&] {
            engine::SceneObject* root = WindowRoot(kChat);
            return root && FindShown<engine::Text>(*root, [&](const engine::Text& t) { return t.text().find(line) != std::string::npos; });
        };
        EXPECT_TRUE(road.Until(shows, "the sent line in the chat"));
        road.Tap(chat->input()->gameObject(), 10);
        person.Strike("oh");
        EXPECT_EQ(chat->input()->text(), "oh");
        EXPECT_TRUE(HomeMoves(person)) << "\"oh\" typed into the chat stops the game's clock";
        ASSERT_TRUE(road.Tap(kChat, "GameButton_Close", 30));
        ASSERT_TRUE(road.Until([] { return UITwoManager::Navigator->ActiveWindows().empty(); }, "home without windows"));
        EXPECT_TRUE(HomeMoves(person));
        ASSERT_TRUE(road.Tap(0, "GameButton_Heros", 30));
        EXPECT_TRUE(road.Opens(1202)) << "a tap at home answers after the chat";
        UITwoManager::HideAllWindow();
        person.Frames(10);
    });
    Restart(*loop, *clock, [this] {
        Person person(*loop);
        EXPECT_TRUE(HomeMoves(person)) << "the restarted home moves";
    });
}

// Closing the window while a battle started from the map plays ends the program with status 0,
// as a close from home does: the run's end closes the battle's screen while all it calls lives.
// The program's end (its static destructors included) runs in a child process. Started again,
// the player is at home.
TEST_F(AssembledClient, AtTheWindowAWindowClosedInAMapBattleEndsWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kRoadBroken = 2;
    const auto closeInBattle = [this] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        bool reached = false;
        const auto walk = [&] {
            ClientRun::ReturnHome(*loop, [] { std::this_thread::yield(); });
            Person person(*loop);
            person.CloseOffers();
            Road road{person};
            if (!IntoAMapBattle(road)) return;
            person.Frames(60);
            reached = ScreenBattle::Current() != nullptr;
            SDL_Event close{};
            close.type = SDL_QUIT;
            SDL_PushEvent(&close);
            person.Frames(1);
            reached = reached && person.window().closeRequested();
        };
        // As the program's main ends a run: the layers stopped, then the process's own end.
        const bool finished = ClientRun::Run(*loop, WindowRun(*clock), [] { std::this_thread::yield(); }, walk);
        ClientStartup::Stop();
        std::exit(!reached ? kRoadBroken : finished ? 0 : 1);
    };
    EXPECT_EXIT(closeInBattle(), testing::ExitedWithCode(0), "");
    Restart(*loop, *clock, [] {
        EXPECT_EQ(ScreenBattle::Current(), nullptr) << "no battle is kept for the restart";
        EXPECT_FALSE(BattleManager::Instance().IsInBattle);
    });
}

// A won map battle's result, NEXT tapped the moment it shows, while the rewards still count up:
// the first tap leaves for the chapter (or the level-up it leads through). Started again, the
// level stays won.
TEST_F(AssembledClient, AtTheWindowNextTappedAtOnceLeavesAWonResult) {
    std::int32_t levelId = 0;
    AtHome(*loop, *clock, [this, &levelId](Person& person) {
        Road road{person};
        levelId = IntoAMapBattle(road);
        ASSERT_NE(levelId, 0);
        engine::SceneObject* autoButton = nullptr;
        ASSERT_TRUE(road.Until([&] {
            autoButton = FindActive("autoBtn");
            return autoButton && !Match3Manager::isLocked && IsUnder(TopmostAt(PointOf(*autoButton, {0.5f, 0.5f})), *autoButton);
        }, "the battle's AUTO taking a tap"));
        road.Tap(*autoButton, 1);
        const auto resultUp = [] { return UITwoManager::IsActive(WindowType::Window_BattleResult); };
        for (int i = 0; i < 20000 && !resultUp(); ++i) {
            loop->timeState().timeScale = ScreenBattle::Current() ? 8.0f : 1.0f;
            person.Frames(1);
        }
        loop->timeState().timeScale = 1.0f;
        ASSERT_TRUE(resultUp()) << "the battle of level " << levelId << " ends in its result";
        engine::SceneObject* root = WindowRoot(WindowType::Window_BattleResult);
        ASSERT_NE(FindActive(*root, "Rect_VicTory"), nullptr) << "level " << levelId << " won";
        engine::SceneObject* next = nullptr;
        ASSERT_TRUE(road.Until([&] { return (next = FindActive(*root, "GameButton_Next")) != nullptr; }, "NEXT"));
        const auto* result = dynamic_cast<const Window_BattleResultScript*>(UITwoManager::GetWindow(WindowType::Window_BattleResult));
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->Revealed()) << "the tap comes while the rewards count up";
        road.Tap(*next, 1);
        EXPECT_TRUE(road.Until([] {
            return !UITwoManager::IsOpen(WindowType::Window_BattleResult) || UITwoManager::IsActive(1143);
        }, "the result left at the first tap on NEXT"));
        person.Frames(30);
    });
    ASSERT_NE(levelId, 0);
    Restart(*loop, *clock, [levelId] {
        EXPECT_TRUE(WorldMapModel::Instance().IsPassLevel(levelId)) << "level " << levelId << " stays won";
    });
}

}  // namespace

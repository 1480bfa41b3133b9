// The maze at a window of SDL's dummy driver, through the client's own event system, against the
// loopback server: the way in a player past the campaign's second chapter has, a step on the board
// and the way out, with what the player sees and what the server was told.
#include <SDL2/SDL.h>

#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "battle/flow/BattleManager.h"
#include "battle/presentation/ScreenBattle.h"
#include "config/tables/ConfLevelInfo.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "features/maze/Screen_MazeScript.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/SharedPlayer.h"
#include "loopserver/LoopServer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/maze.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "ui/BlackTransitionsManager.h"
#include "ui/UIOneManager.h"

namespace {

using namespace window_person;

constexpr int kDialog = 1114, kEditTeam = 1209, kLayerTips = 3206, kDrop = 1304, kBattleResult = 3201, kSelect = 3202, kEventTip = 1210;
constexpr std::int32_t kTicket = 4101;  // the sample maze's entry cost

std::int32_t HeldTickets() {
    for (const auto& [id, item] : ItemModel::Instance())
        if (item && item->ID == kTicket) return item->Num;
    return 0;
}

// The campaign's two chapters played before this run: the maze opens past the second.
void PassTheCampaign(loginroad::SamplePlayer& player) {
    for (const auto& row : ConfLevelInfo::array)
        if (row && row->sn / 100 >= 101 && row->sn / 100 <= 102) player.campaign.add_stagelevels()->set_levelid(row->sn);
}

engine::SceneObject* MazeScreenRoot() {
    UIScreen* screen = UIOneManager::GetScreen(Screen_MazeScript::Id);
    return screen ? screen->ViewRoot() : nullptr;
}

// Where the cell stands on the screen, as the board draws it.
engine::Vector2 CellOnScreen(const MazeGridCtrl& grid, engine::SceneObject& tilemap, int cellIndex) {
    const MazeNodeData::Ptr node = MazeModel::Instance().GetMazeNodeDate(cellIndex);
    if (!node) return {-1, -1};
    const engine::Vector3 world = tilemap.transform().TransformPoint(grid.Anchor(node->CurPos));
    return engine::RectTransformUtility::WorldToScreenPoint(GlobalConstants::UICamera(), world);
}

// The swirl into a layer and its banner, until the banner is gone and the token stands.
void PastTheLayerBanner(Road& road) {
    ASSERT_TRUE(road.Opens(kLayerTips)) << "the layer's banner";
    int shown = 0;
    for (int i = 0; i < 1500 && shown < 200; ++i) {
        road.person.Frames(1);
        shown = UITwoManager::IsOpen(kLayerTips) || BlackTransitionsManager::Instance().State() != TransitionsState::None ? 0 : shown + 1;
    }
    ASSERT_EQ(shown, 200) << "the layer's banner gone";
}

// From home: the HUD's maze button, the normal maze's row, its entry, the team editor's maze
// button, into the first layer.
void IntoTheMaze(Road& road) {
    MazeModel& maze = MazeModel::Instance();
    const std::int32_t tickets = HeldTickets();
    ASSERT_TRUE(road.Tap(0, "GameButton_Maze", 90)) << "the HUD shows the maze past the second chapter";
    ASSERT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == Screen_MazeScript::Id; }, "the maze screen"));
    ASSERT_TRUE(road.Until([] { return BlackTransitionsManager::Instance().State() == TransitionsState::None; }, "the fade lifted"));
    engine::SceneObject* levels = AtPath(MazeScreenRoot(), "Rect_Levels");
    ASSERT_NE(levels, nullptr) << "the mode list";
    GameButton* normal = FindActiveButton(*levels, [](const engine::SceneObject&) { return true; });
    ASSERT_NE(normal, nullptr) << "the normal maze's row";
    road.Tap(normal->gameObject(), 30);
    ASSERT_TRUE(road.Opens(kDialog));
    EXPECT_EQ(TextOf(kDialog, "Image_Bg/InfoBg/Text_Info"), LanguageManager::Instance().GetLanguageText("migong_tips_4", tickets))
        << "the dialog counts the tickets held";
    ASSERT_TRUE(road.Tap(kDialog, "Image_Bg/GameButton_OK", 30));
    ASSERT_TRUE(road.Opens(kEditTeam));
    ASSERT_TRUE(road.Tap(kEditTeam, "GameButton_Maze", 30));
    ASSERT_TRUE(road.Until([&maze] { return maze.isMaze && maze.MazeBattleStart; }, "the run entered", 900));
    ASSERT_NO_FATAL_FAILURE(PastTheLayerBanner(road));
}

// From home: the HUD's maze button, the normal maze's row, its free entry, the team editor's maze
// button; on the board one step onto the next cell; then the run left by the top bar's exit and
// its drop taken, home again.
TEST_F(AssembledClient, AtTheWindowTheMazeIsEnteredFromTheHudWalkedAStepAndLeft) {
    loopserver::LoopServer* server = nullptr;
    loginroad::SamplePlayer* held = nullptr;
    AtHome(
        *loop, *clock,
        [&server, &held](Person& person) {
            Road road{person};
            MazeModel& maze = MazeModel::Instance();
            ASSERT_FALSE(maze.isMaze);
            EXPECT_EQ(maze.freeNum, 0) << "no entry told of free ones yet";
            const std::int32_t tickets = HeldTickets();
            ASSERT_GT(tickets, 0) << "the sample player holds maze tickets";

            ASSERT_NO_FATAL_FAILURE(IntoTheMaze(road));
            EXPECT_EQ(maze.curLayerNum, 1);
            EXPECT_EQ(maze.cellIndex, 0);
            EXPECT_EQ(HeldTickets(), tickets - 1) << "the entry took a ticket";
            EXPECT_TRUE(FindActive(*MazeScreenRoot(), "Grid")) << "the board shows";
            EXPECT_FALSE(FindActive(*MazeScreenRoot(), "Rect_Levels")) << "the mode list makes way for the board";
            EXPECT_TRUE(FindActive("ExitButton")) << "the HUD's maze bar";

            // One step: a tap on the next cell, the token's crouch and jump, the server's word.
            auto* screen = dynamic_cast<Screen_MazeScript*>(UIOneManager::GetScreen(Screen_MazeScript::Id));
            ASSERT_TRUE(screen && screen->grid());
            engine::SceneObject* tilemap = AtPath(MazeScreenRoot(), "Rect_MapRoot/Grid/Tilemap");
            ASSERT_NE(tilemap, nullptr);
            const engine::Vector2 next = CellOnScreen(*screen->grid(), *tilemap, 1);
            EXPECT_TRUE(IsUnder(TopmostAt(next), *tilemap)) << "a tap on the next cell lands on " << PathOf(TopmostAt(next));
            person.Click(next);
            ASSERT_TRUE(road.Until([&maze] { return maze.cellIndex == 1; }, "the token on the first cell", 600));
            EXPECT_TRUE(maze.GetMazeNodeDate(1)->isPass);
            // The first cell is a reward: its drop shows and is taken.
            ASSERT_TRUE(road.Opens(kDrop)) << "the cell's reward";
            person.Frames(60);
            ASSERT_TRUE(road.Tap(kDrop, "GameButton_Ok", 60));
            ASSERT_TRUE(road.Until([] { return !UITwoManager::IsOpen(kDrop); }, "the reward taken"));

            // Out by the top bar: the question, the server's drop, home.
            ASSERT_TRUE(road.Tap(0, "ExitButton", 30));
            ASSERT_TRUE(road.Opens(kDialog));
            EXPECT_EQ(TextOf(kDialog, "Image_Bg/InfoBg/Text_Info"), Lang("migong_UI_31"));
            ASSERT_TRUE(road.Tap(kDialog, "Image_Bg/GameButton_Notarize", 30));
            ASSERT_TRUE(road.Opens(kDrop)) << "the run's drop";
            EXPECT_FALSE(maze.isMaze);
            ASSERT_TRUE(road.Tap(kDrop, "GameButton_Ok", 90));
            EXPECT_TRUE(road.Until([] { return UIOneManager::CurrentScreen() == ScreenType::HOME_SCREEN; }, "home again"));
            EXPECT_FALSE(FindActive("ExitButton")) << "the maze bar goes with the run";

            // What the server was told: one entry with the editor's team, one move, one exit.
            ASSERT_NE(server, nullptr);
            const auto enters = server->Received(msg::MsgDef::CSMazeEnter);
            ASSERT_EQ(enters.size(), 1u);
            EXPECT_EQ(loopserver::Decode<msg::CSMazeEnter>(enters[0]).teamid(), EditTeamNewModel::Instance().LastMazeAttackTeamId());
            const auto moves = server->Received(msg::MsgDef::CSMazeMove);
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(loopserver::Decode<msg::CSMazeMove>(moves[0]).cellindex(), 1);
            EXPECT_EQ(server->Received(msg::MsgDef::CSMazeExit).size(), 1u);
            std::int32_t kept = -1;
            server->WhileIdle([&] { kept = loginroad::HeldItem(*held, kTicket); });
            EXPECT_EQ(kept, tickets - 1) << "the server's bag holds one ticket less";
        },
        [&server, &held](loopserver::LoopServer& game, loginroad::SamplePlayer& player) {
            server = &game;
            held = &player;
            PassTheCampaign(player);
        });
}

// A player past the campaign's second chapter, in the third, plays the maze's first layer to its
// end: each cell tapped in turn, a reward taken, a skill picked, a battle left to Auto and its
// result back to the board, a step back where a random cell sends the token; then down to the
// next layer. The next start finds the maze still reached and the entry's ticket spent.
TEST_F(AssembledClient, AtTheWindowTheMazeIsPlayedFromTheThirdChapterToItsNextLayer) {
    ForgetKeptPlayer();
    std::int32_t ticketsLeft = -1;
    AtHome(
        *loop, *clock,
        [&ticketsLeft](Person& person) {
            Road road{person};
            MazeModel& maze = MazeModel::Instance();
            EXPECT_GT(WorldMapModel::Instance().CurChapterId(), 2) << "the third chapter reached";
            ASSERT_NO_FATAL_FAILURE(IntoTheMaze(road));
            ASSERT_EQ(maze.curLayerNum, 1);
            const auto board = [&road] {
                return road.Until([] { return UIOneManager::CurrentScreen() == Screen_MazeScript::Id &&
                                              BlackTransitionsManager::Instance().State() == TransitionsState::None; },
                                  "the board", 1500);
            };
            const auto cellWindow = [] {
                for (int id : {kDrop, kSelect, kEventTip})
                    if (UITwoManager::IsActive(id)) return id;
                return 0;
            };
            for (int tries = 0; tries < 30 && maze.cellIndex < maze.cellMaxNum; ++tries) {
                const int at = maze.cellIndex;
                auto* screen = dynamic_cast<Screen_MazeScript*>(UIOneManager::GetScreen(Screen_MazeScript::Id));
                ASSERT_TRUE(screen && screen->grid());
                engine::SceneObject* tilemap = AtPath(MazeScreenRoot(), "Rect_MapRoot/Grid/Tilemap");
                ASSERT_NE(tilemap, nullptr);
                person.Click(CellOnScreen(*screen->grid(), *tilemap, at + 1));
                ASSERT_TRUE(road.Until([&] { return maze.cellIndex != at || UITwoManager::IsActive(kDrop) || UITwoManager::IsActive(kSelect) ||
                                                    UITwoManager::IsActive(kEventTip) || ScreenBattle::Current(); },
                                       "the cell's answer", 900))
                    << "cell " << at + 1;
                if (ScreenBattle::Current()) {
                    ASSERT_TRUE(road.Until([] { return BattleManager::Instance().IsInBattle &&
                                                       BlackTransitionsManager::Instance().State() == TransitionsState::None; },
                                           "the maze battle", 900));
                    person.Frames(30);
                    ASSERT_TRUE(road.Tap(0, "autoBtn", 10));
                    loop->timeState().timeScale = 4.0f;
                    const bool ended = road.Until([] { return UITwoManager::IsActive(kBattleResult); }, "the battle's result", 20000);
                    loop->timeState().timeScale = 1.0f;
                    ASSERT_TRUE(ended);
                    person.Frames(60);
                    ASSERT_TRUE(road.Tap(kBattleResult, "GameButton_Maze", 60));
                    ASSERT_TRUE(board());
                }
                // A reward's drop, a skill's offer or a random event's notice, each answered.
                for (int i = 0; i < 90 && !cellWindow(); ++i) person.Frames(1);
                if (const int open = cellWindow()) {
                    person.Frames(60);
                    ASSERT_TRUE(road.Tap(open, open == kDrop ? "GameButton_Ok" : "Image_Bg/GameButton_OK", 60)) << "window " << open;
                }
                // The token's jump, and a random cell's step back, before the next tap.
                person.Frames(120);
            }
            ASSERT_EQ(maze.cellIndex, maze.cellMaxNum) << "the layer's last cell";

            // The stairs past the last cell ask for the way down; the next layer opens with its banner.
            auto* screen = dynamic_cast<Screen_MazeScript*>(UIOneManager::GetScreen(Screen_MazeScript::Id));
            engine::SceneObject* tilemap = AtPath(MazeScreenRoot(), "Rect_MapRoot/Grid/Tilemap");
            ASSERT_TRUE(screen && screen->grid() && tilemap);
            ASSERT_NE(maze.GetMazeNodeDate(maze.cellMaxNum + 1), nullptr) << "the stairs";
            // The last cell's answer may come after the token's jump, as late as the server's
            // reply: a player answers it first, and taps the stairs again when a tap fell while
            // the token was still on its way.
            const auto answerTheCell = [&] {
                for (int i = 0; i < 120 && !cellWindow(); ++i) person.Frames(1);
                if (const int open = cellWindow()) {
                    person.Frames(60);
                    ASSERT_TRUE(road.Tap(open, open == kDrop ? "GameButton_Ok" : "Image_Bg/GameButton_OK", 60)) << "window " << open;
                    person.Frames(120);
                }
            };
            for (int tap = 0; tap < 3 && !UITwoManager::IsActive(kDialog); ++tap) {
                ASSERT_NO_FATAL_FAILURE(answerTheCell());
                person.Click(CellOnScreen(*screen->grid(), *tilemap, maze.cellMaxNum + 1));
                for (int i = 0; i < 300 && !UITwoManager::IsActive(kDialog); ++i) person.Frames(1);
            }
            ASSERT_TRUE(road.Opens(kDialog)) << "the way down";
            ASSERT_TRUE(road.Tap(kDialog, "Image_Bg/GameButton_Notarize", 30));
            ASSERT_TRUE(road.Until([&maze] { return maze.curLayerNum == 2; }, "the next layer", 900));
            ASSERT_NO_FATAL_FAILURE(PastTheLayerBanner(road));
            EXPECT_EQ(maze.cellIndex, 0) << "the token on the new layer's start";
            ticketsLeft = HeldTickets();
        },
        [](loopserver::LoopServer&, loginroad::SamplePlayer& player) { PassTheCampaign(player); });
    AtHome(*loop, *clock, [ticketsLeft](Person& person) {
        Road road{person};
        EXPECT_TRUE(road.Until([] { return FindActive("GameButton_Maze") != nullptr; }, "the HUD's maze button")) << "the third chapter stays reached";
        EXPECT_EQ(HeldTickets(), ticketsLeft) << "the entry's ticket stays spent";
    });
    ForgetKeptPlayer();
}

}  // namespace

// The maze at a window of SDL's dummy driver, through the client's own event system, against the
// loopback server: the way in a player past the campaign's second chapter has, a step on the board
// and the way out, with what the player sees and what the server was told.
#include <SDL2/SDL.h>

#include <string>

#include "AtHome.h"
#include "PlayerRoad.h"
#include "config/tables/ConfLevelInfo.h"
#include "features/maze/MazeGridCtrl.h"
#include "features/maze/MazeModel.h"
#include "features/maze/Screen_MazeScript.h"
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

constexpr int kDialog = 1114, kEditTeam = 1209, kLayerTips = 3206, kDrop = 1304;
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

            // The swirl into the board and the layer's banner, then the token on its start.
            ASSERT_TRUE(road.Until([&maze] { return maze.isMaze && maze.MazeBattleStart; }, "the run entered", 900));
            ASSERT_TRUE(road.Opens(kLayerTips)) << "the layer's banner";
            int shown = 0;
            for (int i = 0; i < 1500 && shown < 200; ++i) {
                person.Frames(1);
                shown = UITwoManager::IsOpen(kLayerTips) || BlackTransitionsManager::Instance().State() != TransitionsState::None ? 0 : shown + 1;
            }
            ASSERT_EQ(shown, 200) << "the layer's banner gone";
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

}  // namespace

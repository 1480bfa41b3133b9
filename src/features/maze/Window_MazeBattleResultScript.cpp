#include "features/maze/Window_MazeBattleResultScript.h"

#include <cstdint>

#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "config/rules/RuleMath.h"
#include "engine/EngineRandom.h"
#include "features/maze/MazeModel.h"
#include "features/maze/Screen_MazeScript.h"
#include "ui/JumpManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

void Window_MazeBattleResultScript::OnInit() {
    Window_BattleResultScript::OnInit();
    OnClick(Bind<GameButton>("GameButton_Maze"), [this] { onHandleMaze(); });
}

void Window_MazeBattleResultScript::OnData() {
    Window_BattleResultScript::OnData();
    if (!param_.IsShowEffect) return;
    SetShown(GameButton_QuestNext, false);
    if (!param_.IsWin) {
        SetShown(GameButton_Fight, false);
        SetShown(GameButton_GiveUp, false);
        if (engine::SceneObject* gem = Bind("Rect_Defeat/Rect_Gem")) gem->SetActive(false);
    }
    SetShown(Bind<GameButton>("GameButton_Maze"), true);
}

void Window_MazeBattleResultScript::OnOpen() {
    returning_ = false;
    Window_BattleResultScript::OnOpen();
    if (!param_.IsShowEffect || param_.BattleType != BattleType::Maze) return;
    SetShown(Text_ChapterNum, false);
    SetShown(Text_MissionName, false);
    SetShown(GameButton_Next, false);
    SetShown(GameButton_Replay, false);
}

void Window_MazeBattleResultScript::initToken() {
    if (param_.DDropInfo.ByteSizeLong() > 0) {
        Window_BattleResultScript::initToken();
        return;
    }
    // Estimated from the battle's own counters, drawn from the general random source: the
    // battle's seeded streams never move for what the result only shows.
    tokReqs.clear();
    constexpr std::int32_t tok = QingQiuJiChuShuJu::Token;
    const BattleServerModel& battle = BattleServerModel::Instance();
    const float r = engine::EngineRandom::Range(0.3f, 0.7f);
    const float m = static_cast<float>(battle.DropFoodAndIron);
    const float food = r * m;
    tokReqs.emplace_back(2, static_cast<std::int32_t>(food), tok);
    tokReqs.emplace_back(3, static_cast<std::int32_t>(m - food), tok);
    tokReqs.emplace_back(4, battle.DropRNum, tok);
    if (battle.dStageLevelBattle.ByteSizeLong() > 0) {
        const auto& s = battle.dStageLevelBattle;
        // Summed in 64 bits: the server's amounts can pass the int between them.
        const std::int64_t gathered = std::int64_t{s.itemamount()} + s.item1amount() + s.item2amount() + s.heroamount() +
                                      s.troopamount();
        tokReqs.emplace_back(201, Clamp32(gathered), tok);
    }
}

void Window_MazeBattleResultScript::onHandleMaze() {
    levelUpStop([this] { doNext(); });
}

void Window_MazeBattleResultScript::doNext() {
    if (param_.BattleType != BattleType::Maze) return;
    returning_ = true;
    UITwoManager::HideWindow(Id);
    returnToMaze();
}

void Window_MazeBattleResultScript::OnClose() {
    Window_BattleResultScript::OnClose();
    // Closed some other way (the backdrop): the player still goes back to the maze.
    if (returning_ || !param_.IsShowEffect || param_.BattleType != BattleType::Maze) return;
    returning_ = true;
    levelUpStop([this] { returnToMaze(); });
}

void Window_MazeBattleResultScript::returnToMaze() {
    MazeModel& model = MazeModel::Instance();
    if (param_.IsWin)
        if (const MazeNodeData::Ptr node = model.GetMazeNodeDate(model.cellIndex)) node->isPass = true;
    // A result shown over the maze itself leaves the player where the way back leads: entering the
    // screen already shown would only be refused.
    if (UIOneManager::CurrentScreen() == Screen_MazeScript::Id) return;
    model.isReconnect = true;
    JumpManager::Instance().EnterMazeScreen(false, 0, 0, false);
}

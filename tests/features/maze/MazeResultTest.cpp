// The maze battle's result window on its packaged template: the victory's reveal on the virtual
// clock (tokens, then the gem and the items, the list scrolling from the fifth item), the skip,
// the defeat rows, the tokens estimated without a drop record, and the way back to the maze.
#include <any>
#include <string>
#include <vector>

#include "MazeFixture.h"
#include "battle/BattleResultParams.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "features/maze/Window_MazeBattleResultScript.h"
#include "state/PlayerModel.h"
#include "state/StateHooks.h"

namespace {

constexpr int kResult = Window_MazeBattleResultScript::Id;
using Param = Window_MazeBattleResultScript::Param;

class MazeResult : public MazeTest {
protected:
    MazeResult() : MazeTest(false) {
        UITwoManager::RegistWindow<Window_MazeBattleResultScript>(kResult, "Maze/Window_MazeBattleResult",
                                                                  "Maze/Window_MazeBattleResult", true, true, AlignType::Center,
                                                                  false, 1);
        StateHooks::IsGuide.Install([] { return false; });
        StateHooks::ShowWindow.Install([this](int id, std::any param) {
            opened.push_back(id);
            shown = std::move(param);
        });
        BattleServerModel::Instance().ResetRun();
        PlayerModel::Instance().IsLevelUp = false;
        EnterRun(8);
        // The battle was fought on a cell further on, not yet passed.
        Model().cellIndex = 3;
        Model().GetMazeNodeDate(3)->isPass = false;
    }
    ~MazeResult() override {
        StateHooks::IsGuide.Install(nullptr);
        StateHooks::ShowWindow.Install(nullptr);
        PlayerModel::Instance().IsLevelUp = false;
        BattleServerModel::Instance().ResetRun();
    }

    // A won maze battle: the four tokens, a gem and `items` two-star items (no extra wait each).
    static Param Won(int items) { return WonResult(BattleType::Maze, items, 1); }
    static Param Lost() {
        Param p = Won(0);
        p.IsWin = false;
        return p;
    }
    static Window_MazeBattleResultScript& W() { return *dynamic_cast<Window_MazeBattleResultScript*>(UITwoManager::GetWindow(kResult)); }
    static bool SkipUp() { return Shown(kResult, "GameButton_EffectBg"); }
    static float ItemsAt() {
        return Find<engine::RectTransform>(kResult, "Rect_VicTory/Rect_Items/Scroll_Items/Content")->anchoredPosition().x;
    }
    // Runs the clock up to `seconds` after the window opened, in frames of a hundredth: each wait
    // ends on the frame that passes it, so the reveal drifts by at most a frame a row.
    void Until(double seconds) {
        while (elapsed + 0.005 < seconds) {
            Frame(0.01);
            elapsed += 0.01;
        }
    }
    void OpenResult(const Param& p) {
        Open(kResult, std::any(p));
        elapsed = 0;
    }

    double elapsed = 0;
    std::vector<int> opened;
    std::any shown;
};

TEST_F(MazeResult, AVictoryRevealsTokensGemAndItemsOnTheirClockAndScrollsFromTheFifthItem) {
    OpenResult(Won(6));
    EXPECT_FALSE(Shown(kResult, "Rect_Top/Text_ChapterNum"));
    EXPECT_FALSE(Shown(kResult, "GameButton_Next"));
    EXPECT_FALSE(Shown(kResult, "GameButton_Replay"));
    EXPECT_TRUE(Shown(kResult, "GameButton_Maze"));
    EXPECT_TRUE(SkipUp());
    const struct {
        double at;
        std::size_t tokens, items;
    } steps[] = {
        {0.25, 0, 0}, {0.4, 1, 0}, {0.6, 1, 1},  // the first token at 0.3 s, the gem at 0.5 s
        {0.97, 3, 1}, {1.1, 3, 2},               // the first item 0.5 s after the gem
        {1.3, 4, 2},  {2.9, 4, 5},               // then one item every 0.5 s
        {3.1, 4, 6},  {3.6, 4, 7},
    };
    float before = 0;
    for (const auto& s : steps) {
        Until(s.at);
        EXPECT_EQ(W().Tokens().size(), s.tokens) << "at " << s.at;
        EXPECT_EQ(W().Items().size(), s.items) << "at " << s.at;
        if (s.at == 2.9) {
            before = ItemsAt();
            EXPECT_TRUE(SkipUp());
        }
    }
    Until(4.1);
    EXPECT_LT(ItemsAt(), before) << "the fifth and sixth items scroll the list on";
    EXPECT_FALSE(SkipUp()) << "the last item, with no units gained, ends the reveal";
    EXPECT_TRUE(Shown(kResult, "Rect_VicTory/Rect_HeroAndTroop/Text_NoHeroOrTroop"));
}

TEST_F(MazeResult, ASkipDuringTheThirdItemShowsEveryRowAtOnceWithTheListAtItsEnd) {
    OpenResult(Won(6));
    Until(1.8);
    ASSERT_EQ(W().Items().size(), 3u) << "the gem and two items";
    Click(kResult, "GameButton_EffectBg");
    EXPECT_FALSE(SkipUp());
    EXPECT_EQ(W().Tokens().size(), 4u);
    EXPECT_EQ(W().Items().size(), 7u);
    const float end = ItemsAt();
    EXPECT_LT(end, 0.0f) << "more than four rows: the list stands at its far end";
    Until(5.0);
    EXPECT_EQ(W().Items().size(), 7u) << "nothing more is revealed";
    EXPECT_FLOAT_EQ(ItemsAt(), end);
}

TEST_F(MazeResult, ADefeatShowsItsRowsAtOnceAndTheWayBackLeavesTheCellUnpassed) {
    OpenResult(Lost());
    EXPECT_TRUE(Shown(kResult, "Rect_Defeat"));
    EXPECT_FALSE(Shown(kResult, "Rect_VicTory"));
    EXPECT_FALSE(Shown(kResult, "Rect_Defeat/GameButton_Fight"));
    EXPECT_FALSE(Shown(kResult, "Rect_Defeat/GameButton_GiveUp"));
    EXPECT_FALSE(SkipUp());
    EXPECT_EQ(W().Hints().size(), 4u);
    Model().isReconnect = false;
    Click(kResult, "GameButton_Maze");
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
    EXPECT_TRUE(Model().isReconnect) << "the maze screen rebuilds from the stored run";
    EXPECT_FALSE(Model().GetMazeNodeDate(Model().cellIndex)->isPass);
}

TEST_F(MazeResult, AVictoryGoesBackThroughTheLevelUpAndPassesTheCell) {
    PlayerModel::Instance().IsLevelUp = true;
    OpenResult(Won(0));
    Click(kResult, "GameButton_Maze");
    ASSERT_EQ(opened, (std::vector<int>{1143}));
    EXPECT_FALSE(PlayerModel::Instance().IsLevelUp);
    EXPECT_FALSE(Model().GetMazeNodeDate(Model().cellIndex)->isPass) << "not before the level-up is seen";
    std::any_cast<WindowParams::PlayerLevelUp>(shown).DoNext();
    EXPECT_TRUE(Model().GetMazeNodeDate(Model().cellIndex)->isPass);
    EXPECT_FALSE(UITwoManager::IsOpen(kResult));
}

TEST_F(MazeResult, WithoutADropRecordTheGatheredMaterialIsSplitAtRandom) {
    BattleServerModel& battle = BattleServerModel::Instance();
    battle.DropFoodAndIron = 1001;
    battle.DropRNum = 3;
    Param p = Won(0);
    p.DDropInfo.Clear();
    for (bool withStart : {false, true}) {
        if (withStart) {
            battle.dStageLevelBattle.set_itemamount(1);
            battle.dStageLevelBattle.set_heroamount(2);
        }
        OpenResult(p);
        Until(4.0);  // the rows have counted up
        ASSERT_EQ(W().Tokens().size(), withStart ? 4u : 3u);
        std::vector<std::string> counts;
        for (const auto& row : W().Tokens())
            counts.push_back(row->Root()->transform().Find("Text_Nums")->gameObject().GetComponent<engine::Text>()->text());
        const int food = std::stoi(counts[0].substr(1)), iron = std::stoi(counts[1].substr(1));
        EXPECT_GE(food, 300);
        EXPECT_LE(food, 701);
        EXPECT_GE(food + iron, 1000) << "each share truncated on its own";
        EXPECT_LE(food + iron, 1001);
        EXPECT_EQ(counts[2], "x3");
        if (withStart) {
            EXPECT_EQ(counts[3], "x3");
        }
        EXPECT_EQ(W().Items().size(), 0u);
        UITwoManager::HideWindow(kResult);
    }
    // Amounts of the start record whose sum passes the int's range show as the most it holds,
    // and a count past a float's 24 bits ends on its own amount.
    battle.DropRNum = 16'777'217;
    battle.dStageLevelBattle.set_itemamount(2'000'000'000);
    battle.dStageLevelBattle.set_troopamount(2'000'000'000);
    OpenResult(p);
    Until(4.0);
    ASSERT_EQ(W().Tokens().size(), 4u);
    const auto shown = [this](int row) {
        return W().Tokens()[static_cast<std::size_t>(row)]->Root()->transform().Find("Text_Nums")->gameObject().GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(shown(2), "x16777217");
    EXPECT_EQ(shown(3), "x2147483647");
    UITwoManager::HideWindow(kResult);
}

TEST_F(MazeResult, TheRevealedRowsAreDrawn) {
    OpenResult(Won(2));
    Until(2.5);
    ASSERT_EQ(W().Tokens().size(), 4u);
    EXPECT_TRUE(DrawnOverWhatLiesBehind(&W().Tokens()[3]->Root()->transform().Find("Image_Icon")->gameObject()))
        << "the last token row's icon";
    EXPECT_TRUE(DrawnOverWhatLiesBehind(W().Items()[2]->Root())) << "the second item row";
}

}  // namespace

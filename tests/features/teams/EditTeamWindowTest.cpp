// The team editor (1209): what each opening mode shows, the page clamp, the close dialog's
// discard, and the battle launch's checks and guards on the virtual clock.
#include "EditTeamWindowFixture.h"

#include "features/alliance/Window_AllianceTwiceNotarizeScript.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/teams/HeroAndSoldierItem_New.h"

// Each mode is opened, compared with its row and hidden again. The token bar has no column of its
// own: it is checked against the fight column, because it shows in just those modes that can start
// a battle.
TEST_F(EditTeamWindow, EachModeShowsItsButtons) {
    struct Row {
        OpenEditTeamType type;
        bool fight, apply, maze, defence, items;
    };
    // In each row exactly one of fight, apply and maze is true, so a mode has a single main
    // button. The defence button is missing from the maze alone; the item strip is missing from
    // both raid modes and the maze.
    const Row rows[] = {
        {OpenEditTeamType::FromBattleBefore, true, false, false, true, true},
        {OpenEditTeamType::FromHeroList, false, true, false, true, true},
        {OpenEditTeamType::FromBag, false, true, false, true, true},
        {OpenEditTeamType::FromBattleResult, true, false, false, true, true},
        {OpenEditTeamType::FromRaids, false, true, false, true, false},
        {OpenEditTeamType::FromRaidsReadyToBattle, false, true, false, true, false},
        {OpenEditTeamType::FromAllianceTitan, true, false, false, true, true},
        {OpenEditTeamType::FromQuestInfo, true, false, false, true, true},
        {OpenEditTeamType::FromMaze, false, false, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        OpenEditor(r.type);
        EXPECT_EQ(OnScreen(1209, "GameButton_Fight"), r.fight);
        EXPECT_EQ(OnScreen(1209, "Rect_Top/Rect_Tok"), r.fight);
        EXPECT_EQ(OnScreen(1209, "GameButton_Apply"), r.apply);
        EXPECT_EQ(OnScreen(1209, "GameButton_Maze"), r.maze);
        EXPECT_EQ(OnScreen(1209, "GameButton_DefenseTeam"), r.defence);
        EXPECT_EQ(OnScreen(1209, "Image_Bottom/item_rect"), r.items);
        // A page change keeps what the mode shows.
        Editor()->onHandleLoopTeam(2);
        EXPECT_EQ(OnScreen(1209, "GameButton_DefenseTeam"), r.defence);
        // The next row needs a fresh opening, since the mode arrives with the record passed to
        // Open.
        UITwoManager::HideWindow(1209);
    }
}

// Team pages run from 1 to 5. An opening on 0 lands on page 1 and one on 9 lands on page 5, so a
// bad team number still gives a real page.
TEST_F(EditTeamWindow, TheFirstPageIsClampedToTheFiveTeams) {
    OpenEditor(OpenEditTeamType::FromHeroList, 0);
    EXPECT_EQ(Editor()->currentTeamId(), 1);
    UITwoManager::HideWindow(1209);
    OpenEditor(OpenEditTeamType::FromHeroList, 9);
    EXPECT_EQ(Editor()->currentTeamId(), 5);
    // Only the part up to the slash is compared: team 5 holds no cost in the sample, and what
    // follows depends on the player's level.
    EXPECT_EQ(TextAt(1209, "Rect_TeamInfo/Image_RightBg/Text_TeamCost").substr(0, 2), "0/");
}

TEST_F(EditTeamWindow, TheCloseDialogsDiscardForgetsTheDefenceTeamAndTheCopies) {
    OpenEditor(OpenEditTeamType::FromHeroList, 2);
    // Two different unsaved changes are made, a hero in slot 4 of team 2 and the choice of defence
    // team. The discard has to undo both.
    EditTeamNewModel::Instance().SetTeamHeroInfo(2, 4, 1006, Window_EditTeam::NoLimit);
    Editor()->onHandleClickDefTeam();
    // Without a pending edit the close would not ask at all, so the rest of the test rests on
    // this.
    ASSERT_TRUE(EditTeamNewModel::Instance().IsEditTeam());
    Click(1209, "Rect_Top/GameButton_Close");
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1114));
    // The pointer form of any_cast gives null for a record of another type instead of throwing, so
    // a wrong record fails at the assertion below.
    const auto* dialog = std::any_cast<Window_TwiceNotarizeScript::Param>(&Get(1114)->Data());
    ASSERT_NE(dialog, nullptr);
    // The callback stored in the dialog's record is run directly, in place of a press on the
    // dialog's button.
    dialog->CancelAc();
    // -1 means that no defence team is waiting to be saved.
    EXPECT_EQ(EditTeamNewModel::Instance().TempDefendTeamId, -1);
    EXPECT_FALSE(EditTeamNewModel::Instance().IsEditTeam());
    EXPECT_FALSE(UITwoManager::IsOpen(1209));
    EXPECT_EQ(Sent("msg.CSSaveTeam"), 0);
}

// The state is checked right after the click, with no loads completed in between, so the close
// must happen within the click itself.
TEST_F(EditTeamWindow, NothingChangedClosesAtOnce) {
    OpenEditor(OpenEditTeamType::FromHeroList);
    Click(1209, "Rect_Top/GameButton_Close");
    EXPECT_FALSE(UITwoManager::IsOpen(1114));
    EXPECT_FALSE(UITwoManager::IsOpen(1209));
}

// Each row spoils one condition on an otherwise good state and names the window that must open.
// The row that sends comes last because an accepted press starts the fifteen second guard; it also
// shows that the four refusals before it did not start that guard.
TEST_F(EditTeamWindow, TheFightChecksStopAtTheFirstThatFails) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        int window;  // the window the press opens; 0: the battle request goes out
    };
    // Hero 0 empties a slot, so the second row clears all five. A bag limit of 1 counts as full
    // because the sample player already holds more than that. Window 1114 serves both the empty
    // team and the equipment notice.
    const Row rows[] = {
        {"energy short", [] { PlayerModel::Instance().PveEnergy = 0; }, 1121},
        {"empty team", [] { for (int p = 1; p <= 5; ++p) EditTeamNewModel::Instance().SetTeamHeroInfo(1, p, 0, 9); }, 1114},
        {"hero bag full", [] { PlayerModel::Instance().MaxHeroBagNum = 1; }, 1117},
        {"equipment bag full", [] { PlayerModel::Instance().MaxEquipBagNum = 1; }, 1114},
        {"all well", [] {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PlayerModel::Instance().PveEnergy = 30;
        PlayerModel::Instance().MaxHeroBagNum = PlayerModel::Instance().MaxEquipBagNum = 40;
        OpenEditor(OpenEditTeamType::FromBattleBefore);
        // The state is changed after the opening, so the checks must read it at the press and not
        // keep what the window opened with.
        r.arrange();
        // Messages from the opening are dropped, so the counts below belong to the press alone.
        sent.clear();
        Editor()->onHandleClickFight();
        CompleteLoads();
        if (r.window) {
            EXPECT_TRUE(UITwoManager::IsOpen(r.window));
            // The equipment notice warns and goes on: the battle is sent after it.
            EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 0);
            UITwoManager::HideWindow(r.window);
        } else {
            // An accepted press sends the team along with the battle request, even though this row
            // edited nothing.
            EXPECT_EQ(Sent("msg.CSSaveTeam"), 1);
            EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 1);
        }
        UITwoManager::HideWindow(1209);
        // The edit copy outlives the window. Left in place, the team emptied by the second row
        // would still be empty for the rows after it.
        EditTeamNewModel::Instance().DeleteEditTeamData();
    }
}

// The alliance dialog reads its own record: one it cannot read would keep the template's four
// buttons over each other.
TEST_F(EditTeamWindow, ATitanFightWithoutTitanEnergyAsksInTheAllianceDialogsOneButtonForm) {
    // PveEnergy stays at the fixture's 30, so the refusal can only come from the separate titan
    // energy.
    PlayerModel::Instance().BossEnergy = 0;
    OpenEditor(OpenEditTeamType::FromAllianceTitan, 1, 0);
    sent.clear();
    Editor()->onHandleClickFight();
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1815));
    const auto* dialog = std::any_cast<Window_AllianceTwiceNotarize1Script::Param>(&Get(1815)->Data());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Type, Window_AllianceTwiceNotarize1Script::Param::One);
    EXPECT_FALSE(dialog->MiddleText.empty());
    EXPECT_EQ(Sent("msg.CSLeagueBossBattleNew"), 0);
    PlayerModel::Instance().BossEnergy = 2;
}

// With N rows in the table and N enlargements bought, the next would be row N + 1, which does not
// exist. The dialog must then show the price of row N rather than look up a missing row.
TEST_F(EditTeamWindow, TheHeroBagDialogPricesTheNextEnlargementAndTheLastOnceAllAreBought) {
    PlayerModel::Instance().MaxHeroBagNum = 1;
    const auto rows = static_cast<std::int32_t>(ConfHeroBag::array.size());
    ASSERT_GT(rows, 0);
    PlayerModel::Instance().BuyHeroBagAmount = rows;
    OpenEditor(OpenEditTeamType::FromBattleBefore);
    Editor()->onHandleClickFight();
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1117));
    const auto* dialog = std::any_cast<Window_TokTwiceNotarizeScript::Param>(&Get(1117)->Data());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->TokenNum, ConfHeroBag::Get(rows)->costGem);
    EXPECT_TRUE(dialog->IsGoHeroList);
    // The EditTeamWindow constructor does not set this count, so it is put back here.
    PlayerModel::Instance().BuyHeroBagAmount = 0;
}

// The guard is kept outside the window: closing and reopening the editor one second after a press
// must not allow a second request.
TEST_F(EditTeamWindow, TheBattleGuardOutlastsACloseAndReopen) {
    OpenEditor(OpenEditTeamType::FromBattleBefore);
    sent.clear();
    Editor()->onHandleClickFight();
    EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 1);
    UITwoManager::HideWindow(1209);
    Frame(1);
    OpenEditor(OpenEditTeamType::FromBattleBefore);
    Editor()->onHandleClickFight();
    EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 1) << "a reopened editor still guards the request";
    // The first press is now 16 seconds old, past the guard's fifteen.
    Frame(15);
    Editor()->onHandleClickFight();
    EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 2);
}

TEST_F(EditTeamWindow, TwoPressesWithinFifteenSecondsSendOneBattleAndTheButtonComesBackWithoutAnAnswer) {
    OpenEditor(OpenEditTeamType::FromBattleBefore);
    sent.clear();
    Editor()->onHandleClickFight();
    // While the request is unanswered the editor reports that it is waiting and shows the busy
    // face in place of the fight button.
    EXPECT_TRUE(Editor()->ScBattleReturn());
    EXPECT_TRUE(OnScreen(1209, "GameButton_BeforBattleBG"));
    Frame(5);
    Editor()->onHandleClickFight();
    EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 1);
    // No start notification: after 15 s of game time the button is back.
    Frame(10.5);
    // 5 + 10.5 seconds make 15.5, just past the bound, so the busy face must have gone without any
    // message from the server.
    EXPECT_FALSE(OnScreen(1209, "GameButton_BeforBattleBG"));
    EXPECT_TRUE(OnScreen(1209, "GameButton_Fight/Rect_NoUt"));
    // The repeat guard has run out too: a new press sends again.
    Editor()->onHandleClickFight();
    EXPECT_EQ(Sent("msg.CSStageLevelBattleNew"), 2);
}

// A look at a hero's info brings the editor back through its opening; that alone is no edit to ask about,
// whether the opening tops up the battle items or not.
TEST_F(EditTeamWindow, AHerosInfoLookedAtAndClosedLeavesNothingToAskAbout) {
    for (const bool fillItems : {false, true}) {
        SCOPED_TRACE(fillItems);
        WindowParams::EditTeam param;
        param.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromBattleBefore);
        param.CombatLevelsID = 10101;
        param.teamId = 1;
        param.isFillItem = fillItems;
        Open(1209, std::any(param));
        Frame();
        // The opening itself must not count as an edit, or the check after the return would prove
        // nothing about the look at the hero.
        ASSERT_FALSE(EditTeamNewModel::Instance().IsEditTeam());
        HeroAndSoldierItem_New* slot = Editor()->Slot(1, 1);
        ASSERT_TRUE(slot && slot->heroItem());
        auto* question = slot->heroItem()->transform().Find("GameButton_Question");
        ASSERT_NE(question, nullptr);
        Press(question->gameObject().GetComponent<GameButton>());
        CompleteLoads();
        ASSERT_TRUE(UITwoManager::IsOpen(1204));
        Click(1204, "Rect_SetActive2/GameButton_Close");
        CompleteLoads();
        Frame();
        ASSERT_TRUE(UITwoManager::IsOpen(1209));
        EXPECT_FALSE(EditTeamNewModel::Instance().IsEditTeam());
        Click(1209, "Rect_Top/GameButton_Close");
        CompleteLoads();
        EXPECT_FALSE(UITwoManager::IsOpen(1114));
        EXPECT_FALSE(UITwoManager::IsOpen(1209));
        // A failed EXPECT does not end the test, so both windows are hidden again here and the
        // second pass starts from the same state as the first.
        UITwoManager::HideWindow(1114);
        UITwoManager::HideWindow(1209);
        EditTeamNewModel::Instance().DeleteEditTeamData();
    }
}

// A full equipment bag is warned about once: the notice's button goes on to the loot tickets.
TEST_F(EditTeamWindow, AutoFightWithAFullEquipmentBagWarnsOnceThenOpensTheLootTickets) {
    // The loot ticket window is not among those the fixture registers.
    Window(1119, 2);
    PlayerModel::Instance().MaxEquipBagNum = 1;
    OpenEditor(OpenEditTeamType::FromBattleBefore);
    Editor()->onHandleClickAutoFight();
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1114));
    const auto* notice = std::any_cast<Window_TwiceNotarizeScript::Param>(&Get(1114)->Data());
    ASSERT_NE(notice, nullptr);
    // The action is copied out first, because notice points into the window's own record and the
    // window is hidden before the action runs.
    const DialogAction next = notice->OK;
    UITwoManager::HideWindow(1114);
    CompleteLoads();
    // With the first notice already hidden, an open 1114 after this can only be a second one.
    next();
    CompleteLoads();
    EXPECT_FALSE(UITwoManager::IsOpen(1114)) << "a second notice";
    EXPECT_TRUE(UITwoManager::IsOpen(1119));
    PlayerModel::Instance().MaxEquipBagNum = 40;
}

// A page left half swiped when the editor hides opens back in its place, on the same team or another.
TEST_F(EditTeamWindow, APageLeftHalfSwipedOpensBackInItsPlace) {
    OpenEditor(OpenEditTeamType::FromHeroList, 1);
    auto* content = Find<engine::RectTransform>(1209, "Rect_TeamInfo/scrollViewLoop_TeamHeroLoopList/Content");
    ASSERT_NE(content, nullptr);
    const engine::Vector3 first = content->localPosition();
    std::vector<engine::Vector3> placed;
    for (const std::int32_t team : {1, 3}) {
        // The content is pushed off its page sideways and slightly off its line, so both
        // coordinates have to be put right by the next opening.
        content->SetLocalPosition({first.x - 237, first.y + 5, 0});
        UITwoManager::HideWindow(1209);
        Frame();
        OpenEditor(OpenEditTeamType::FromHeroList, team);
        placed.push_back(content->localPosition());
    }
    EXPECT_EQ(placed[0].x, first.x);
    EXPECT_EQ(placed[0].y, first.y);
    EXPECT_EQ(placed[1].y, first.y);
    // Team 3 lies two steps of 1380 from team 1, so the content rests 2760 to the left of its
    // first position. The small tolerance covers float rounding.
    EXPECT_NEAR(placed[1].x, first.x - 2 * (1080 + 300), 0.01f);
}

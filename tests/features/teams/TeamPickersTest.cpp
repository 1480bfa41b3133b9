// The hero and troop slot pickers (1147, 1146), the swap question (1148), the conditional editor
// (1220) and the alliance war editor (1221) on the packaged templates and the sample player, whose
// team 1 holds heroes 1000, 1001 and 1002 with troops 100, 101 and 102 in slots 1 to 3.
#include "EditTeamWindowFixture.h"
#include "../PixelCheck.h"

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "battle/flow/BattleHooks.h"
#include "config/NamedRows.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfKey.h"
#include "features/alliance/AllianceModel.h"
#include "config/tables/ConfSpecialAttack.h"
#include "config/tables/ConfTroops.h"
#include "engine/LayoutRebuilder.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/missions/guide/GuideManager.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "features/teams/TroopRules.h"
#include "features/teams/TroopsItem_New.h"
#include "ui/GameButton.h"
#include "features/teams/Window_ChangeHeroForEditTeam_New.h"
#include "features/teams/Window_ChangeTroopForEditTeam_New.h"
#include "features/teams/Window_EditTeamAllianceWar.h"
#include "features/teams/Window_EditTeamByCondition.h"
#include "state/ApplicationModel.h"
#include "state/HeroData.h"
#include "state/TeamData.h"
#include "state/TroopData.h"
#include "ui/EventTap.h"
#include "ui/DialogServices.h"
#include "ui/TipManager.h"
#include "ui/Window_DriftMessageScript.h"

// Puts the real pickers and the two special editors in place of recording windows, then drives
// them through their handlers or by clicks. The tests compare two views of a team held by the
// shared EditTeamNewModel: the edit copy, read through Shown, and the saved team, read through
// GetTeamData. A pick may change only the first until a save is confirmed.
class TeamPickers : public PixelTest<EditTeamWindow> {
protected:
    TeamPickers() {
        // The base fixture has registered 1146 and 1147 as plain recording windows, so those
        // entries must go before the real classes are registered under the same ids.
        for (int id : {1146, 1147, 1148, 1220, 1221}) UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<Window_ChangeTroopForEditTeam_New>(1146, "Window_EditTeam/Window_ChangeTroopForEditTeam_New",
                                                                      "Window_EditTeam/Window_ChangeTroopForEditTeam_New", true, false,
                                                                      AlignType::Center, true, 2);
        UITwoManager::RegistWindow<Window_ChangeHeroForEditTeam_New>(1147, "Window_EditTeam/Window_ChangeHeroForEditTeam_New",
                                                                     "Window_EditTeam/Window_ChangeHeroForEditTeam_New", true, false,
                                                                     AlignType::Center, true, 2);
        UITwoManager::RegistWindow<Window_ChangeTroopTwice_New>(1148, "Window_EditTeam/Window_ChangeTroopTwice_New",
                                                                "Window_EditTeam/Window_ChangeTroopTwice_New", true, true,
                                                                AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_EditTeamByCondition>(1220, "Window_EditTeam/Window_EditTeamByCondition",
                                                               "Window_EditTeam/Window_EditTeamByCondition", true, false,
                                                               AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_EditTeamAllianceWar>(1221, "Window_EditTeam/Window_EditTeamAllianceWar",
                                                               "Window_EditTeam/Window_EditTeamAllianceWar", true, false,
                                                               AlignType::Center, false, 1);
    }
    // The operated slot lives in a shared model that outlasts the test. This runs before the base
    // destructor, which then resets the rest of the model.
    ~TeamPickers() override { EditTeamNewModel::Instance().CancelEditTeamOperate(); }

    // The bus's queued notifications delivered, as the client's frame does, then a frame.
    void Pump() {
        NotificationManager::Instance().Update();
        Frame();
    }

    // Opens a picker directly, without the editor beneath it, and runs half a second of frames so
    // that its opening has played out. The record takes the special row before the position, the
    // reverse of the order of the parameters here. The result is null if the window registered
    // under id is not a W.
    template <class W>
    W* Picker(int id, std::int32_t team, std::int32_t position, std::int32_t special = 0) {
        Open(id, std::any(EditTeamPicker{team, special, position, 1209, {}}));
        for (int i = 0; i < 10; ++i) Frame(0.05);
        return dynamic_cast<W*>(UITwoManager::GetWindow(id));
    }
    // The team as the windows show it, unsaved edits included. It is returned by reference, so a
    // later call is needed to be sure of seeing the copy after it was dropped or made anew.
    static TeamData& Shown(std::int32_t team) { return EditTeamNewModel::Instance().GetShowTeamData(team); }
    static std::shared_ptr<HeroData> Hero(std::int32_t id) { return HeroModel::Instance().KeyChaData(id); }
    static std::shared_ptr<TroopData> Troop(std::int32_t id) { return TroopModel::Instance().KeyChaData(id); }
    // The limit comes from the table row of the player's level, so it follows the level 5 that the
    // fixture sets.
    static std::int32_t CostLimit() { return ConfHuman::Get(PlayerModel::Instance().Level)->teamCost; }
    // The cost of the team's heroes outside one slot.
    static std::int32_t OthersCost(std::int32_t team, std::int32_t skipped) {
        // Empty slots give no hero and add nothing. The skipped slot is left out because a
        // newcomer replaces whoever stands there: only the others' cost counts against the limit.
        std::int32_t cost = 0;
        for (std::int32_t p = 1; p <= 5; ++p)
            if (auto h = Shown(team).GetHeroData(p); h && p != skipped) cost += h->TeamCost;
        return cost;
    }
};

// The newcomer's cost is set from the room left, so the test does not depend on the sample's
// figures. With a limit of 20 and 14 already spent the room is 6: a cost of 7 must be refused and
// a cost of 6 accepted.
TEST_F(TeamPickers, AHeroIsTakenUpToTheCostLimitAndRefusedOnePointPast) {
    auto* picker = Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 4);
    ASSERT_NE(picker, nullptr);
    auto newcomer = Hero(1005);
    ASSERT_NE(newcomer, nullptr);
    const std::int32_t room = CostLimit() - OthersCost(1, 4);
    // With no room left the cost below would be zero or less, and the bound would not be tested.
    ASSERT_GT(room, 0);
    newcomer->TeamCost = room + 1;
    picker->OnClickListHero(newcomer);
    EXPECT_EQ(Shown(1).heroDict.Get(4), 0) << "one point past the limit";
    newcomer->TeamCost = room;
    picker->OnClickListHero(newcomer);
    EXPECT_EQ(Shown(1).heroDict.Get(4), 1005) << "exactly at the limit";
    EXPECT_EQ(EditTeamNewModel::Instance().GetTeamData(1).heroDict.Get(4), 0) << "the saved team is untouched";
    Pump();
    // The queued refresh lights the chosen hero and shows the new cost.
    EXPECT_EQ(EditTeamNewModel::Instance().OperateDataId, 1005);
    // The others' cost plus the room is the limit itself, so both sides of the slash show the same
    // number.
    EXPECT_EQ(TextAt(1147, "Rect_TeamInfo/Image_RightBg/Text_TeamCost"), std::to_string(CostLimit()) + "/" + std::to_string(CostLimit()));
}

TEST_F(TeamPickers, TheHeroGridCoversWhatCannotBeChosenAndTheStarLimitIgnoresATap) {
    // Special row 1 allows heroes of at most 4 stars.
    auto* picker = Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 4, 1);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->heroLimitStar(), ConfSpecialAttack::Get(1)->par1[0]);
    // Two reasons cover a row, a hero already in the team and one above the star limit. A hero to
    // whom both apply is counted once in covered.
    int covered = 0, teamed = 0;
    for (HeroItem_New* row : UITwoManager::GetWindow(1147)->ViewRoot()->GetComponentsInChildren<HeroItem_New>()) {
        // The grid's rows, not the strip's.
        if (!row->heroData() || !row->gameObject().activeInHierarchy() || row->transform().parent()->gameObject().name() != "Content")
            continue;
        const bool inTeam = Shown(1).heroDict.ContainsValue(row->heroData()->ID);
        const bool tooHigh = row->heroData()->ConfHero->star > picker->heroLimitStar();
        if (inTeam) ++teamed;
        if (inTeam || tooHigh) {
            ++covered;
            EXPECT_TRUE(row->IsBlocked()) << row->heroData()->ID;
        }
    }
    // Guards against a loop that skipped every row and so checked nothing.
    EXPECT_GE(teamed, 1);
    EXPECT_GE(covered, teamed);
    // Heroes above the limit stay in the picker's list. The handler is called directly, because it
    // has to refuse by itself and not only rely on the cover; the first such hero is enough.
    for (const auto& hero : picker->heroDatas())
        if (hero->ConfHero->star > picker->heroLimitStar()) {
            picker->OnClickListHero(hero);
            EXPECT_EQ(Shown(1).heroDict.Get(4), 0);
            break;
        }
}

TEST_F(TeamPickers, TheSortMenuOrdersStablyAndIsKeptForTheNextOpening) {
    auto* picker = Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 1);
    ASSERT_NE(picker, nullptr);
    picker->sortByName();
    // This is a reference into the picker, so it is read only before the picker is closed below.
    const auto& heroes = picker->heroDatas();
    ASSERT_GE(heroes.size(), 2u);
    // Team members lead; within a team rank the names rise.
    for (std::size_t i = 1; i < heroes.size(); ++i) {
        const int a = HeroData::TeamSort(*heroes[i - 1]), b = HeroData::TeamSort(*heroes[i]);
        EXPECT_LE(a, b) << i;
    }
    // The choice is stored outside the window, which is why the next opening can find it again.
    EXPECT_EQ(CommonUtil::GetHeroListSortType(), HeroListSortType::Name);
    picker->closeUI();
    for (int i = 0; i < 10; ++i) Frame(0.05);
    // The pointer is fetched again after the reopening, since the closed window's object need not
    // be the one now shown.
    picker = Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 1);
    EXPECT_EQ(picker->heroListSortType(), HeroListSortType::Name);
}

// Here the picker is opened by the editor itself, so the handover between the two is tested: the
// editor must be gone once the picker stands in place, and must come back on team 2 and not on the
// first page.
TEST_F(TeamPickers, TheHeroPickerHidesTheEditorOnceInPlaceAndBringsItBackWithItsRecord) {
    OpenEditor(OpenEditTeamType::FromBattleBefore, 2);
    Editor()->OnClickHero(5);
    CompleteLoads();
    // The editor is hidden only when the picker has finished sliding in, so the half second must
    // pass before that is checked.
    for (int i = 0; i < 10; ++i) Frame(0.05);
    EXPECT_TRUE(UITwoManager::IsOpen(1147));
    EXPECT_FALSE(UITwoManager::IsOpen(1209)) << "hidden under the picker";
    auto* picker = dynamic_cast<Window_ChangeHeroForEditTeam_New*>(UITwoManager::GetWindow(1147));
    picker->closeUI();
    CompleteLoads();
    for (int i = 0; i < 10; ++i) Frame(0.05);
    EXPECT_FALSE(UITwoManager::IsOpen(1147));
    ASSERT_TRUE(UITwoManager::IsOpen(1209));
    EXPECT_EQ(Editor()->currentTeamId(), 2) << "the same page";
}

// Troops 100 and 101 stand in slots 1 and 2. Choosing 101 for slot 1 would take it from slot 2, so
// the picker asks first; the answer either leaves both slots alone or exchanges the two troops.
TEST_F(TeamPickers, ATroopHeldByAnotherSlotIsSwappedOnlyAfterTheQuestion) {
    auto* picker = Picker<Window_ChangeTroopForEditTeam_New>(1146, 1, 1);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(Shown(1).troopDict.Get(1), 100);
    ASSERT_EQ(Shown(1).troopDict.Get(2), 101);
    picker->OnClickListTroops(Troop(100));
    EXPECT_FALSE(UITwoManager::IsOpen(1148)) << "the operated slot's own troop asks nothing";
    picker->OnClickListTroops(Troop(101));
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1148));
    EXPECT_EQ(Shown(1).troopDict.Get(1), 100) << "nothing changes before the answer";
    auto* ask = dynamic_cast<Window_ChangeTroopTwice_New*>(UITwoManager::GetWindow(1148));
    ASSERT_TRUE(ask && ask->heroItem());
    // Slot 2 holds troop 101 and hero 1001, so the question must show 1001 and not the operated
    // slot's hero 1000.
    EXPECT_EQ(ask->heroItem()->ID(), 1001) << "the hero of the slot holding it";
    for (int i = 0; i < 10; ++i) Frame(0.05);
    // Star objects are numbered from 0, so a hero of 4 stars has Star3 as the last one lit.
    const int star = Hero(1001)->ConfHero->star;
    Check("the asked hero's last star", &ask->heroItem()->transform().Find("Rect_Hero/Rect_Stars/Star" + std::to_string(star - 1))->gameObject(),
          {0, 0}, {1, 0.85f, 0.2f, 1});
    EXPECT_TRUE(UITwoManager::IsOpen(1146)) << "the picker stays beneath";

    Click(1148, "GameButton_Cancel");
    EXPECT_EQ(Shown(1).troopDict.Get(1), 100);
    EXPECT_EQ(Shown(1).troopDict.Get(2), 101);

    // The same tap must ask again: a cancelled question leaves nothing decided for the next one.
    picker->OnClickListTroops(Troop(101));
    CompleteLoads();
    Click(1148, "GameButton_Switch");
    EXPECT_FALSE(UITwoManager::IsOpen(1148));
    // Both slots change together. Were only slot 1 written, troop 101 would stand in the team
    // twice and troop 100 would be lost from it.
    EXPECT_EQ(Shown(1).troopDict.Get(1), 101);
    EXPECT_EQ(Shown(1).troopDict.Get(2), 100);
    EXPECT_EQ(EditTeamNewModel::Instance().GetTeamData(1).troopDict.Get(1), 100) << "the saved team is untouched";
}

TEST_F(TeamPickers, TheTroopListIsTheOperatedHerosElementInItsOrder) {
    auto* picker = Picker<Window_ChangeTroopForEditTeam_New>(1146, 1, 2);
    ASSERT_NE(picker, nullptr);
    const int relation = Hero(1001)->ConfHero->relation;
    const auto& troops = picker->sameRelationTroopDatas();
    // The notice is compared with the list being empty, so the check holds whether or not the
    // sample has troops of this element.
    EXPECT_EQ(OnScreen(1146, "Rect_TroopBottom/Image_Bg/Text_NoTroop"), troops.empty());
    for (std::size_t i = 0; i < troops.size(); ++i) {
        EXPECT_EQ(troops[i]->ConfTroops->relation, relation);
        if (i == 0) continue;
        const auto& a = *troops[i - 1];
        const auto& b = *troops[i];
        // Star and level are negated so that higher ones come first in an ascending comparison,
        // while sn rises as it is. At the same team rank a 5 star troop of level 1 gives (-5, -1)
        // and comes before a 4 star troop of level 60 with (-4, -60).
        const auto key = [](const TroopData& t) { return std::make_tuple(TroopData::TeamSort(t), -t.ConfTroops->star, -t.Level, t.ConfTroops->sn); };
        EXPECT_LE(key(a), key(b)) << i;
    }
    // Another slot in the strip switches the list to its hero's element.
    picker->OnClickTroop(1);
    // The strip's tap moves the operated position in the shared model, and the list is then built
    // for the hero of that slot.
    EXPECT_EQ(EditTeamNewModel::Instance().OperatePosition, 1);
    for (const auto& t : picker->sameRelationTroopDatas()) EXPECT_EQ(t->ConfTroops->relation, Hero(1000)->ConfHero->relation);
}

// The operated slot's troop is the current choice, in the strip and in the list: a tap on it has
// nothing to change, so its card takes none, and the others' cards do.
TEST_F(TeamPickers, TheTroopPickersCurrentChoiceTakesNoTap) {
    auto* picker = Picker<Window_ChangeTroopForEditTeam_New>(1146, 1, 2);
    ASSERT_NE(picker, nullptr);
    engine::SceneObject* root = UITwoManager::GetWindow(1146)->ViewRoot();
    const auto takesTap = [](TroopsItem_New& card) {
        engine::Transform* button = card.transform().Find("GameButton_Bg");
        return button && button->gameObject().GetComponent<GameButton>()->IsButtonEnable;
    };
    // The picker opens on slot 2 and is then moved to slot 1 without closing, so the card that was
    // closed to taps must open again as the other one closes.
    for (std::int32_t operated : {2, 1}) {
        SCOPED_TRACE(operated);
        if (operated == 1) picker->OnClickTroop(1);
        engine::Transform* strip = root->transform().Find("Rect_HeroTroop/HeroTroopGroup");
        ASSERT_NE(strip, nullptr);
        for (int i = 0; i < strip->childCount(); ++i) {
            // The strip's children stand in slot order, so child 0 is slot 1. A slot without a
            // troop card has nothing to tap and is passed over.
            if (TroopsItem_New* card = strip->GetChild(i)->gameObject().GetComponent<HeroAndSoldierItem_New>()->troopsItem()) {
                EXPECT_EQ(takesTap(*card), i + 1 != operated) << "slot " << i + 1;
            }
        }
        int rows = 0;
        for (TroopsItem_New* row : root->GetComponentsInChildren<TroopsItem_New>()) {
            // The search runs over the whole window and also finds the strip's cards, which are
            // the same component. Only filled cards under the list's own panel are counted here.
            if (!row->transform().IsChildOf(*root->transform().Find("Rect_TroopBottom")) || !row->troopData()) continue;
            ++rows;
            EXPECT_EQ(takesTap(*row), row->troopID() != EditTeamNewModel::Instance().OperateDataId) << "troop " << row->troopID();
        }
        // Without this, a list that drew no rows would pass unseen.
        EXPECT_GT(rows, 0);
    }
}

// Opens the conditional editor with callbacks that only count. An accepted fight shows as a step
// in sends, which belongs to the fixture and so adds up over several openings within one test.
class ConditionEditor : public TeamPickers {
protected:
    // needToken is the energy a fight costs; the fixture gives the player 30, so 30 is the dearest
    // fight that can start. The special row defaults to 2. Items are not topped up, so the opening
    // by itself changes nothing in team 101.
    Window_EditTeamByCondition* OpenRace(std::int32_t needToken, std::int32_t special = 2) {
        EditTeamByCondition record;
        record.CombatLevelsID = 310101;
        record.teamId = 101;
        record.specialAttackSn = special;
        record.needToken = needToken;
        record.isFillItem = false;
        record.OnSendFight = [this] { ++sends; };
        record.OnBeforeBattle = [this] { ++entries; };
        Open(1220, std::any(std::move(record)));
        Frame();
        return dynamic_cast<Window_EditTeamByCondition*>(UITwoManager::GetWindow(1220));
    }
    int sends = 0, entries = 0;
};

TEST_F(ConditionEditor, FightChecksEnergyAndTheTeamThenGuardsFifteenSeconds) {
    // Team 101 gets one hero, so that energy is the only thing that can stop the first press.
    EditTeamNewModel::Instance().SetTeamHeroInfo(101, 1, 1000, Window_EditTeam::NoLimit);
    auto* editor = OpenRace(31);
    ASSERT_NE(editor, nullptr);
    editor->onHandleClickFight();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1121)) << "energy 30 is short of 31";
    EXPECT_EQ(sends, 0);
    UITwoManager::HideWindow(1121);
    UITwoManager::HideWindow(1220);

    editor = OpenRace(30);
    editor->onHandleClickFight();
    // The refused press before this one must not have started the guard, or this press would be
    // swallowed.
    EXPECT_EQ(sends, 1) << "energy equal to the cost fights";
    // The count runs from the start of the test, so it also shows that the press without energy
    // saved nothing.
    EXPECT_EQ(Sent("msg.CSSaveTeam"), 1);
    EXPECT_TRUE(OnScreen(1220, "GameButton_BeforBattleBG"));
    Frame(5);
    editor->onHandleClickFight();
    EXPECT_EQ(sends, 1) << "a second press within 15 s";
    // Without an answer the busy face goes after 15 s of game time.
    for (int i = 0; i < 11; ++i) Frame(1);
    EXPECT_FALSE(OnScreen(1220, "GameButton_BeforBattleBG"));
    EXPECT_TRUE(OnScreen(1220, "GameButton_Fight/Rect_NoUt"));
}

// As in the main editor, the guard must not live in the window object: it is still running one
// second later in a newly opened window.
TEST_F(ConditionEditor, TheGuardOutlastsACloseAndReopen) {
    EditTeamNewModel::Instance().SetTeamHeroInfo(101, 1, 1000, Window_EditTeam::NoLimit);
    OpenRace(30)->onHandleClickFight();
    ASSERT_EQ(sends, 1);
    UITwoManager::HideWindow(1220);
    Frame(1);
    OpenRace(30)->onHandleClickFight();
    EXPECT_EQ(sends, 1) << "a reopened editor still guards the start";
    UITwoManager::HideWindow(1220);
    // One second passed before the refused press, so the accepted one is now 16 seconds old.
    Frame(FightGuard::kSeconds);
    // The unanswered start left no hero in the team: it is put back.
    EditTeamNewModel::Instance().SetTeamHeroInfo(101, 1, 1000, Window_EditTeam::NoLimit);
    OpenRace(30)->onHandleClickFight();
    EXPECT_EQ(sends, 2);
}

TEST_F(ConditionEditor, AnEmptyTeamGetsTheNoticeAndARefusedSaveKeepsTheEdits) {
    // Nothing was put into team 101, and energy 30 covers the cost of 1, so only the empty team
    // can stop this fight.
    auto* editor = OpenRace(1);
    ASSERT_NE(editor, nullptr);
    editor->onHandleClickFight();
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1114));
    EXPECT_EQ(sends, 0);
    UITwoManager::HideWindow(1114);

    EditTeamNewModel::Instance().SetTeamHeroInfo(101, 2, 1001, Window_EditTeam::NoLimit);
    // The hero added above is an unsaved edit, so the close asks first. The dialog's confirming
    // action then sends the save.
    editor->OnClickClose();
    CompleteLoads();
    const auto* dialog = std::any_cast<Window_TwiceNotarizeScript::Param>(&Get(1114)->Data());
    ASSERT_NE(dialog, nullptr);
    dialog->NotarizeAc();
    // The refused fight on the empty team sent no save, so this one is the only one.
    EXPECT_EQ(Sent("msg.CSSaveTeam"), 1);
    msg::SCSaveTeam refused;
    refused.set_result(false);
    // The server's answer is given straight to the model. The window learns of it through the
    // notification bus, so Pump must run before its effect can be seen.
    EditTeamNewModel::Instance().SCSaveTeam(refused);
    Pump();
    EXPECT_TRUE(UITwoManager::IsOpen(1220)) << "no confirmation, no close";
    // The edit copy must survive a refused save, or the player would lose the hero just placed and
    // have nothing to save again.
    EXPECT_EQ(Shown(101).heroDict.Get(2), 1001);
    msg::SCSaveTeam saved;
    saved.set_result(true);
    EditTeamNewModel::Instance().SCSaveTeam(saved);
    Pump();
    // Only the confirmed save closes the window, without another press.
    EXPECT_FALSE(UITwoManager::IsOpen(1220));
}

TEST_F(ConditionEditor, BadgesFollowTheColumnsAndAnUnknownKindHasNoTitle) {
    // The destructor reloads the sample table even when a failed assertion returns early, so later
    // tests do not see the two rows made here.
    struct Restore {
        ~Restore() { table_fixture::LoadSample<ConfSpecialAttack>(); }
    } restore;
    // Row 2 as the sample has it (hero 5 then hero 4, item 3, troop 2); row 7 names kind 259, which
    // a byte-wide kind would read as the hero kind.
    const auto row = [](const char* sn, const char* t1, const char* p1, const char* t2, const char* p2, const char* t3,
                        const char* p3, const char* t4, const char* p4) {
        return table_fixture::NamedRow{{"sn", sn},   {"specialTeamTitle", "special_team_title_001"},
                                       {"specialTeamName", "special_team_name_001"},
                                       {"type1", t1}, {"par1", p1}, {"type2", t2}, {"par2", p2}, {"type3", t3},
                                       {"par3", p3}, {"type4", t4}, {"par4", p4}};
    };
    // 259 is 256 + 3, so its low byte is 3, the hero kind. Kind 0 in row 7 fills the columns that
    // hold no condition.
    table_fixture::LoadNamed<ConfSpecialAttack>(
        {row("2", "3", "5", "3", "4", "9", "3", "6", "2"), row("7", "259", "4", "6", "3", "0", "2", "0", "")});
    struct Case {
        std::int32_t sn;
        std::vector<std::pair<std::string, int>> badges;  // title text (the keys here), lit stars
    };
    // The two hero conditions of row 2, 5 and then 4 stars, end as one badge with 4 lit, so four
    // columns give three badges. In row 7 kind 259 still gets its 4 stars but no title, and the
    // two columns of kind 0 give no badge.
    const Case cases[] = {
        {2, {{"special_team_condition_001", 4}, {"special_team_condition_006", 3}, {"special_team_condition_002", 2}}},
        {7, {{"", 4}, {"special_team_condition_002", 3}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sn);
        ASSERT_NE(OpenRace(6, c.sn), nullptr);
        engine::Transform* group = Find<engine::Transform>(1220, "Rect_Condition/ConditionGroup");
        ASSERT_NE(group, nullptr);
        std::vector<std::pair<std::string, int>> badges;
        for (int i = 0; i < group->gameObject().childCount(); ++i) {
            engine::SceneObject* badge = group->gameObject().GetChild(i);
            const auto* title = hero_view::Find<engine::Text>(badge, "Text_Title");
            // activeSelf adds 1 for each star switched on, so lit is the number the badge shows
            // whatever number of star objects it has.
            int lit = 0;
            if (engine::Transform* stars = badge->transform().Find("StarsList"))
                for (int s = 0; s < stars->gameObject().childCount(); ++s) lit += stars->gameObject().GetChild(s)->activeSelf();
            // A missing title object gives "?", which keeps it apart from the empty title expected
            // of an unknown kind.
            badges.emplace_back(title ? title->text() : "?", lit);
        }
        EXPECT_EQ(badges, c.badges);
        UITwoManager::HideWindow(1220);
        Frame(1);
    }
}

TEST_F(ConditionEditor, TheWindowDrawsItsConditionStarsAndSlots) {
    ASSERT_NE(OpenRace(6), nullptr);
    engine::SceneObject* group = Find<engine::Transform>(1220, "Rect_Condition/ConditionGroup") ? &Find<engine::Transform>(1220, "Rect_Condition/ConditionGroup")->gameObject() : nullptr;
    ASSERT_NE(group, nullptr);
    // Row 2 of the sample names two hero conditions, and they share one badge, so three stand here
    // and not four.
    ASSERT_EQ(group->childCount(), 3);
    // Row 2's first condition (heroes of at most 4 stars) shows its fourth star and not its fifth.
    engine::Transform* stars = group->GetChild(0)->transform().Find("StarsList");
    ASSERT_NE(stars, nullptr);
    Check("fourth star", &stars->Find("Star3")->gameObject(), {0, 0}, {1, 0.85f, 0.2f, 1});
    EXPECT_FALSE(stars->Find("Star4")->gameObject().activeSelf());
    EXPECT_EQ(TextAt(1220, "GameButton_Fight/Rect_NoUt/Text_NeedFightTok"), "6");

    // A special attack names four conditions at most: four stand side by side inside the strip.
    engine::SceneObject::Instantiate(*group->GetChild(0), group, false);
    auto* strip = dynamic_cast<engine::RectTransform*>(&group->transform());
    ASSERT_NE(strip, nullptr);
    // A copied child gets its place only when the layout runs. Forced here, it makes the corners
    // read below those of four badges and not of the old three.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*strip);
    // Corners 0 and 2 lie opposite each other, so their x values are the left and right edges.
    const auto span = [](const engine::Transform& t) {
        const auto c = dynamic_cast<const engine::RectTransform&>(t).GetWorldCorners();
        return std::pair{c[0].x, c[2].x};
    };
    const auto [left, right] = span(*strip);
    // end holds the right edge of the badge before. It starts at the strip's left edge less half a
    // unit, so the first badge is checked against the strip and each later one against its
    // neighbour.
    float end = left - 0.5f;
    for (int i = 0; i < group->childCount(); ++i) {
        const auto [x0, x1] = span(group->GetChild(i)->transform());
        EXPECT_GE(x0, end) << "condition " << i;
        end = x1;
    }
    EXPECT_LE(end, right + 0.5f);
}

TEST_F(TeamPickers, TheWarDefenceTeamSavesOnlyWithFiveHeroes) {
    // The first field is the enemy's id, and 0 means that there is none; the second is the team.
    // The third, when true, starts the window on an emptied copy. Team 201 opened this way is a
    // defence to be saved, so it has Apply and neither Fight nor the token bar.
    Open(1221, std::any(alliance_param::EditTeamAllianceWar{0, 201, false, {}, {}, {}}));
    Frame();
    ASSERT_TRUE(OnScreen(1221, "GameButton_Apply"));
    EXPECT_FALSE(OnScreen(1221, "GameButton_Fight"));
    EXPECT_FALSE(OnScreen(1221, "Rect_Top/Rect_Tok"));
    auto* war = dynamic_cast<Window_EditTeamAllianceWar*>(UITwoManager::GetWindow(1221));
    // Heroes 1001 to 1004 go to slots 1 to 4, one short of the five that this team needs.
    for (std::int32_t p = 1; p <= 4; ++p) EditTeamNewModel::Instance().SetTeamHeroInfo(201, p, 1000 + p, Window_EditTeam::NoLimit);
    war->onHandleClickApply();
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1114)) << "four heroes are not allowed";
    // The notice must stop the save and not merely come with it.
    EXPECT_EQ(Sent("msg.CSSaveTeam"), 0);
    UITwoManager::HideWindow(1114);
    EditTeamNewModel::Instance().SetTeamHeroInfo(201, 5, 1005, Window_EditTeam::NoLimit);
    war->onHandleClickApply();
    EXPECT_EQ(Sent("msg.CSSaveTeam"), 1);
    // Sending is not yet saving: were the window to close here, a refusal would reach a player who
    // can no longer see the team.
    EXPECT_TRUE(UITwoManager::IsOpen(1221)) << "open until the server confirms";
}

// The strip is made anew by the auto fill while the editor stands open: its slots stand side by
// side as they did before, not on one another.
TEST_F(TeamPickers, TheWarEditorsAutoFillLeavesItsSlotsSideBySide) {
    Open(1221, std::any(alliance_param::EditTeamAllianceWar{0, 201, false, {}, {}, {}}));
    Frame();
    Click(1221, "GameButton_AutoFill");
    Frame();
    engine::Transform* strip = UITwoManager::GetWindow(1221)->ViewRoot()->transform().Find("Rect_HeroTroop/HeroTroopGroup");
    ASSERT_NE(strip, nullptr);
    // Exactly five children: the new slots have replaced the old ones and were not added beside
    // them.
    ASSERT_EQ(strip->childCount(), 5);
    // Each slot must lie strictly to the right of the one before. Slots left without a layout
    // would share one x and fail here.
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(strip->GetChild(i - 1)->localPosition().x, strip->GetChild(i)->localPosition().x) << "slot " << i + 1;
}

// A picker confirmed before its slide-in has hidden the editor leaves the editor open as it stood:
// no slot is operated any more, so the slots the editor draws next offer their hero's info, not a
// take-out whose emptied slot it would never draw.
TEST_F(TeamPickers, APickerClosedBeforeItHidTheEditorLeavesNoSlotOperated) {
    Open(1221, std::any(alliance_param::EditTeamAllianceWar{0, 201, false, {}, {}, {}}));
    // Past a button's click interval since the start of the run.
    Frame(0.35);
    // A tap goes through the event system at the widget's centre, with short frames in between, so
    // covers and button states count as they do for a player.
    const auto tap = [this](const engine::Component& widget) { event_tap::Tap(event_tap::CentreOf(widget), [this] { Frame(0.02); }); };
    // The slots are looked up again at each call, because the auto fill makes the strip anew and
    // earlier pointers would be stale.
    const auto slotHeroes = [] {
        std::vector<HeroItem_New*> heroes;
        for (HeroItem_New* hero : UITwoManager::GetWindow(1221)->ViewRoot()->GetComponentsInChildren<HeroItem_New>())
            if (hero->heroData() && hero->gameObject().activeInHierarchy()) heroes.push_back(hero);
        return heroes;
    };
    tap(*Find<GameButton>(1221, "GameButton_AutoFill"));
    ASSERT_FALSE(slotHeroes().empty());
    tap(*slotHeroes().front());
    CompleteLoads();
    ASSERT_TRUE(UITwoManager::IsOpen(1147));
    // The confirm comes right after the load, without the half second that Picker waits. That is
    // the case under test: the picker is leaving before its slide-in has ended and hidden the
    // editor.
    tap(*Find<GameButton>(1147, "Rect_Top/Image_BgOK/GameButton_HeroOK"));
    for (int i = 0; i < 10; ++i) Frame(0.05);
    ASSERT_FALSE(UITwoManager::IsOpen(1147));
    ASSERT_TRUE(OnScreen(1221, "GameButton_AutoFill")) << "the editor stands as the picker found it";
    // A second auto fill makes the slots draw again. If a slot were still operated, the new ones
    // would show the take-out button instead of the question mark.
    tap(*Find<GameButton>(1221, "GameButton_AutoFill"));
    ASSERT_FALSE(slotHeroes().empty());
    for (HeroItem_New* hero : slotHeroes()) {
        EXPECT_TRUE(hero->transform().Find("GameButton_Question")->gameObject().activeSelf()) << "hero " << hero->heroData()->ID;
        EXPECT_FALSE(hero->transform().Find("GameButton_Down")->gameObject().activeSelf()) << "hero " << hero->heroData()->ID;
    }
}

TEST_F(TeamPickers, AnAttackStartsFromAnEmptyCopyAndTheSavedTeamStays) {
    // The saved attack team, as the server would send it: hero 1000 in slot 1. It gives the
    // emptied copy something to differ from.
    msg::DTeam attack;
    attack.set_teamtype(202);
    auto* slot = attack.add_items();
    slot->set_positionid(1);
    slot->set_heroid(1000);
    google::protobuf::RepeatedPtrField<msg::DTeam> teams;
    *teams.Add() = attack;
    EditTeamNewModel::Instance().SCTeamUpdate(teams);
    int closes = 0;
    // The true in the third field asks for the emptied copy, and the last field is the callback
    // run as the window closes.
    alliance_param::EditTeamAllianceWar param{0, 202, true, {}, {}, [&closes] { ++closes; }};
    Open(1221, std::any(param));
    Frame();
    EXPECT_TRUE(Shown(202).TeamHeroIsEmpty());
    // Emptying touches the copy alone; the saved team still has its hero.
    EXPECT_EQ(EditTeamNewModel::Instance().GetTeamData(202).heroDict.Get(1), 1000);
    EXPECT_TRUE(OnScreen(1221, "Text_Prepare")) << "no enemy: the team is prepared";
    Click(1221, "Rect_Top/GameButton_Close");
    // The copy differs from the saved team, yet one click closes the window and runs the callback
    // once, because the emptying at the opening is not the player's edit.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(UITwoManager::IsOpen(1221));
}

TEST_F(TeamPickers, ThePickersGridsDrawTheirCardsWithStarsAndCoversThatTakeTheTap) {
    Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 4);
    // The strip above the grid uses the same card component. Only active, filled cards whose
    // parent is the grid's Content are kept, in the order the search finds them.
    std::vector<HeroItem_New*> rows;
    for (HeroItem_New* row : UITwoManager::GetWindow(1147)->ViewRoot()->GetComponentsInChildren<HeroItem_New>())
        if (row->heroData() && row->gameObject().activeInHierarchy() && row->transform().parent()->gameObject().name() == "Content")
            rows.push_back(row);
    ASSERT_GE(rows.size(), 5u);
    // Team 1's heroes lead the grid, covered; the next row is free and shows its stars.
    HeroItem_New* covered = rows[0];
    ASSERT_TRUE(Shown(1).heroDict.ContainsValue(covered->heroData()->ID));
    engine::SceneObject* cover = &covered->transform().Find("Image_NoTouch")->gameObject();
    ASSERT_TRUE(cover->activeSelf());
    // The same spot is drawn with the cover and again without it. Equal colours would mean that
    // the cover lies behind the card or draws nothing.
    const engine::Color32 withCover = Drawn(*cover, {0, 0});
    cover->SetActive(false);
    EXPECT_FALSE(Near(withCover, Drawn(*cover, {0, 0}))) << "the cover is drawn over the card";
    // The cover goes back on before the hit test, which has to find the question mark above it.
    cover->SetActive(true);
    // The covered card takes no tap (its cover says why); its "?" stands over the cover and takes
    // the tap at its centre.
    EXPECT_FALSE(covered->GetComponent<GameButton>()->isActiveAndEnabled());
    auto* question = covered->transform().Find("GameButton_Question")->gameObject().GetComponent<GameButton>();
    ASSERT_TRUE(question->isActiveAndEnabled());
    engine::SceneObject* top = event_tap::TopHit(event_tap::CentreOf(*question));
    // The hit may land on a graphic inside the button, so being part of the button is enough.
    EXPECT_TRUE(event_tap::IsPartOf(top, *question)) << "the ? is under " << (top ? top->name() : "nothing");
    // Team 1 has three heroes and they fill rows 0 to 2, so row 3 is the first that can be chosen.
    HeroItem_New* free = rows[3];
    ASSERT_FALSE(free->IsBlocked());
    EXPECT_TRUE(free->GetComponent<GameButton>()->isActiveAndEnabled());
    const int star = free->heroData()->ConfHero->star;
    Check("the free hero's last star", &free->transform().Find("Rect_Hero/Rect_Stars/Star" + std::to_string(star - 1))->gameObject(), {0, 0},
          {1, 0.85f, 0.2f, 1});

    UITwoManager::HideWindow(1147);
    Picker<Window_ChangeTroopForEditTeam_New>(1146, 1, 1);
    auto* grid = Find<engine::Transform>(1146, "Rect_TroopBottom/scrollViewLoop_TroopLoopList/Content");
    ASSERT_NE(grid, nullptr);
    TroopsItem_New* first = nullptr;
    // Children that are switched off or hold no troop are passed over, since their stars say
    // nothing about a real card.
    for (int i = 0; i < grid->gameObject().childCount() && !first; ++i)
        if (auto* card = grid->gameObject().GetChild(i)->GetComponent<TroopsItem_New>(); card && card->troopData() && grid->gameObject().GetChild(i)->activeSelf())
            first = card;
    ASSERT_NE(first, nullptr);
    const int troopStar = first->troopData()->ConfTroops->star;
    Check("the first troop's last star", &first->transform().Find("GameButton_Bg/Rect_Stars/Star" + std::to_string(troopStar - 1))->gameObject(),
          {0, 0}, {1, 0.85f, 0.2f, 1});
}

namespace {
// One member of a war side, with heroes of the given hit points.
msg::DWarGrid WarGrid(std::int64_t id, int status, std::int64_t target, std::vector<int> hps, const std::string& name = "w") {
    // In these tests status 0 is idle, 1 facing the target, 2 fighting it and 3 beaten. The heroes
    // take positions 1 upwards in the order of hps, all alike and without troops, so hit points
    // are all that tells them apart.
    msg::DWarGrid g;
    g.set_humanid(id);
    g.set_name(name);
    g.set_herochange(true);
    g.set_status(status);
    g.set_targetid(target);
    g.set_currentpoint(12.9f);
    for (std::size_t i = 0; i < hps.size(); ++i) {
        auto& h = *g.add_heros();
        auto& d = *h.mutable_hero()->mutable_hero();
        d.set_id(static_cast<std::int32_t>(i + 1));
        d.set_confid(10001);
        d.set_level(1);
        d.set_rank(1);
        d.set_skilllevel(1);
        h.mutable_hero()->set_position(static_cast<std::int32_t>(i + 1));
        h.mutable_hero()->set_troopsn(0);
        h.mutable_hero()->set_trooplevel(1);
        h.set_hp(hps[i]);
    }
    return g;
}
// The grids are taken by value and moved into the message, so callers can pass temporaries or keep
// their own.
msg::DLeagueWarInfo WarSide(std::int64_t league, std::vector<msg::DWarGrid> grids) {
    msg::DLeagueWarInfo s;
    s.set_leagueid(league);
    s.set_gridchange(true);
    for (auto& g : grids) *s.add_grids() = std::move(g);
    return s;
}
}  // namespace

// A war in progress, with the player and a friend on one side and one enemy set by each test on
// the other. Team 202 is given a hero in its edit copy, so every opening must ask for no clearing,
// or the fight would stop at the empty team.
class WarAttack : public TeamPickers {
protected:
    // kFriend is a member of the player's own side and is there to be a target: whether the enemy
    // is fighting this id, the player's or an unknown one decides whether it may be attacked.
    static constexpr std::int64_t kMe = 77, kFriend = 78, kEnemy = 50;
    WarAttack() {
        PlayerModel::Instance().ID = kMe;
        AllianceModel::Instance().MyAllianceInfo().Id = 9001;
        War().WarStage = AllianceWarStage::BattleBegan;
        // Half of the largest value is far beyond any clock, yet leaves room for a sum with it to
        // stay in range.
        War().EndTime = std::numeric_limits<std::int64_t>::max() / 2;
        War().CurEnergy = 3;
        War().MyWarButtleInfo().SetWarButtleInfo(WarSide(9001, {WarGrid(kMe, 0, 0, {10}), WarGrid(kFriend, 0, 0, {10})}));
        EditTeamNewModel::Instance().SetTeamHeroInfo(202, 1, 1000, Window_EditTeam::NoLimit);
    }
    ~WarAttack() override {
        // The war data is cleared while the alliance id still stands, because War() is reached
        // through the alliance and a player without one has no war copy.
        War().Clear();
        AllianceModel::Instance().MyAllianceInfo().Id = 0;
    }
    static AllianceWarInfo& War() { return AllianceModel::Instance().MyWarData().GetAllianceWarInfo(); }
    // Opens the attack on the enemy (no clearing, so the team keeps its hero) and presses Fight.
    int FightAgainst(const msg::DWarGrid& enemy) {
        // Returns how many fights the window sent, 0 or 1. A start accepted less than fifteen
        // seconds earlier refuses this one as well, so callers let the guard run out between
        // fights. The counter is a local captured by reference, so the window is hidden before it
        // goes out of scope.
        War().EnemyWarButtleInfo().SetWarButtleInfo(WarSide(9100, {enemy}));
        int sends = 0;
        Open(1221, std::any(alliance_param::EditTeamAllianceWar{kEnemy, 202, false, [&sends](const TeamData&) { ++sends; }, {}, {}}));
        Frame();
        dynamic_cast<Window_EditTeamAllianceWar*>(UITwoManager::GetWindow(1221))->onHandleClickFight();
        UITwoManager::HideWindow(1221);
        return sends;
    }
};

TEST_F(WarAttack, AnEnemyIsAttackedByItsStatusAndWhomItFights) {
    struct Case {
        const char* what;
        msg::DWarGrid enemy;
        int sends;
    };
    // For status 2 the target decides. Against 77, the player, the fight goes on; against 78, a
    // friend, it is refused; 999 is not on the player's side, so nobody there is in the way. An
    // idle enemy whose heroes all have 0 hit points counts as down whatever its status says.
    const Case cases[] = {
        {"idle", WarGrid(kEnemy, 0, 0, {10, 10}), 1},
        {"facing someone", WarGrid(kEnemy, 1, kFriend, {10}), 0},
        {"fighting the player", WarGrid(kEnemy, 2, kMe, {10}), 1},
        {"fighting another of the player's side", WarGrid(kEnemy, 2, kFriend, {10}), 0},
        {"fighting someone unknown", WarGrid(kEnemy, 2, 999, {10}), 1},
        {"down", WarGrid(kEnemy, 3, 0, {10}), 0},
        {"every hero fallen", WarGrid(kEnemy, 0, 0, {0, 0}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FightAgainst(c.enemy), c.sends);
        // An accepted case has started the guard, which would refuse the next case for the wrong
        // reason.
        Frame(FightGuard::kSeconds);
    }
    War().CurEnergy = 0;
    // The guard has run out and the enemy is idle, so only the energy of 0 can refuse this one.
    EXPECT_EQ(FightAgainst(WarGrid(kEnemy, 0, 0, {10})), 0) << "no war energy";
}

TEST_F(WarAttack, TheGuardOutlastsACloseAndReopen) {
    EXPECT_EQ(FightAgainst(WarGrid(kEnemy, 0, 0, {10})), 1);
    Frame(1);
    // This enemy could be attacked a second ago and nothing has changed but the window, so the 0
    // comes from the guard.
    EXPECT_EQ(FightAgainst(WarGrid(kEnemy, 0, 0, {10})), 0) << "a reopened editor still guards the start";
    Frame(FightGuard::kSeconds);
    EXPECT_EQ(FightAgainst(WarGrid(kEnemy, 0, 0, {10})), 1);
}

// Each row fails the check it is named for and, where it can, the checks after it too, so the
// outcome shows which check comes first. A row with a gap presses once and is accepted, then
// presses again that many seconds later.
TEST_F(WarAttack, FightStopsAtTheFirstCheckThatFails) {
    // Each key is loaded as its own text, so the dialog, notice or tip on the screen names the key
    // it was made from and can be compared with the outcome.
    const char* keys[] = {"Function_close_title",          "alliance_war_finish_tips",      "alliance_war_attack_error_001",
                          "alliance_war_attack_error_002", "alliance_war_attack_error_005", "team_empty_panel_title_001"};
    std::vector<std::vector<std::string>> rows;
    for (const char* key : keys) rows.push_back({key, key});
    Keys(rows);
    const auto warOpen = [](const char* value) {
        google::protobuf::RepeatedPtrField<msg::DGameSwitch> switches;
        msg::DGameSwitch& s = *switches.Add();
        s.set_switchkey("league_war_open");
        s.set_switchvalue(value);
        ApplicationModel::Instance().SetSwitch(switches);
    };
    const auto enemy = [](msg::DWarGrid grid) { War().EnemyWarButtleInfo().SetWarButtleInfo(WarSide(9100, {std::move(grid)})); };
    const auto over = [] { War().EndTime = 1; };
    const auto noEnergy = [] { War().CurEnergy = 0; };
    const auto emptyTeam = [] { EditTeamNewModel::Instance().SetTeamHeroInfo(202, 1, 0, Window_EditTeam::NoLimit); };
    // The enemy is both facing a friend and without living heroes. The outcome then tells which is
    // looked at first: being down gives error 005, facing someone gives 001.
    const auto down = [enemy] { enemy(WarGrid(kEnemy, 1, kFriend, {0, 0})); };
    // The enemy side holds only id 51 while the window opens on 50, so the target cannot be found.
    const auto elsewhere = [enemy] { enemy(WarGrid(kEnemy + 1, 0, 0, {10})); };
    const auto switchedOffAndOver = [warOpen, over] {
        warOpen("0");
        over();
    };
    const auto emptyAndDown = [emptyTeam, down] {
        emptyTeam();
        down();
    };

    struct Row {
        const char* what;
        std::function<void()> opened;  // the state the window opens on
        std::function<void()> pressed;  // the state at the press
        int gap;  // seconds since an accepted press; -1 for none
        std::string outcome;
    };
    // Read together, the rows fix the order. The closed switch comes before the guard, and the
    // guard before the end of the war. A fight ended before the opening comes before the energy,
    // the energy before the empty team, the empty team before the end time, the end time before
    // the target, and a target that is down before whom it faces.
    const Row table[] = {
        {"switched off, within the guard and past the end", {}, switchedOffAndOver, 1, "dialog Function_close_title"},
        {"14 s after an accepted press, past the end", {}, over, 14, "nothing"},
        {"15 s after an accepted press", {}, {}, 15, "sent"},
        {"opened after the fight, without energy", [] { War().WarStage = AllianceWarStage::BattleEnd; }, noEnergy, -1,
         "tip alliance_war_finish_tips"},
        {"no energy, an empty team and the target down", emptyAndDown, noEnergy, -1, "tip alliance_war_attack_error_002"},
        {"an empty team, past the end", emptyTeam, over, -1, "notice team_empty_panel_title_001"},
        {"past the end, the target down", down, over, -1, "tip alliance_war_finish_tips"},
        {"the fight ended unannounced, the target not among the enemies", elsewhere,
         [] { War().WarStage = AllianceWarStage::BattleEnd; }, -1, "tip alliance_war_finish_tips"},
        {"the target down while facing someone", down, {}, -1, "tip alliance_war_attack_error_005"},
        {"the target facing someone", [enemy] { enemy(WarGrid(kEnemy, 1, kFriend, {10})); }, {}, -1, "tip alliance_war_attack_error_001"},
        {"the target fighting the player", [enemy] { enemy(WarGrid(kEnemy, 2, kMe, {10})); }, {}, -1, "sent"},
        {"the target fighting another of the player's side", [enemy] { enemy(WarGrid(kEnemy, 2, kFriend, {10})); }, {}, -1,
         "tip alliance_war_attack_error_001"},
        {"the target fighting one the player's side lacks", [enemy] { enemy(WarGrid(kEnemy, 2, 999, {10})); }, {}, -1, "sent"},
        {"the target beaten", [enemy] { enemy(WarGrid(kEnemy, 3, 0, {10})); }, {}, -1, "tip alliance_war_attack_error_005"},
        {"the target idle", {}, {}, -1, "sent"},
        // The energy lives in the war copy: a player out of the alliance has none.
        {"no war copy", {}, [] { AllianceModel::Instance().MyAllianceInfo().Id = 0; }, -1, "tip alliance_war_attack_error_002"},
        {"the target not among the enemies", elsewhere, {}, -1, "sent"},
    };

    int sends = 0;
    // Gathers all that the press caused, joined by " + ". A fight that is sent and also shows a
    // tip reads "sent + tip ..." and matches no row, so a check that warns but fails to stop is
    // caught too.
    const auto seen = [&sends] {
        CompleteLoads();
        std::vector<std::string> parts;
        if (sends > 0) parts.push_back("sent");
        if (engine::SceneObject* box = TipManager::GetElement(TipElement::Dialog); box && box->activeSelf())
            parts.push_back("dialog " + box->transform().Find("Text_Title")->gameObject().GetComponent<engine::Text>()->text());
        if (UITwoManager::IsOpen(1114))
            parts.push_back("notice " + std::any_cast<Window_TwiceNotarizeScript::Param>(Get(1114)->Data()).TitleID);
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        // The toast exists only once a tip was shown, so both the element and its script may be
        // null.
        auto* toast = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        if (toast && tip->activeSelf() && !toast->Context.empty()) parts.push_back("tip " + toast->Context);
        std::string all;
        for (const auto& p : parts) all += (all.empty() ? "" : " + ") + p;
        return all.empty() ? std::string("nothing") : all;
    };
    constexpr std::int64_t kSecond = 1'000'000'000;
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        // The rows share one run of the clock, and a fight sent by an earlier row would otherwise
        // guard this one.
        FightGuard::ResetRun();
        warOpen("1");
        // One row sets the alliance id to 0, so it is restored before the war data is reached
        // through it.
        AllianceModel::Instance().MyAllianceInfo().Id = 9001;
        War().WarStage = AllianceWarStage::BattleBegan;
        War().EndTime = std::numeric_limits<std::int64_t>::max() / 2;
        War().CurEnergy = 3;
        enemy(WarGrid(kEnemy, 0, 0, {10}));
        EditTeamNewModel::Instance().SetTeamHeroInfo(202, 1, 1000, Window_EditTeam::NoLimit);
        // Rows may leave either function empty, and calling an empty std::function throws.
        if (row.opened) row.opened();
        sends = 0;
        Open(1221, std::any(alliance_param::EditTeamAllianceWar{kEnemy, 202, false, [&sends](const TeamData&) { ++sends; }, {}, {}}));
        Frame();
        auto* window = dynamic_cast<Window_EditTeamAllianceWar*>(UITwoManager::GetWindow(1221));
        ASSERT_NE(window, nullptr);
        // Started 3.4 seconds into the run, the clock moves on 0.6 to second 4; already on a whole
        // second it moves one full second. The second press of the 15 second row then comes at
        // exactly 19, and the bound itself must be accepted while 14 is still refused.
        if (row.gap >= 0) {
            // On a whole second, so that the guard's float seconds meet the bound exactly.
            clock.AdvanceNanoseconds(kSecond - loop.realNanosecondsSinceStart() % kSecond);
            window->onHandleClickFight();
            ASSERT_EQ(sends, 1) << "the first press";
            // Only the second press is judged, so the accepted first one is taken off the count.
            sends = 0;
            clock.AdvanceNanoseconds(row.gap * kSecond);
        }
        if (row.pressed) row.pressed();
        // The toast keeps its last time in a static. Little clock time passes between rows, so it
        // is set far back to keep one row's tip from affecting the next.
        Window_DriftMessageScript::clickTime = -100.0f;
        window->onHandleClickFight();
        EXPECT_EQ(seen(), row.outcome);
        // Whatever is still on the screen would be read by seen() as part of the next row's
        // outcome.
        UITwoManager::HideWindow(1221);
        UITwoManager::HideWindow(1114);
        TipManager::Instance().HideDialog();
        TipManager::Instance().HideErrorTip();
        Frame();
    }
    // The switch is held by a shared model, so it is left on for the tests that follow.
    warOpen("1");
}

TEST_F(WarAttack, TheEnemyPanelShowsTheNameAsTypedWholePointsAndFullBars) {
    Keys({{"alliance_war_player_score_001", "Points: {0}"}});
    // Three heroes cover the ends of the bar: far more hit points than the most, none at all, and
    // a single one. The name carries markup that must not take effect in the label.
    War().EnemyWarButtleInfo().SetWarButtleInfo(WarSide(9100, {WarGrid(kEnemy, 0, 0, {999999, 0, 1}, "<b>Foe</b>")}));
    Open(1221, std::any(alliance_param::EditTeamAllianceWar{kEnemy, 202, false, {}, {}, {}}));
    Frame();
    EXPECT_TRUE(OnScreen(1221, "GameButton_Fight"));
    EXPECT_TRUE(OnScreen(1221, "GameButton_EnemyInfo"));
    EXPECT_NE(TextAt(1221, "Rect_EnemyInfo/EnemyInfo/nameText"), "<b>Foe</b>") << "markup is escaped";
    EXPECT_EQ(TextAt(1221, "Rect_EnemyInfo/EnemyInfo/availableText"), "Points: 12") << "12.9 points cut to whole ones";
    auto* war = dynamic_cast<Window_EditTeamAllianceWar*>(UITwoManager::GetWindow(1221));
    const auto& rows = war->enemy()->itemDict();
    // The panel has five rows whatever the enemy brings; the two past its three heroes are checked
    // further down.
    ASSERT_EQ(rows.size(), 5u);
    auto bar = [&rows](int position) { return rows.at(position)->transform().Find("hpGroup/hpProgress")->GetComponent<engine::RectTransform>()->sizeDelta().x; };
    EXPECT_FLOAT_EQ(bar(1), EditTeamAllianceWarItem::kBarWidth) << "more hit points than the most is a full bar";
    EXPECT_FLOAT_EQ(bar(2), 0);
    // The panel slides in and draws the full bar.
    war->onHandleClickEnemyInfo();
    for (int i = 0; i < 10; ++i) Frame(0.05);
    Check("the full bar", &rows.at(1)->transform().Find("hpGroup/hpProgress")->gameObject(), {100, 0}, {0.85f, 0.2f, 0.2f, 1});
    // Rows past the enemy's three heroes show no hit points, hero or troop.
    EXPECT_FALSE(rows.at(4)->transform().Find("hpGroup")->gameObject().activeSelf());
    EXPECT_FALSE(rows.at(5)->transform().Find("Transform_Hero")->gameObject().activeSelf());
    // A point total past the 32-bit range is shown whole, not wrapped.
    UITwoManager::HideWindow(1221);
    msg::DWarGrid rich = WarGrid(kEnemy, 0, 0, {10});
    // 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, and a float holds it
    // exactly, so any other figure on the label comes from the conversion.
    rich.set_currentpoint(3e9f);
    War().EnemyWarButtleInfo().SetWarButtleInfo(WarSide(9100, {rich}));
    Open(1221, std::any(alliance_param::EditTeamAllianceWar{kEnemy, 202, false, {}, {}, {}}));
    Frame();
    EXPECT_EQ(TextAt(1221, "Rect_EnemyInfo/EnemyInfo/availableText"), "Points: 3000000000");
}

// The team lessons' targets: the slot of the lesson's hero (the first lesson's hero before the
// second's), the cell of the default troop 1, and in the picker the row of the level-up lesson's
// hero once that lesson has begun. The editor drops them all as it closes.
TEST_F(TeamPickers, TheLessonsHeroesAndTroopRegisterTheirSlotsAndRows) {
    // Records what is registered at the moment: the add hook enters a target under its id and the
    // remove hook takes it out, so a missing id means never added or already dropped.
    std::map<int, engine::SceneObject*> targets;
    DialogServices::GuideManagerAdd.Install([&](int id, engine::SceneObject* o) { targets[id] = o; });
    DialogServices::GuideManagerRemove.Install([&](int id) { targets.erase(id); });
    int step = 0;
    BattleHooks::GuideId.Install([&step] { return step; });
    // A target is an object inside a slot, so the parents are climbed until the slot's component
    // is found; null if there is none.
    const auto slotOf = [](engine::SceneObject* target) -> HeroAndSoldierItem_New* {
        for (engine::SceneObject* o = target; o; o = o->parent())
            if (auto* slot = o->GetComponent<HeroAndSoldierItem_New>()) return slot;
        return nullptr;
    };
    // Troop 100 is given the table row of the default troop, since the lesson looks for that kind
    // and not for the troop's own id.
    Troop(100)->ConfTroops = ConfTroops::Get(1);
    // The first lesson's hero is put in slot 2 and the other lesson's in slot 1, so a search that
    // stopped at the first slot, or gave both lessons the same one, would be seen.
    GuideId::Guide_Hero1 = Hero(1001)->ConfHero->sn;
    GuideId::Guide_Hero3 = Hero(1000)->ConfHero->sn;
    OpenEditor(OpenEditTeamType::FromBattleBefore, 1);
    ASSERT_TRUE(targets.count(100002));
    EXPECT_EQ(targets[100002]->name(), "Transform_Hero");
    ASSERT_NE(slotOf(targets[100002]), nullptr);
    EXPECT_EQ(slotOf(targets[100002])->heroData()->ID, 1001);
    ASSERT_TRUE(targets.count(240004)) << "the second lesson's hero in another slot";
    EXPECT_EQ(slotOf(targets[240004])->heroData()->ID, 1000);
    ASSERT_TRUE(targets.count(90012));
    EXPECT_EQ(targets[90012]->name(), "Transform_Troops");
    EXPECT_EQ(slotOf(targets[90012])->troopData()->ID, 100);
    UITwoManager::HideWindow(1209);
    Frame();
    for (int id : {100002, 240004, 90012}) EXPECT_EQ(targets.count(id), 0u) << id;

    // The picker's row of the level-up lesson's hero: only from step 100002 on.
    GuideId::Guide_Hero1 = GuideId::Guide_Hero3 = 0;
    GuideId::Guide_Hero2 = Hero(1002)->ConfHero->sn;
    // One step before the lesson and the step it begins on: the row must stay unregistered at
    // 100001 and be there at 100002.
    for (int at : {100001, 100002}) {
        step = at;
        targets.clear();
        auto* picker = Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 1);
        ASSERT_NE(picker, nullptr);
        if (at < 100002) {
            EXPECT_EQ(targets.count(100003), 0u) << "before the lesson";
        } else {
            ASSERT_TRUE(targets.count(100003));
            auto* row = targets[100003]->GetComponent<HeroItem_New>();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->heroData()->ID, 1002);
        }
        picker->closeUI();
        for (int i = 0; i < 5; ++i) Frame(0.05);
        // The remove hook has to be called at the close, or the lesson would go on pointing at a
        // row that is no longer shown.
        EXPECT_EQ(targets.count(100003), 0u) << "dropped as the picker closes";
    }
    GuideId::Guide_Hero2 = 0;
    // The hooks hold references to locals of this test, so they are replaced before those go out
    // of scope.
    BattleHooks::GuideId.Install(nullptr);
    DialogServices::GuideManagerAdd.Install([](int, engine::SceneObject*) {});
    DialogServices::GuideManagerRemove.Install([](int) {});
}

// The troop picker's slot strip lists each stat of a slot's troop on a line of its own: the stat's
// icon, its name and its value. With all six stats shown, in each language the sample names them
// in (the others fall back to English), every name is drawn whole, wrapped if it must be, at least
// 16 pixels high at the strip's scale, beside its icon and value, and inside its line, the stat
// block's backing and the strip's panel.
TEST_F(TeamPickers, EveryTroopStatOfASlotIsNamedWholeInsideItsLine) {
    // Remembers whether this test opened the font library, so that the end closes it only then and
    // leaves one opened elsewhere alone.
    const bool opened = !engine::FontLibrary::IsOpen() && engine::FontLibrary::Open();
    ASSERT_TRUE(engine::FontLibrary::IsOpen());
    const std::shared_ptr<TroopData> troop = Shown(1).GetTroopData(1);
    ASSERT_TRUE(troop && troop->ConfTroops);
    // The troop's own level is the loop variable, so the break leaves the troop at the first level
    // that shows all six stats. The stat row has to be set again for each level, because the shown
    // stats are read from it.
    for (troop->Level = 1; troop->Level < 100; ++troop->Level) {
        troop->ConfBuffUp = troop_rules::StatRow(*troop, troop->Level);
        if (troop_rules::ShownStats(*troop).size() == 6) break;
    }
    ASSERT_EQ(troop_rules::ShownStats(*troop).size(), 6u) << "no level of the sample shows all six stats";
    // The sample's own names, not the fixture's empty key table.
    ConfKey::Init();
    for (const auto& [shownIn, healing] : {std::pair{"English", "Healing bonus"}, std::pair{"Chinese", "治疗加成"}}) {
        DialogTest::player.language = shownIn;
        // Confirms that the language has changed and that the sample's names are loaded; otherwise
        // both passes could measure the same text.
        ASSERT_EQ(LanguageManager::Instance().GetLanguageText("ui_tips_title_HealingBonus"), healing);
        UITwoManager::HideWindow(1146);
        Frame();
        // Opens with slot 2 operated while the troop under test is in slot 1, which is why its
        // slot is looked up by the troop's id.
        Picker<Window_ChangeTroopForEditTeam_New>(1146, 1, 2);
        HeroAndSoldierItem_New* slot = nullptr;
        for (auto* row : UITwoManager::GetWindow(1146)->ViewRoot()->GetComponentsInChildren<HeroAndSoldierItem_New>())
            if (row->troopData() && row->troopData()->ID == troop->ID) slot = row;
        ASSERT_NE(slot, nullptr) << shownIn;
        // One survey of the drawn window gives the place of every object and the lines of every
        // text, so all the comparisons below are of the same picture.
        const engine::DrawnSurvey drawn = Survey();
        const auto textOf = [&](const engine::SceneObject* o) {
            return std::find_if(drawn.texts.begin(), drawn.texts.end(), [o](const engine::DrawnText& t) { return t.object == o; });
        };
        // Half a unit of slack on each side absorbs rounding at the edges.
        const auto inside = [](const engine::Rect& in, const engine::Rect& around) {
            return in.x >= around.x - 0.5f && in.xMax() <= around.xMax() + 0.5f && in.y >= around.y - 0.5f &&
                   in.yMax() <= around.yMax() + 0.5f;
        };
        engine::SceneObject* row = &slot->gameObject();
        // The slot's scale relative to the window's root, without the scale of the screen itself,
        // which turns a font size into its height in the window's own units.
        const float scale = row->transform().lossyScale().x / UITwoManager::GetWindow(1146)->ViewRoot()->transform().lossyScale().x;
        const engine::Rect backing = drawn.placed.at(hero_view::Find(row, "Image_TroopPropertyBg"));
        const engine::Rect panel = drawn.placed.at(hero_view::Find(UITwoManager::GetWindow(1146)->ViewRoot(), "Rect_HeroTroop/Image_StripBg"));
        EXPECT_TRUE(inside(backing, panel)) << shownIn << ": the stat block's backing leaves the strip's panel";
        for (int column = 1; column <= 6; ++column) {
            const std::string at = std::string(shownIn) + ", stat " + std::to_string(column);
            engine::SceneObject* line = hero_view::Find(row, "Rect_TroopProperty/Rect_Buff" + std::to_string(column));
            ASSERT_TRUE(line && line->activeInHierarchy()) << at;
            const engine::Rect lineRect = drawn.placed.at(line);
            EXPECT_TRUE(inside(lineRect, backing)) << at << ": the line leaves the stat block's backing";
            const auto name = textOf(hero_view::Find(line, "Name"));
            const auto value = textOf(hero_view::Find(line, "Text_Buff" + std::to_string(column)));
            const engine::Rect icon = drawn.placed.at(hero_view::Find(line, "Icon"));
            EXPECT_TRUE(inside(icon, lineRect)) << at << ": the icon leaves its line";
            ASSERT_NE(name, drawn.texts.end()) << at;
            ASSERT_NE(value, drawn.texts.end()) << at;
            std::string whole = LanguageManager::Instance().GetLanguageText(troop_rules::LookOf(column)->name);
            // Fewer lines drawn than the text was set in means that the end of the name was
            // dropped for want of height.
            EXPECT_EQ(name->lines.size(), static_cast<std::size_t>(name->linesSet)) << at << ": a line left out";
            std::string shown;
            for (const auto& l : name->lines) {
                shown += l.text;
                EXPECT_TRUE(inside(l.rect, lineRect)) << at << ": " << l.text << " leaves its line";
                EXPECT_TRUE(inside(l.rect, l.visible)) << at << ": " << l.text << " cut";
                EXPECT_GE(l.rect.x, icon.xMax() - 0.5f) << at << ": " << l.text << " runs into the icon";
                // Name and value may stand in either order, but must not overlap sideways: each
                // name line ends before the value begins, or begins after it ends.
                for (const auto& v : value->lines)
                    EXPECT_TRUE(l.rect.xMax() <= v.rect.x + 0.5f || l.rect.x >= v.rect.xMax() - 0.5f)
                        << at << ": " << l.text << " runs into the value " << v.text;
            }
            // A wrapped line may lose the space at its break. "Healing bonus" drawn as two lines
            // joins to "Healingbonus", so the spaces are taken out of both sides before they are
            // compared.
            std::erase(shown, ' ');
            std::erase(whole, ' ');
            EXPECT_EQ(shown, whole) << at;
            for (const auto& v : value->lines) EXPECT_TRUE(inside(v.rect, lineRect)) << at << ": the value " << v.text;
            // A font size of 32 at scale 0.5 gives 16. The bound is 15.5 to allow for rounding.
            EXPECT_GE(static_cast<float>(name->fontSize) * scale, 15.5f) << at;
        }
    }
    if (opened) engine::FontLibrary::Close();
}

// The power counts up to the team's own figure: a power past a float's whole numbers ends exact.
TEST_F(TeamPickers, ThePowerCountEndsOnTheTeamsExactPower) {
    auto* picker = Picker<Window_ChangeHeroForEditTeam_New>(1147, 1, 4);
    ASSERT_NE(picker, nullptr);
    auto newcomer = Hero(1005);
    ASSERT_NE(newcomer, nullptr);
    // A cost of 0 fits whatever room the team has, so the hero is sure to be taken.
    newcomer->TeamCost = 0;
    const std::int32_t power = newcomer->FightNum;
    // 2 to the power of 24, plus 1, is 16777217, the first whole number a float cannot hold: it
    // would become 16777216. A count that ended on its float steps could stop short of the true
    // figure.
    newcomer->FightNum = (1 << 24) + 1;
    picker->OnClickListHero(newcomer);
    Pump();
    // One second of frames lets the count run to its end; before that the label shows a figure on
    // the way.
    for (int i = 0; i < 20; ++i) Frame(0.05);
    std::int32_t cost = 0, shown = 0;
    Shown(1).GetTeamCostAndPower(cost, shown);
    EXPECT_EQ(TextAt(1147, "Rect_TeamInfo/Image_LeftBg/Text_TeamPower"), std::to_string(shown));
    // The hero belongs to the shared model, so its power is put back after the test.
    newcomer->FightNum = power;
}

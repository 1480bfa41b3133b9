/*
 * Checks teams of heroes, troops and battle items at two levels: a single TeamData with its wire
 * form, equality, cost and cleaning, and the model that holds the teams together with their edit
 * copies. Server records built by Team enter the model through SCTeamUpdate, edits open copies
 * through SetTeamItemInfo, and CSSaveTeam sends those copies. The stores are singletons shared by
 * the tests, so a test that reads owned heroes or items loads them first.
 */
#include "config/tables/ConfHuman.h"
#include "protocol/schema/event_quest.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/StateFixture.h"
#include "state/TroopData.h"

namespace {
// Each slot is (position, hero id, troop id). Slots are written as given, even with hero 0 or a
// position no team has, so a test can feed in records that the model has to filter.
msg::DTeam Team(int type, std::vector<std::tuple<int, int, int>> slots, std::vector<int> items = {}) {
    msg::DTeam team;
    team.set_teamtype(type);
    for (auto [position, hero, troop] : slots) {
        auto* item = team.add_items();
        item->set_positionid(position);
        item->set_heroid(hero);
        item->set_troopid(troop);
    }
    for (int sn : items) team.add_itemsns(sn);
    return team;
}

// Owned heroes by (id, config id); each hero of 10003 (cost 8) or 10002 (cost 6), rank 1.
void LoadHeroes(const std::vector<std::pair<int, int>>& heroes) {
    // The two lists run in parallel: keys[i] belongs to records[i]. The key is the hero's own id,
    // so several heroes may share one config id.
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<HeroData>> records;
    for (auto [id, conf] : heroes) {
        auto record = std::make_shared<HeroData>();
        record->InitData(Hero(id, conf));
        keys.push_back(id);
        records.push_back(record);
    }
    HeroModel::Instance().JiaZai(keys, records);
}

// Holds one of each item, keyed by its sn.
void LoadItems(const std::vector<int>& sns) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<ItemData>> records;
    for (int sn : sns) {
        msg::DItemInfo info;
        info.set_sn(sn);
        info.set_count(1);
        auto item = std::make_shared<ItemData>();
        item->InitData(info);
        keys.push_back(sn);
        records.push_back(item);
    }
    ItemModel::Instance().JiaZai(keys, records);
}

EditTeamNewModel& Teams() {
    return EditTeamNewModel::Instance();
}
}  // namespace

TEST_F(StateTest, TeamRoundTripSendsDefaultTroopsAsNone) {
    TeamData team(1);
    // Five slots go in and three come out: position 6 is dropped, and so is slot 5, whose hero is
    // 0. Troop 6 in slot 1 is not a default troop and keeps its id.
    team.SetTeamInfo(Team(1, {{1, 11, 6}, {2, 12, 3}, {4, 14, 1234}, {6, 15, 7}, {5, 0, 8}}, {7, 9}));
    const msg::DTeam wire = team.SwitchProtoData();
    ASSERT_EQ(wire.items_size(), 3);
    EXPECT_EQ(wire.items(0).troopid(), 6);
    EXPECT_EQ(wire.items(1).troopid(), 0);  // default troop 3 travels as no troop
    EXPECT_EQ(wire.items(2).positionid(), 4);
    EXPECT_EQ(std::vector<int>(wire.itemsns().begin(), wire.itemsns().end()), (std::vector<int>{7, 9}));
    // The battle form leaves out the same two slots.
    EXPECT_EQ(team.SwitchWarBattleData().size(), 3u);
}

TEST_F(StateTest, TeamEqualityTreatsNoTroopAndDefaultTroopAlike) {
    auto with = [](int troop, std::vector<int> items = {1, 2}) {
        TeamData t(1);
        t.SetTeamInfo(Team(1, {{2, 11, troop}}, items));
        return t;
    };
    // Troop 4 is a default troop and equals none, while 1234 is a troop of its own. The last team
    // differs only in the order of its items, and that order counts.
    const TeamData none = with(0), defaultTroop = with(4), owned = with(1234), reordered = with(0, {2, 1});
    EXPECT_TRUE(none.Equals(&defaultTroop));
    EXPECT_FALSE(none.Equals(&owned));
    EXPECT_FALSE(none.Equals(&reordered));
    EXPECT_FALSE(none.Equals(nullptr));
    const TeamData empty(1), otherId(202);
    // The ids 1 and 202 differ, yet two teams without heroes and items are equal: the id is not
    // compared.
    EXPECT_TRUE(empty.Equals(&otherId));
}

TEST_F(StateTest, TeamSlotsReadTheStoresAndCleanWhatIsNoLongerOwned) {
    LoadHeroes({{11, 10003}, {12, 10002}});
    // Empties the troop store, so that troop 555 below is certainly not owned.
    TroopModel::Instance().JiaZai(std::vector<std::int32_t>{}, std::vector<std::shared_ptr<TroopData>>{});
    TeamData team(1);
    // Three cases in one team: an owned hero without a troop, hero 99 who is not owned, and an
    // owned hero with a troop that is not.
    team.SetTeamInfo(Team(1, {{1, 11, 0}, {2, 99, 0}, {3, 12, 555}}));
    auto troop = team.GetTroopData(1);
    ASSERT_TRUE(troop);
    EXPECT_EQ(troop->ID, 2);  // hero 10003 is colour 2
    // Slot 5 was never filled, so there is no troop to return.
    EXPECT_FALSE(team.GetTroopData(5));
    std::int32_t cost = 0, power = 0;
    team.GetTeamCostAndPower(cost, power);
    // Hero 99 is not in the store and adds nothing to the sum, which is 14.
    EXPECT_EQ(cost, 8 + 6);
    EXPECT_FALSE(team.TeamHeroIsFull());
    // Writes 0 over ids that are no longer owned, here the hero of slot 2 and the troop of slot 3,
    // and leaves hero 11 alone.
    team.CheckTeamInvalidHeroAndTroop();
    EXPECT_EQ(team.heroDict.Get(2), 0);
    EXPECT_EQ(team.heroDict.Get(1), 11);
    EXPECT_EQ(team.troopDict.Get(3), 0);  // troop 555 is not owned
}

// A hero put into slot 2 beside hero 11 (cost 8): the sum is taken whole, so a cost at the int's
// top cannot wrap into room, a total equal to the limit fits, and a cost below 0 is none.
TEST_F(StateTest, TeamCostLimitTakesTheWholeSum) {
    LoadHeroes({{11, 10003}});
    google::protobuf::RepeatedPtrField<msg::DTeam> teams;
    *teams.Add() = Team(1, {{1, 11, 0}});
    Teams().SCTeamUpdate(teams);
    PlayerModel::Instance().Level = 1;
    const auto human = ConfHuman::Get(1);
    ASSERT_TRUE(human);
    const std::int32_t limit = human->teamCost;
    // The first case offers limit - 8, which is a real cost only if the limit is above 8.
    ASSERT_GT(limit, 8);
    // Slot 2 is empty, so the candidate's cost is added to hero 11's and replaces none.
    Teams().OperatePosition = 2;
    struct Case { std::int32_t cost; bool exceeds; };
    // With a limit of 22, cost 14 makes 22 and fits, while 15 makes 23 and does not. INT32_MAX - 7
    // is the smallest cost whose sum with 8 passes the top of a 32-bit int.
    for (const Case c : {Case{limit - 8, false}, Case{limit - 7, true}, Case{INT32_MAX, true}, Case{INT32_MAX - 7, true},
                         Case{-1, false}, Case{INT32_MIN, false}})
        EXPECT_EQ(Teams().GetTeamCostIsExceed(1, c.cost), c.exceeds) << c.cost;
    Teams().CancelEditTeamOperate();
}

TEST_F(StateTest, TeamUpdateReplacesNamedTeamsRebuildsIndexesAndDropsCopies) {
    google::protobuf::RepeatedPtrField<msg::DTeam> teams;
    *teams.Add() = Team(4, {{1, 11, 0}});
    *teams.Add() = Team(1, {{2, 11, 0}});
    *teams.Add() = Team(201, {{3, 11, 0}});
    Teams().SCTeamUpdate(teams);
    // The teams arrived as 4, 1, 201 but are listed in ascending order; passing true leaves 201
    // out.
    EXPECT_EQ(Teams().GetHeroInTeamList(11, true), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(Teams().GetHeroInTeamList(11, false), (std::vector<std::int32_t>{1, 4, 201}));
    // A hero in no team gives a result that tests as false, not an empty list.
    EXPECT_FALSE(Teams().GetHeroInTeamList(12, true));
    EXPECT_TRUE(Teams().IsInAllianceWarDefTeam(11, false));
    EXPECT_FALSE(Teams().IsInAllianceWarDefTeam(11, true));  // outside the war's battle stage

    // Opens an edit copy of team 4. Together with the temporary defend id it is the state that the
    // next update has to drop.
    Teams().SetTeamItemInfo(4, nullptr);
    Teams().TempDefendTeamId = 3;
    google::protobuf::RepeatedPtrField<msg::DTeam> only;
    *only.Add() = Team(201, {});
    // The update names only team 201, now without heroes. Team 4 keeps hero 11, while the index
    // entry that tied him to 201 goes.
    Teams().SCTeamUpdate(only);
    EXPECT_EQ(Teams().GetTeamData(4).heroDict.Get(1), 11);
    EXPECT_FALSE(Teams().IsEditTeam());
    EXPECT_EQ(Teams().TempDefendTeamId, -1);
    EXPECT_FALSE(Teams().IsInAllianceWarDefTeam(11, false));
}

TEST_F(StateTest, SaveBranches) {
    Listen({"ApplicationCMD_EDITTEAM_CLOSE_UI"});
    Teams().CSSaveTeam(false, 0);  // nothing to save: the waiting window may close
    Teams().CSSaveTeam(true, 0);
    Deliver();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"ApplicationCMD_EDITTEAM_CLOSE_UI"}));

    // A defend team id is reason enough to send, even with no edit copies.
    Teams().CSSaveTeam(false, 2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "msg.CSSaveTeam defendTeam: 2");

    // Passing no items still opens a copy, so both teams go out in the save, with nothing but
    // their type.
    Teams().SetTeamItemInfo(2, nullptr);
    Teams().SetTeamItemInfo(5, nullptr);
    Teams().CSSaveTeam(false, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], "msg.CSSaveTeam teams { teamType: 2 } teams { teamType: 5 }");
    Teams().CSSaveTeam(true, 0);  // the copies are still there, and go with this save
    EXPECT_EQ(sent.size(), 3u);
    // The save with true took the copies with it, so nothing is left to send and the count stays
    // at 3.
    Teams().CSSaveTeam(false, 0);
    Deliver();
    EXPECT_EQ(sent.size(), 3u);

    calls.clear();
    // A refused save sends no notification; its one trace is the log line with the error code.
    msg::SCSaveTeam refused;
    refused.set_result(false);
    refused.set_errorcode(17);
    Teams().SCSaveTeam(refused);
    Deliver();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Messages().back(), "#Error# SCSaveTeam errorCode ===17");
}

TEST_F(StateTest, FillItemKeepsGoodItemsAndReplacesTheRest) {
    // Held battle items 1, 2, 3 (all type 1, star 2); candidates sorted by order: 3, 2, 1.
    LoadItems({1, 2, 3});
    google::protobuf::RepeatedPtrField<msg::DTeam> teams;
    *teams.Add() = Team(3, {}, {2, 77});  // 77 is no longer held
    Teams().SCTeamUpdate(teams);
    Teams().FillItem(3, 2147483647);
    // Item 2 is held and keeps its first place, 77 is dropped, and the free places take the
    // candidates 3, 2, 1 in order, skipping 2 because it is already in.
    EXPECT_EQ(Teams().GetShowTeamData(3).itemList, (std::vector<std::int32_t>{2, 3, 1}));
    // The fill is the opening's own: only what the player does after it is an edit.
    EXPECT_FALSE(Teams().IsEditTeam());
    Teams().SetTeamItemInfo(3, nullptr);
    EXPECT_TRUE(Teams().IsEditTeam());
    Teams().DeleteEditTeamData();
    EXPECT_FALSE(Teams().IsEditTeam());
}

TEST_F(StateTest, AutoFillTakesTheStrongestHeroesThatFitTheCostLimit) {
    PlayerModel::Instance().Level = 1;  // team-cost limit 22
    // Hero 14 has the highest id and is loaded last, yet he must land in slot 1, which shows that
    // power decides and not id or load order. All four together would cost 6 + 8 + 8 + 8 = 30.
    LoadHeroes({{11, 10002}, {12, 10003}, {13, 10003}, {14, 10001}});
    TroopModel::Instance().JiaZai(std::vector<std::int32_t>{}, std::vector<std::shared_ptr<TroopData>>{});
    const TeamData& filled = Teams().AutoFillHeroAndTroop(1);
    std::int32_t cost = 0, power = 0;
    filled.GetTeamCostAndPower(cost, power);
    EXPECT_LE(cost, 22);
    // By power: 10001 (cost 8), 10002 (cost 6), then a 10003 (cost 8) reaches 22 exactly; the second
    // 10003 no longer fits and the last slots get no hero.
    EXPECT_EQ(filled.heroDict.Get(1), 14);
    EXPECT_EQ(cost, 22);
    EXPECT_EQ(filled.heroDict.Get(5), 0);
    EXPECT_EQ(filled.troopDict.Get(1), 1);  // the hero's colour troop
}

TEST_F(StateTest, TeamIdPropertiesReadOneUntilSet) {
    EXPECT_EQ(Teams().DefendTeamId(), 1);
    // A second property with its own value: setting it is checked apart from the defend id read
    // above.
    Teams().SetLastPveAttackTeamId(3);
    EXPECT_EQ(Teams().LastPveAttackTeamId(), 3);
}

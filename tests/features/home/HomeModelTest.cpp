/*
 * Checks the home models without a network: building arithmetic, the store of records, open grids,
 * full-store tips and the watchtower. Several tests push server messages through the fixture and
 * then read the singleton models; the first two fill a HomeBuildingData by hand, so that only its
 * formulas are at work. Time moves only when a test passes it, which lets the expected amounts be
 * exact. Within a test, later steps often build on the state the earlier ones left, so their order
 * matters.
 */
#include "HomeFixture.h"

#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {

// A building row of our own: its class, hourly yield, store, step time and skip price.
ConfBuilding::RowPtr Row(int buildingClass, int perHour, int maxStored, int upgradeTime = 600, int skipCost = 100) {
    // The row is built in memory and not looked up, so a test can pick any yield and store it
    // needs.
    return std::make_shared<const ConfBuilding>(99001, "building_name_006", buildingClass, 1, "icon", "", 0, 0, 2, 0,
                                                upgradeTime, skipCost, 2, perHour, 0, 0, 2, maxStored, 0, 0);
}

// The skip price follows the share of time left: 300 of 600 seconds at a price of 100 gives 50.
// One second left would come to about 0.17, and an overdue timer or a total of zero has no usable
// share, so these settle at the minimum of 1.
TEST_F(HomeTest, FormulasOfABuildingRecordInSinglePrecision) {
    HomeBuildingData b;
    b.buildingType = eBuildingType::Farm;
    b.config = Row(6, 3600, 1000);
    b.State = eBuildingState::Upgrade;
    b.timerTotalTime = 600;
    struct Gem {
        std::int32_t left;
        std::int32_t total;
        std::int32_t gems;
    };
    for (const Gem& c : {Gem{300, 600, 50}, Gem{1, 600, 1}, Gem{-5, 600, 1}, Gem{300, 0, 1}}) {
        b.timerEndTime = Now() + c.left;
        b.timerTotalTime = c.total;
        EXPECT_EQ(b.JumpCDGem(), c.gems) << c.left << " of " << c.total;
    }
    b.State = eBuildingState::Idle;
    EXPECT_EQ(b.JumpCDGem(), 1) << "idle work costs the least";

    // A yield of 3600 an hour is one a second, counted from SetResource: 50 held plus 10 seconds
    // is 60, and 3600 seconds more make 3660.
    b.SetResource(50);
    Pass(10);
    EXPECT_EQ(b.CurrentCollect(), 60);
    Pass(3600);
    EXPECT_EQ(b.CurrentCollect(), 3660) << "not capped at the store";
    EXPECT_TRUE(b.IsResFull());
    EXPECT_TRUE(b.IsHarvest());

    // Right after a local collect the balloon waits more than 20 seconds, full store or not.
    b.SetClickReapTime();
    // Exactly 20 seconds is still too early and the next second brings the balloon back, so the
    // comparison is strict.
    Pass(20);
    EXPECT_FALSE(b.IsHarvest());
    Pass(1);
    EXPECT_TRUE(b.IsHarvest());
}

// With a store of 1000, harvesting opens at 100, a tenth, and the store counts as full from 990,
// which is 99 percent. The cases sit on both sides of each limit, so a shift by one shows up.
TEST_F(HomeTest, StoreThresholdsAndEmptyStoresStayFinite) {
    HomeBuildingData b;
    b.config = Row(6, 0, 1000);
    struct Case {
        std::int64_t collected;
        bool harvest, full;
    };
    for (const Case& c : {Case{99, false, false}, Case{100, true, false}, Case{989, true, false}, Case{990, true, true}}) {
        b.SetResource(c.collected);
        // The last local collect is put 100 seconds back, past the 20-second hold, so that only
        // the amount decides.
        b.resClickReapTime = Now() - 100;
        EXPECT_EQ(b.IsHarvest(), c.harvest) << c.collected;
        EXPECT_EQ(b.IsResFull(), c.full) << c.collected;
    }
    // Dividing the space left by a yield of 0 would not give a finite time, so the answer is a
    // plain 0.
    EXPECT_EQ(b.ResourceFullRemainTime(), 0.0f) << "no yield: the store never fills";

    b.config = Row(6, 3600, 0);
    b.SetResource(0);
    // With nothing held in a store of size zero, a bare "held reaches the limit" check would pass
    // as 0 against 0. Both answers must stay no until something is held.
    EXPECT_FALSE(b.IsHarvest());
    EXPECT_FALSE(b.IsResFull());
    b.SetResource(5);
    EXPECT_TRUE(b.IsResFull()) << "a store of no size is full once anything waits";
    EXPECT_EQ(HarvestIconCount(200, 1000), 6);
    // A store of zero gives the same 10 icons as a full one, with no division by its size.
    EXPECT_EQ(HarvestIconCount(200, 0), 10);
    // A collect far beyond the store flies a full store's icons, not ten million of them.
    EXPECT_EQ(HarvestIconCount(3'000'000'000, 1000), 10);
}

TEST_F(HomeTest, BuildingChangesAreAnnouncedOnlyAfterTheLoginPush) {
    // The two names behave differently during the push: changes of single buildings are held back,
    // while the grid lock is announced even then.
    Listen({"ApplicationCMD_SET_BUILDING", "ApplicationCMD_SET_GRID_LOCK"});
    Deliver(msg::SCBuildingInfoStart());
    // Ten farms on grids 2 to 11 with ids 10 to 19; the stronghold pushed next makes the 11
    // records counted below.
    for (int i = 0; i < 10; ++i) Push(Building(2 + i, 10 + i, 6001));
    Push(Building(1, 1, 1003));
    DeliverNotifications();
    EXPECT_EQ(home.GetBuildings().size(), 11u);
    EXPECT_EQ(heard, std::vector<std::string>{"ApplicationCMD_SET_GRID_LOCK"}) << "the stronghold recomputed the grids";
    EXPECT_EQ(home.StrongholdLevel(), 3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Fortress Lv3", "tga_castle_levelup"}));

    Deliver(msg::SCBuildingInfoEnd());
    heard.clear();
    // Building 10 is already known and moves from row 6001 to 6002, so one announcement and level
    // 2 must follow.
    Push(Building(2, 10, 6002));
    DeliverNotifications();
    EXPECT_EQ(heard, std::vector<std::string>{"ApplicationCMD_SET_BUILDING"});
    EXPECT_EQ(home.GetBuildingByBId(10)->level, 2);

    // Clearing also forgets that the push had ended. The stronghold level then reads 1, the answer
    // when no stronghold is on record.
    home.Clear();
    EXPECT_EQ(home.StrongholdLevel(), 1);
    heard.clear();
    Push(Building(2, 10, 6002));
    DeliverNotifications();
    EXPECT_TRUE(heard.empty()) << "silent again until the next push ends";
}

// Buildings are found both by grid and by building id, and the two must agree after a move: when
// building 10 goes from grid 2 to grid 6, grid 2 has to be free.
TEST_F(HomeTest, ABuildingMovedByItsRecordLeavesItsOldGrid) {
    Push(Building(2, 10, 6001));
    Push(Building(6, 10, 6001));
    EXPECT_FALSE(home.HasBuilding(2));
    EXPECT_EQ(home.GetBuildingByGId(6)->buildingId, 10);
    Push(Building(3, 11, 7001));
    Push(Building(3, 12, 7001));  // another building took the grid: the first keeps its record
    EXPECT_EQ(home.GetBuildingByGId(3)->buildingId, 12);
}

TEST_F(HomeTest, QueriesInRecordOrder) {
    // Row 1001 is a stronghold of level 1, which sets the limits asked for below.
    Push(Building(1, 1, 1001));
    Push(Building(2, 10, 6001));
    Push(Building(3, 11, 6002));
    Push(Building(6, 12, 6002));
    EXPECT_EQ(home.GetMaxLevelBuilding(eBuildingType::Farm)->buildingId, 11) << "the first of the highest";
    EXPECT_EQ(home.GetBuildingCount(eBuildingType::Farm), 3);
    EXPECT_EQ(home.GetBuildingMaxCount(eBuildingType::Farm), 1) << "openNum of stronghold row 1";
    // The type picks an entry from a list; one past the end is answered with 0 and not read.
    EXPECT_EQ(home.GetBuildingMaxCount(static_cast<eBuildingType>(12)), 0) << "past the end of openNum";
    EXPECT_EQ(home.GetMaxLevelBuildingMaxCount(eBuildingType::Farm), 4);
    // Buildings 11 and 12 already stand at row 6002, which asks for stronghold 2. With the
    // stronghold at level 1, only building 10 can go up.
    EXPECT_EQ(home.GetUpgradableBuilding(eBuildingType::Farm)->buildingId, 10) << "row 6002 needs stronghold 2";
    EXPECT_EQ(home.GetFirstConfig(eBuildingType::Mine)->sn, 7000);
    ASSERT_EQ(home.GetConfigByGridType(eBuildingGrid::Resource).size(), 2u);
}

TEST_F(HomeTest, GridAreasOpenWithTheStronghold) {
    HomeGridLockModel& grids = HomeGridLockModel::Instance();
    // The argument is a stronghold level, not an area. Here level 2 gives area 2, but the two need
    // not match: the login sample's level 3 gives area 4.
    grids.SetUnlockArea(2);
    EXPECT_EQ(grids.UnlockArea(), 2);
    EXPECT_EQ(grids.GetNewGridid(), 1012);
    EXPECT_EQ(grids.openGrids(), (std::vector<std::int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}));
    EXPECT_FALSE(grids.IsUnlockGrid(1009));
    // Of the eight open grids, 1002, 1003 and 1006 take resource buildings. The lowest free one is
    // offered, and 0 means that none is left.
    EXPECT_EQ(grids.GetCanBuildGrid(eBuildingGrid::Resource), 1002);
    Push(Building(1002, 10, 6001));
    EXPECT_EQ(grids.GetCanBuildGrid(eBuildingGrid::Resource), 1003);
    Push(Building(1003, 11, 6001));
    Push(Building(1006, 12, 6001));
    EXPECT_EQ(grids.GetCanBuildGrid(eBuildingGrid::Resource), 0);

    grids.SetUnlockArea(99);
    EXPECT_EQ(grids.UnlockArea(), 2) << "a level without a row keeps the area";
    // This asks the other way round, which stronghold level opens a given area.
    EXPECT_EQ(grids.GetNextAreaStrongholdLevel(4), 3);
    EXPECT_EQ(grids.GetNextAreaStrongholdLevel(5), 4) << "level 4 opens areas 5 to 8 at once";
}

// The result says whether the collect must stop. Food stops on the isfull flag or with its store
// at the cap. All goes on while one store has room, even with the flag set, and shows the food tip
// when both are full. Gem stops without a tip.
TEST_F(HomeTest, StoreFullTipsByHarvestType) {
    PlayerModel& player = PlayerModel::Instance();
    struct Case {
        eHarvestType type;
        bool isfull;
        std::int64_t food, iron;
        bool stops;
        const char* tip;
    };
    // The caps come from the model, so a case filled to its cap is full whatever the tables hold.
    const std::int64_t foodCap = player.Max_Food(), ironCap = player.Max_Mineral();
    for (const Case& c : {Case{eHarvestType::Food, true, 0, 0, true, "collect_food_full_tips"},
                          Case{eHarvestType::Food, false, foodCap, 0, true, "collect_food_full_tips"},
                          Case{eHarvestType::Iron, false, 0, 0, false, ""},
                          Case{eHarvestType::Iron, false, 0, ironCap, true, "collect_iron_full_tips"},
                          Case{eHarvestType::All, true, foodCap, 0, false, ""},
                          Case{eHarvestType::All, false, foodCap, ironCap, true, "collect_food_full_tips"},
                          Case{eHarvestType::Gem, false, 0, 0, true, ""}}) {
        // A case starts with no tip on show, or the one from the case before could pass for its
        // own.
        TipManager::ResetRun();
        Window_DriftMessageScript::clickTime = -100.0f;
        player.Food = c.food;
        player.Mineral = c.iron;
        EXPECT_EQ(home.CheckResourceFullTip(c.type, c.isfull), c.stops) << static_cast<int>(c.type);
        // The tip shows the store's words, not its key.
        const std::string shown = *c.tip ? LanguageManager::Instance().GetLanguageText(c.tip) : std::string();
        EXPECT_EQ(LastErrorTip(), shown) << static_cast<int>(c.type);
        // The expected text comes from the language lookup itself, so a lookup that handed back
        // the key would pass the comparison above; this catches it.
        if (*c.tip) {
            EXPECT_NE(shown, c.tip);
        }
    }
}

TEST_F(HomeTest, WatchtowerHoldingsRatesAndCollectGate) {
    WatchtowerModel& tower = WatchtowerModel::Instance();
    Push(Building(9, 9, 9001));
    EXPECT_EQ(tower.harvestIntervalTime, 3600);
    // What counts is how many outposts are listed: two entries select row 2, and its 10 percent
    // makes the factor 1.1.
    tower.completeOutpostsList = {1, 2};
    EXPECT_FLOAT_EQ(tower.OutpostsAdd(), 1.1f) << "row 2 of the outposts table: 10 percent";
    msg::SCBuildingWatchTower m;
    *m.mutable_building() = Building(9, 9, 9001);
    m.set_collectfood(100);
    m.set_collectiron(0);
    // Wire times are in milliseconds. The extra 999 and 500 must be cut off and not rounded up for
    // nextCollectTime to come out at exactly kNow + 3600.
    m.set_lastcollecttime(kNow * 1000 + 999);
    m.set_lastplayercollecttime(kNow * 1000 + 500);
    Deliver(m);
    // The factor is already in these rates: 200 becomes 220 and 100 becomes 110.
    EXPECT_EQ(tower.FoodPerHour(), 220);
    EXPECT_EQ(tower.IronPerHour(), 110);
    EXPECT_EQ(tower.nextCollectTime, kNow + 3600);
    Pass(3599);
    EXPECT_FALSE(tower.IsHarvest());
    Pass(1);
    EXPECT_TRUE(tower.IsHarvest());
    // The expected value repeats the float arithmetic and the cut to int, because 220 / 3600 *
    // 3600 in single precision need not come back as exactly 220.
    EXPECT_EQ(tower.CurrentCollectFood(), 100 + static_cast<int>(220.0f / 3600.0f * 3600.0f));
    // A hundred more hours at 220 would bring over 22,000. Unlike CurrentCollect of
    // HomeBuildingData, the tower's amount stops at its store.
    Pass(3600 * 100);
    EXPECT_EQ(tower.CurrentCollectFood(), 1500) << "clamped to the store";
    EXPECT_TRUE(tower.IsResFull());

    Listen({"ApplicationCMD_HARVEST_RES", "ApplicationCMD_RemoveRefreshTokenNotify"});
    msg::SCBuildingCurrencyChanged got;
    got.set_buildingid(9);
    got.set_currencyid(2);
    // amount is what was collected and remain is what stays in the store. With an amount of 0 the
    // tower still takes over the 40 and the collect time.
    got.set_amount(0);
    got.set_remain(40);
    Deliver(got);
    DeliverNotifications();
    EXPECT_TRUE(heard.empty()) << "nothing collected, nothing flies";
    EXPECT_EQ(tower.collectFood, 40);
    EXPECT_EQ(tower.lastCollectTime, Now());
    got.set_amount(750);
    Deliver(got);
    DeliverNotifications();
    // In the harvest notification 750 is the amount collected and 9 the building.
    EXPECT_EQ(heard, (std::vector<std::string>{"ApplicationCMD_RemoveRefreshTokenNotify", "ApplicationCMD_HARVEST_RES 750 9 7"}));
}

TEST_F(HomeTest, OutpostsCountOnceAndLeaveWithTheAccount) {
    WatchtowerModel& tower = WatchtowerModel::Instance();
    // Ids that are not outposts are ignored, so they never reach the count that sets the bonus.
    tower.SetCompleteOutposts(101);  // a campaign level of another kind
    tower.SetCompleteOutposts(-1);   // no such level
    EXPECT_EQ(tower.CompleteOutpostsCount(), 0);
    for (int level : {10206, 10406, 10206}) tower.SetCompleteOutposts(level);
    EXPECT_EQ(tower.CompleteOutpostsCount(), 2) << "an outpost passed twice counts once";
    tower.completeOutpostsList.clear();
    // No tower was pushed in this test, so there is no record to work from and the query must
    // still answer.
    EXPECT_EQ(tower.CurrentCollectIron(), 0) << "no record: logged, nothing held";
    // The list is filled again so that the zero below can come only from ClearAccount.
    tower.completeOutpostsList = {7, 8};
    HomeFeature::ClearAccount();
    EXPECT_EQ(tower.CompleteOutpostsCount(), 0) << "the next account earns its own bonus";
}

}  // namespace

namespace {
// Cut to one byte, 257 becomes 1, 258 becomes 2 and 259 becomes 3, each a member with a meaning. A
// wire value must therefore be judged at its full width before it is stored as one of these
// enumerations.
TEST_F(HomeTest, WireValuesPastAByteAreNoMemberOfTheOneByteEnumerations) {
    // 257 and 258 share their low byte with Construct and Food.
    Push(Building(2, 10, 6001, 257));
    EXPECT_FALSE(home.GetBuildingByBId(10)->IsBusy());
    BuildQueueData queue{eBuildQueueType::Free};
    queue.SetQueue(Worker(1, 257, 10, 60'000));
    EXPECT_NE(queue.queueState, eBuildingState::Construct);

    // Food is put at its cap on purpose: were 258 taken for food, the full-store tip would show.
    PlayerModel::Instance().Food = PlayerModel::Instance().Max_Food();
    msg::SCBuildingCurrencyChanged got;
    got.set_buildingid(10);
    got.set_currencyid(258);
    got.set_amount(0);
    got.set_remain(0);
    Deliver(got);
    EXPECT_EQ(LastErrorTip(), "") << "no food tip for an unknown currency";

    WatchtowerModel& tower = WatchtowerModel::Instance();
    Push(Building(9, 9, 9001));
    // The 5 marks the old value; were 259 taken for iron, the 40 in the message would replace it.
    tower.collectIron = 5;
    got.set_buildingid(9);
    got.set_currencyid(259);
    got.set_remain(40);
    Deliver(got);
    EXPECT_EQ(tower.collectIron, 5) << "259 is not iron";
}
}  // namespace

// The calendar, tarot and lucky-wheel models and the growth fund's rules, on hand-made records:
// the calendar's end times, updates, closes and today's cell with the analytics they send; the
// tarot's state rule, prices and the stored pick list; the wheel's spin analytics and pop-up; the
// fund's row-state table and its pop-up marker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/HostBridge.h"
#include "engine/ScriptedHost.h"
#include "engine/SettingsStore.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GrowthFund.h"
#include "features/gifts/WheelModel.h"
#include "state/PlayerModel.h"
#include "ui/MessageQueueManager.h"

namespace {

// Every cell gets num 1, so a test that expects another day number shows that it does not come
// from num. A dispear of 0 stands for a cell without a disappearing time of its own.
msg::DDailyGrid StateGrid(std::int32_t sn, std::int32_t status, std::int64_t dispear = 0) {
    msg::DDailyGrid g;
    g.set_num(1), g.set_sn(sn), g.set_status(status), g.set_dispeartime(dispear);
    return g;
}

// The models are singletons that outlive a test, so they are cleared both before and after each
// one; otherwise a calendar, a queued pop-up or a pick list from one test would show up in the
// next.
class ActivityModels : public ::testing::Test {
protected:
    ActivityModels() {
        EXPECT_TRUE(sample_game::Loaded());
        auto owned = std::make_unique<engine::ScriptedHost>();
        // The raw pointer has to be taken before the move: HostBridge becomes the owner and
        // `owned` is null afterwards. The tests read the recorded calls through `host`.
        host = owned.get();
        engine::HostBridge::Install(std::move(owned));
        ActivityModel::Instance().Clear();
        WheelModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        // The player's ID is part of the key the pick list is stored under, hence
        // "TarotSelectReward_77" in the tests below.
        PlayerModel::Instance().ID = 77;
    }
    ~ActivityModels() override {
        // From here on `host` must not be read. `settings` is a member, so it is destroyed only
        // after this body and is still in place while the models are cleared.
        engine::HostBridge::Install(nullptr);
        ActivityModel::Instance().Clear();
        WheelModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        PlayerModel::Instance().ID = 0;
    }
    // The analytics events' parameter lists, by event name.
    std::vector<std::vector<std::string>> Events(const std::string& name) const {
        std::vector<std::vector<std::string>> out;
        // The method name is compared first, so the arguments of other host calls, which may have
        // other types or counts, are never unpacked. The lists keep the order of the calls, which
        // the tests compare, and are returned as copies. In a list, names and values alternate, so
        // the values sit at the odd indexes.
        for (const auto& call : host->calls())
            if (call.method == "SDKQORVALogEvent" && std::get<std::string>(call.args.at(0)) == name)
                out.push_back(std::get<std::vector<std::string>>(call.args.at(1)));
        return out;
    }
    void Init(ActivityType type, std::vector<msg::DDailyGrid> grids, std::int64_t end = 5000) {
        ActivityModel::Instance().OnSCCalendarGiftInit(1, static_cast<int>(type), end, 100, grids);
    }

    // Built before the constructor's body runs, so the models are already on the scratch store
    // when they are first cleared.
    ScratchSettings settings;
    engine::ScriptedHost* host = nullptr;
    ActivityModel& model = ActivityModel::Instance();
};

TEST_F(ActivityModels, AnInitStoresItsKindAndTheLoginGiftEndsWithItsFirstDisappearingCell) {
    // The cells without a time are passed over, 7000 is the first one set, and it wins over both
    // the init's own end of 5000 and the later 9000.
    Init(ActivityType::NewLoginGift, {StateGrid(1, 5), StateGrid(2, 5), StateGrid(3, 2, 7000), StateGrid(4, 1, 9000)});
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::NewLoginGift), 7000);
    // A second init of the same kind replaces the first: no cell has a time now, so the end falls
    // back to the init's 5000 and the old 7000 is gone.
    Init(ActivityType::NewLoginGift, {StateGrid(1, 5), StateGrid(2, 2)}, 5000);
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::NewLoginGift), 5000);
    // Only the first-recharge activity queues its pop-up.
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::FirstRechargeGift));
    Init(ActivityType::FirstRechargeGift, {StateGrid(9, 1)});
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::FirstRechargeGift));
    // A kind that had no init answers with 0 and null, so callers must check the pointer before
    // they read cells.
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::ChristmasGift), 0);
    EXPECT_EQ(model.GetCalendarGiftWithType(ActivityType::ChristmasGift), nullptr);
    EXPECT_EQ(ActivityModel::GetActivityGiftType(1003), GiftType::CalendarGift);
    // 1008 carries the wheel's slots in ActivityWindowsTest.cpp; like the unknown 0 it has no gift
    // type.
    EXPECT_EQ(ActivityModel::GetActivityGiftType(1008), kNoGift);
    EXPECT_EQ(ActivityModel::GetActivityGiftType(0), kNoGift);
}

TEST_F(ActivityModels, TodayIsTheFirstCellOfStateTwoOrThree) {
    Init(ActivityType::CommonCalendarGift, {StateGrid(1, 5), StateGrid(2, 5), StateGrid(3, 3), StateGrid(4, 1)});
    ASSERT_NE(model.GetTodayGrid(ActivityType::CommonCalendarGift), nullptr);
    EXPECT_EQ(model.GetTodayGrid(ActivityType::CommonCalendarGift)->sn(), 3);
    // The cell's num is 1, so 3 is not read from it.
    EXPECT_EQ(model.GetTodyNum(ActivityType::CommonCalendarGift), 3);
    Init(ActivityType::SevenDaysGift, {StateGrid(5, 5), StateGrid(6, 4), StateGrid(7, 1)});
    EXPECT_EQ(model.GetTodayGrid(ActivityType::SevenDaysGift), nullptr);
    // 0 means that no cell is today's. A kind without an init gives the same 0, so the number
    // alone does not tell the two apart.
    EXPECT_EQ(model.GetTodyNum(ActivityType::SevenDaysGift), 0);
    EXPECT_EQ(model.GetTodyNum(ActivityType::ChristmasGift), 0);
}

TEST_F(ActivityModels, AnUpdateChangesTheLiveCellsOnlyAndReportsTheKindItTook) {
    Init(ActivityType::CommonCalendarGift, {StateGrid(11, 2)});
    Init(ActivityType::SevenDaysGift, {StateGrid(21, 2), StateGrid(22, 1)});
    Init(ActivityType::NewLoginGift, {StateGrid(31, 2)});
    // Inits of 1003 then 1005 then 1006: the list of the latest init is kept as it came.
    model.OnSCCalendarGiftUpdate({StateGrid(31, 3)});
    // One update gives one event at most: the seven-day cell makes it "7day", and 5003, which no
    // init brought, adds none of its own.
    model.OnSCCalendarGiftUpdate({StateGrid(21, 3), StateGrid(5003, 3)});
    // The common calendar takes its cell without an event; the status read below is the only trace
    // of it.
    model.OnSCCalendarGiftUpdate({StateGrid(11, 3)});
    model.OnSCCalendarGiftUpdate({StateGrid(31, 3), StateGrid(5003, 2)});
    // A cell of no calendar: nothing was taken, nothing is reported.
    model.OnSCCalendarGiftUpdate({StateGrid(999, 3)});
    // Five updates leave three events. The fourth update held 31 and then 5003 and is reported
    // under 5003, the sn of its last cell, not under the cell that the calendar holds.
    EXPECT_EQ((Events("tga_loginevent")), (std::vector<std::vector<std::string>>{
                                             {"titel", "sell id:31"}, {"titel", "7day"}, {"titel", "sell id:5003"}}));
    EXPECT_EQ(model.GetDailyGrid(ActivityType::SevenDaysGift, 21)->status(), 3);
    EXPECT_EQ(model.GetCalendarGiftWithType(ActivityType::CommonCalendarGift)->front().status(), 3);
    // The latest init was the login gift's, so the front cell is 31. It still has the 2 it came
    // with, although two updates carried a 3 for it: this list is separate from the live cells.
    EXPECT_EQ(model.calendarGiftList.front().status(), 2);
}

TEST_F(ActivityModels, ACloseEndsTheKindHoldingTheSnAndAnyOtherSnButTheTarotsEndsTheDailyOffers) {
    Init(ActivityType::CommonCalendarGift, {StateGrid(11, 2)}, 5000);
    Init(ActivityType::SevenDaysGift, {StateGrid(21, 2)}, 6000);
    // Without tarotSn the close of 900 below would be that of an unknown sn and would end the
    // daily offers, as 777 does.
    model.tarotSn = 900, model.tarotEndTime = 8000;
    model.OnSCActivityClose(21);
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::SevenDaysGift), 0);
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::CommonCalendarGift), 5000);
    // The tarot's close ends the tarot and leaves the calendar of daily offers running.
    model.OnSCActivityClose(900);
    EXPECT_EQ(model.tarotEndTime, 0);
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::CommonCalendarGift), 5000);
    // A close only sets the end time to 0; the cells stay, so a list that is not empty does not
    // mean that the activity runs.
    EXPECT_EQ(model.GetCalendarGiftWithType(ActivityType::SevenDaysGift)->size(), 1u);
    // An sn that is no cell's ends the daily offers, whose cells stay.
    model.OnSCActivityClose(777);
    EXPECT_EQ(model.GetGiftEndTime(ActivityType::CommonCalendarGift), 0);
    EXPECT_EQ(model.GetCalendarGiftWithType(ActivityType::CommonCalendarGift)->size(), 1u);
}

TEST_F(ActivityModels, TheTarotStateFollowsPicksStartAndTurnedCards) {
    struct Case {
        const char* what;
        std::vector<int> picks;
        int isStart;
        std::vector<int> open;
        ActivityModel::TarotState state;
        int drawCardCount;
    };
    using S = ActivityModel::TarotState;
    // Parentheses matter here: nine zeros, while braces would make a list of the two numbers 9 and
    // 0.
    const std::vector<int> nine(9, 0);
    // Picks are looked at first: without them the state is None even when started with cards up.
    // Once started, drawCardCount is 10 less the face-down positions, the ordinal of the next
    // card: four down give 6, none give 10. A record without positions also gives 10 but stays at
    // Start, as End needs turned cards.
    const std::vector<Case> cases{
        {"no picks", {}, 1, {5, 6}, S::None, 0},
        {"picks, not started", {1, 2}, 0, {}, S::Select, 0},
        {"started, no positions", {1, 2}, 1, {}, S::Start, 10},
        {"nine face down", {1, 2}, 1, nine, S::Start, 1},
        {"five up, four down", {1, 2}, 1, {3, 4, 5, 6, 7, 0, 0, 0, 0}, S::Start, 6},
        {"a negative is face down", {1, 2}, 1, {3, 4, 5, 6, 7, 8, 9, 10, -1}, S::Start, 9},
        {"all up", {1, 2}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, S::End, 10},
    };
    for (const Case& c : cases) {
        // Needed in each round: positions that a record does not name keep their old cards, so the
        // 5 and 6 of the first case would otherwise count in the third.
        ActivityModel::Instance().Clear();
        msg::DActivityTarot t;
        t.set_resetnum(0), t.set_isstart(c.isStart);
        for (int s : c.picks) t.add_selectsns(s);
        for (int s : c.open) t.add_opensns(s);
        model.SetTarotInfo(&t);
        EXPECT_EQ(model.tarotState, c.state) << c.what;
        EXPECT_EQ(model.drawCardCount, c.drawCardCount) << c.what;
    }
    // Picks are held highest first; a shorter record leaves the later positions as they were.
    msg::DActivityTarot three;
    three.set_resetnum(1), three.set_isstart(1);
    for (int s : {4, 9, 7}) three.add_selectsns(s);
    for (int s : {11, 0, 0}) three.add_opensns(s);
    model.SetTarotInfo(&three);
    EXPECT_EQ(model.selectSns, (std::vector<int>{9, 7, 4}));
    EXPECT_EQ(model.tarotOpenDict.at(1), 11);
    // Positions count from 1. This 9 was left by the loop's last case, "all up", since the new
    // record names only three positions; reordering the cases would break it.
    EXPECT_EQ(model.tarotOpenDict.at(9), 9);
    EXPECT_EQ(model.tarotRestNum, 1);
    // A null record is ignored and resets nothing.
    model.SetTarotInfo(nullptr);
    EXPECT_EQ(model.tarotRestNum, 1);
}

TEST_F(ActivityModels, ACardCostsItsOrdinalsRowInTheColumnOfTheCycle) {
    msg::DActivityTarotConf conf;
    conf.set_tarotsn(1), conf.set_tarotresetnum(4);
    auto& row = *conf.add_priceconfs();
    row.set_sn(1), row.set_reqtype(0), row.set_price1(10), row.set_price2(20), row.set_price3(30), row.set_price4(40), row.set_price5(50);
    model.SetTarotConf(&conf);
    EXPECT_EQ(model.GetDrawCardPrice(1, 1), 10);
    EXPECT_EQ(model.GetDrawCardPrice(1, 5), 50);
    // There are five price columns; a column past them, like an ordinal without a row, costs 0 and
    // does not fail.
    EXPECT_EQ(model.GetDrawCardPrice(1, 6), 0);
    EXPECT_EQ(model.GetDrawCardPrice(2, 1), 0);
    // Without arguments the price is that of the current card and cycle. Resets count from 0 and
    // columns from 1, so 4 resets read the fifth column, 50.
    model.drawCardCount = 1, model.tarotRestNum = 4;
    EXPECT_EQ(model.GetDrawCardPrice(), 50);
    // A reset count at the top of the range is past every cycle's column, not wrapped into none.
    model.tarotRestNum = INT32_MAX;
    EXPECT_EQ(model.GetDrawCardPrice(), 0);
    EXPECT_TRUE(model.GetRewardGroupDict().empty());
}

TEST_F(ActivityModels, ThePickListLoadsOnceSkippingJunkAndRepeatsAndIsWrittenOnEveryChange) {
    // The text must be stored before the first read, since the list is loaded only once.
    engine::SettingsStore::SetString("TarotSelectReward_77", "12,x,12,7");
    EXPECT_EQ(model.GetSelectRewardList(), (std::vector<int>{12, 7}));
    // 1 adds and 0 removes. From 12, 7 the first call appends 5, the second finds it there and
    // changes nothing, and the third takes 12 out, which leaves 7, 5 in the order of picking.
    model.SetSelectRewardList(1, 5);
    model.SetSelectRewardList(1, 5);
    model.SetSelectRewardList(0, 12);
    EXPECT_EQ(model.GetSelectRewardList(), (std::vector<int>{7, 5}));
    EXPECT_EQ(engine::SettingsStore::GetString("TarotSelectReward_77"), "7,5");
    model.ClearSelectRewardList();
    // Clearing removes the key itself and does not store an empty text.
    EXPECT_FALSE(engine::SettingsStore::HasKey("TarotSelectReward_77"));
    EXPECT_TRUE(model.GetSelectRewardList().empty());
}

TEST_F(ActivityModels, AStoredPickListLongerThanAnyPoolIsReadUpToItsCap) {
    std::string stored;
    for (int sn = 1; sn <= 150; ++sn) stored += (sn > 1 ? "," : "") + std::to_string(sn);
    engine::SettingsStore::SetString("TarotSelectReward_77", stored);
    const auto& picks = model.GetSelectRewardList();
    ASSERT_EQ(picks.size(), ActivityModel::kStoredPicksCap);
    // The stored numbers run from 1 upwards, so a last pick equal to the cap shows that the front
    // of the list was kept, in order.
    EXPECT_EQ(picks.back(), static_cast<std::int32_t>(ActivityModel::kStoredPicksCap));
}

TEST_F(ActivityModels, TheWheelNamesTheFirstTenDropsAndASingleSpinsFreeFlagIsItsOwn) {
    WheelModel& wheel = WheelModel::Instance();
    msg::SCLuckyWheelInit init;
    init.mutable_luckywheelinfo()->set_freecount(2);
    init.mutable_luckywheelinfo()->set_remindcount(9);
    init.mutable_luckywheelinfo()->set_freeseconds(5'000'000'000LL);
    wheel.OnSCLuckyWheelInit(init);
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::WheelSurf));
    // The timer holds 32 bits, so 5,000,000,000 is kept as 705,032,704.
    EXPECT_EQ(wheel.timer, static_cast<std::int32_t>(5'000'000'000LL));
    // An init without its record keeps the wheel held.
    wheel.OnSCLuckyWheelInit(msg::SCLuckyWheelInit{});
    EXPECT_EQ(wheel.luckyWheel.remindcount(), 9);

    msg::SCLuckyWheelReward ten;
    ten.set_result(true), ten.set_wheeltype(1), ten.set_lastsn(10802);
    for (int i = 0; i < 12; ++i) {
        msg::DBonus& b = *ten.add_dropinfo()->add_bonus();
        b.set_type(2), b.set_amounttype(0), b.set_amount(1);
    }
    wheel.OnScLuckyWheelReward(ten);
    // All twelve drops are held for display; the limit of ten applies only to the names in the
    // event.
    EXPECT_EQ(wheel.dDropInfos.size(), 12u);
    ASSERT_EQ(Events("tga_revenue_usd").size(), 1u);
    // A copy, because the list that Events returns is gone at the end of this statement.
    const auto tenEvent = Events("tga_revenue_usd")[0];
    EXPECT_EQ(tenEvent[3], "1");
    EXPECT_EQ(tenEvent[5], "true");
    // Nine commas separate ten names.
    EXPECT_EQ(std::count(tenEvent[7].begin(), tenEvent[7].end(), ','), 9);

    // A free spin reports itself as free; the paid spin after it as paid.
    msg::SCLuckyWheelReward one;
    one.set_result(true), one.set_wheeltype(0), one.set_free(true), one.set_lastsn(10801);
    // Three drops of one bonus each, and the next two lines raise the first drop to three bonuses,
    // so that counting drops, all bonuses or the first drop's bonuses gives different totals.
    for (int i = 0; i < 3; ++i) one.add_dropinfo()->add_bonus()->set_type(2);
    one.mutable_dropinfo(0)->add_bonus()->set_type(2);
    one.mutable_dropinfo(0)->add_bonus()->set_type(2);
    wheel.OnScLuckyWheelReward(one);
    one.set_free(false);
    one.mutable_dropinfo(0)->clear_bonus();
    wheel.OnScLuckyWheelReward(one);
    const auto events = Events("tga_revenue_usd");
    // One event of the ten-spin, then one for each bonus of a single spin's first drop: three for
    // the free spin, none for the paid one, whose first drop was emptied.
    ASSERT_EQ(events.size(), 4u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(events[i][3], "0") << i;
    EXPECT_EQ(wheel.rewardSn, 10801);
    EXPECT_FALSE(wheel.isFree);
    // Replies are counted, not turns: the ten-spin adds one like each single spin.
    EXPECT_EQ(wheel.spins, 3u);
}

TEST(GrowthFundTest, TheRowStateTableFirstMatchWins) {
    using B = GrowthFund::RowLook::Button;
    using L = GrowthFund::RowLook;
    // `packs` holds how often the fund and the row's own pack were bought, nullopt where there is
    // no such pack. An empty `look` means that the table has no answer and the row stays as it is.
    struct Case {
        const char* what;
        GrowthFund::Packs packs;
        int cur, chapter;
        std::optional<L> look;
    };
    // A chapter is passed only when `cur` is greater: 4 against 4 is not. Bought means exactly
    // once for the fund, and the row pack has an answer only for 0 and 1 once the fund is bought
    // and the chapter passed. The order matters: a missing fund pack hides the button even at
    // chapter 9 of 3.
    const std::vector<Case> cases{
        {"no fund pack", {std::nullopt, 0}, 9, 3, L{B::Hidden, false, true, 0.7f}},
        {"passed, bought, claimed", {1, 1}, 5, 3, L{B::Hidden, false, true, 0.7f}},
        {"passed, bought, to claim", {1, 0}, 5, 3, L{B::Enabled, false, false, 1.0f}},
        {"passed, bought, no row pack", {1, std::nullopt}, 5, 3, std::nullopt},
        {"passed, bought, row pack twice", {1, 2}, 5, 3, std::nullopt},
        {"not passed, bought", {1, 0}, 4, 4, L{B::Hidden, true, false, 1.0f}},
        {"passed, not bought", {0, 0}, 5, 4, L{B::Disabled, false, false, 1.0f}},
        {"not passed, not bought", {0, 0}, 3, 4, L{}},
        {"not passed, fund bought twice", {2, 0}, 3, 4, L{}},
    };
    for (const Case& c : cases) EXPECT_EQ(GrowthFund::RowState(c.packs, c.cur, c.chapter), c.look) << c.what;
}

TEST(GrowthFundTest, TheMarkerScansTheMilestonesFromTheLastDownOverTheRowsTheTableHas) {
    const std::vector<int> six{3, 6, 9, 12, 15, 18};
    // The marker becomes the highest milestone below the current chapter: 18 down to 6 are not
    // below 5, 3 is.
    EXPECT_EQ(GrowthFund::MarkerAfterOpen(six, 5, 0), 3);
    EXPECT_FALSE(GrowthFund::ShouldQueue(six, 5, 3));
    // Standing in chapter 6 does not pass milestone 6; at 7 it is passed, lies above the marker 3,
    // and the pop-up is due.
    EXPECT_FALSE(GrowthFund::ShouldQueue(six, 6, 3));
    EXPECT_TRUE(GrowthFund::ShouldQueue(six, 7, 3));
    // No milestone passed in chapter 3: the marker becomes 2, once.
    EXPECT_EQ(GrowthFund::MarkerAfterOpen(six, 3, 0), 2);
    EXPECT_FALSE(GrowthFund::ShouldQueue(six, 3, 2));
    EXPECT_TRUE(GrowthFund::ShouldQueue(six, 3, 1));
    EXPECT_EQ(GrowthFund::MarkerAfterOpen(six, 20, 9), 18);
    // A table of four rows (three milestones), one of whose levels names no chapter.
    const std::vector<int> three{4, 0, 8};
    // The 0 has to be skipped: 8 is not passed at chapter 6, and a scan that took 0 for a passed
    // milestone would stop there and never reach 4.
    EXPECT_EQ(GrowthFund::MarkerAfterOpen(three, 6, 0), 4);
    EXPECT_EQ(GrowthFund::MarkerAfterOpen(three, 9, 4), 8);
    EXPECT_EQ(GrowthFund::MarkerAfterOpen({}, 9, 0), 2);
    // The fallback marker 2 acts like a milestone of chapter 2: at 2 it is not passed yet and the
    // old marker 0 stays.
    EXPECT_EQ(GrowthFund::MarkerAfterOpen({}, 2, 0), 0);
    // The sample table's fund: six milestones after its first row.
    ASSERT_TRUE(sample_game::Loaded());
    // The count includes the milestone whose row names no chapter, so the list's size is not the
    // number of chapters that can be passed.
    EXPECT_EQ(GrowthFund::MilestoneChapters().size(), 6u);
}

}  // namespace

/*
 * Tests the forge and camp models, which keep one record per building as the server last sent it,
 * and the formula data worked out from such a record. A test builds a record with `Forge` or
 * `Camp`, delivers it, and then reads timers, balloons, prices and states or sends a request.
 * `CraftData` is filled by `SetCraftData` from a record, a level and a formula, and
 * `ChangeCraftData` then moves its costs and end time as units are queued or taken back. Records
 * carry milliseconds, while timers and formula times are in seconds.
 */
#include "config/rules/RuleMath.h"
#include "HomeFixture.h"

#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/FormulaData.h"
#include "features/home/models/HomeWindowParams.h"
#include "features/home/models/TrainModel.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "ui/Window_TokTwiceNotarizeScript.h"

namespace {

// The camp's building id. It must differ from `kForge`, because a timer push finds its model by
// building id alone.
constexpr int kCamp = 8;

// Builds a forge record. An id of 0 means no research or no production, the times are in
// milliseconds, and an item id is set only when items wait. Formula 501 is unlocked unless the
// caller passes another list.
msg::SCBuildingCraft Forge(int researchId, std::int64_t researchLeftMs, int buildId, std::int64_t leftMs, int itemCnt = 0,
                           std::vector<int> unlocked = {501}) {
    msg::SCBuildingCraft m;
    *m.mutable_building() = Building(5, kForge, 5002);
    for (int sn : unlocked) m.add_unlockids(sn);
    m.set_researchid(researchId);
    m.set_researchlefttime(researchLeftMs);
    m.set_itemid(itemCnt > 0 ? 1 : 0);
    m.set_itemcnt(itemCnt);
    m.set_lefttime(leftMs);
    m.set_buildid(buildId);
    return m;
}

// Builds a camp record with formula 801 unlocked. A research gets a fixed 60 s left; `heroes` are
// the trained ones waiting to be collected.
msg::SCBuildingTrain Camp(int researchId, std::vector<int> heroes, int buildId = 0, std::int64_t leftMs = 0) {
    msg::SCBuildingTrain m;
    *m.mutable_building() = Building(8, kCamp, 8001);
    m.add_unlockids(801);
    m.set_researchid(researchId);
    m.set_researchlefttime(researchId > 0 ? 60'000 : 0);
    for (int h : heroes) m.add_heroids(h);
    m.set_lefttime(leftMs);
    m.set_buildid(buildId);
    return m;
}

class WorkshopTest : public HomeTest {
protected:
    // The item and hero models are singletons, so they are loaded empty here; items or heroes left
    // by another test would change the unit limits and the bag check.
    WorkshopTest() {
        ItemModel::Instance().JiaZai({}, {});
        HeroModel::Instance().JiaZai({}, {});
    }

    CraftModel& forge = CraftModel::Instance();
    TrainModel& camp = TrainModel::Instance();
    BuildingTipModel& tips = BuildingTipModel::Instance();
};

// Formula 501 makes a unit in 60 seconds.
TEST_F(WorkshopTest, TheProductionTimerCountsTheUnitsLeft) {
    // The expected values are in seconds: time left for the whole queue, time left for the unit in
    // work, and the full length of the units still to make.
    struct Case {
        std::int64_t leftMs;
        std::int32_t left, current, full;
        bool balloon;
    };
    // At 150 s left, three units of 60 s remain: the full length is 180, the start lies 30 s back
    // and the current unit ends in 30 s. At exactly 180 s the current unit has its whole 60 s. 999
    // ms cuts to 0 s but still counts as one unit, so no balloon shows; only a true 0 brings it.
    for (const Case& c : {Case{150'000, 150, 30, 180, false}, Case{180'000, 180, 60, 180, false},
                          Case{999, 0, 60, 60, false}, Case{0, 0, 0, 0, true}}) {
        Deliver(Forge(0, 0, 501, c.leftMs));
        const auto timer = forge.GetBuildingTimeData(kForge);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->endTime, Now() + c.left) << c.leftMs;
        EXPECT_EQ(timer->startTime, timer->endTime - c.full) << c.leftMs;
        const auto function = tips.functionTimes().at(kForge);
        EXPECT_EQ(function->progressEndTime, Now() + c.current) << c.leftMs;
        EXPECT_EQ(tips.IsBalloon(kForge), c.balloon) << c.leftMs;
    }
    // The balloon has more than one cause: here production still has 999 ms to run, yet two
    // finished items are enough.
    Deliver(Forge(0, 0, 501, 999, 2));
    EXPECT_TRUE(tips.IsBalloon(kForge)) << "units wait to be collected";
    Deliver(Forge(502, 0, 0, 0));
    EXPECT_TRUE(tips.IsBalloon(kForge)) << "a research over and not collected";
    EXPECT_FALSE(forge.IsResearching(502)) << "a research with no time left never ran here";
}

// Past 2038 the timer and the formula's start and end are server seconds past 2^31: the work
// still runs, and a queue change moves its end from there.
TEST_F(WorkshopTest, AWorkPast2038KeepsItsTimerAndFormulaTimes) {
    // The second clock lies past 2^31 s and the third past 2^32 s, so a time cut to 32 bits would
    // show up as a wrong start or end.
    for (const std::int64_t clock : {kNow, std::int64_t{2'200'000'000}, std::int64_t{5'000'000'000}}) {
        // The clock is loaded in milliseconds, and before the record is delivered, since the end
        // times are reckoned from it.
        PlayerInfoModel::Instance().LoadServerTime(clock * 1000);
        const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
        Deliver(Forge(0, 0, 501, 150'000, 0, {501}));
        const auto timer = forge.GetBuildingTimeData(kForge);
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->endTime, now + 150) << clock;
        EXPECT_EQ(timer->startTime, now + 150 - 180) << clock;
        CraftData data;
        data.SetCraftData(forge.GetBuildingCraft(kForge), 1, ConfCraftFormula::Get(501));
        EXPECT_EQ(data.StartTime, timer->startTime) << clock;
        EXPECT_EQ(data.EndTime, now + 150) << clock;
        // A negative change queues units: one more unit of 501 pushes the end back by its 60 s.
        data.ChangeCraftData(-1);
        EXPECT_EQ(data.EndTime, now + 150 + ConfCraftFormula::Get(501)->produceCostTime) << clock;
    }
}

TEST_F(WorkshopTest, GemPricesOfTheRunningWork) {
    using Prices = WorkshopModel<CraftTraits>;
    // The arguments are units, gems per unit, time left and whole time: 1 x 10 x 300 / 600 = 5,
    // and 3 x 8 x 250 / 400 = 15.
    EXPECT_EQ(Prices::GetBuildingSkipCost(1, 10, 300, 600), 5);
    EXPECT_EQ(Prices::GetBuildingSkipCost(3, 8, 250, 400), 15);
    EXPECT_EQ(Prices::GetBuildingSkipCost(3, 8, 250, 0), 24) << "no whole time: the whole price";
    EXPECT_EQ(Prices::GetBuildingSkipCost(1, 8, 0, 0), 0);
    // 2^20 x 2^12 is 2^32, held at 2^31 - 1; half of that, rounded up, is 1073741824.
    EXPECT_EQ(Prices::GetBuildingSkipCost(1 << 20, 1 << 12, 1, 2), 1073741824) << "the product saturates at 32 bits";
    EXPECT_EQ(Prices::GetBuildingSkipCost(2, -8, 300, 600), 0) << "a negative skip price in the table gives no gems back";

    // Four units of formula 501 (60 s, 2 gems each) queued; 90 s later three are left.
    Deliver(Forge(0, 0, 501, 240'000));
    // The price uses the units still unfinished but the whole time of the queue as it was
    // delivered: 150 / 240 x 6 is 3.75, rounded up to 4.
    Pass(90);
    EXPECT_EQ(forge.GetBuildingSkipCost(kForge), 4) << "ceil(150 / 240 x 3 x 2)";
    // A running research is priced instead of production: 7.5 gems round up to 8, which sets the 7
    // and 8 gem cases below.
    Deliver(Forge(502, 90'000, 0, 0));
    EXPECT_EQ(forge.GetBuildingSkipCost(kForge), 8) << "half of research 502's 15 gems";
    EXPECT_TRUE(forge.IsResearching(502));

    PlayerModel::Instance().Gem = 7;
    forge.CSCompleteCraftResearch(kForge, true);
    ASSERT_NE(Opened<Window_TwiceNotarizeScript::Param>(1114), nullptr) << "one gem short";
    PlayerModel::Instance().Gem = 8;
    // With enough gems a confirm window opens, and the request leaves only when its action runs;
    // `sent` holding one entry also shows that the try with 7 gems sent nothing.
    forge.CSCompleteCraftResearch(kForge, true);
    const auto* confirm = Opened<Window_TwiceTokenConfirmScript::Param>(1118);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->NeedGemNum, 8);
    confirm->Action_Confirm();
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSCompleteCraftResearch wait buildingId: 7"});
}

TEST_F(WorkshopTest, FormulaStatesFollowTheRecordAndTheResearchList) {
    CraftData data;
    // Delivers a record and fills the same `data` again, so each check also shows that nothing
    // from the previous formula leaks into the new state.
    auto set = [&](const msg::SCBuildingCraft& m, int level, int sn) {
        Deliver(m);
        data.SetCraftData(forge.GetBuildingCraft(kForge), level, ConfCraftFormula::Get(sn));
        return data.CraftState();
    };
    EXPECT_EQ(set(Forge(0, 0, 0, 0), 0, 501), CraftState::Lock) << "one level below the formula";
    EXPECT_EQ(set(Forge(502, 1'000, 0, 0), 1, 502), CraftState::Researching);
    EXPECT_EQ(set(Forge(502, 1'000, 0, 0), 1, 501), CraftState::Craft) << "researched, while another researches";
    // The new record names only 503, so 502's waiting state comes from the model's memory of
    // researches it saw running.
    EXPECT_EQ(set(Forge(503, 1'000, 0, 0), 2, 502), CraftState::ResearchWaiting) << "502 still waits to be collected";
    // An end time set by hand is overwritten by the next `SetCraftData`, hence Researching again.
    // Set once more without a refill, it makes the state ResearchDone, as the state is worked out
    // on each call.
    data.EndTime = Now();
    EXPECT_EQ(set(Forge(502, 1'000, 0, 0), 1, 502), CraftState::Researching);
    data.EndTime = Now();
    EXPECT_EQ(data.CraftState(), CraftState::ResearchDone);
    // Forgets the researches seen so far. 503 ran above and would otherwise count as waiting to be
    // collected, not as open for research.
    forge.ClearAccount();
    EXPECT_EQ(set(Forge(0, 0, 0, 0), 2, 503), CraftState::Research);
    EXPECT_EQ(set(Forge(0, 0, 501, 60'000), 1, 501), CraftState::Crafting);
    data.EndTime = Now();
    EXPECT_EQ(data.CraftState(), CraftState::Craft) << "its time is over and nothing waits";
    EXPECT_EQ(set(Forge(0, 0, 0, 0, 3), 1, 501), CraftState::CraftDone);

    // The camp's data follows the same pattern: a waiting hero gives TrainDone, as waiting items
    // give CraftDone.
    TrainData trained;
    Deliver(Camp(0, {10004}));
    trained.SetTrainData(camp.GetBuildingTrain(kCamp), 1, ConfTrainningFormula::Get(801));
    EXPECT_EQ(trained.TrainState(), TrainState::TrainDone);
}

TEST_F(WorkshopTest, CostsLimitTheUnitsAndMoveWithTheQueue) {
    PlayerModel& player = PlayerModel::Instance();
    player.Mineral = 1000;
    // Formula 502 needs one of item 1021 and 150 iron a unit. 1000 iron pays for six, five items
    // for five, and the smaller limit counts.
    auto item = std::make_shared<ItemData>();
    item->Num = 5;
    ItemModel::Instance().Zengjia(1021, item);
    Deliver(Forge(0, 0, 0, 0, 0, {502}));
    CraftData data;
    data.SetCraftData(forge.GetBuildingCraft(kForge), 1, ConfCraftFormula::Get(502));
    EXPECT_EQ(data.CanCraftNum(), 5) << "five of the item needed once; 1000 iron pays six";
    EXPECT_EQ(data.GetRemainItemNum(1021), 5);
    EXPECT_EQ(data.GetRemainTokenNum("Mineral"), 1000);
    EXPECT_EQ(data.GetRemainTokenNum("Food"), player.Food) << "not a cost: what the player holds";

    Listen({"ApplicationCMD_REFRESH_CRAFT_TOKEN"});
    const std::int64_t end = data.EndTime;
    // Queueing one unit takes one item and 150 iron from what remains and adds 90 s; the opposite
    // change restores iron and end exactly. Each call posts one refresh notice.
    data.ChangeCraftData(-1);
    EXPECT_EQ(data.GetRemainItemNum(1021), 4);
    EXPECT_EQ(data.GetRemainTokenNum("Mineral"), 850);
    EXPECT_EQ(data.EndTime, end + 90);
    data.ChangeCraftData(1);
    EXPECT_EQ(data.GetRemainTokenNum("Mineral"), 1000);
    EXPECT_EQ(data.EndTime, end);
    DeliverNotifications();
    EXPECT_EQ(heard.size(), 2u);

    EXPECT_FALSE(data.IsTokenMax());
    // The smallest refund that goes over the store: the room left divided by 150 and rounded down
    // still fits, and one unit more does not.
    data.ChangeCraftData(static_cast<int>((player.Max_Mineral() - 1000) / 150) + 1);
    EXPECT_TRUE(data.IsTokenMax()) << "a refund would pass the iron store";

    CraftData free;
    free.SetCraftData(forge.GetBuildingCraft(kForge), 1, ConfCraftFormula::Get(501));
    player.Food = 0;
    // The food changed after the data was filled, so it is read again here; the limit then drops
    // to 0.
    free.InitTrainData();
    EXPECT_EQ(free.CanCraftNum(), 0);
}

// A store past 2^31 counts whole in a formula's limit and what it has left.
TEST_F(WorkshopTest, AStorePast32BitsLimitsTheUnitsWhole) {
    PlayerModel& player = PlayerModel::Instance();
    Deliver(Forge(0, 0, 0, 0, 0, {501, 502}));
    // Both amounts break in 32 bits: 3'000'000'000 would turn negative, and 2^32 + 100 would read
    // as 100.
    for (const std::int64_t held : {3'000'000'000LL, (1LL << 32) + 100}) {
        player.Food = player.Mineral = held;
        CraftData food;
        food.SetCraftData(forge.GetBuildingCraft(kForge), 1, ConfCraftFormula::Get(501));
        const auto cost = ConfCraftFormula::Get(501)->produceResourceNum;
        // The quotient is taken in 64 bits and only the result is capped, because the unit count
        // itself is a 32-bit number.
        EXPECT_EQ(food.CanCraftNum(), std::min<std::int64_t>(held / cost, INT32_MAX)) << held;
        EXPECT_EQ(food.GetRemainTokenNum("Food"), held);
        EXPECT_EQ(food.GetRemainTokenNum("Mineral"), held) << "not a cost: what the player holds";
        // Queueing all of them moves the end in 64 bits rather than wrapping it.
        const std::int32_t units = food.CanCraftNum();
        const std::int64_t end = food.EndTime;
        food.ChangeCraftData(-units);
        EXPECT_EQ(food.EndTime, end + std::int64_t{units} * ConfCraftFormula::Get(501)->produceCostTime) << held;
    }
}

TEST_F(WorkshopTest, CollectedResearchUnlocksInEveryForge) {
    // Building 70 holds the finished research while `kForge` has none. The answer names just the
    // formula, so the unlock has to reach both, and the research id is cleared on the forge that
    // held it.
    msg::SCBuildingCraft other = Forge(502, 0, 0, 0);
    other.mutable_building()->set_buildingid(70);
    Deliver(other);
    Deliver(Forge(0, 0, 0, 0));
    msg::SCCraftDrawResearchItem drawn;
    drawn.set_success(true);
    drawn.set_craftsn(502);
    Deliver(drawn);
    EXPECT_TRUE(forge.IsResearchComplete(kForge, 502));
    EXPECT_TRUE(forge.IsResearchComplete(70, 502));
    EXPECT_EQ(forge.GetBuildingCraft(70)->researchid(), 0);
    // The window opened for the new formula receives its id as a plain int.
    const int* shown = Opened<int>(1703);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*shown, 502);

    // Collecting items while the queue goes on keeps its formula and writes the time left.
    Deliver(Forge(0, 0, 501, 120'000, 2));
    msg::SCCraftDrawItem items;
    items.set_success(true);
    items.set_buildingid(kForge);
    items.set_itemid(1);
    items.set_num(2);
    Deliver(items);
    EXPECT_EQ(forge.GetBuildingCraft(kForge)->buildid(), 501);
    EXPECT_EQ(forge.GetBuildingCraft(kForge)->lefttime(), 120'000);
    EXPECT_EQ(forge.GetBuildingCraft(kForge)->itemcnt(), 0);
    // The same answer on a queue with no time left also clears the formula, so the forge reads as
    // idle.
    Deliver(Forge(0, 0, 501, 0, 2));
    Deliver(items);
    EXPECT_EQ(forge.GetBuildingCraft(kForge)->buildid(), 0) << "no time left: the queue is over";
}

TEST_F(WorkshopTest, TimerPushesReachTheModelThatHoldsTheBuilding) {
    Listen({"ApplicationCMD_TRAIN_BUILDING_TIMER", "ApplicationCMD_SPEED_CARD_USE_OVER"});
    // The camp's record must be there first: the push carries a bare building id, and the model
    // that knows this id takes it.
    Deliver(Camp(0, {}));
    msg::SCBuildingTimer timer;
    timer.set_id(kCamp);
    timer.set_lefttime(240'000);
    timer.set_type(2);
    timer.set_buildid(801);
    Deliver(timer);
    DeliverNotifications();
    EXPECT_EQ(camp.GetBuildingTrain(kCamp)->buildid(), 801);
    // The forge model must not create a record for a building it doesn't hold.
    EXPECT_EQ(forge.GetBuildingCraft(kCamp), nullptr);
    EXPECT_EQ(camp.GetBuildingRemianTime(kCamp), 240'000);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WorkshopTest, CampCollectChecksTheResearchThenTheHeroBag) {
    PlayerModel& player = PlayerModel::Instance();
    // Both a research and a trained hero are present, and a single collect sends only the research
    // request.
    Deliver(Camp(802, {10004}));
    camp.CSTrainCollect(kCamp, false);
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSTrainDrawResearchItem wait buildingId: 8"}) << "the research first";

    sent.clear();
    Deliver(Camp(0, {10004}));
    // A limit far above the heroes held keeps the bag check out of this step.
    player.MaxHeroBagNum = 1'000'000;
    camp.CSTrainCollect(kCamp, false);
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSTrainDrawHero wait buildingId: 8"});

    sent.clear();
    // Sets the limit to exactly the number of heroes held, so there is no room for one more.
    player.MaxHeroBagNum = static_cast<std::int32_t>(HeroModel::Instance().GetSYKey().size());
    struct Case {
        int bought;
        int window;
        int price;
    };
    // The price follows the slots already bought: 400 after three and 500 after four. After five
    // there is no offer, and window 1114 shows a notice with a single OK button.
    for (const Case& c : {Case{3, 1117, 400}, Case{4, 1117, 500}, Case{5, 1114, 0}}) {
        player.BuyHeroBagAmount = c.bought;
        camp.CSTrainCollect(kCamp, true);
        if (c.window == 1117) {
            const auto* offer = Opened<Window_TokTwiceNotarizeScript::Param>(1117);
            ASSERT_NE(offer, nullptr) << c.bought;
            EXPECT_EQ(offer->TokenNum, c.price);
            EXPECT_EQ(offer->NotarizeID, "hero_full_btn_002");
        } else {
            const auto* full = Opened<Window_TwiceNotarizeScript::Param>(1114);
            ASSERT_NE(full, nullptr);
            EXPECT_EQ(full->OpenType, OpenTwiceNotarizeType::OneOK);
        }
    }
    EXPECT_TRUE(sent.empty()) << "a full bag collects nothing";
}

}  // namespace

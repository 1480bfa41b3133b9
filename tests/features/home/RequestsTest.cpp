/*
 * Drives the home model's requests through the fixture: a test delivers server messages to set up
 * buildings and builders, calls a request, then compares the recorded text in `sent`, the windows
 * opened and the notices in `heard`. A request that can't go out at once opens a window whose
 * record carries a callback, and running that callback sends what was held back. The later tests
 * go the other way and feed in server answers, checking the state, tips and windows they change.
 * Notices are read after `DeliverNotifications`. Player and tip state sits in singletons and
 * statics, so tests set the values they depend on first.
 */
#include "HomeFixture.h"

#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/HomeWindowParams.h"
#include "shell/SDKManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {

class RequestsTest : public HomeTest {
protected:
    // `Building` takes grid, building id and table id, so building 1 stands on grid 1; the upgrade
    // test relies on it.
    RequestsTest() {
        Push(Building(1, 1, 1001));
        PlayerModel::Instance().InitDiamondPairs();
    }
    // Packs the workers into one queue message, so the model sees all builders change together.
    void SetQueues(std::vector<msg::DBuildingWorker> workers) {
        msg::SCBuildingQueue m;
        for (auto& w : workers) *m.add_workers() = w;
        Deliver(m);
    }
    // The text recorded for `CSBuyBuilding(6000, 6)`. "wait" marks a request sent with the waiting
    // indicator; the collect request below goes without it.
    static constexpr const char* kBuyFarm = "msg.CSBuyBuilding wait confId: 6000 id: 6";
};

TEST_F(RequestsTest, ABuyWaitsForABuilderThenForResources) {
    PlayerModel::Instance().Food = 500;
    home.CSBuyBuilding(6000, 6);
    EXPECT_EQ(sent, std::vector<std::string>{kBuyFarm}) << "a free builder and the food: sent at once";

    // The only builder is busy: the prompt, and the buy follows the finish-now.
    sent.clear();
    // Building 12 is the one the busy builder works on, with 708'000 ms left; the prompt has to
    // name it and end 708 s from now.
    Push(Building(2, 12, 2001));
    SetQueues({Worker(1, 2, 12, 708'000)});
    home.CSBuyBuilding(6000, 6);
    EXPECT_TRUE(sent.empty());
    const auto* prompt = Opened<Window_BuildQueueNotEnoughScriptParam>(1606);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->NeedTokNum, 30);
    EXPECT_EQ(prompt->BuildingId, 12);
    EXPECT_EQ(prompt->EndTime, Now() + 708);
    // The callback sends two requests and their order matters: the finish frees the builder that
    // the buy then needs.
    prompt->NotarizeAc();
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSCompleteBuildingWorker wait buildingId: 12 workerId: -1", kBuyFarm}));
}

TEST_F(RequestsTest, BothBuildersBusyOfferTheCheaperWorkAndTheFreeOneOnATie) {
    Push(Building(2, 12, 2001));
    Push(Building(3, 13, 2001));
    struct Case {
        std::int64_t vipLeftMs;
        int offered, price;
    };
    // Both builders have work. At 708 s each the prices tie and building 12 is offered for 30;
    // with 684 s on the second builder, building 13 costs 29 and wins.
    for (const Case& c : {Case{708'000, 12, 30}, Case{684'000, 13, 29}}) {
        SetQueues({Worker(1, 2, 12, 708'000), Worker(2, 2, 13, c.vipLeftMs, 1, 86'400'000)});
        home.CSBuyBuilding(6000, 6);
        const auto* skip = Opened<Window_TokTwiceNotarizeScript::Param>(1117);
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->TokenNum, c.price);
        EXPECT_EQ(skip->TitleID, "all_builder_busy_title_001");
        // Emptied in each round, so the comparison below sees just the two requests of this case.
        sent.clear();
        PlayerModel::Instance().Food = 500;
        skip->NotarizeAc();
        EXPECT_EQ(sent, (std::vector<std::string>{
                            "msg.CSCompleteBuildingWorker wait buildingId: " + std::to_string(c.offered) + " workerId: -1", kBuyFarm}));
    }
}

TEST_F(RequestsTest, AShortageIsOfferedForGemsPricedByTheResourcesOwnTable) {
    PlayerModel& player = PlayerModel::Instance();
    // The building costs 500 food, so 200 held leaves 300 to be priced in gems, while
    // `NeedTokenNum` still shows the full 500.
    player.Food = 200;
    home.CSBuyBuilding(3000, 4);
    const auto* offer = Opened<Window_TwiceTokenConfirmForConstrustScript::Param>(1514);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ConfGameResourceSn, 2);
    EXPECT_EQ(offer->NeedGemNum, PlayerModel::GetLackTokForGem(300, player.TableFood));
    EXPECT_EQ(offer->NeedTokenNum, 500);
    EXPECT_TRUE(sent.empty());
    offer->ac();
    // One exchange request stands in for the buy: function 1 with the grid first and the table id
    // second, the reverse of the call's argument order.
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSExchangeFunc wait funcType: 1 params: 4 params: 3000"});

    sent.clear();
    // With 500 iron held and 1500 priced, the upgrade costs 2000. Its exchange is function 2 and
    // carries the building id alone.
    player.Mineral = 500;
    home.CSUpgradeBuilding(1);
    offer = Opened<Window_TwiceTokenConfirmForConstrustScript::Param>(1514);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ConfGameResourceSn, 3);
    EXPECT_EQ(offer->NeedGemNum, PlayerModel::GetLackTokForGem(1500, player.TableIron)) << "iron is priced as iron";
    offer->ac();
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSExchangeFunc wait funcType: 2 params: 1"});
}

TEST_F(RequestsTest, CollectingShowsTheFlightThatFitsTheStore) {
    Listen({"ApplicationCMD_HARVEST_RES", "ApplicationCMD_RemoveRefreshTokenNotify"});
    PlayerModel& player = PlayerModel::Instance();
    // Room for 200 more iron while building 14 holds 500, so the flight must show 200, not 500.
    player.Mineral = player.Max_Mineral() - 200;
    Push(Building(3, 14, 7001));
    home.SetResourceBuilding(14, 500);
    home.CSCollectBuilding(home.GetBuildingByBId(14));
    DeliverNotifications();
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSCollectBuilding buildingId: 14"}) << "without the waiting indicator";
    EXPECT_EQ(heard, (std::vector<std::string>{"ApplicationCMD_RemoveRefreshTokenNotify", "ApplicationCMD_HARVEST_RES 200 14 6"}));
    EXPECT_FALSE(home.GetBuildingByBId(14)->IsHarvest()) << "the balloon waits after a local collect";

    // A full food store stops a farm's collect with the tip.
    sent.clear();
    // With no room at all the collect ends before any request, unlike the partly full store above.
    player.Food = player.Max_Food();
    Push(Building(2, 15, 6001));
    home.CSCollectBuilding(home.GetBuildingByBId(15));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(LastErrorTip(), "Your food storage is full.");
}

TEST_F(RequestsTest, TheServersCollectAnswerWarnsOfWhatStayedBehind) {
    Push(Building(2, 15, 6001));
    for (std::int64_t remain : {0, 30}) {
        TipManager::ResetRun();
        // The tip state is static and outlives a round, so both parts are reset to make sure the
        // tip read below comes from this answer.
        Window_DriftMessageScript::clickTime = -100.0f;
        msg::SCBuildingCurrencyChanged m;
        m.set_buildingid(15);
        m.set_currencyid(2);
        m.set_amount(100);
        // What didn't fit stays in the building as `collected`; 0 gives no tip, 30 gives the
        // full-store tip.
        m.set_remain(remain);
        Deliver(m);
        EXPECT_EQ(home.GetBuildingByBId(15)->collected, remain);
        EXPECT_EQ(LastErrorTip(), remain > 0 ? "Your food storage is full." : "") << remain;
    }
}

TEST_F(RequestsTest, ASwapExchangesBothGridsAndIds) {
    Listen({"ApplicationCMD_RELOCATE_SUCESS"});
    Push(Building(3, 20, 6001));
    Push(Building(7, 21, 3001));
    msg::SCBuildingRelocate m;
    m.set_frombuildingid(20);
    m.set_tobuildingid(21);
    m.set_success(true);
    Deliver(m);
    DeliverNotifications();
    // Building 20 moves from grid 3 to 7 and building 21 from 7 to 3. Lookups by grid and by id
    // must both follow, or later requests would name the wrong building.
    EXPECT_EQ(home.GetBuildingByGId(7)->buildingId, 20);
    EXPECT_EQ(home.GetBuildingByGId(3)->buildingId, 21);
    EXPECT_EQ(home.GetBuildingByBId(20)->gridId, 7);
    EXPECT_EQ(heard.size(), 1u);

    // The same pair is sent again as refused; had it been applied, building 20 would be back on
    // grid 3.
    m.set_success(false);
    Deliver(m);
    EXPECT_EQ(home.GetBuildingByBId(20)->gridId, 7) << "a refused swap changes nothing";
}

TEST_F(RequestsTest, AcceptedBuysCloseTheBuildWindows) {
    Open(1502);
    msg::SCBuyBuildingResult refused;
    refused.set_buildingid(30);
    refused.set_success(false);
    Deliver(refused);
    EXPECT_TRUE(UITwoManager::IsOpen(1502)) << "a refusal changes nothing";
    msg::SCBuyBuildingResult accepted = refused;
    accepted.set_success(true);
    Deliver(accepted);
    EXPECT_FALSE(UITwoManager::IsOpen(1502));

}

TEST_F(RequestsTest, TheFinishedBuildingIsKeptForTheCurrencyReport) {
    Listen({"ApplicationCMD_SPEED_CARD_USE_OVER"});
    // The id is static, so it starts from -1 here; otherwise a value left earlier could hide that
    // the refused answer wrote nothing.
    SDKManager::CdBuildingId = -1;
    msg::SCCompleteBuildingWorker m;
    m.set_buildingid(12);
    m.set_success(false);
    Deliver(m);
    EXPECT_EQ(SDKManager::CdBuildingId, -1);
    m.set_success(true);
    Deliver(m);
    DeliverNotifications();
    EXPECT_EQ(SDKManager::CdBuildingId, 12);
    EXPECT_EQ(heard.size(), 2u) << "the speed-up windows hear of both answers";
}

}  // namespace

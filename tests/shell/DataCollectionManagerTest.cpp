/*
 * Loads small config tables, calls the analytics senders and compares what comes out, down to the
 * exact text of the JSON body. Output is caught at two ends: defined events arrive through
 * SDKManager::DefinedEventObserver and collect in events_, while calls into the host are recorded
 * by a ScriptedHost. The player, shop and language values that senders ask for come from hooks,
 * which a test installs before the call that needs them. Observer, host and hooks outlive a single
 * test, so the fixture clears them afterwards. The two tests outside the fixture judge functions
 * by their return value alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "config/rules/LevelAnalytics.h"
#include "config/SampleTableFixture.h"
#include "config/tables/AllConfTables.h"
#include "engine/ScriptedHost.h"
#include "shell/DataCollectionManager.h"

namespace {

using Event = SDKManager::DefinedEvent;

// Cells are positional: number, type, key, description, two blanks, then the property name that
// some senders read from the seventh cell. The expected events hold the same data in another
// order, key first: EventRow("320001", "race", "race_enter") comes back as {"race_enter",
// "320001", "race", body}.
std::vector<std::string> EventRow(std::string sn, std::string type, std::string key, std::string des = "",
                                  std::string value1 = "") {
    return {std::move(sn), std::move(type), std::move(key), std::move(des), "", "", std::move(value1)};
}

// Records the defined events and the host calls, and gives the models' hooks fixed answers.
class Analytics : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because the bridge owns the host from Install()
    // on; host_ is usable only until TearDown() installs null. The observer captures this, so it
    // too must be gone before the fixture is destroyed.
    void SetUp() override {
        auto host = std::make_unique<engine::ScriptedHost>();
        host_ = host.get();
        engine::HostBridge::Install(std::move(host));
        SDKManager::DefinedEventObserver = [this](const Event& e) { events_.push_back(e); };
    }
    // The hooks live in the DataCollectionManager singleton and would carry over into the next
    // test. The test for missing hooks expects zeros and would read level 23 if an earlier
    // InstallPlayer() were still in force. A further hook used by a test needs its reset here as
    // well.
    void TearDown() override {
        SDKManager::DefinedEventObserver = nullptr;
        engine::HostBridge::Install(nullptr);
        auto& h = Hooks();
        h.PlayerModel.Install(nullptr);
        h.GetOnLineTime.Install(nullptr);
        h.StrongholdLevel.Install(nullptr);
        h.CurChapterId.Install(nullptr);
        h.PassNomalLevelCount.Install(nullptr);
        h.GetShopGemsItemProductId.Install(nullptr);
        h.GetLanguageText.Install(nullptr);
    }

    static DataCollectionManager& Dcm() { return DataCollectionManager::Instance(); }
    static DataCollectionManager::Hooks& Hooks() { return Dcm().hooks; }

    // The values differ so that swapped fields show up in a body. In the expected texts
    // PlayerFacts{23, 41, 3, 9876543210} appears as player level, PvE energy, PvP energy and
    // diamonds. The diamond count is beyond 32 bits, so narrowing it on the way would change the
    // text.
    void InstallPlayer() {
        Hooks().PlayerModel.Install([] { return DataCollectionManager::PlayerFacts{23, 41, 3, 9876543210LL}; });
        // In the bodies 754 comes out as landTime, 7 as castleLevel and 102 as normalMissionId.
        Hooks().GetOnLineTime.Install([] { return std::int64_t{754}; });
        Hooks().StrongholdLevel.Install([] { return 7; });
        Hooks().CurChapterId.Install([] { return 102; });
        Hooks().PassNomalLevelCount.Install([] { return 15; });
        // Item 501 alone has a product id, which the offer events carry as "iap"; for other
        // numbers the shop answers with nullopt.
        Hooks().GetShopGemsItemProductId.Install([](std::int32_t sn) {
            return sn == 501 ? std::optional<std::string>("com.game.gems_500") : std::nullopt;
        });
    }

    // The events of one call, and the host's analytics calls it made.
    std::vector<Event> Take() { return std::exchange(events_, {}); }

    engine::ScriptedHost* host_ = nullptr;
    // Filled by the observer in the order of sending. Take() swaps in an empty vector, so a
    // comparison covers just the events since the previous Take().
    std::vector<Event> events_;
};

// One sender call and the single event it must produce. std::function lets the raid case capture
// its local struct beside lambdas that capture nothing.
struct BodyCase {
    const char* what;
    std::function<void()> call;
    Event expected;
};

// Bodies are compared as text, so property order and the quoting of numbers are part of the check:
// a reordering that leaves the JSON equal in meaning still fails here.
TEST_F(Analytics, BodiesByteForByte) {
    table_fixture::Load<ConfEnterEQuestData>({EventRow("320001", "race", "race_enter")});
    table_fixture::Load<ConfEnterMissionData>({EventRow("110001", "mission", "mission_enter")});
    // The last cell becomes the JSON property name, so the table and not the code decides it:
    // "revive" with argument 0 gives {"revive":"0"}, and "gemRevive" with 1 gives
    // {"gemRevive":"1"}. An empty cell does not drop the property; it is sent under an empty name.
    table_fixture::Load<ConfFailedMissionData>({EventRow("110401", "mission", "mission_failed", "", "revive")});
    table_fixture::Load<ConfVictoryQuestData>({EventRow("310701", "quest", "quest_victory", "", "gemRevive")});
    table_fixture::Load<ConfWinQuestData>({EventRow("310801", "quest", "quest_win", "", "")});
    table_fixture::Load<ConfWinEQuestData>({EventRow("320801", "race", "race_win")});
    table_fixture::Load<ConfEQuestKillWave>({EventRow("320601", "race", "race_kill_wave")});
    // Three rows of one table take the same two arguments differently. 50100 ignores both and
    // sends an empty body, 50101 keeps the first as clickRechargeId, and 50501 sends both as vipSn
    // and IAP.
    table_fixture::Load<ConfEnterPayData>({EventRow("50100", "pay", "gems_tab"), EventRow("50101", "pay", "recharge"),
                                           EventRow("50501", "pay", "vip_buy")});
    // Here too the row number decides the body: 330002, 430010 and 60100 carry properties, while
    // 330003, 430006 and 60300 send none. The other arguments are equal within a pair, so the
    // difference can only come from the number.
    table_fixture::Load<ConfSdkPayData>({EventRow("330002", "pay", "order_reply"), EventRow("330003", "pay", "other")});
    table_fixture::Load<ConfInvitation>({EventRow("430006", "invite", "lv5"), EventRow("430010", "invite", "failed")});
    table_fixture::Load<ConfTaskData>({EventRow("60100", "task", "box_complete"), EventRow("60300", "task", "other")});
    // The text argument of this sender is the whole body: "1" arrives as 1, without braces or a
    // property name.
    table_fixture::Load<ConfVideoAd>({EventRow("440008", "ad", "video_switch")});
    table_fixture::Load<ConfRechargeData>({EventRow("100001", "pay", "recharge_vip")});
    table_fixture::Load<ConfSummonData>({EventRow("80301", "summon", "summon_p3")});
    table_fixture::Load<ConfRaidData>({EventRow("70001", "raid", "raid_result")});
    table_fixture::Load<ConfMopubVideoAD>({EventRow("460008", "ad", "mopub_failed")});
    // Needed by the recharge and summon cases, whose bodies mix player facts with arguments: vipSn
    // 12 comes from the call, playerLevel 23 from a hook.
    InstallPlayer();

    // Four values for the attacker, four for the attacked player, then the result. Within a side
    // the order is trophies before and after the change, then rank before and after: the attacker
    // goes from 1200 to 1230, the other from 1300 to 1270.
    DataCollectionManager::RaidTrophies raid{1200, 1230, 5, 6, 1300, 1270, 6, 5, 1};
    // In the quote case the argument p"},"x":"1 would close its value and add a property "x" if it
    // were written raw. The expected body has a backslash before each of its quotes, so it remains
    // one clickRechargeId.
    const BodyCase cases[] = {
        {"race enter", [] { Dcm().EnterEQuestDataCollection(320001, 321101); },
         {"race_enter", "320001", "race", R"({"levelDataSn":"321101"})"}},
        {"no properties", [] { Dcm().EnterMissionCollection(110001); }, {"mission_enter", "110001", "mission", ""}},
        {"revive named by the row", [] { Dcm().FailedMissionDataCollection(110401, 0); },
         {"mission_failed", "110401", "mission", R"({"revive":"0"})"}},
        {"another name", [] { Dcm().VictoryQuestDataCollection(310701, 1); },
         {"quest_victory", "310701", "quest", R"({"gemRevive":"1"})"}},
        {"empty name", [] { Dcm().WinQuestDataCollection(310801, 1); },
         {"quest_win", "310801", "quest", R"({"":"1"})"}},
        {"race result", [] { Dcm().WinEQuestDataCollection(320801, 321101, 1, 1200, 1500); },
         {"race_win", "320801", "race", R"({"levelDataSn":"321101","revive":"1","score":"1200","highscore":"1500"})"}},
        {"race wave", [] { Dcm().EQuestKillWaveCollection(320601, 321101, 2); },
         {"race_kill_wave", "320601", "race", R"({"levelDataSn":"321101","wave":"2"})"}},
        {"tab without properties", [] { Dcm().EnterPayDataCollection(50100, "x", "y"); },
         {"gems_tab", "50100", "pay", ""}},
        {"vip entry", [] { Dcm().EnterPayDataCollection(50501, "9", "vip_month"); },
         {"vip_buy", "50501", "pay", R"({"vipSn":"9","IAP":"vip_month"})"}},
        {"a quote stays inside its value", [] { Dcm().EnterPayDataCollection(50101, R"(p"},"x":"1)", ""); },
         {"recharge", "50101", "pay", R"({"clickRechargeId":"p\"},\"x\":\"1"})"}},
        {"order reply", [] { Dcm().LoadSdkPayData(330002, "ORD-1", "success"); },
         {"order_reply", "330002", "pay", R"({"payId":"ORD-1","status":"success"})"}},
        {"other order row", [] { Dcm().LoadSdkPayData(330003, "ORD-1", "success"); }, {"other", "330003", "pay", ""}},
        {"invite failure", [] { Dcm().LoadInviteCollection(430010, "AB12", "7", "1051"); },
         {"failed", "430010", "invite", R"({"inviteCode":"AB12","playerLevel":"7","errorCode":"1051"})"}},
        {"invite without keys", [] { Dcm().LoadInviteCollection(430006, "AB12", "7", "1051"); },
         {"lv5", "430006", "invite", ""}},
        {"box task", [] { Dcm().TaskDataCollection(60100, "7001"); },
         {"box_complete", "60100", "task", R"({"completeBoxTaskId":"7001"})"}},
        {"other task row", [] { Dcm().TaskDataCollection(60300, "7001"); }, {"other", "60300", "task", ""}},
        {"plain text body", [] { Dcm().LoadFbAdCollection(440008, "1"); }, {"video_switch", "440008", "ad", "1"}},
        {"vip recharge", [] { Dcm().RechargeVipCollection(100001, 12); },
         {"recharge_vip", "100001", "pay",
          R"({"playerLevel":"23","castleLevel":"7","pveRemainingEnergy":"41","pvpRemainingEnergy":"3",)"
          R"("normalMissionId":"102","primitiveDiamond":"9876543210","vipSn":"12"})"}},
        {"summon", [] { Dcm().SummonDataCollection(80301, 3001, 31, 32, 1, 0, 1); },
         {"summon_p3", "80301", "summon",
          R"({"summonSn":"3001","summonGroupId":"31","summonTroopGroupId":"32","summonDiamondOrToken":"1",)"
          R"("summonGuide":"0","summonSpecialWeigh":"1","diamondBalance":"9876543210"})"}},
        {"raid", [&] { Dcm().RaidDataCollection(70001, raid); },
         {"raid_result", "70001", "raid",
          R"({"attackPlayerPrimitiveTrophy":"1200","attackPlayerChangedTrophy":"1230","attackPlayerPrimitiveRank":"5",)"
          R"("attackPlayerChangedRank":"6","attackedPlayerPrimitiveTrophy":"1300","attackedPlayerChangedTrophy":"1270",)"
          R"("attackedPlayerPrimitiveRank":"6","attackedPlayerChangedRank":"5","battleResult":"1"})"}},
        {"mopub failure", [] { Dcm().LoadMopubCollection(460008, "ad-7", "no fill"); },
         {"mopub_failed", "460008", "ad", R"({"adid":"ad-7","reason":"no fill"})"}},
    };
    // Comparing with a one-element vector also fails on a missing or a second event. Take()
    // empties the record in each round, so a stray event is reported under the case that sent it.
    for (const auto& c : cases) {
        c.call();
        EXPECT_EQ(Take(), std::vector<Event>{c.expected}) << c.what;
    }
}

// An offer event joins its event row with the Sell row and the shop's product id; a gift bag event
// joins its event row with the GiftBag row. The callers pass just the offer or bag number, and the
// senders pick rows 200000, 210000 and 220000 themselves.
TEST_F(Analytics, OffersAndGiftBagsNeedTheirSecondRecords) {
    table_fixture::Load<ConfSpecialSellShow>({EventRow("200000", "sell", "sell_show")});
    table_fixture::Load<ConfSpecialSellBuy>({EventRow("210000", "sell", "sell_buy")});
    table_fixture::Load<ConfGiftBagBuy>({EventRow("220000", "gift", "bag_buy")});
    const TableSchema* sell = ConfSchema::Find("Sell");
    // The row is sized from the schema and filled by column name, so the test does not depend on
    // where a column stands. Cells that are not set stay empty.
    std::vector<std::string> offer(sell->columns.size());
    // A name that matches no column changes nothing and raises no error, so a misspelt column
    // shows up later as an empty value in the event.
    auto set = [&](std::string_view column, std::string value) {
        for (std::size_t i = 0; i < offer.size(); ++i)
            if (sell->columns[i].name == column) offer[i] = std::move(value);
    };
    set("sn", "501"), set("dataSellName", "Épée pack"), set("dataSellType", "weapon"), set("mainIcon", "icon_sword");
    set("layout", "3");
    table_fixture::Load<ConfSell>({offer});
    const TableSchema* bagSchema = ConfSchema::Find("GiftBag");
    std::vector<std::string> bag(bagSchema->columns.size());
    // The bag has two names with different destinations: dataGiftName "Gem chest" goes into the
    // event, and name "gift_bag_31" into the host's currency call. The number 300 reaches that
    // call as a change of -300.
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const auto name = bagSchema->columns[i].name;
        if (name == "sn") bag[i] = "31";
        if (name == "number") bag[i] = "300";
        if (name == "name") bag[i] = "gift_bag_31";
        if (name == "dataGiftType") bag[i] = "diamond";
        if (name == "dataGiftName") bag[i] = "Gem chest";
    }
    table_fixture::Load<ConfGiftBag>({bag});
    InstallPlayer();
    LogCapture log;

    // The five flags come out in order as push, clickIcon, clickClose, clickBuy and sellComplete,
    // so the fourth, true, gives "clickBuy":"1". They are quoted, while layout is written as the
    // bare number 3.
    Dcm().SpecialSellShowCollection(501, false, false, false, true, false);
    // Non-ASCII leaves the writer as an escape and reaches the sink as the character again.
    EXPECT_EQ(Take(), (std::vector<Event>{{"sell_show", "200000", "sell",
                                          R"({"giftType":"weapon","giftName":"Épée pack","iap":"com.game.gems_500",)"
                                          R"("layout":3,"push":"0","iconName":"icon_sword","clickIcon":"0",)"
                                          R"("clickClose":"0","clickBuy":"1","sellComplete":"0"})"}}));
    // The purchase event leaves out layout, icon and clicks and adds the player facts instead. Its
    // landTime is a bare number, unlike the quoted values around it.
    Dcm().SpecialSellBuyCollection(501);
    EXPECT_EQ(Take(), (std::vector<Event>{{"sell_buy", "210000", "sell",
                                          R"({"giftType":"weapon","giftName":"Épée pack","iap":"com.game.gems_500",)"
                                          R"("playerLevel":"23","castleLevel":"7","pveRemainingEnergy":"41",)"
                                          R"("pvpRemainingEnergy":"3","normalMissionId":"102",)"
                                          R"("primitiveDiamond":"9876543210","landTime":754})"}}));
    // No shop item, or no offer row: nothing.
    Dcm().SpecialSellShowCollection(502, true, false, false, false, false);
    Dcm().SpecialSellBuyCollection(777);
    EXPECT_TRUE(Take().empty());

    // Drops the calls recorded so far, so that the count of one below belongs to the gift bag
    // alone.
    host_->Clear();
    Dcm().GiftBagBuyCollection(31);
    EXPECT_EQ(Take(), (std::vector<Event>{{"bag_buy", "220000", "gift",
                                          R"({"giftType":"diamond","giftName":"Gem chest","giftId":"31",)"
                                          R"("playerLevel":"23","castleLevel":"7","pveRemainingEnergy":"41",)"
                                          R"("pvpRemainingEnergy":"3","normalMissionId":"102",)"
                                          R"("primitiveDiamond":"9876543210","landTime":754})"}}));
    const auto calls = host_->calls();
    // An ASSERT and not an EXPECT, because indexing calls[0] in an empty vector would be
    // undefined.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "SDKQORVALogEvent");
    // The second argument is one flat list in which keys and values alternate, so a value left out
    // would shift the pairs after it.
    EXPECT_EQ(calls[0].args, (std::vector<engine::HostValue>{
                                 std::string("tga_CurrencyeChanger"),
                                 std::vector<std::string>{"giftId", "31", "giftName", "gift_bag_31", "changeValue",
                                                          "-300", "title", "diamondGift"}}));
    // Without the bag's row, or without row 220000, neither the event nor the currency change.
    host_->Clear();
    Dcm().GiftBagBuyCollection(32);
    // With the table reloaded empty, bag 31 still has its own row and now fails on the event row;
    // bag 32 above fails on the missing bag row.
    table_fixture::Load<ConfGiftBagBuy>({});
    Dcm().GiftBagBuyCollection(31);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(host_->calls().empty());
}

// Covers a zero number, a number looked up in an empty table, and a number that a filled table
// does not hold. All of them are ordinary input here: no event, no host call and no log entry.
TEST_F(Analytics, NumbersWithoutRowsSendNothingAndLogNothing) {
    table_fixture::Load<ConfFailedMissionData>({});
    table_fixture::Load<ConfAttackQuestData>({EventRow("310101", "quest", "quest_attack")});
    // Loading rows have four cells: number, type, key and description. Only step 1 exists, so the
    // request for step 2 below finds nothing.
    table_fixture::Load<ConfLoadData>({{"1", "sdk", "sdk_init", "init"}});
    LogCapture log;
    Dcm().FailedMissionDataCollection(0, 1);
    Dcm().FailedMissionDataCollection(110401, 1);
    Dcm().AttackQuestCollection(0);
    Dcm().LoadDataCollection(2, "");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(host_->calls().empty());
    EXPECT_TRUE(log.Entries().empty());
}

// Follows an event number through the whole chain: level 1 names 110001 in its enterMissionData
// column, the installed analytics hook passes it on, and the row of that number in
// ConfEnterMissionData supplies key and type.
TEST_F(Analytics, LevelEventsFromTheTableRulesReachTheCampaignOperations) {
    table_fixture::Load<ConfEnterMissionData>({EventRow("110001", "mission", "mission_enter")});
    table_fixture::Load<ConfFailedMissionData>({EventRow("110401", "mission", "mission_failed", "", "revive")});
    table_fixture::Load<ConfLevelKillWave>({EventRow("110601", "mission", "mission_wave")});
    table_fixture::LoadNamed<ConfLevelInfo>(
        {{{"sn", "1"}, {"enterMissionData", "110001"}, {"failedMissionData", "110401"}, {"killWaveData", "110601"}}});
    DataCollectionManager::InstallLevelAnalytics();
    const ConfLevelInfo& level = *ConfLevelInfo::Get(1);
    EXPECT_TRUE(LevelAnalytics::EnterMission(level, true));
    // The flag becomes the value of the property named by the row, so true is sent as
    // {"revive":"1"}.
    EXPECT_TRUE(LevelAnalytics::FailedMission(level, true));
    EXPECT_TRUE(LevelAnalytics::KillWave(level, 3));
    // TearDown() does not clear this hook, so the test does it itself; otherwise the senders would
    // stay connected for the tests that follow.
    LevelAnalytics::DataCollectionManagerSend().Install(nullptr);
    EXPECT_EQ(Take(), (std::vector<Event>{{"mission_enter", "110001", "mission", ""},
                                          {"mission_failed", "110401", "mission", R"({"revive":"1"})"},
                                          {"mission_wave", "110601", "mission", R"({"wave":"3"})"}}));
}

TEST_F(Analytics, LoadingStepGoesToTheHostThenToTheSink) {
    // The description "not sent" must not turn up anywhere. The host gets "tga_" plus the key with
    // an empty second argument, and the event body is the caller's text "3_timeout".
    table_fixture::Load<ConfLoadData>({{"16", "update", "update_check", "not sent"}});
    Dcm().LoadDataCollection(16, "3_timeout");
    EXPECT_EQ(host_->calls().size(), 1u);
    EXPECT_EQ(host_->calls()[0].args,
              (std::vector<engine::HostValue>{std::string("tga_update_check"), std::monostate{}}));
    EXPECT_EQ(Take(), (std::vector<Event>{{"update_check", "16", "update", "3_timeout"}}));
}

// Five numbers yield two host calls and two events. A hit in the first table goes to the host
// only, a hit in one of the other two goes out as a defined event only, and number 5, found in
// none, is dropped.
TEST_F(Analytics, TutorialNumbersTryTheThreeGuideTables) {
    table_fixture::Load<ConfTumbraGuide>({EventRow("1", "t", "step_one"), EventRow("4", "t", "")});
    // Number 1 is also in the first table and number 2 also in the third, so "guide_one" and
    // "deviva_two" must stay unsent. The backslash text in the description must arrive unchanged,
    // not as the character it denotes.
    table_fixture::Load<ConfGuideData>({EventRow("1", "g", "guide_one"), EventRow("2", "g", "guide_two", R"(caf\u00e9)")});
    table_fixture::Load<ConfDedivaGuideData>({EventRow("2", "d", "deviva_two"), EventRow("3", "d", "deviva_three", "end")});

    SDKManager::SendEvent(1);  // funnel row first: the other tables are not asked
    SDKManager::SendEvent(4);  // an empty key still sends "tga_"
    SDKManager::SendEvent(2);  // the first of the other two, its description as it stands
    SDKManager::SendEvent(3);
    SDKManager::SendEvent(5);
    const auto calls = host_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<engine::HostValue>{std::string("tga_step_one"), std::monostate{}}));
    EXPECT_EQ(calls[1].args, (std::vector<engine::HostValue>{std::string("tga_"), std::monostate{}}));
    EXPECT_EQ(Take(), (std::vector<Event>{{"guide_two", "2", "g", R"(caf\u00e9)"}, {"deviva_three", "3", "d", "end"}}));
}

// The second argument is the row chosen so far. Priorities 3 and 7 select 80301 and 80701,
// whatever was there before; 9 and 0 have no row of their own and hand the earlier number back.
TEST(DataCollectionManager, SummonRowFollowsThePoolPriority) {
    const std::int32_t first = DataCollectionManager::SummonDataSn(3, 0);
    EXPECT_EQ(first, 80301);
    EXPECT_EQ(DataCollectionManager::SummonDataSn(9, first), 80301);
    EXPECT_EQ(DataCollectionManager::SummonDataSn(7, first), 80701);
    EXPECT_EQ(DataCollectionManager::SummonDataSn(0, 80101), 80101);
}

TEST(SDKManager, UnescapeTurnsUnicodeEscapesIntoCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(caf\u00e9)", "café"},
        {R"(caf\U00E9)", "café"},
        {R"(caf\u00E9!)", "café!"},
        {R"(\ud83d\ude00)", "😀"},
        {R"(\ud83dx)", "\xEF\xBF\xBD" "x"},  // a lone surrogate cannot stand in UTF-8
        {R"(\u00g9)", R"(\u00g9)"},
        {R"(\u00e)", R"(\u00e)"},
        {R"(a\\b)", R"(a\\b)"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(SDKManager::UnescapeUnicode(in), out) << in;
}

// A missing hook costs its values but not the event: the facts read 0 while rechargeDiamond keeps
// the 500 from the call. Four of the zeros come from the player hook, yet two calls log one
// message for it.
TEST_F(Analytics, HooksNotInstalledLogOnceAndReportZeros) {
    table_fixture::Load<ConfRechargeData>({EventRow("100000", "pay", "recharge")});
    // The third cell is the English text, and it is what SdkPayStatus(4) returns while no language
    // hook is installed.
    table_fixture::Load<ConfKey>({{"sell_error_003", "", "Purchase failed", "Kauf fehlgeschlagen"}});
    LogCapture log;
    Dcm().RechargeCollection(100000, 500);
    Dcm().RechargeCollection(100000, 500);
    const std::string zeros = R"({"playerLevel":"0","castleLevel":"0","pveRemainingEnergy":"0",)"
                              R"("pvpRemainingEnergy":"0","normalMissionId":"0","primitiveDiamond":"0",)"
                              R"("rechargeDiamond":"500"})";
    EXPECT_EQ(Take(), (std::vector<Event>{{"recharge", "100000", "pay", zeros}, {"recharge", "100000", "pay", zeros}}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"PlayerModel.Instance is not installed",
                                                        "HomeModel.StrongholdLevel is not installed",
                                                        "WorldMapModel.CurChapterId is not installed"}));
    // The order status speaks English until the localisation is installed.
    EXPECT_EQ(Dcm().SdkPayStatus(4), "Purchase failed");
    // The brackets make the requested key visible in the result. They also show that "success" and
    // "failed" bypass the localisation, since these come back bare.
    Hooks().GetLanguageText.Install([](std::string_view key) { return "<" + std::string(key) + ">"; });
    // Codes 4 and 5 share one text, and the unlisted codes 7 and -1 fall back to "failed".
    const std::pair<int, const char*> statuses[] = {{0, "success"},          {1, "<sell_error_001>"},
                                                    {2, "<sell_error_002>"}, {3, "<shop_recharge_not_open>"},
                                                    {4, "<sell_error_003>"}, {5, "<sell_error_003>"},
                                                    {7, "failed"},           {-1, "failed"}};
    for (auto [ret, status] : statuses) EXPECT_EQ(Dcm().SdkPayStatus(ret), status) << ret;
}

}  // namespace

/*
 * These tests push server messages into the account, hero, equipment, item, troop and common
 * handlers and check the stores, badges, windows and requests that result. The fixture's hooks
 * write each visible effect as a line of text into calls, so comparing that list also fixes the
 * order of effects. Queued notifications join it only at Deliver. Several stores have to be loaded
 * by an init push, or by a direct load of empty lists, before later changes are applied, and the
 * tests follow that order.
 */
#include <limits>

#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfHuman.h"
#include "engine/SettingsStore.h"
#include "foundation/GlobalConstants.h"
#include "net/NetServices.h"
#include "protocol/schema/system.pb.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCAccountHandler.h"
#include "state/SCCommonHandler.h"
#include "state/SCEquipHandler.h"
#include "state/SCHeroHandler.h"
#include "state/SCItemHandler.h"
#include "state/SCTroopHandler.h"
#include "state/StateFixture.h"
#include "state/TroopData.h"
#include "ui/RefusalTip.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {
// Level and rank are fixed at 1, so a test varies only the id, the configuration and the new mark.
// A conf of 0 makes a piece without a configuration, which the init push leaves out.
msg::DEquipInfo Piece(int id, int conf, bool isNew) {
    msg::DEquipInfo e;
    e.set_id(id);
    e.set_configid(conf);
    e.set_level(1);
    e.set_rank(1);
    e.set_isnew(isNew);
    return e;
}

// The new mark and the new amount are written only when given, so a plain item leaves both fields
// unset as the server would for an old stack. Either of them makes the item count as new for the
// badge.
msg::DItemInfo Item(int sn, int count, bool isNew = false, int newAmount = 0) {
    msg::DItemInfo i;
    i.set_sn(sn);
    i.set_count(count);
    if (isNew) i.set_isnew(true);
    if (newAmount) i.set_newamount(newAmount);
    return i;
}

// The configuration id matters to the tests: 424242 has no row, so such a troop is left out of the
// store.
msg::DTroop Troop(int id, int conf, bool isNew) {
    msg::DTroop t;
    t.set_id(id);
    t.set_confid(conf);
    t.set_level(1);
    t.set_isnew(isNew);
    return t;
}
}  // namespace

class HandlerTest : public StateTest {
protected:
    // Each hook reduces its call to one short line. The currency hook joins its keys and values in
    // the order given, and the dialog hook keeps only the title, so the expected lists stay
    // independent of the longer texts.
    void SetUp() override {
        StateTest::SetUp();
        Install(StateHooks::SubmitData, [this](int code) { calls.push_back("submit " + std::to_string(code)); });
        Install(StateHooks::CurrencyChange, [this](const std::vector<std::string>& kv) {
            std::string text = "currency";
            for (const auto& part : kv) text += " " + part;
            calls.push_back(text);
        });
        // This pair stands in for one stored building id: the handler reads it through the first
        // hook and resets it through the second, which the human update test sees as 7 turning
        // into -1.
        Install(StateHooks::CdBuildingId, [this] { return cdBuilding; });
        Install(StateHooks::SetCdBuildingId, [this](int id) { cdBuilding = id; });
        SetTip(NetServices::Tips().Dialog, [this](const std::string& title, const std::string&, const std::string&, std::function<void()>, bool) {
                calls.push_back("dialog " + title);
            });
        SetTip(NetServices::Tips().ShowErrorTip, [this](const std::string& text, float, bool, float) { calls.push_back("tip " + text); });
        RefusalTip::Shown = [this](std::string_view key) { calls.push_back("tip " + std::string(key)); };
    }
    // RefusalTip::Shown is static and its callback holds this fixture's address, so it must be
    // cleared before the fixture goes away or a later tip would call into a destroyed object.
    ~HandlerTest() override { RefusalTip::Shown = nullptr; }

    int cdBuilding = -1;
    SCAccountHandler account;
    SCHeroHandler heroes;
    SCEquipHandler equipment;
    SCItemHandler items;
    SCTroopHandler troops;
};

// One update touches gems, level, hero bag and VIP, and the expected list fixes the order of their
// effects. The currency line, analytics and submit are direct calls and come first; the
// notifications follow at Deliver, with the general one last.
TEST_F(HandlerTest, HumanUpdateAppliesFieldsInOrderAndAlwaysNotifiesLast) {
    PlayerModel& pd = PlayerModel::Instance();
    pd.ID = 5;
    pd.Name = "Ann";
    pd.Level = 1;
    pd.Gem = 100;
    cdBuilding = 7;
    Listen({"ApplicationCMD_REFRESH_TOKEN", "ApplicationCMD_VIPSUCCESS", "ApplicationCMD_VIPUPDATE",
            "ApplicationCMD_SCHumanUpdate"});
    msg::SCHumanUpdate update;
    msg::DHuman& h = *update.mutable_human();
    // The value is above the 32-bit limit of 2,147,483,647, so any narrowing on the way would
    // show. With 100 gems before, the reported change is 4,000,000,000 - 100 = 3,999,999,900.
    h.set_diamond(4'000'000'000LL);
    h.set_level(2);
    h.set_buyherobagamount(2);
    h.set_vipexpiretime(5'000'000);
    h.set_vipsn(3);
    account.OnSCHumanUpdate(update);
    Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "currency buildingId 7 changeValue 3999999900", "event Lv2", "role 1 测试服 5 Ann 2",
                         "submit 1002", "ApplicationCMD_REFRESH_TOKEN", "ApplicationCMD_VIPSUCCESS false",
                         "ApplicationCMD_VIPUPDATE 3", "ApplicationCMD_SCHumanUpdate"}));
    EXPECT_EQ(pd.Gem, 4'000'000'000LL);
    EXPECT_TRUE(pd.IsLevelUp);
    // The capacity adds the row for the 2 bought expansions to the row for level 2, the level set
    // by this same update, so the new level has to be used and not the old level 1.
    EXPECT_EQ(pd.MaxHeroBagNum, ConfHeroBag::Get(2)->expandingTotal + ConfHuman::Get(2)->Maxherocap);
    EXPECT_EQ(cdBuilding, -1);

    calls.clear();
    // Gems fall from 4,000,000,000 to 10 while no building id is set, and no currency line is
    // expected, only the token refresh. The empty record that follows changes nothing and still
    // sends the closing notification.
    msg::SCHumanUpdate gemsOnly;
    gemsOnly.mutable_human()->set_diamond(10);
    msg::SCHumanUpdate empty;
    empty.mutable_human();
    account.OnSCHumanUpdate(gemsOnly);
    account.OnSCHumanUpdate(empty);
    Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"ApplicationCMD_REFRESH_TOKEN", "ApplicationCMD_SCHumanUpdate",
                                               "ApplicationCMD_SCHumanUpdate"}));
}

// Result 1 stores the token and sends it on in the character login. Each of the five other codes
// shows the same dialog, and sent staying at one entry proves that none of them asks for the
// character.
TEST_F(HandlerTest, LoginReplyAsksForTheCharacterOrShowsItsDialog) {
    msg::SCLoginResult ok;
    ok.set_resultcode(1);
    ok.set_token("tok-1");
    account.OnSCLoginResult(ok);
    EXPECT_EQ(PlayerModel::Instance().loginToken, "tok-1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], R"(msg.CSCharacterLogin token: "tok-1")");
    for (int code : {0, -1, -11, -12, -99}) {
        msg::SCLoginResult refused;
        refused.set_resultcode(code);
        account.OnSCLoginResult(refused);
    }
    EXPECT_EQ(calls, std::vector<std::string>(5, "dialog Sign-in failed"));
    EXPECT_EQ(sent.size(), 1u);
}

// A character login refused, or granted without the player's record, offers the reconnect and
// takes no record in.
TEST_F(HandlerTest, ACharacterLoginWithoutItsRecordIsRefused) {
    // A level of 7 is a marker: if either reply were taken in as an empty record, the level would
    // no longer be 7.
    PlayerModel::Instance().Level = 7;
    msg::SCCharacterLoginResult refused;
    refused.set_resultcode(0);
    msg::SCCharacterLoginResult bare;
    bare.set_resultcode(1);
    for (const auto* reply : {&refused, &bare}) account.OnSCCharacterLoginResult(*reply);
    EXPECT_EQ(calls, std::vector<std::string>(2, "dialog Sign-in failed"));
    EXPECT_EQ(PlayerModel::Instance().Level, 7);
}

TEST_F(HandlerTest, HeroPushesLoadTheStoreAndCountTheBadge) {
    msg::SCHeroInit init;
    *init.add_hero() = Hero(1, 0, true);  // no config id: skipped
    *init.add_hero() = Hero(2, 10001, true);
    *init.add_hero() = Hero(3, 10002);
    *init.add_hero() = Hero(4, 999999, true);  // no config row: skipped and logged
    heroes.OnSCHeroInit(init);
    EXPECT_EQ(HeroModel::Instance().GetSYKey(), (std::vector<std::int32_t>{2, 3}));
    // Only hero 2 counts. Heroes 1 and 4 are marked new but never reach the store, and hero 3 is
    // stored without the mark.
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 301 1 0"}));

    calls.clear();
    msg::SCHeroUpdate update;
    *update.add_add() = Hero(5, 10003, true);
    *update.add_add() = Hero(6, 10004, true);
    update.add_del(2);
    *update.add_mod() = Hero(3, 10002);
    heroes.OnSCHeroUpdate(update);
    // Counting the matching lines, instead of comparing the whole list, leaves room for other
    // badge lines from the same update.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "badge 301 1 1"), 2);
    EXPECT_EQ(sent.size(), 1u);  // the album is saved once for both new heroes
    // The key list still starts with 3 although its record is now last among the values, so an
    // index into one list must not be used on the other.
    EXPECT_EQ(HeroModel::Instance().GetSYKey(), (std::vector<std::int32_t>{3, 5, 6}));
    EXPECT_EQ(HeroModel::Instance().GetSYValue().back()->ID, 3);  // a replaced record moves to the end
}

TEST_F(HandlerTest, EquipmentPushesAndTheirBadges) {
    msg::SCEquipInit init;
    *init.add_equip() = Piece(1, 40201, true);
    *init.add_equip() = Piece(2, 40202, true);
    *init.add_equip() = Piece(3, 0, true);
    equipment.OnSCEquipInit(init);
    // Pieces 1 and 2 each write a 301 line, and then one 303 line carries their total of 2. Piece
    // 3 has no configuration and adds to neither.
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 301 1 0", "badge 301 1 0", "badge 303 2 0"}));
    calls.clear();
    msg::SCEquipUpdate update;
    *update.add_add() = Piece(4, 40203, true);
    *update.add_add() = Piece(5, 40204, false);
    // Each deleted id writes one -1 line for 303 and one for 301, the unknown 77 included. With
    // the pair for the new piece 4 and nothing for the old piece 5, that makes eight lines.
    for (int id : {1, 2, 77}) update.add_del(id);
    equipment.OnSCEquipUpdate(update);
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 303 1 1", "badge 301 1 1", "badge 303 1 -1", "badge 301 1 -1",
                                               "badge 303 1 -1", "badge 301 1 -1", "badge 303 1 -1", "badge 301 1 -1"}));
    EXPECT_EQ(EquipModel::Instance().GetSYKey(), (std::vector<std::int32_t>{4, 5}));

    calls.clear();
    msg::SCEquipUpgrade refused;
    refused.set_result(false);
    // One refused message is reused with two codes: 13 has a text of its own, 5 has not.
    for (int code : {13, 5}) {
        refused.set_errorcode(code);
        equipment.OnSCEquipUpgrade(refused);
    }
    // A code without a text of its own still says the level-up failed.
    EXPECT_EQ(calls, (std::vector<std::string>{"tip 无可穿戴装备", "tip " + std::string(RefusalTip::kFailed)}));
}

// An accepted level-up closes the level-up window under the animation it opens; a refused one
// leaves it open for another try.
TEST_F(HandlerTest, AnAcceptedEquipmentLevelUpClosesTheLevelUpWindowAndOpensItsAnimation) {
    Install(StateHooks::HideWindow, [this](int id) { calls.push_back("hide " + std::to_string(id)); });
    Install(StateHooks::ShowWindow, [this](int id, std::any) { calls.push_back("window " + std::to_string(id)); });
    // Loads the store with empty lists in place of an init push, so the accepted level-up meets a
    // loaded store.
    EquipModel::Instance().JiaZai(std::vector<std::int32_t>{}, std::vector<std::shared_ptr<EquipData>>{});
    msg::SCEquipUpgrade refused;
    refused.set_result(false);
    refused.set_errorcode(4);
    equipment.OnSCEquipUpgrade(refused);
    msg::SCEquipUpgrade accepted;
    // The refusal above adds only its tip to calls. The hide line must stand before the window
    // line, since the old window is closed before the animation opens.
    accepted.set_result(true);
    *accepted.mutable_upgradeequip() = Piece(9, 40201, false);
    equipment.OnSCEquipUpgrade(accepted);
    EXPECT_EQ(calls, (std::vector<std::string>{"tip equip_ui_desc_08", "hide 1125", "window 1843"}));
}

// A rank-up starts loading its result window's view where the windows' views are, so that the
// load finds the archive the window opens from.
TEST_F(HandlerTest, ARankUpPrefetchesItsResultViewFromTheViewsFolder) {
    std::vector<std::string> prefetched;
    Install(StateHooks::PrefetchView, [&](const std::string& path) { prefetched.push_back(path); });
    Install(StateHooks::HideWindow, [](int) {});
    // Both replies carry nothing but a true result, so the prefetch may not depend on a piece or a
    // hero being present.
    msg::SCEquipUpgradeRank piece;
    piece.set_result(true);
    equipment.OnSCEquipUpgradeRank(piece);
    msg::SCHeroUpgradeRank hero;
    hero.set_result(true);
    heroes.OnSCHeroUpgradeRank(hero);
    EXPECT_EQ(prefetched, (std::vector<std::string>{"Assets/TavoskAssets/GameUIPrefab/Window_Equip/Window_EquipAscendResult",
                                                    "Assets/TavoskAssets/GameUIPrefab/Window_Hero/Window_HeroAscendResult"}));
}

TEST_F(HandlerTest, ItemAndTroopPushesShareTheInventoryBadge) {
    msg::SCItemInit init;
    *init.add_items() = Item(1, 5, false, 2);
    *init.add_items() = Item(2, 1, true);
    *init.add_items() = Item(3, 1);
    items.OnSCItemInit(init);
    msg::SCTroopInit troopInit;
    *troopInit.add_troops() = Troop(70, 21101, true);
    *troopInit.add_troops() = Troop(71, 21201, true);
    *troopInit.add_troops() = Troop(72, 424242, true);  // no config row: left out
    troops.OnSCTroopInit(troopInit);
    // Items 1 and 2 count once each, although item 1 reports a new amount of 2, so the badge
    // counts stacks and not pieces. Troops 70 and 71 then raise the same badge 201 by one each.
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 201 2 0", "badge 201 1 1", "badge 201 1 1"}));
    EXPECT_EQ(TroopModel::Instance().GetSYKey(), (std::vector<std::int32_t>{70, 71}));

    calls.clear();
    Listen({"ApplicationCMD_SPEED_CARD_USE_OVER"});
    msg::SCItemChange change;
    *change.add_mod() = Item(1, 5);        // was new, now not: -1
    *change.add_mod() = Item(2, 1, false, 3);  // was new: -1, then new again: +1
    change.add_del(99);                    // not stored: nothing
    items.OnSCItemChange(change);
    // A change with no entries still notifies, which is why the speed card notification is
    // expected twice.
    items.OnSCItemChange(msg::SCItemChange{});
    Deliver();
    EXPECT_EQ(calls, (std::vector<std::string>{"badge 201 1 -1", "badge 201 1 -1", "badge 201 1 1",
                                               "ApplicationCMD_SPEED_CARD_USE_OVER",
                                               "ApplicationCMD_SPEED_CARD_USE_OVER"}));
}

// A change that arrives before the init push throws and must leave the store unloaded but usable.
// The init then skips the item without a configuration row and loads the rest, and the very same
// change succeeds afterwards.
TEST_F(HandlerTest, AChangeBeforeTheInitPushFailsAndTheStoreStillLoadsLater) {
    msg::SCItemChange change;
    *change.add_add() = Item(1, 1);
    EXPECT_THROW(items.OnSCItemChange(change), std::runtime_error);
    msg::SCItemInit init;
    *init.add_items() = Item(424242, 1);  // no config row
    *init.add_items() = Item(2, 4);
    items.OnSCItemInit(init);
    // The store counts as loaded even though one of the two items was skipped.
    EXPECT_TRUE(ItemModel::Instance().IsInit());
    EXPECT_TRUE(ItemModel::Instance().HasItemData(2));
    items.OnSCItemChange(change);
    EXPECT_TRUE(ItemModel::Instance().HasItemData(1));
}

TEST_F(HandlerTest, AClosedFeatureOpensTheOneButtonConfirmWindow) {
    std::vector<std::pair<int, std::any>> shown;
    Install(StateHooks::ShowWindow, [&](int id, std::any param) { shown.emplace_back(id, std::move(param)); });
    SCCommonHandler().OnSCGameFunctionClosedMsg(msg::SCGameFunctionClosedMsg());
    // The fixture's dialog hook would have written a line here, so an empty list shows that only
    // the confirm window was used.
    EXPECT_EQ(calls, std::vector<std::string>{});  // no plain dialog
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 1114);
    // The pointer form of any_cast gives null when the stored type differs, so a wrong parameter
    // type ends the test at the assertion below instead of throwing.
    const auto* notice = std::any_cast<Window_TwiceNotarizeScript::Param>(&shown[0].second);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->TitleID, NetServices::GetLanguageText("Function_close_title"));
    EXPECT_EQ(notice->InfoID, NetServices::GetLanguageText("Function_close_text_tips"));
    // The title and the text are expected already translated, while the button gets its bare
    // language key.
    EXPECT_EQ(notice->OKID, "UI_Window_HeroLevelUpResult_04");
    EXPECT_EQ(notice->OpenType, OpenTwiceNotarizeType::OneOK);
    // With no callbacks and no texts for the other buttons, pressing OK has nothing further to
    // run.
    EXPECT_FALSE(notice->OK || notice->NotarizeAc || notice->CancelAc || notice->CloseAc);
    EXPECT_TRUE(notice->NotarizeID.empty() && notice->CancelID.empty());
}

TEST_F(HandlerTest, SwitchListChoosesTheHttpMethodAndPingsMoveTheClock) {
    SCCommonHandler common;
    HeroModel::Instance().JiaZai(std::vector<std::int32_t>{}, std::vector<std::shared_ptr<HeroData>>{});
    Listen({"ApplicationCMD_SERVER_SWITCH_UPDATE"});
    GlobalConstants::ClientVersion = "1.2.0";
    msg::SCGameSwitchList list;
    auto* entry = list.add_switchs();
    entry->set_switchkey("http_request_method_lib_new_version");
    // The value is a list split by semicolons, and the client's 1.2.0 is its second entry, so the
    // setting becomes 1.
    entry->set_switchvalue("1.1.0;1.2.0");
    common.OnSCGameSwitchList(list);
    Deliver();
    EXPECT_EQ(engine::SettingsStore::GetInt("HttpMethod"), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"ApplicationCMD_SERVER_SWITCH_UPDATE"}));
    // entry still points into list, so the second call sees the new value. 1.2 is only the
    // beginning of 1.2.0 and does not match, which puts the setting back to 0.
    entry->set_switchvalue("1.2");
    common.OnSCGameSwitchList(list);
    EXPECT_EQ(engine::SettingsStore::GetInt("HttpMethod"), 0);

    msg::SCPing ping;
    // The ping carries milliseconds and the clock is read in seconds: 1,800,000,000,000 / 1000 =
    // 1,800,000,000.
    ping.set_date(1'800'000'000'000);
    common.OnSCPing(ping);
    EXPECT_EQ(PlayerInfoModel::Instance().CurrentTimestamp(), 1'800'000'000);

    // Past 2038 and before 1970 a ping is taken; a time past the year 9999 (or any int64 end) is
    // refused with one line naming the message, and the clock stays as the last good ping set it.
    struct Case {
        std::int64_t ms;
        bool taken;
    };
    // 2^31 seconds is just past what a signed 32-bit time can hold, and 100,000 ms puts the value
    // 100 seconds beyond it. The shift is done in 64 bits because 1 << 31 does not fit an int.
    constexpr std::int64_t kPast2038 = (std::int64_t{1} << 31) * 1000 + 100'000;
    for (const Case c : {Case{kPast2038, true}, Case{-5'000, true}, Case{1'000'000'000'000'000, false},
                         Case{8'444'249'301'319'679, false}, Case{std::numeric_limits<std::int64_t>::min(), false},
                         Case{std::numeric_limits<std::int64_t>::max(), false}}) {
        SCOPED_TRACE(c.ms);
        // Every case starts from a good ping 7 seconds before kPast2038. That is far more than the
        // 100 ms tolerance, so even in the first case a refused ping cannot pass for a taken one.
        ping.set_date(kPast2038 - 7'000);
        common.OnSCPing(ping);
        // The good ping's log lines are dropped, so a warning found below belongs to the case
        // itself.
        log.Clear();
        ping.set_date(c.ms);
        common.OnSCPing(ping);
        const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestampMiSecond();
        // The tolerance covers the time that passes between taking the ping and reading the clock.
        // A refused case has to stay near the good ping's time.
        EXPECT_NEAR(static_cast<double>(now), static_cast<double>(c.taken ? c.ms : kPast2038 - 7'000), 100.0);
        EXPECT_EQ(log.Of(engine::LogType::Warning),
                  c.taken ? std::vector<std::string>{}
                          : std::vector<std::string>{"SCPing: the server time " + std::to_string(c.ms) +
                                                     " ms is beyond the dates the client can show; it is not taken"});
    }
}

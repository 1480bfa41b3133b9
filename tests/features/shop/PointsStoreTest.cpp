// The recharge-points event: the model on message fixtures and the sample tables, the exchange
// window's count rule, the event window's tabs, goods and tiers on its packaged templates, and the
// window drawn offscreen.
#include <gtest/gtest.h>

#include <any>

#include "config/SampleGame.h"
#include "engine/Selectable.h"
#include "engine/Tweens.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/PointsStoreModel.h"
#include "features/shop/Window_ExchangeScript.h"
#include "features/shop/Window_PointsStoreScript.h"
#include "features/social/rank/RankModel.h"
#include "foundation/LogCapture.h"
#include "engine/EngineLog.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "ui/LanguageManager.h"
#include "ui/DialogFixture.h"
#include "features/PixelCheck.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/WindowData.h"

namespace {

constexpr std::int32_t kPointsItem = 40001;  // the sample constant's points item

// The meaning of the pair depends on the list it is added to: in the buy records it is a good and
// the number bought, in the three tier lists a group and its claim state.
msg::DPointStoreKV KV(std::int32_t sn, std::int32_t num) {
    msg::DPointStoreKV kv;
    kv.set_sn(sn);
    kv.set_num(num);
    return kv;
}

// A full event state for the model to start from. The tests count on these figures: 30 recharged
// today, 999 points earned and the end time, which the countdown test repeats. Activity kind 1
// gives the cumulative event, with its own tab and the streak tab hidden.
msg::SCRechargePointInit Snapshot(std::int32_t actType) {
    msg::SCRechargePointInit init;
    init.set_sn(1);
    init.set_starttime(1'700'000'000'000);
    init.set_endtime(1'700'600'000'000);
    init.set_activitytype(0);
    init.set_acttype(actType);
    msg::DRechargePointInfo& info = *init.mutable_info();
    info.set_contday(2);
    info.set_rechargecount("60");
    info.set_pointcount(999);  // what the event earned, not the balance
    info.set_costcount(0);
    info.set_todaycount(30);
    // The model keeps what no record names: every tier and good starts this test from nothing.
    for (const auto& row : ConfPointsStore::array) *init.add_buyrecords() = KV(row->sn, 0);
    for (const auto& row : ConfPointsReward::array) {
        // Type 0 goes to the streak list, 1 to the daily list and anything else to the total list.
        // A group with several rows gets its zero record once per row, as total group 1 does
        // twice, and the repeats agree.
        auto* list = row->Type == 0 ? init.mutable_contrecoreds() : row->Type == 1 ? init.mutable_everydayrecoreds() : init.mutable_totalrecoreds();
        *list->Add() = KV(row->Group, 0);
    }
    return init;
}

}  // namespace

// Registers the three windows under test, records outgoing requests and loads a fresh snapshot for
// each test. The models, the window manager and the message queue are shared by the whole process,
// so what a test needs has to be set here or by the test itself.
class PointsStore : public PixelTest<DialogTest> {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    PointsStore() {
        AwardItemScript1::Register();
        RewardItemScript::Register();
        UITwoManager::RegistWindow<Window_PointsStoreScript>(1990, "Window_PointsStore/Window_PointsStore",
                                                             "Window_PointsStore/Window_PointsStore", true, false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_ExchangeScript>(1991, "Window_PointsStore/Window_Exchange", "Window_PointsStore/Window_Exchange",
                                                          true, true, AlignType::Center, false, 3);
        UITwoManager::RegistWindow<Window_GetExchangeScript>(1992, "Window_PointsStore/Window_GetExchange",
                                                             "Window_PointsStore/Window_GetExchange", true, true, AlignType::Center, false, 3);
        Functions::Net::SendWait.Add(onSend);
        // Must be set before the snapshot is handed over, because the model reads its balance from
        // the bag at that moment.
        player.items[kPointsItem] = 650;
        MessageQueueManager::Instance().Clear();
        Model().SCRechargePointInit(Snapshot(1));
    }
    // The delegate writes into this fixture's sent list, so it must be unhooked before the fixture
    // is gone.
    ~PointsStore() override {
        Functions::Net::SendWait.Remove(onSend);
        MessageQueueManager::Instance().Clear();
    }

    static PointsStoreModel& Model() { return PointsStoreModel::Instance(); }
    // Finds a tier by its group, whatever order the model lists them in. It gives null for an
    // unknown group, and the tests use the result unchecked, so they name only groups that the
    // sample tables have.
    static std::shared_ptr<PointGiftInfo> Tier(const PointsStoreModel::Gifts& tiers, std::int32_t group) {
        for (const auto& t : tiers)
            if (t->group == group) return t;
        return nullptr;
    }
    // One frame lets a window that was just opened ask for its assets, the loads are then
    // finished, and a second frame lets the window act on them. It also follows HideWindow, so
    // that a close has taken effect before the next step.
    void Settle() {
        Frame();
        CompleteLoads();
        Frame();
    }
    // Null when the window is not there or is of another type, which is why the tests assert on it
    // before use.
    static Window_PointsStoreScript* Store() { return dynamic_cast<Window_PointsStoreScript*>(UITwoManager::GetWindow(1990)); }
    static Window_ExchangeScript* Exchange() { return dynamic_cast<Window_ExchangeScript*>(UITwoManager::GetWindow(1991)); }
    // Null when the window, its view or the path is absent, so the helpers built on it need no
    // checks of their own.
    static engine::SceneObject* Node(UIWindow* w, const std::string& path) {
        engine::Transform* t = w && w->ViewRoot() ? w->ViewRoot()->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Looks at the whole chain of parents: a node that is active itself but sits in a hidden panel
    // counts as hidden, and so does a null node.
    static bool Visible(engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    static std::string TextAt(UIWindow* w, const std::string& path) {
        engine::SceneObject* o = Node(w, path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }

    std::vector<std::string> sent;
    // Records the type name of each message given to SendWait, in order, so a test can compare the
    // whole list and notice an extra request as well as a missing one.
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(m.GetTypeName()); }};
};

TEST_F(PointsStore, TheSnapshotReadsTheBalanceFromTheBagAndTheRecordsByTheirOwnType) {
    EXPECT_EQ(Model().pointCount, 650) << "the bag count of the points item, not what the event earned";
    EXPECT_EQ(Model().getCount, 999);
    // The same record in the streak list and in the total list changes only its own type's tier.
    msg::SCRechargePointUpdate update;
    update.set_sn(1);
    *update.mutable_info() = Snapshot(1).info();
    *update.add_contrecoreds() = KV(1, 1);
    *update.add_totalrecoreds() = KV(2, 2);
    *update.add_everydayrecoreds() = KV(77, 1);  // a group the tables lack: ignored
    *update.add_buyrecords() = KV(3, 1);
    // Group numbers repeat between the lists, so the group alone does not name a tier. Streak
    // group 1 becomes 1 while total group 1 stays 0, and total group 2 becomes 2 while streak
    // group 2 stays 0.
    Model().SCRechargePointUpdate(update);
    EXPECT_EQ(Tier(Model().GetContinueRechargeInfos(), 1)->curState, 1);
    EXPECT_EQ(Tier(Model().GetAddupRechargeInfos(), 1)->curState, 0);
    EXPECT_EQ(Tier(Model().GetAddupRechargeInfos(), 2)->curState, 2);
    EXPECT_EQ(Tier(Model().GetContinueRechargeInfos(), 2)->curState, 0);
    const auto goods = Model().GetPointsShopInfos();
    ASSERT_EQ(goods.size(), 7u);
    // Index 2 is the good with sn 3, and the buy record sent for sn 3 shows up as its count.
    EXPECT_EQ(goods[2]->itemInfo->sn, 3);
    EXPECT_EQ(goods[2]->curNum, 1);
    // Total group 1's rows are 300 then 100 in file order: the threshold is the first's, the
    // rewards are listed by points.
    const auto total = Tier(Model().GetAddupRechargeInfos(), 1);
    EXPECT_EQ(total->points, 300);
    ASSERT_EQ(total->rewardInfo_List.size(), 2u);
    // The 100-point row comes first here although the file has it second, while the threshold
    // above stays 300 from the first row.
    EXPECT_EQ(total->rewardInfo_List[0]->Points, 100);
}

TEST_F(PointsStore, AnUpdateNotifiesTheTiersBeforeTheHeader) {
    std::vector<std::string> heard;
    MsgCallbackForVoid gifts{this, 11, [&] { heard.push_back("gift"); }};
    MsgCallbackForVoid info{this, 12, [&] { heard.push_back("info"); }};
    auto& bus = NotificationManager::Instance();
    // The header's listener is registered first on purpose: if delivery only followed
    // registration, the result would be "info", "gift". The expected order can then come only from
    // the order in which the model notifies.
    bus.Add("ApplicationCMD_POINTSSTORE_INFO_UPDATE", info);
    bus.Add("ApplicationCMD_POINTSSTORE_GIFT_UPDATE", gifts);
    msg::SCRechargePointUpdate update;
    *update.mutable_info() = Snapshot(1).info();
    // The bag changes before the update arrives, and the update itself carries no balance: the 400
    // checked below shows that the model reads the bag again each time.
    player.items[kPointsItem] = 400;
    Model().SCRechargePointUpdate(update);
    bus.Update();  // the frame's delivery
    // Both callbacks write to a local list, so they have to leave the bus before the test returns.
    bus.Remove("ApplicationCMD_POINTSSTORE_INFO_UPDATE", info);
    bus.Remove("ApplicationCMD_POINTSSTORE_GIFT_UPDATE", gifts);
    EXPECT_EQ(heard, (std::vector<std::string>{"gift", "info"}));
    EXPECT_EQ(Model().pointCount, 400);
}

TEST_F(PointsStore, ABuyReplyOpensTheResultWithTheBoxCountOrOnlyLogsTheRefusal) {
    // The reply says only whether the buy went through, so the model has to remember the count and
    // the icon from this request to fill the result window. 12000 is shown there as "12K".
    Model().CSPointStoreBuy(1, 12000, IconType::Item, "item_icon_potion");
    ASSERT_EQ(sent, (std::vector<std::string>{"msg.CSPointStoreBuy"}));
    msg::SCPointStoreBuyResult ok;
    ok.set_result(true);
    Model().SCPointStoreBuyResult(ok);
    WindowData* data = UITwoManager::GetWindowData(1992);
    ASSERT_TRUE(data);
    const auto* got = std::any_cast<shop_param::GetAward>(&data->Data);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Count, "12K");
    EXPECT_EQ(got->IconName, "item_icon_potion");
    // Closed before the refusals below, whose check is that this window stays shut.
    UITwoManager::HideWindow(1992);
    Settle();

    struct Case {
        bool hasCode;
        std::int32_t code;
        const char* line;
    };
    // The logged lines say, in order: the event is not open or has ended, the purchase limit is
    // exceeded, there are not enough points, and spending the points failed. A refusal without any
    // code counts as the first.
    for (const Case& c : {Case{false, 0, "活动没开或已结束"}, Case{true, 1, "超过购买限制"}, Case{true, 2, "积分不足"}, Case{true, 3, "消耗积分失败"}}) {
        // A new capture for each case, so the list holds that refusal's line and nothing from the
        // one before.
        LogCapture log;
        msg::SCPointStoreBuyResult refused;
        refused.set_result(false);
        if (c.hasCode) refused.set_errorcode(c.code);
        Model().SCPointStoreBuyResult(refused);
        EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{c.line})) << c.code;
        EXPECT_FALSE(UITwoManager::IsOpen(1992));
    }
}

// The most is the smaller of what the balance pays for and what the limit still leaves. 100 / 30
// allows 3; 1000 / 30 allows 33, but 5 - 4 leaves 1. At price 0 the balance sets no bound, so 4 -
// 1 = 3 remain. A limit of 0 allows nothing; it does not mean unlimited.
TEST_F(PointsStore, TheExchangeCountStopsAtTheBalanceOrTheLimit) {
    struct Case {
        std::int32_t balance, price, bought, limit, most;
    };
    for (const Case& c : {Case{100, 30, 0, 5, 3}, Case{1000, 30, 4, 5, 1}, Case{0, 0, 1, 4, 3}, Case{1000, 30, 0, 0, 0}, Case{1000, 30, 5, 5, 0}}) {
        Model().pointCount = c.balance;
        // The window takes the limit before the number already bought, the reverse of their order
        // in Case.
        Open(1991, std::any(Window_ExchangeScript::Param{1, 1, c.price, c.limit, c.bought}));
        Settle();
        Window_ExchangeScript* w = Exchange();
        ASSERT_TRUE(w);
        // Ten presses go well past the largest expected count of 3, so the window itself has to
        // stop the counting.
        for (int i = 0; i < 10; ++i) w->OnAddNum();
        EXPECT_EQ(w->PitchNum(), c.most) << c.balance << " " << c.price << " " << c.bought << " " << c.limit;
        // At the most, the add button gives way to its disabled twin. This holds in the cases
        // where the most is 0 as well, when no press ever counted.
        EXPECT_FALSE(Visible(Node(w, "Image_Bg/Rect_Choose/GameButton_AddNum")));
        EXPECT_TRUE(Visible(Node(w, "Image_Bg/Rect_Choose/GameButton_AddNumUnEnable")));
        // The label is the total for the chosen count, not the price of one: 3 at 30 show 90.
        EXPECT_EQ(TextAt(w, "Image_Bg/GameButton_Exchange/Obj/Text_Token"), std::to_string(c.most * c.price));
        // Closed after each case so that the next one opens with its own parameters and a count of
        // zero.
        UITwoManager::HideWindow(1991);
        Settle();
    }
}

TEST_F(PointsStore, TheExchangeBuysOnlyAChosenCountAndClosesAtOnce) {
    Model().pointCount = 100;
    Open(1991, std::any(Window_ExchangeScript::Param{2, 2, 30, 5, 0}));
    Settle();
    // The count starts at 0, and an exchange at 0 neither sends a request nor closes the window.
    Exchange()->OnExchange();
    EXPECT_TRUE(sent.empty()) << "nothing chosen, nothing sent";
    EXPECT_TRUE(UITwoManager::IsOpen(1991));
    Exchange()->OnAddNum();
    Exchange()->OnAddNum();
    // Two at 30 cost 60 of the 100 points, so the balance does not stand in the way.
    Exchange()->OnExchange();
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSPointStoreBuy"}));
    EXPECT_EQ(Model().cur_ItemNum, 2);
    Settle();
    // No reply was ever delivered here: the window closes on sending and does not wait for the
    // server.
    EXPECT_FALSE(UITwoManager::IsOpen(1991));
}

// Walks one opening of the window from the store through an exchange to the tiers. The steps build
// on each other: the purchase count sent in the update is later read back from the exchange
// window.
TEST_F(PointsStore, TheWindowShowsTheKindsTabsTheStoreAndTheTiersStillNeeded) {
    Open(1990);
    Settle();
    Window_PointsStoreScript* w = Store();
    ASSERT_TRUE(w);
    // A cumulative event: its tab, its ranking and today's progress; the streak ones hidden.
    EXPECT_TRUE(Visible(Node(w, "Rect_TopToggle/RechargeType/AddupRecharge")));
    // Whether a tab shows depends on the event's kind, here the 1 given to Snapshot.
    EXPECT_FALSE(Visible(Node(w, "Rect_TopToggle/RechargeType/ContinueRecharge")));
    EXPECT_FALSE(Visible(Node(w, "Rect_Bottom/Rect_RechargeRank/Toggle_Groups/Toggle_ContinueRank")));
    EXPECT_TRUE(Visible(Node(w, "Rect_Top/TodayCountText")));
    EXPECT_EQ(TextAt(w, "Rect_Top/IntegralText/IntegralNum"), "650");
    // The store first: six goods in the small row, the seventh in the big list.
    EXPECT_TRUE(Visible(Node(w, "Rect_Bottom/Rect_PointsStore")));
    ASSERT_EQ(w->StoreCells().size(), 7u);
    engine::SceneObject* small = Node(w, "Rect_Bottom/Rect_PointsStore/RewardSmallItems");
    EXPECT_EQ(small->childCount(), 6);
    EXPECT_NE(w->StoreCells()[6]->gameObject().transform().parent(), &small->transform());
    // An update refills the same cells; one touch opens one exchange.
    Model().SCRechargePointUpdate([] {
        msg::SCRechargePointUpdate u;
        *u.mutable_info() = Snapshot(1).info();
        *u.add_buyrecords() = KV(1, 2);
        return u;
    }());
    NotificationManager::Instance().Update();
    Settle();
    // Still seven and not fourteen: the update must reuse the cells. Cells added on top would also
    // leave a second click listener on each button.
    ASSERT_EQ(w->StoreCells().size(), 7u);
    EXPECT_EQ(w->StoreCells()[0]->curNum, 2);
    engine::SceneObject& first = w->StoreCells()[0]->gameObject();
    // Goes through the button's own click event, so the listener that the cell attached is tested
    // too.
    first.transform().Find("GameButton_Exchange")->gameObject().GetComponent<GameButton>()->onEnableClick().Invoke();
    Settle();
    WindowData* exchange = UITwoManager::GetWindowData(1991);
    ASSERT_TRUE(exchange);
    const auto* param = std::any_cast<Window_ExchangeScript::Param>(&exchange->Data);
    ASSERT_TRUE(param);
    // The number already bought travels from the cell into the exchange window, which needs it to
    // work out what the limit still leaves.
    EXPECT_EQ(param->curNum, 2);
    EXPECT_EQ(param->NeedPoint, 50);
    UITwoManager::HideWindow(1991);
    Settle();
    // The daily tier needs 100 of today's 30; the total tiers 300 and 800 of the balance of 650.
    w->ChooseTab(Window_PointsStoreScript::Tab::Addup);
    Settle();
    auto* daily = Node(w, "Rect_Bottom/Rect_AddupRecharge/scrollViewLoop_DailyRechargeList");
    EXPECT_TRUE(Visible(daily));
    EXPECT_FALSE(Visible(Node(w, "Rect_Bottom/Rect_PointsStore")));
    auto* content = daily->GetComponent<ScrollViewLoop>()->content();
    ASSERT_GE(content->childCount(), 1);
    // The tier's type picks the figure it is measured against: the daily tier takes today's 30, so
    // 100 - 30 = 70, and the total tiers take the 650. 300 is already passed and gives 0, never a
    // negative need, while 800 - 650 = 150.
    EXPECT_EQ(AddupRechargeItemScript::StillNeeded(*Tier(Model().GetDailyRechargeInfos(), 1), 30, 650), 70);
    EXPECT_EQ(AddupRechargeItemScript::StillNeeded(*Tier(Model().GetAddupRechargeInfos(), 1), 30, 650), 0);
    EXPECT_EQ(AddupRechargeItemScript::StillNeeded(*Tier(Model().GetAddupRechargeInfos(), 2), 30, 650), 150);
    UITwoManager::HideWindow(1990);
    Settle();
}

// A day count the server sends below none shows none, and what a tier still needs is held within
// the int32 it is shown as.
TEST_F(PointsStore, CountsBelowNoneAndNeedsPastTheRangeShowTheirSoundFigure) {
    auto init = Snapshot(1);
    init.mutable_info()->set_todaycount(-50);
    init.mutable_info()->set_contday(-3);
    Model().SCRechargePointInit(init);
    Open(1990);
    Settle();
    // The expected text is built from the same language key with "0", so the check does not depend
    // on the wording.
    EXPECT_EQ(TextAt(Store(), "Rect_Top/TodayCountText"), LanguageManager::Instance().GetLanguageText("points_desc8", std::vector<std::string>{"0"}));
    EXPECT_EQ(Model().contDay, 0);
    UITwoManager::HideWindow(1990);
    Settle();
    struct Case {
        std::int32_t threshold, count, missing;
    };
    // INT32_MAX - INT32_MIN is 4294967295 and INT32_MAX - (-1) is 2147483648; both are past the
    // int32 range and are held at 2147483647. A count below zero is not raised to zero here, so
    // 100 - (-50) = 150, but a count above the threshold gives 0.
    for (const Case& c : {Case{100, 30, 70}, Case{100, 130, 0}, Case{100, -50, 150}, Case{INT32_MAX, INT32_MIN, INT32_MAX},
                          Case{INT32_MAX, -1, INT32_MAX}})
        EXPECT_EQ(ConfPointsReward::Missing(c.threshold, c.count), c.missing) << c.threshold << " - " << c.count;
}

TEST_F(PointsStore, ATapOnTheChosenTabKeepsItChosenAndItsPanelShown) {
    Open(1990);
    Settle();
    Window_PointsStoreScript* w = Store();
    ASSERT_TRUE(w);
    // Sends a pointer click to the toggle itself, as a touch would, where ChooseTab would go
    // around it. The state is read after Settle, so anything the click sets off has already
    // happened. The path must exist, since the node is used unchecked.
    auto tap = [&](const std::string& path) {
        auto* t = Node(w, path)->GetComponent<engine::Toggle>();
        engine::PointerEventData press;
        t->OnPointerClick(press);
        Settle();
        return t->isOn();
    };
    // The store is the tab chosen at opening, so this first tap already lands on a lit tab.
    EXPECT_TRUE(tap("Rect_TopToggle/RechargeType/IntegralShop"));
    EXPECT_TRUE(Visible(Node(w, "Rect_Bottom/Rect_PointsStore")));
    // The sub-tabs keep their choice the same way.
    w->ChooseTab(Window_PointsStoreScript::Tab::Addup);
    Settle();
    EXPECT_TRUE(tap("Rect_Bottom/Rect_AddupRecharge/Toggle_Groups/Toggle_DailyAddupRecharge"));
    EXPECT_TRUE(Visible(Node(w, "Rect_Bottom/Rect_AddupRecharge/scrollViewLoop_DailyRechargeList")));
    w->ChooseTab(Window_PointsStoreScript::Tab::Rank);
    Settle();
    EXPECT_TRUE(tap("Rect_Bottom/Rect_RechargeRank/Toggle_Groups/Toggle_IntegralRank"));
    EXPECT_TRUE(Visible(Node(w, "Rect_Bottom/Rect_RechargeRank")));
    UITwoManager::HideWindow(1990);
    Settle();
}

// The ranking's rows are the rank model's at once: no wait stands between the tab and them. The
// board held scores trophies: the player's own row in the points ranking reads the points the
// window's head counts, the recharge rankings' own rows their own scores.
TEST_F(PointsStore, TheRankingTabShowsItsRowsAtOnce) {
    // The scores 1234 and 9 differ from each other and from the balance of 650, so the number in
    // the player's own row tells which source it came from.
    RankModel& ranks = RankModel::Instance();
    msg::DHumanRankingInfo trophies, streak;
    trophies.set_id(PlayerModel::Instance().ID);
    trophies.set_score(1234);
    trophies.set_ranking(7);
    streak = trophies;
    streak.set_score(9);
    // The own row of the streak ranking is read from the local rank, which is why the 9 goes there
    // and the trophies go into the global one.
    ranks.curGlobalRank = trophies;
    ranks.curLocalRank = streak;
    Open(1990);
    Settle();
    Window_PointsStoreScript* w = Store();
    ASSERT_TRUE(w);
    w->ChooseTab(Window_PointsStoreScript::Tab::Rank);
    Settle();
    EXPECT_TRUE(Visible(Node(w, "Rect_Bottom/Rect_RechargeRank/ScrollView_IntegralRank")));
    EXPECT_FALSE(Visible(Node(w, "Rect_Bottom/Rect_RechargeRank/Rect_Loading")));
    const std::string own = "Rect_Bottom/Rect_RechargeRank/bottom/rank_panel/medal_panel/cup_num";
    // Expects 650, the same as the head of the window, although the board's entry says 1234.
    EXPECT_EQ(TextAt(w, own), TextAt(w, "Rect_Top/IntegralText/IntegralNum"));
    EXPECT_EQ(TextAt(w, own), std::to_string(PointsStoreModel::Instance().pointCount));
    w->ChooseRank(Window_PointsStoreScript::RankTab::Continue);
    Settle();
    EXPECT_EQ(TextAt(w, own), "9");
    UITwoManager::HideWindow(1990);
    Settle();
    // The rank model outlives the test, so its two entries are cleared for those that follow.
    ranks.curGlobalRank.reset();
    ranks.curLocalRank.reset();
}

TEST_F(PointsStore, PastTheEndTheCountDownRestsAtZero) {
    // Has to stay equal to the end time that Snapshot sets, or neither reading below is taken at
    // the end.
    constexpr std::int64_t kEndMs = 1'700'600'000'000;  // the snapshot's end
    // The server time is set before the window opens, and the window is closed again after the
    // reading, so each call starts a new countdown from its own time.
    auto countDownAt = [&](std::int64_t nowMs) {
        PlayerInfoModel::Instance().LoadServerTime(nowMs);
        Open(1990);
        Settle();
        const std::string text = TextAt(Store(), "Rect_Top/RemaingTime/TimeText");
        UITwoManager::HideWindow(1990);
        return text;
    };
    // The text at the exact end serves as the reference for zero, so the test need not spell out
    // the time format.
    const std::string atTheEnd = countDownAt(kEndMs);
    EXPECT_EQ(countDownAt(kEndMs + 3'725'000), atTheEnd) << "1 h 2 min 5 s past the end";
    EXPECT_EQ(atTheEnd.find('-'), std::string::npos);
}

TEST_F(PointsStore, AClaimableTierEnablesItsButtonAndAClaimedOneShowsItsMark) {
    // State 1 is a tier ready to be claimed and state 2 one already claimed, so total groups 1 and
    // 2 give one row of each.
    msg::SCRechargePointUpdate u;
    *u.mutable_info() = Snapshot(1).info();
    *u.add_totalrecoreds() = KV(1, 1);
    *u.add_totalrecoreds() = KV(2, 2);
    Model().SCRechargePointUpdate(u);
    Open(1990);
    Settle();
    Store()->ChooseTab(Window_PointsStoreScript::Tab::Addup);
    // The tab opens on its daily list, so the total list has to be chosen before its rows can be
    // read.
    Store()->ChooseDaily(false);
    Settle();
    auto* list = Node(Store(), "Rect_Bottom/Rect_AddupRecharge/scrollViewLoop_AddupRechargeList");
    ASSERT_TRUE(Visible(list));
    auto* content = list->GetComponent<ScrollViewLoop>()->content();
    ASSERT_EQ(content->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* row = &content->GetChild(i)->gameObject();
        auto* script = row->GetComponent<AddupRechargeItemScript>();
        ASSERT_TRUE(script && script->Tier());
        // Read from the row's own tier, so the loop does not depend on which of the two is listed
        // first.
        const bool claimable = script->Tier()->curState == 1;
        auto* claim = row->transform().Find("GameButton_Get")->gameObject().GetComponent<GameButton>();
        EXPECT_EQ(claim->IsButtonEnable, claimable) << script->Tier()->group;
        // The mark is the exact opposite of the button here because only states 1 and 2 occur
        // among these rows.
        EXPECT_EQ(Visible(&row->transform().Find("obj_getOlready")->gameObject()), !claimable) << script->Tier()->group;
    }
    // A press claims the row's own tier.
    sent.clear();
    content->GetChild(0)->Find("GameButton_Get")->gameObject().GetComponent<GameButton>()->onEnableClick().Invoke();
    EXPECT_EQ(sent, (std::vector<std::string>{"msg.CSReceiveRechargeReward"}));
    UITwoManager::HideWindow(1990);
    Settle();
}

TEST_F(PointsStore, TheStoreIsDrawnWithItsCellsAndTabs) {
    Open(1990);
    Settle();
    Window_PointsStoreScript* w = Store();
    ASSERT_TRUE(w && w->ViewRoot());
    // Finishes the opening animation, so that the view is at rest in its final place and colour
    // when the pixels are sampled.
    engine::Tweens::Complete(&w->ViewRoot()->transform());
    engine::SceneObject& cell = w->StoreCells()[0]->gameObject();
    Check("the first good's plate", &cell, {-135, -20}, {0.24f, 0.26f, 0.36f, 1});
    Check("the seventh good's plate, in the big list", &w->StoreCells()[6]->gameObject(), {-135, -20}, {0.24f, 0.26f, 0.36f, 1});
    Check("its exchange button", &cell.transform().Find("GameButton_Exchange")->gameObject(), {-100, 0}, {0.25f, 0.5f, 0.75f, 1});
    Check("the lit store tab", Node(w, "Rect_TopToggle/RechargeType/IntegralShop/Checkmark"), {-110, 40}, {0.85f, 0.6f, 0.2f, 1});
    // The other tabs are not lit: their mark is clear over the tab's own colour.
    engine::SceneObject* rank = Node(w, "Rect_TopToggle/RechargeType/RechargeRank");
    // Sampled at the same offset as the lit store tab above, so the difference in colour comes
    // from the mark alone.
    EXPECT_TRUE(Near(Drawn(*rank, {-110, 40}), Byte({0.22f, 0.24f, 0.32f, 1})));
}

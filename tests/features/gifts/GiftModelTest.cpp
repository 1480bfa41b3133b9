// The gift-pack model on the sample sell table: the cooldown per pack type in the settings store,
// the pushes' adds, mods and dels, the reward record and the avatar offers; and the activity
// messages' verdicts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GiftClock.h"
#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfSell.h"
#include "engine/SettingsStore.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/SCActivityHandler.h"
#include "foundation/LogCapture.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/HongDianManager.h"
#include "ui/RefusalTip.h"
#include "ui/HongDianType.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"

namespace {

// The record expires 3,600,000 ms, one hour, after the pinned server time. The field is in
// milliseconds like kNowMs, while the pop-up stamps are in seconds like kNow.
msg::DGiftInfo Pack(std::int32_t sn, std::int32_t bought = 0) {
    msg::DGiftInfo pack;
    pack.set_sn(sn);
    pack.set_buyedamount(bought);
    pack.set_dispeartime(kNowMs + 3'600'000);
    return pack;
}

// The packs go into the message in argument order, and the look-up test relies on that: it sends
// 60102 before 60101 to tell store order from priority order.
msg::SCGiftInit Init(std::initializer_list<std::int32_t> sns) {
    msg::SCGiftInit init;
    for (std::int32_t sn : sns) *init.add_giftinfos() = Pack(sn);
    return init;
}

}  // namespace

// The model, the queue and the player state are singletons shared by all tests in the process, so
// the fixture sets or clears them before each test and clears the gift model and the queue again
// afterwards.
class GiftModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    GiftModelTest() {
        // With realtime held at 0 the server time stays at kNowMs for the whole test. The tests
        // compare stamps with kNow for equality, so a running clock could make them fail by a
        // second.
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        PlayerInfoModel::Instance().LoadServerTime(kNowMs);
        // This must be the same 42 that Key() passes to PopUpKey. Otherwise the tests would write
        // and read stamps under another player's key than the model uses.
        PlayerModel::Instance().ID = 42;
        // Level 5 is above the level four that the alliance share offer waits for; the test of
        // that offer sets its own level.
        PlayerModel::Instance().Level = 5;
        GiftModel::Instance().Clear();
        queue.Clear();
    }
    ~GiftModelTest() override {
        PlayerInfoModel::RealtimeClock = nullptr;
        GiftModel::Instance().Clear();
        queue.Clear();
    }
    // The type is the sell row's type, not the pack's sn: pack 10101 is stamped under type 1,
    // 30101 under 301 and 22000 under 1701.
    static std::string Key(std::int32_t type) { return ConfSell::PopUpKey(42, type); }
    static std::vector<MessageQueueType> Queued() { return MessageQueueManager::Instance().MessageList(); }
    // Returns the sns in store order, so comparing the result checks positions as well as
    // membership.
    static std::vector<std::int32_t> Held() {
        std::vector<std::int32_t> sns;
        for (const auto& g : GiftModel::Instance().gifts) sns.push_back(g.sn());
        return sns;
    }

    // As a member it is constructed before the fixture's constructor body and destroyed after the
    // destructor body, so it is alive during both Clear() calls and the whole test.
    ScratchSettings settings;
    MessageQueueManager& queue = MessageQueueManager::Instance();
    GiftModel& model = GiftModel::Instance();
};

TEST_F(GiftModelTest, TheInitQueuesOnlyOncePushTimeHasFullyPassedAndRenewsTheStamp) {
    // The newbie packs wait 3600 s: a stamp exactly 3600 s old holds, one more second lets through.
    const auto& row = ConfSell::Get(10101);
    // Guards the numbers below: if the sample row's wait changed, the stamps of 3600 and 3601 s
    // would no longer sit on either side of the limit.
    ASSERT_TRUE(row && row->pushTime == 3600);
    engine::SettingsStore::SetInt(Key(1), kNow - 3600);
    model.OnSCGiftInit(Init({10101}));
    EXPECT_TRUE(Queued().empty());
    // A held-back pack must leave the stamp alone. If each init renewed it, a player logging in
    // more often than once an hour would never see the pop-up.
    EXPECT_EQ(ConfSell::PopUpStamp(Key(1)), kNow - 3600);

    engine::SettingsStore::SetInt(Key(1), kNow - 3601);
    model.OnSCGiftInit(Init({10101}));
    EXPECT_EQ(Queued(), std::vector<MessageQueueType>{MessageQueueType::NewbieGift});
    EXPECT_EQ(ConfSell::PopUpStamp(Key(1)), kNow);
}

// A pack bought to its limit that the server still holds open pops up as any other once its
// kind's cool-down is over, and its kind's time is stored; within the cool-down it waits.
TEST_F(GiftModelTest, APackSoldOutPopsUpAsAnyOtherOnceItsCooldownIsOver) {
    // One purchase uses up the limit, so the record sent below with buyedamount 1 has nothing left
    // to sell.
    ASSERT_EQ(ConfSell::Get(10103)->Stock(1), 0);
    engine::SettingsStore::SetInt(Key(1), kNow - 7200);
    msg::SCGiftInit init;
    *init.add_giftinfos() = Pack(10103, 1);
    model.OnSCGiftInit(init);
    EXPECT_EQ(Queued(), std::vector<MessageQueueType>{MessageQueueType::NewbieGift});
    EXPECT_EQ(ConfSell::PopUpStamp(Key(1)), kNow);
    queue.Clear();
    // The pack is still held, but its stamp was renewed to kNow a moment ago. Its age is 0 s, so a
    // second check queues nothing.
    model.CheckAllMessageTip();
    EXPECT_TRUE(Queued().empty());
}

TEST_F(GiftModelTest, AnAddedPackQueuesAtOnceWhateverTheCooldownAndAHeldOneIsIgnored) {
    model.OnSCGiftInit(Init({30101}));
    // Drops whatever the init queued, so the expectation below sees only what the update adds.
    queue.Clear();
    engine::SettingsStore::SetInt(Key(301), kNow - 60);
    msg::SCGiftUpdate update;
    *update.add_adds() = Pack(30101, 2);  // already held: the held record stays
    *update.add_adds() = Pack(30102);
    model.OnSCGiftUpdate(update);
    EXPECT_EQ(Queued(), std::vector<MessageQueueType>{MessageQueueType::Diamond1Gift});
    EXPECT_EQ(ConfSell::PopUpStamp(Key(301)), kNow);
    // The duplicate add carried 2; a count of 0 shows that it did not overwrite the held record.
    EXPECT_EQ(model.GetGift(30101)->buyedamount(), 0);
    EXPECT_EQ(Held(), (std::vector<std::int32_t>{30101, 30102}));
}

TEST_F(GiftModelTest, ModsReplaceOrAddAndDelsRemoveInThatOrder) {
    model.OnSCGiftInit(Init({30101, 30201}));
    msg::SCGiftUpdate update;
    *update.add_adds() = Pack(30101, 0);
    *update.add_mods() = Pack(30101, 1);  // in adds (held) and mods: the mods record holds
    *update.add_mods() = Pack(30301, 0);  // in mods and dels: gone
    update.add_dels(30301);
    update.add_dels(99999);               // not held: ignored
    model.OnSCGiftUpdate(update);
    // Traced: the store starts as 30101, 30201; the add of 30101 is skipped, the mod replaces it
    // in place, 30301 is added by its mod and then removed by its del. The unchanged order shows
    // that a replaced pack keeps its position.
    EXPECT_EQ(Held(), (std::vector<std::int32_t>{30101, 30201}));
    EXPECT_EQ(model.GetGift(30101)->buyedamount(), 1);
}

TEST_F(GiftModelTest, TypesWithoutAPopUpStampButQueueNothing) {
    // The growth fund has no pop-up: its stamp is written, and it is the pack isDis looks for.
    model.OnSCGiftInit(Init({22000}));
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(ConfSell::PopUpStamp(Key(1701)), kNow);
    EXPECT_FALSE(model.isDis);
    // An init without pack 22000 turns isDis true, so the flag follows the packs of the latest
    // init.
    model.OnSCGiftInit(Init({30101}));
    EXPECT_TRUE(model.isDis);
}

TEST_F(GiftModelTest, TheAllianceShareOfferWaitsForLevelFour) {
    PlayerModel::Instance().Level = 3;
    model.OnSCGiftInit(Init({100201}));
    EXPECT_TRUE(Queued().empty());
    // No stamp may be written while the level is too low. A stamp here would start the cool-down,
    // and the offer could then be held back on reaching level four.
    EXPECT_FALSE(engine::SettingsStore::HasKey(Key(1002)));
    PlayerModel::Instance().Level = 4;
    // No new init is needed: the pack stayed held, and the check looks at the level again.
    model.CheckAllMessageTip();
    EXPECT_EQ(Queued(), std::vector<MessageQueueType>{MessageQueueType::AllianceShareGift});
}

TEST_F(GiftModelTest, LookUpsByTypeSkipPacksWithoutARowAndListByPriority) {
    // The pack without a row comes first, so the look-up by type has to step over it before it
    // finds 60102.
    model.OnSCGiftInit(Init({99999, 60102, 30101, 60101}));
    EXPECT_NE(model.GetGift(99999), nullptr);  // held, though no row knows it
    EXPECT_EQ(model.GetGift(GiftType::CollectionGift)->sn(), 60102);  // store order
    std::vector<std::int32_t> list;
    for (const auto& g : model.GetGiftInfoList(GiftType::CollectionGift)) list.push_back(g.sn());
    EXPECT_EQ(list, (std::vector<std::int32_t>{60101, 60102}));  // priority 1, then 2
    EXPECT_EQ(model.GetGift(GiftType::Diamond4Gift), nullptr);
}

TEST_F(GiftModelTest, TheRewardRecordIsBuiltOnceFromTheDropUnlessTheServerSentOne) {
    model.OnSCGiftInit(Init({30201}));
    const auto built = model.GetGiftDrop(30201);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->diamond(), 600);
    EXPECT_EQ(built->food(), 700);
    EXPECT_EQ(built->iron(), 400);
    EXPECT_FALSE(built->has_exp() || built->has_farmer()) << "an amount of 0 is left unset";
    ASSERT_EQ(built->bonus_size(), 2);
    EXPECT_EQ(built->bonus(0).type(), 2);
    EXPECT_EQ(built->bonus(0).amounttype(), 1);
    EXPECT_EQ(built->bonus(0).amount(), 5);
    // The server's record of a held pack wins over the built one.
    msg::SCGiftUpdate update;
    msg::DGiftInfo withDrop = Pack(30201);
    withDrop.mutable_dropinfo()->set_diamond(7);
    *update.add_mods() = withDrop;
    // The reward for 30201 was already built above with 600 diamonds. The mod's own record must
    // replace it, so the next call gives 7.
    model.OnSCGiftUpdate(update);
    EXPECT_EQ(model.GetGiftDrop(30201)->diamond(), 7);
    EXPECT_FALSE(model.GetGiftDrop(424242));  // no sell row
}

TEST_F(GiftModelTest, AvatarOffersTakeTheFirstOfEachStallInLocationOrderAndABuyRaisesItsBadge) {
    msg::SCAvatarGiftUpdate offers;
    const auto offer = [&offers](std::int32_t sn, std::int32_t stall, std::int32_t location, std::int32_t goods) {
        msg::DAvatarGiftInfo& o = *offers.add_gifts();
        o.set_sn(sn), o.set_group(1), o.set_goodssn(goods), o.set_stall(stall), o.set_location(location);
        o.set_price(100), o.set_timestart(0), o.set_timeend(0);
    };
    const auto& photo = ConfHeadPhoto::array.front();
    // Stall 1 gets two offers, at locations 5 and 2, so sn 2 comes before sn 1 although it was
    // sent later. Stall 2 has only sn 3.
    offer(1, 1, 5, photo->sn);
    offer(2, 1, 2, photo->sn);
    offer(3, 2, 9, photo->sn);
    offer(4, 3, 20, 201);  // an avatar
    offer(5, 3, 21, 301);  // a pin
    model.OnSCAvatarGiftUpdate(&offers);
    ASSERT_NE(model.AvatarGiftInfo1(), nullptr);
    EXPECT_EQ(model.AvatarGiftInfo1()->sn(), 2);
    EXPECT_EQ(model.AvatarGiftInfo2()->sn(), 3);
    EXPECT_EQ(model.AvatarGiftInfos().front().sn(), 2);

    // Badge counts live in a singleton, so they start from zero here for the exact counts below.
    HongDianManager::Instance().Clear();
    // The dot depends on the photo's type, and the expected 209 holds only if the table's first
    // photo is of type 1.
    ASSERT_EQ(photo->type, 1);
    msg::SCBuyAvatarGift refused;
    refused.set_sn(1);
    refused.set_ret(3);
    model.OnSCBuyAvatarGift(&refused);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(209), 0);
    // A background lights dot 209, an avatar 208, a pin 210.
    for (const auto& [sn, dot] : {std::pair{1, 209}, std::pair{4, 208}, std::pair{5, 210}}) {
        // Sn 1 is not the first of its stall, yet its purchase still raises a badge, so the offer
        // is looked up among all those held. A count of exactly 1 for dot 209 also shows that the
        // refused buy added nothing.
        msg::SCBuyAvatarGift bought;
        bought.set_sn(sn);
        bought.set_ret(0);
        model.OnSCBuyAvatarGift(&bought);
        EXPECT_EQ(HongDianManager::Instance().GetDianShu(dot), 1) << sn;
    }
    // A null update empties the offers, and the accessor then returns null.
    model.OnSCAvatarGiftUpdate(nullptr);
    EXPECT_EQ(model.AvatarGiftInfo1(), nullptr);
}

// The tarot and wheel replies carry a verdict: a refusal is its error line and a failure tip, and
// changes nothing.
TEST(SCActivityHandlerTest, RefusedTarotAndWheelRepliesLogTheirCodeAndTellTheFailure) {
    // The hooks belong to a shared model and the lambdas capture locals by reference, so they must
    // be uninstalled before the test returns.
    auto& models = SCActivityHandler::Model();
    std::vector<std::string> calls;
    int tips = 0;
    RefusalTip::Shown = [&tips](std::string_view) { ++tips; };
    models.OpenTarot.Install([&calls] { calls.push_back("open"); });
    models.ClearSelectRewardList.Install([&calls] { calls.push_back("clear"); });
    models.OnScLuckyWheelReward.Install([&calls](const msg::SCLuckyWheelReward&) { calls.push_back("wheel"); });
    SCActivityHandler handler;
    LogCapture log;

    msg::SCActivityTarotSelectPool pool;
    pool.set_ret(3);
    handler.OnSCActivityTarotSelectPool(pool);
    msg::SCActivityTarotReset reset;
    reset.set_ret(5);
    handler.OnSCActivityTarotReset(reset);
    msg::SCLuckyWheelReward wheel;
    // The wheel reply signals refusal by a false result and carries its code in a separate field,
    // while the tarot replies use a nonzero ret for both.
    wheel.set_result(false);
    wheel.set_errorcode(7);
    handler.OnSCLuckyWheelReward(wheel);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Of(engine::LogType::Error),
              (std::vector<std::string>{"SCActivityTarotSelectPool Error Code=3", "OnSCActivityTarotReset Error Code=5",
                                        "OnSCLuckyWheelReward Error Code=7"}));
    EXPECT_EQ(tips, 3);

    pool.set_ret(0);
    handler.OnSCActivityTarotSelectPool(pool);
    // The error code is still 7 from the refusal; the result alone decides that the reply is
    // accepted.
    wheel.set_result(true);
    handler.OnSCLuckyWheelReward(wheel);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "clear", "wheel"}));
    models.OpenTarot.Install(nullptr);
    models.ClearSelectRewardList.Install(nullptr);
    models.OnScLuckyWheelReward.Install(nullptr);
    RefusalTip::Shown = nullptr;
}

TEST(SCActivityHandlerTest, AnOpenedCardIsToldWithItsSnAndARefusedStartTellsNothing) {
    int tips = 0;
    RefusalTip::Shown = [&tips](std::string_view) { ++tips; };
    SCActivityHandler handler;
    LogCapture log;
    std::vector<std::int32_t> opened;
    int shuffles = 0;
    // any_cast needs the exact stored type, so the card's sn must be posted as std::int32_t;
    // another integer type would throw std::bad_any_cast.
    MsgCallback onOpen(&opened, 1, [&opened](const std::any& v) { opened.push_back(std::any_cast<std::int32_t>(v)); });
    MsgCallbackForVoid onShuffle(&shuffles, 1, [&shuffles] { ++shuffles; });
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_TarotOpen", onOpen);
    bus.Add("ApplicationCMD_TarotShuffle", onShuffle);
    msg::SCActivityTarotOpen open;
    open.set_ret(0);
    open.set_opensn(12);
    handler.OnSCActivityTarotOpen(open);
    msg::SCActivityTarotStart start;
    start.set_ret(2);
    handler.OnSCActivityTarotStart(start);
    // The bus is updated before the expectations, so notifications waiting for an update have been
    // delivered. Without it, the zero shuffles would prove little.
    bus.Update();
    EXPECT_EQ(opened, std::vector<std::int32_t>{12});
    EXPECT_EQ(shuffles, 0);
    EXPECT_EQ(log.Of(engine::LogType::Error), std::vector<std::string>{"SCActivityTarotStart Error Code=2"});
    EXPECT_EQ(tips, 1) << "the refused start is told as a failure";
    // Both callbacks capture locals of this test, so they leave the shared bus before those locals
    // go out of scope.
    bus.Remove("ApplicationCMD_TarotOpen", onOpen);
    bus.Remove("ApplicationCMD_TarotShuffle", onShuffle);
    RefusalTip::Shown = nullptr;
}

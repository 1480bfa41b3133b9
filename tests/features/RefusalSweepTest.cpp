// The requests the windows send, each answered by the loopback game server once with a refusal and
// once with a success the client cannot use (its record missing, or naming a row the tables lack).
// After each the client has told the player it failed, opened no window that reports a success,
// left every window it opened closable by the back key, and changed none of the player's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/SCBattleHandler.h"
#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "engine/DesktopHost.h"
#include "engine/HostBridge.h"
#include "engine/Screen.h"
#include "features/FeatureForwards.h"
#include "features/gifts/GiftsFeature.h"
#include "features/missions/MissionModel.h"
#include "features/missions/MissionsFeature.h"
#include "features/raids/RaidsFeature.h"
#include "features/raids/RaidsModel.h"
#include "features/shop/ShopFeature.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "features/summon/SummonFeature.h"
#include "features/summon/SummonModel.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "foundation/LogCapture.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/ShopRoad.h"
#include "net/Net.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/calendar.pb.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/mission.pb.h"
#include "protocol/schema/recharge.pb.h"
#include "protocol/schema/shop.pb.h"
#include "protocol/schema/summon.pb.h"
#include "protocol/schema/troop.pb.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/TroopData.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_DriftMessageScript.h"
#include "ui/Window_TwiceNotarizeScript.h"
#include "LoopbackLogin.h"

using loopserver::Action;
using loopserver::LoopServer;
using D = msg::MsgDef;

namespace {

// The windows whose opening reports a success: rewards, results and shows.
constexpr int kSuccessWindows[] = {1116, 1126, 11260, 1129, 1304, 1843, 1845, 1992, 2103, 2105, 2304};
// The notice a refused gift bag opens.
constexpr int kNotice = 1114;

// Wraps a single reply as the whole script for one request. A request answered by two messages, as
// the character login below is, builds its vector by hand instead.
template <class M>
std::vector<Action> Answer(M reply) {
    return {Action::Reply(reply)};
}

// A drop with one bonus of 50, put inside a refusal: a client that pays out the drop before it
// looks at the result would change the purse in PlayerState or open a reward window, and Sweep
// checks both.
msg::DDropInfo SomeGems() {
    msg::DDropInfo drop;
    msg::DBonus& gems = *drop.add_bonus();
    gems.set_type(1);
    gems.set_amounttype(1);
    gems.set_amount(50);
    return drop;
}

// One case of the sweep. It is filled by position in braces, so the order of the fields is part of
// its use, and a new field belongs at the end with a default, as `notice` has.
struct Row {
    const char* what;
    // Used twice by Sweep: to script the server's answer, and to count the requests that have
    // reached the server.
    std::int32_t requestId;
    std::vector<Action> answer;
    std::function<void()> send;
    // The floating tip's text; with `notice`, the notice's.
    std::string_view tipKey;
    // Chooses where Sweep reads the failure from: false reads the floating tip through
    // LastErrorTip, true reads the notice window through NoticeText.
    bool notice = false;
};

// Turns a request into an action that can be run later. The lambda holds its own copy, so the
// request is fixed as it stood when the row was built; `mutable` lets that copy be passed on as a
// non-const object.
template <class Request>
std::function<void()> Sends(Request request) {
    return [request]() mutable { Functions::Net::Send(request, true); };
}

}  // namespace

// The loopback game and chat servers with the sample player's login taught, and the interface and
// state layers started; the connection is left to each sweep.
class LoopbackSweep : public NetTest {
protected:
    // One fixed time for the sample player and for the taught answers, so the replies do not
    // depend on the machine's clock.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // Stops short of the network: a derived fixture calls StartNetAndTeach and then connects, in
    // its own constructor or in the test, so it can start features or change an answer in between.
    LoopbackSweep() {
        EXPECT_TRUE(sample_game::Loaded());
        loopback_login::StartInterfaceAndState();
        // Subscribed before any connection is made, so the end of the login cannot be missed.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
    }
    // Undoes what would outlast the fixture. The body runs before the members are destroyed, so
    // the delegate, which holds `this`, is taken off the event while it still exists.
    ~LoopbackSweep() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }
    // Must run before Connect, so the server knows its answers when the first login request comes.
    // An answer set later with `game.On` for the same request takes the place of the taught one,
    // which the login tests rely on.
    void StartNetAndTeach() {
        loopback_login::StartNet();
        loginroad::Teach(game, player, [] { return Now; });
    }

    // Declared ahead of the servers and so destroyed after them, as members go in reverse order.
    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    // Set by onFinish once the login has gone through. RefusalSweep waits for it to turn true; the
    // login tests expect it to stay false.
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

// A player already logged in, with the features under test started. Sweep runs one request against
// this state and compares before and after; `host` and `matches` log what the windows and the
// purse would not show.
class RefusalSweep : public LoopbackSweep {
protected:
    // The order matters: clear the models, start the features, register windows and store, teach
    // the servers, and connect last, so that the login's replies find their handlers in place.
    RefusalSweep() {
        // The models are singletons that live as long as the process, so data from an earlier test
        // is dropped here, and this test's data again in the destructor.
        MissionModel::Instance().Clear();
        ShopModel::Instance().Clear();
        SummonModel::Instance().Reset();
        MissionsFeature::Start();
        SummonFeature::Start();
        ShopFeature::Start();
        GiftsFeature::Start();
        RaidsFeature::Start();
        FeatureForwards::Install();
        // Hands the chapter box reply to the world map model. The pointer form of dynamic_cast
        // gives null for a message of another type, where the reference form would throw.
        BattleHooks::SCObtainChapterBoxReward.Install([](const google::protobuf::Message& m) {
            WorldMapModel::Instance().SCObtainChapterBoxReward(dynamic_cast<const msg::SCObtainChapterBoxReward*>(&m));
        });
        // Stand-ins, so that a success window or the notice that opens by mistake is seen open.
        for (int id : kSuccessWindows) UITwoManager::RegistWindow<UIWindow>(id, "", "", false, false, AlignType::Center, false, 2);
        // A plain UIWindow is enough, since NoticeText reads the data handed to the window and
        // nothing that it draws.
        UITwoManager::RegistWindow<UIWindow>(kNotice, "", "", false, false, AlignType::Center, false, 3);
        // A store that answers every purchase, so that one started by mistake is seen.
        engine::DesktopHostSettings store;
        store.paymentCode = -1;
        engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(store));
        // Logs each call from the host as "method:argument", the form in which the order tests
        // search it. The lambda holds `this`, so the destructor clears the receiver.
        engine::HostBridge::SetReceiver("SDKManager", [this](const std::string& method, const std::string& argument) {
            host.push_back(method + ":" + argument);
        });
        MessageManger::Add(std::make_unique<SCBattleHandler>());
        NotificationManager::Instance().Add("ApplicationCMD_PvpMatch", onMatch);
        // The general answers are taught first, then the shop's, and both before Connect.
        StartNetAndTeach();
        loginroad::TeachShop(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        // An EXPECT, because the ASSERT macros return from the function and do not compile in a
        // constructor. When the login fails, the test body still runs and adds its own failures to
        // this one.
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    // Takes off the observer and the receiver that point into this object before its members go.
    // The base destructor then removes the login delegate and the navigator.
    ~RefusalSweep() override {
        NotificationManager::Instance().Remove("ApplicationCMD_PvpMatch", onMatch);
        engine::HostBridge::SetReceiver("SDKManager", nullptr);
        engine::HostBridge::Install(nullptr);
        MissionModel::Instance().Clear();
        ShopModel::Instance().Clear();
        SummonModel::Instance().Reset();
        TipManager::ResetRun();
        ViewTemplateLoader::ResetRun();
    }

    // Gives an empty string when there is no tip, no script on it, or the tip is switched off, so
    // "not empty" means that a tip is showing now. The element can outlast its display, hence the
    // activeSelf test.
    static std::string LastErrorTip() {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    // Expected texts go through the same language table as the client's, so the comparison does
    // not depend on the wording.
    static std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
    // The text of the notice last asked for, if it is still open.
    static std::string NoticeText() {
        // The data is asked for only while the notice is active. The pointer form of any_cast
        // gives null if the window was opened with data of another type, which then reads as no
        // notice. Sweep compares InfoID with the translated text, not with a key.
        WindowData* data = UITwoManager::IsActive(kNotice) ? UITwoManager::GetWindowData(kNotice) : nullptr;
        const auto* notice = data ? std::any_cast<Window_TwiceNotarizeScript::Param>(&data->Data) : nullptr;
        return notice ? notice->InfoID : std::string();
    }

    // What a refusal must leave as it was: the purse, the stores and the box missions.
    static std::string PlayerState() {
        // The state flattened into one string, so a single comparison covers it and a failure
        // prints both sides. The stores count by their length, the box missions by their full
        // content.
        const PlayerModel& p = PlayerModel::Instance();
        std::string s = std::to_string(p.Gem) + "/" + std::to_string(p.Food) + "/" + std::to_string(p.Mineral);
        s += " heroes " + std::to_string(HeroModel::Instance().Length()) + " troops " + std::to_string(TroopModel::Instance().Length()) +
             " equips " + std::to_string(EquipModel::Instance().Length()) + " items " + std::to_string(ItemModel::Instance().Length());
        for (const auto& [type, box] : MissionModel::Instance().boxMissonDic) s += " box " + box.ShortDebugString();
        return s;
    }

    // Runs one row and checks what every refusal and unusable reply must hold.
    void Sweep(const Row& row) {
        // Adds the row's name to each failure below. The ASSERTs in here leave only this function,
        // so a failed row does not stop the rows after it.
        SCOPED_TRACE(row.what);
        // Many rows expect the same text. A tip left from the row before would end the wait below
        // at once and pass for this row's answer.
        TipManager::HideAllTips();
        // The tips' interval counts from the last one shown, maybe in an earlier test's clock.
        Window_DriftMessageScript::clickTime = -100.0f;
        // Lets the hidden tips and anything left from the row before settle, so the snapshots that
        // follow are of a state at rest.
        for (int i = 0; i < 3; ++i) Frame();
        // A copy, as the navigator's own list changes when the request opens windows.
        const std::vector<int> before = UITwoManager::Navigator->ActiveWindows();
        const std::string state = PlayerState();
        // Requests are counted from here because several rows send the same one. If one box claim
        // has already arrived, `sent` is 1 and the wait below is for the second.
        const std::size_t sent = game.Received(row.requestId).size();
        // Set before sending, or the server could reply with the answer of an earlier row.
        game.On(row.requestId, row.answer);
        row.send();
        ASSERT_TRUE(game.WaitForFrames(row.requestId, sent + 1));
        // No hang: the player hears of the failure within a few frames.
        const auto told = row.notice ? &RefusalSweep::NoticeText : &RefusalSweep::LastErrorTip;
        // `told` points to one of two static functions of the same signature, so the wait and the
        // comparison read the same place. A client that says nothing fails here when the wait runs
        // out.
        ASSERT_TRUE(FramesUntil([told] { return !told().empty(); }));
        EXPECT_EQ(told(), Lang(row.tipKey));
        // That something does not happen cannot be waited for, so ten more frames give a late
        // window or a late change of state the time to appear before the checks.
        for (int i = 0; i < 10; ++i) Frame();
        for (int id : kSuccessWindows) EXPECT_FALSE(UITwoManager::IsOpen(id)) << "window " << id;
        EXPECT_EQ(PlayerState(), state);
        const std::set<int> earlier(before.begin(), before.end());
        // Walks a copy, since BackWindow closes windows while the loop runs. Windows open before
        // the request are passed over, and so are ids for which no window is found any more.
        for (int id : std::vector<int>(UITwoManager::Navigator->ActiveWindows())) {
            // The stand-ins are not the windows they stand for: their closing proves nothing.
            if (earlier.count(id) || !UITwoManager::GetWindow(id) || id == kNotice ||
                std::find(std::begin(kSuccessWindows), std::end(kSuccessWindows), id) != std::end(kSuccessWindows))
                continue;
            // Closing is given five frames to finish before the window is asked whether it is
            // still active.
            UITwoManager::Navigator->BackWindow(id);
            for (int i = 0; i < 5; ++i) Frame();
            EXPECT_FALSE(UITwoManager::IsActive(id)) << "window " << id << " outlives its back key";
        }
    }

    // Counts the match notifications; the test sets it back to 0 before each request.
    int matches = 0;
    std::vector<std::string> host;
    MsgCallbackForVoid onMatch{this, 2, [this] { ++matches; }};
};

// All rows share one login, which works because each must leave the player as it found him: the
// state at the end of one row is the start of the next.
TEST_F(RefusalSweep, EveryRefusalAndUnusableReplyIsToldAsAFailureAndChangesNothing) {
    // The two generic texts: `fail` where the server says no, `unusable` where it says yes but the
    // reply lacks what the client needs. Rows with a text of their own give its key instead.
    const auto fail = RefusalTip::kFailed, unusable = RefusalTip::kUnusable;

    msg::CSBoxMissionComplete boxClaim;
    boxClaim.set_boxmissiontype(1);
    msg::SCBoxMissionComplete boxRefused;
    boxRefused.set_result(false);
    boxRefused.set_errorcode(3);
    *boxRefused.mutable_dropinfo() = SomeGems();
    // Granted, but with no drop set: the counterpart of the refusal above, which has a drop but is
    // not granted.
    msg::SCBoxMissionComplete boxBare;
    boxBare.set_result(true);
    msg::CSBoxMissionRefreshNow boxSkip;
    boxSkip.set_boxmissiontype(1);
    msg::SCBoxMissionRefreshNow skipBare;
    skipBare.set_result(true);
    msg::CSMissionComplete claim;
    claim.set_missionsn(1002);

    msg::CSItemUseNew use;
    use.set_sn(1601);
    use.set_count(2);
    use.set_specialtype(1);
    use.set_specialval("12,-1");
    // Carries no error code at all, so the client has nothing but the false result to go by.
    msg::SCItemUse useRefused;
    useRefused.set_result(false);

    msg::CSSummonHero draw;
    draw.set_summonsn(1);
    draw.set_summonway(1);
    // Its other fields are set and its list of results is left empty, so the empty list is what
    // makes it unusable.
    msg::SCSummonHero noCards;
    noCards.set_freesummontime(0);
    noCards.set_specweight(false);
    // Copied before the result is added, so the two replies differ in that one entry alone.
    msg::SCSummonHero unknownCards = noCards;
    msg::DBonus& stranger = *unknownCards.add_result();
    stranger.set_type(0);
    stranger.set_amounttype(999999);
    stranger.set_amount(1);

    msg::CSTroopUpgrade troopUp;
    troopUp.set_targetid(1);
    // Says yes without the upgraded troop. The equipment reply below does the same without its
    // piece.
    msg::SCTroopUpgrade troopBare;
    troopBare.set_result(true);
    msg::CSEquipUpgrade equipUp;
    equipUp.set_targetid(1);
    msg::SCEquipUpgrade equipBare;
    equipBare.set_result(true);

    msg::CSResetHeroTalent talent;
    talent.set_heroid(1);
    talent.set_resettype(1);
    msg::CSHeroLock lock;
    lock.set_targetid(1);
    lock.set_locked(true);
    msg::CSSweepStageLevel sweep;
    sweep.set_levelid(10101);
    sweep.set_amount(1);

    msg::CSBuyNoRechargeGift gift;
    gift.set_sn(101);
    msg::CSPointStoreBuy points;
    points.set_sn(1);
    points.set_num(1);
    msg::CSReceiveRechargeReward pointsReward;
    pointsReward.set_tid(1);
    pointsReward.set_gid(1);
    msg::CSActivityTarotSelectPool tarot;
    msg::SCActivityTarotSelectPool tarotRefused;
    // The tarot replies carry a number in place of a true or false result: 5 stands for a refusal
    // here, while openBare uses 0 for a success that lacks its card number.
    tarotRefused.set_ret(5);
    msg::SCActivityTarotStart shuffleRefused;
    shuffleRefused.set_ret(5);
    msg::CSActivityTarotOpen tarotOpen;
    tarotOpen.set_opensn(2);
    msg::SCActivityTarotOpen openRefused;
    openRefused.set_ret(5);
    msg::SCActivityTarotOpen openBare;
    openBare.set_ret(0);
    msg::SCActivityTarotReset resetRefused;
    resetRefused.set_ret(5);

    msg::CSObtainChapterBoxReward chapterBox;
    chapterBox.set_chapterid(1);
    // Names the same chapter as the request, so the missing rewards are the one thing wrong with
    // it.
    msg::SCObtainChapterBoxReward chapterBoxBare;
    chapterBoxBare.set_result(true);
    chapterBoxBare.set_chapterid(1);
    msg::CSBuyDiamondGiftbag giftBag;
    giftBag.set_sn(1);
    msg::SCBuyDiamondGiftbag giftBagRefused;
    giftBagRefused.set_sn(1);
    giftBagRefused.set_ret(7);
    msg::CSLuckyWheel wheel;
    wheel.set_wheeltype(0);

    // A match reported as found, whose single defender has the id 999999 that the tables lack. It
    // is kept out of the rows because its failure comes as a notification and not as a tip.
    msg::SCPvpMatchResult matchUnknown;
    matchUnknown.set_result(true);
    matchUnknown.set_pvpbattletype(1);
    msg::DMatchInfo& opponent = *matchUnknown.mutable_opponentinfo();
    opponent.set_id(5);
    msg::DMatchHero& defender = *opponent.add_heros();
    defender.set_position(1);
    defender.mutable_hero()->set_confid(999999);

    // Where two rows share a request id, the later row's answer replaces the earlier one's. Rows
    // with "a code of no text" check that a code without a message still ends in a readable text.
    const Row rows[] = {
        {"a box claim refused with its rewards", D::CSBoxMissionComplete, Answer(boxRefused), Sends(boxClaim), fail},
        {"a box claim granted without rewards", D::CSBoxMissionComplete, Answer(boxBare), Sends(boxClaim), unusable},
        {"a box skip refused", D::CSBoxMissionRefreshNow, loginroad::Refuse<msg::SCBoxMissionRefreshNow>(2), Sends(boxSkip), fail},
        {"a box skip naming no box", D::CSBoxMissionRefreshNow, Answer(skipBare), Sends(boxSkip), unusable},
        {"a mission claim refused", D::CSMissionComplete, loginroad::Refuse<msg::SCMissionComplete>(1), Sends(claim), fail},
        {"an item use refused", D::CSItemUseNew, Answer(useRefused), Sends(use), fail},
        {"a draw of no results", D::CSSummonHero, Answer(noCards), Sends(draw), unusable},
        {"a draw of a hero the tables lack", D::CSSummonHero, Answer(unknownCards), Sends(draw), unusable},
        {"a troop level-up refused", D::CSTroopUpgrade, loginroad::Refuse<msg::SCTroopUpgrade>(3), Sends(troopUp), fail},
        {"a troop level-up without its troop", D::CSTroopUpgrade, Answer(troopBare), Sends(troopUp), unusable},
        {"an equipment level-up refused with a code of no text", D::CSEquipUpgrade, loginroad::Refuse<msg::SCEquipUpgrade>(77),
         Sends(equipUp), fail},
        {"an equipment level-up without its piece", D::CSEquipUpgrade, Answer(equipBare), Sends(equipUp), unusable},
        {"a talent reset refused", D::CSResetHeroTalent, loginroad::Refuse<msg::SCResetHeroTalent>(2), Sends(talent), fail},
        {"a hero lock refused", D::CSHeroLock, loginroad::Refuse<msg::SCHeroLock>(2), Sends(lock), fail},
        {"a sweep refused", D::CSSweepStageLevel, loginroad::Refuse<msg::SCSweepStageLevel>(4), Sends(sweep), fail},
        {"a gift refused", D::CSBuyNoRechargeGift,
         [] {
             // Built in a lambda called on the spot, since this refusal also names the gift asked
             // for, 101, beside its code.
             msg::SCBuyNoRechargeGift r;
             r.set_sn(101);
             r.set_result(false);
             r.set_errorcode(2);
             return Answer(r);
         }(),
         Sends(gift), "sell_error_003"},
        {"a points purchase refused with a code of no text", D::CSPointStoreBuy, loginroad::Refuse<msg::SCPointStoreBuyResult>(40),
         Sends(points), fail},
        {"a points reward refused with a code of no text", D::CSReceiveRechargeReward,
         loginroad::Refuse<msg::SCReceiveRechargeRewardResult>(40), Sends(pointsReward), fail},
        {"a tarot pick refused", D::CSActivityTarotSelectPool, Answer(tarotRefused), Sends(tarot), fail},
        {"a tarot shuffle refused", D::CSActivityTarotStart, Answer(shuffleRefused), Sends(msg::CSActivityTarotStart{}), fail},
        {"a tarot card refused", D::CSActivityTarotOpen, Answer(openRefused), Sends(tarotOpen), fail},
        {"a tarot card opened without its number", D::CSActivityTarotOpen, Answer(openBare), Sends(tarotOpen), unusable},
        {"a tarot reset refused", D::CSActivityTarotReset, Answer(resetRefused), Sends(msg::CSActivityTarotReset{}), fail},
        {"a chapter box refused", D::CSObtainChapterBoxReward, loginroad::Refuse<msg::SCObtainChapterBoxReward>(3), Sends(chapterBox),
         fail},
        {"a chapter box granted without rewards", D::CSObtainChapterBoxReward, Answer(chapterBoxBare), Sends(chapterBox), unusable},
        {"a gift bag refused with a code of no text", D::CSBuyDiamondGiftbag, Answer(giftBagRefused), Sends(giftBag), "sell_error_003",
         true},
        {"a wheel spin refused", D::CSLuckyWheel, loginroad::Refuse<msg::SCLuckyWheelReward>(3), Sends(wheel), fail},
    };
    for (const Row& row : rows) Sweep(row);

    // The opponent the tables cannot show is told as a failed match, once, so a re-match is offered.
    RaidsModel& raids = RaidsModel::Instance();
    raids.result = true;
    matches = 0;
    // The first match and the re-match are separate requests, and both must treat the same
    // unusable reply alike.
    const std::pair<std::int32_t, std::function<void()>> matchRoads[] = {
        {D::CSPvpMatch, [] { RaidsModel::CSPvpMatch(PvpBattleType::Raids, 0); }},
        {D::CSPvpRematch, [&raids] { raids.CSPvpRematch(); }},
    };
    for (const auto& [request, ask] : matchRoads) {
        SCOPED_TRACE(request);
        // Set to true first, so that finding it false at the end proves that this reply changed
        // it.
        raids.result = true;
        matches = 0;
        game.On(request, Answer(matchUnknown));
        const std::size_t sent = game.Received(request).size();
        ask();
        ASSERT_TRUE(game.WaitForFrames(request, sent + 1));
        // Waits for the first notification, then runs ten more frames, so a second one would raise
        // the count to 2 and fail the check.
        ASSERT_TRUE(FramesUntil([this] { return matches > 0; }));
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(matches, 1);
        EXPECT_FALSE(raids.result);
    }
}

// An order answered without its order id starts no store purchase and is reported as failed.
TEST_F(RefusalSweep, AnOrderWithoutItsIdStartsNoPurchase) {
    const auto& packages = ShopModel::Instance().GetShopGemsItems();
    // Checked before front(), which is undefined on an empty container.
    ASSERT_FALSE(packages.empty());
    const std::int32_t sn = packages.front()->sn;
    // A success code and the right product, with the order id left out.
    msg::SCRequestOrderId bare;
    bare.set_ret(0);
    bare.set_productsn(sn);
    Sweep({"an order without its id", D::CSRequestOrderId, Answer(bare), [sn] { ShopNetManager::Instance().RequestRechargeOrder(sn); },
           "sell_error_003"});
    // Sweep has already run some frames; these give a purchase started late the time to reach the
    // host's log.
    for (int i = 0; i < 10; ++i) Frame();
    // rfind with position 0 looks only at the start of the string: it gives 0 for
    // "PaymentCallback:..." and npos for anything else, even if the word comes later.
    for (const std::string& call : host) EXPECT_NE(call.rfind("PaymentCallback:", 0), 0u) << call;
    // An order still marked as pending would mean that the client holds the failed purchase to be
    // under way.
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(sn));
}

// An order the host's store cannot take (a package it does not sell, as a gift pack on the desktop
// host) tells the player that purchases are closed.
TEST_F(RefusalSweep, AnOrderTheStoreCannotTakeTellsThePlayer) {
    constexpr std::int32_t kNotSold = 909090;
    // The test rests on this id being missing from the shop. If the tables ever gain it, the test
    // stops here and does not pass for the wrong reason.
    ASSERT_EQ(ShopModel::Instance().GetShopGemsItem(kNotSold), nullptr);
    // Complete this time, with success code, id and product, so the failure has to come from the
    // store's side and not from the reply.
    msg::SCRequestOrderId order;
    order.set_ret(0);
    order.set_orderid("order-1");
    order.set_productsn(kNotSold);
    Sweep({"an order the store cannot take", D::CSRequestOrderId, Answer(order),
           [] { ShopNetManager::Instance().RequestRechargeOrder(kNotSold); }, "shop_recharge_not_open"});
    // Searches the whole entry, so the name is found in the method or in its argument.
    for (const std::string& call : host) EXPECT_EQ(call.find("SDKPurchase"), std::string::npos) << call;
}

// The login roads: an account login refused, and a character login refused or granted without the
// player's record. Each offers the reconnect dialog and starts no game.
struct LoginRow {
    // Also becomes the name of the test, so it may hold letters, digits and underscores but no
    // spaces, unlike the `what` of a Row.
    const char* what;
    std::int32_t requestId;
    // A function and not a ready list: the rows are made when the tests are registered, before any
    // fixture has built the sample player whose session they need.
    std::function<std::vector<Action>(const loginroad::SamplePlayer&)> answer;
};

// Takes the login fixture without the features of RefusalSweep and leaves out the connection, as
// here the login itself is what gets refused.
class LoginRefusalSweep : public LoopbackSweep, public ::testing::WithParamInterface<LoginRow> {
protected:
    LoginRefusalSweep() { StartNetAndTeach(); }
};

TEST_P(LoginRefusalSweep, OffersTheReconnectAndStartsNoGame) {
    const LoginRow& row = GetParam();
    // Replaces the taught answer for this one request; the others keep theirs, so the login runs
    // normally up to this point.
    game.On(row.requestId, row.answer(player));
    const auto before = PlayerModel::Instance().ID;
    loopback_login::Connect(game, chat);
    // Shows that the login got as far as the request under test, so the dialog is not owed to an
    // earlier step.
    ASSERT_TRUE(FramesUntil([&] { return !game.Received(row.requestId).empty(); }));
    const std::string dialog = "Dialog " + LanguageManager::Instance().GetLanguageText("reconnect_message_sign_error");
    // `calls` is searched for the dialog's exact text, and the frames run until it has been
    // logged.
    ASSERT_TRUE(FramesUntil([&] { return std::count(calls.begin(), calls.end(), dialog) > 0; }));
    // Twenty more frames in which a login that wrongly went on could finish, change the player's
    // id or reach the chat server.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(finished);
    EXPECT_EQ(PlayerModel::Instance().ID, before);
    EXPECT_TRUE(chat.Received(D::CSPellioLogin).empty());
}

INSTANTIATE_TEST_SUITE_P(
    LoginRoads, LoginRefusalSweep,
    ::testing::Values(LoginRow{"AccountLoginRefused", D::CSLogin,
                               [](const loginroad::SamplePlayer&) {
                                   msg::SCLoginResult refused;
                                   // Zero is the refusal for the account login. The character
                                   // login below uses -2 for a refusal and 1 for a success.
                                   refused.set_resultcode(0);
                                   return Answer(refused);
                               }},
                      LoginRow{"CharacterLoginRefused", D::CSCharacterLogin,
                               [](const loginroad::SamplePlayer& p) {
                                   // The session goes out first, as its own message, so that the
                                   // result is the only part of the exchange that goes wrong.
                                   msg::SCSessionId session = p.session;
                                   msg::SCCharacterLoginResult refused;
                                   refused.set_resultcode(-2);
                                   return std::vector<Action>{Action::Reply(session), Action::Reply(refused)};
                               }},
                      LoginRow{"CharacterLoginWithoutThePlayersRecord", D::CSCharacterLogin,
                               [](const loginroad::SamplePlayer& p) {
                                   msg::SCSessionId session = p.session;
                                   msg::SCCharacterLoginResult bare;
                                   // Reports success but leaves the player's record unset, so the
                                   // client must look beyond the code before it starts the game.
                                   bare.set_resultcode(1);
                                   return std::vector<Action>{Action::Reply(session), Action::Reply(bare)};
                               }}),
    [](const ::testing::TestParamInfo<LoginRow>& info) { return std::string(info.param.what); });

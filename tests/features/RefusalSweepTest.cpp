// The requests the windows send, each answered by the loopback game server once with a refusal and
// once with a success the client cannot use (its record missing, or naming a row the tables lack).
// After each the client has told the player it failed, opened no window that reports a success,
// left every window it opened closable by the back key, and changed none of the player's state.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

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
#include "foundation/LogCapture.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/ShopRoad.h"
#include "net/Net.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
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
#include "LoopbackLogin.h"

using loopserver::Action;
using loopserver::LoopServer;
using D = msg::MsgDef;

namespace {

// The windows whose opening reports a success: rewards, results and shows.
constexpr int kSuccessWindows[] = {1116, 1126, 11260, 1129, 1304, 1843, 1845, 1992, 2103, 2105, 2304};

template <class M>
std::vector<Action> Answer(M reply) {
    return {Action::Reply(reply)};
}

msg::DDropInfo SomeGems() {
    msg::DDropInfo drop;
    msg::DBonus& gems = *drop.add_bonus();
    gems.set_type(1);
    gems.set_amounttype(1);
    gems.set_amount(50);
    return drop;
}

struct Row {
    const char* what;
    std::int32_t requestId;
    std::vector<Action> answer;
    std::function<void()> send;
    std::string_view tipKey;
};

template <class Request>
std::function<void()> Sends(Request request) {
    return [request]() mutable { Functions::Net::Send(request, true); };
}

}  // namespace

class RefusalSweep : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    RefusalSweep() {
        EXPECT_TRUE(sample_game::Loaded());
        MissionModel::Instance().Clear();
        ShopModel::Instance().Clear();
        SummonModel::Instance().Reset();
        loopback_login::StartInterfaceAndState();
        MissionsFeature::Start();
        SummonFeature::Start();
        ShopFeature::Start();
        GiftsFeature::Start();
        RaidsFeature::Start();
        FeatureForwards::Install();
        // A store that answers every purchase, so that one started by mistake is seen.
        engine::DesktopHostSettings store;
        store.paymentCode = -1;
        engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(store));
        engine::HostBridge::SetReceiver("SDKManager", [this](const std::string& method, const std::string& argument) {
            host.push_back(method + ":" + argument);
        });
        MessageManger::Add(std::make_unique<SCBattleHandler>());
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        NotificationManager::Instance().Add("ApplicationCMD_PvpMatch", onMatch);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachShop(game, player);
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~RefusalSweep() override {
        NotificationManager::Instance().Remove("ApplicationCMD_PvpMatch", onMatch);
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::HostBridge::SetReceiver("SDKManager", nullptr);
        engine::HostBridge::Install(nullptr);
        engine::CredentialStore::Delete("token");
        MissionModel::Instance().Clear();
        ShopModel::Instance().Clear();
        SummonModel::Instance().Reset();
        TipManager::ResetRun();
        ViewTemplateLoader::ResetRun();
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    static std::string LastErrorTip() {
        engine::SceneObject* tip = TipManager::GetElement(TipElement::DriftMessage);
        auto* script = tip ? tip->GetComponent<Window_DriftMessageScript>() : nullptr;
        return script && tip->activeSelf() ? script->Context : std::string();
    }
    static std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

    // What a refusal must leave as it was: the purse, the stores and the box missions.
    static std::string PlayerState() {
        const PlayerModel& p = PlayerModel::Instance();
        std::string s = std::to_string(p.Gem) + "/" + std::to_string(p.Food) + "/" + std::to_string(p.Mineral);
        s += " heroes " + std::to_string(HeroModel::Instance().Length()) + " troops " + std::to_string(TroopModel::Instance().Length()) +
             " equips " + std::to_string(EquipModel::Instance().Length()) + " items " + std::to_string(ItemModel::Instance().Length());
        for (const auto& [type, box] : MissionModel::Instance().boxMissonDic) s += " box " + box.ShortDebugString();
        return s;
    }

    // Runs one row and checks what every refusal and unusable reply must hold.
    void Sweep(const Row& row) {
        SCOPED_TRACE(row.what);
        TipManager::HideAllTips();
        for (int i = 0; i < 3; ++i) Frame();
        const std::vector<int> before = UITwoManager::Navigator->ActiveWindows();
        const std::string state = PlayerState();
        const std::size_t sent = game.Received(row.requestId).size();
        game.On(row.requestId, row.answer);
        row.send();
        ASSERT_TRUE(game.WaitForFrames(row.requestId, sent + 1));
        // No hang: the player hears of the failure within a few frames.
        ASSERT_TRUE(FramesUntil([] { return !LastErrorTip().empty(); }));
        EXPECT_EQ(LastErrorTip(), Lang(row.tipKey));
        for (int i = 0; i < 10; ++i) Frame();
        for (int id : kSuccessWindows) EXPECT_FALSE(UITwoManager::IsOpen(id)) << "window " << id;
        EXPECT_EQ(PlayerState(), state);
        const std::set<int> earlier(before.begin(), before.end());
        for (int id : std::vector<int>(UITwoManager::Navigator->ActiveWindows())) {
            if (earlier.count(id) || !UITwoManager::GetWindow(id)) continue;
            UITwoManager::GetWindow(id)->OnBack();
            for (int i = 0; i < 5; ++i) Frame();
            EXPECT_FALSE(UITwoManager::IsActive(id)) << "window " << id << " outlives its back key";
        }
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    int matches = 0;
    std::vector<std::string> host;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
    MsgCallbackForVoid onMatch{this, 2, [this] { ++matches; }};
};

TEST_F(RefusalSweep, EveryRefusalAndUnusableReplyIsToldAsAFailureAndChangesNothing) {
    const auto fail = RefusalTip::kFailed, unusable = RefusalTip::kUnusable;

    msg::CSBoxMissionComplete boxClaim;
    boxClaim.set_boxmissiontype(1);
    msg::SCBoxMissionComplete boxRefused;
    boxRefused.set_result(false);
    boxRefused.set_errorcode(3);
    *boxRefused.mutable_dropinfo() = SomeGems();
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
    msg::SCItemUse useRefused;
    useRefused.set_result(false);

    msg::CSSummonHero draw;
    draw.set_summonsn(1);
    draw.set_summonway(1);
    msg::SCSummonHero noCards;
    noCards.set_freesummontime(0);
    noCards.set_specweight(false);
    msg::SCSummonHero unknownCards = noCards;
    msg::DBonus& stranger = *unknownCards.add_result();
    stranger.set_type(0);
    stranger.set_amounttype(999999);
    stranger.set_amount(1);

    msg::CSTroopUpgrade troopUp;
    troopUp.set_targetid(1);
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
    tarotRefused.set_ret(5);
    msg::CSLuckyWheel wheel;
    wheel.set_wheeltype(0);

    msg::SCPvpMatchResult matchUnknown;
    matchUnknown.set_result(true);
    matchUnknown.set_pvpbattletype(1);
    msg::DMatchInfo& opponent = *matchUnknown.mutable_opponentinfo();
    opponent.set_id(5);
    msg::DMatchHero& defender = *opponent.add_heros();
    defender.set_position(1);
    defender.mutable_hero()->set_confid(999999);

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
        {"a wheel spin refused", D::CSLuckyWheel, loginroad::Refuse<msg::SCLuckyWheelReward>(3), Sends(wheel), fail},
    };
    for (const Row& row : rows) Sweep(row);

    // The opponent the tables cannot show is told as a failed match, once, so a re-match is offered.
    RaidsModel& raids = RaidsModel::Instance();
    raids.result = true;
    matches = 0;
    game.On(D::CSPvpMatch, Answer(matchUnknown));
    raids.CSPvpMatch(PvpBattleType::Raids, 0);
    ASSERT_TRUE(FramesUntil([this] { return matches > 0; }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(matches, 1);
    EXPECT_FALSE(raids.result);
}

// An order answered without its order id starts no store purchase and is reported as failed.
TEST_F(RefusalSweep, AnOrderWithoutItsIdStartsNoPurchase) {
    const auto& packages = ShopModel::Instance().GetShopGemsItems();
    ASSERT_FALSE(packages.empty());
    const std::int32_t sn = packages.front()->sn;
    msg::SCRequestOrderId bare;
    bare.set_ret(0);
    bare.set_productsn(sn);
    Sweep({"an order without its id", D::CSRequestOrderId, Answer(bare), [sn] { ShopNetManager::Instance().RequestRechargeOrder(sn); },
           "sell_error_003"});
    for (int i = 0; i < 10; ++i) Frame();
    for (const std::string& call : host) EXPECT_NE(call.rfind("PaymentCallback:", 0), 0u) << call;
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(sn));
}

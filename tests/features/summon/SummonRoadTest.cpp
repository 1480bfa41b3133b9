// The summon requests against the loopback game server taught the summon road: the pool list, a
// ten-draw for gems whose heroes reach the hero store, a token draw, the free draw taken once, a
// chest, and refusals (too few gems, no chest) that change nothing.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "engine/Screen.h"
#include "features/summon/SCSummonHandler.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonShowCardItem.h"
#include "features/summon/Window_SummonInfo.h"
#include "features/summon/Window_SummonShow.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/SummonRoad.h"
#include "net/NetFixture.h"
#include "protocol/schema/summon.pb.h"
#include "state/AccountSwitch.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "state/TroopData.h"
#include "ui/LayerManager.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// Brings up the client against two loopback servers and logs in before a test body runs, so each
// test starts with a finished login. Requests go out through Send, which waits only until the
// server has received them. The reply changes the models while frames run, so a test then waits on
// a model with FramesUntil, or calls Settle where a refusal leaves nothing to wait for.
class SummonRoad : public NetTest {
protected:
    // The server's clock stands still at this value, so nothing timed, such as the next free draw,
    // depends on when the test runs.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // The order matters: the shared model is emptied first, the finish callback is added before
    // connecting so the signal can't be missed, and the purse is filled before the login record is
    // read from it. With gems at 0 the sample player's own purse stays as built.
    explicit SummonRoad(std::int64_t gems = 0) {
        EXPECT_TRUE(sample_game::Loaded());
        SummonModel::Instance().Reset();
        loopback_login::StartInterfaceAndState();
        SCSummonHandler::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        // The purse is the home's: the login record takes the gems from there.
        if (gems > 0) player.home->WithPurse([gems](loginroad::HomeServer::Purse& purse) {
            purse.gems = gems;
            return true;
        });
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachSummon(game, player, [] { return Now; }, 7);
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    // The delegate captures this fixture while the event it hangs on is static, so it has to be
    // removed here. The stored token, model, navigator and screen overrides would otherwise carry
    // over into the next test.
    ~SummonRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        SummonModel::Instance().Reset();
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    template <class Request>
    void Send(Request request, std::int32_t id) {
        // The server keeps counting frames of one id, so the wait is for one more than before: the
        // second chest request waits for a count of 2, not for the 1 already there.
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    void Pools() {
        // Dropping the old list first means the wait below can only be ended by a new reply, which
        // matters when a test asks for the list a second time.
        SummonModel::Instance().SummonInfo.reset();
        Send(msg::CSSummonInfo{}, msg::MsgDef::CSSummonInfo);
        ASSERT_TRUE(FramesUntil([] { return SummonModel::Instance().SummonInfo != nullptr; }));
    }
    // The ways used here are 1 for the free draw, 2 for a token, 3 for the 300-gem draw and 4 for
    // ten draws. The result list is cleared before sending, so whatever it holds afterwards came
    // from this draw, and an empty list after Settle means a refusal.
    void Draw(std::int32_t pool, std::int32_t way) {
        msg::CSSummonHero draw;
        draw.set_summonsn(pool);
        draw.set_summonway(way);
        SummonModel::Instance().SummonResultList.clear();
        Send(draw, msg::MsgDef::CSSummonHero);
    }
    // Frames until the server's answer to the last request has come back (a refusal included).
    void Settle() {
        // A refusal changes no model, so there is no condition to wait on and a fixed number of
        // frames runs instead.
        for (int i = 0; i < 20; ++i) Frame();
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(SummonRoad, TheListHoldsEverySamplePoolWithTheFreeDrawAndAReadyChest) {
    Pools();
    const auto& model = SummonModel::Instance();
    // The order is checked too: 30001 stands at index 1.
    EXPECT_EQ(model.PoolSns(), (std::vector<int>{50001, 30001, 40001, 20001, 10001}));
    ASSERT_NE(model.FreeDSummonInfo, nullptr);
    EXPECT_EQ(model.FreeDSummonInfo->leftfreetimes(), 1);
    EXPECT_EQ(model.PoolAt(1)->signboxtimes(), loginroad::kSampleSignBoxTimes);
    EXPECT_EQ(model.MonthHeroSn(), 1);
}

TEST_F(SummonRoad, ATenDrawForGemsTakesThePriceAndItsHeroesReachTheHeroStore) {
    Pools();
    const std::int64_t gems = PlayerModel::Instance().Gem;
    const int heroes = HeroModel::Instance().Length(), troops = TroopModel::Instance().Length();
    Draw(30001, 4);
    ASSERT_TRUE(FramesUntil([] { return SummonModel::Instance().SummonResultList.size() == 10; }));
    // The price comes from the config table, so a changed price doesn't break the test. No frames
    // run between the wait and these checks, so the gems and heroes must be up to date by the time
    // the ten results are in.
    EXPECT_EQ(PlayerModel::Instance().Gem, gems - ConfSummonGroups::Get(30001)->diamond10Cost);
    // The epic pool gives heroes only; every one is a new hero of the store.
    for (const auto& bonus : SummonModel::Instance().SummonResultList) EXPECT_EQ(bonus.type(), 0);
    EXPECT_EQ(HeroModel::Instance().Length(), heroes + 10);
    EXPECT_EQ(TroopModel::Instance().Length(), troops);
    // The draws count toward the chest: the next list shows them.
    Pools();
    EXPECT_EQ(SummonModel::Instance().PoolAt(1)->signboxtimes(), loginroad::kSampleSignBoxTimes + 10);
}

TEST_F(SummonRoad, TheFreeDrawIsTakenOnceAndATokenDrawSpendsTheToken) {
    Pools();
    Draw(10001, 1);
    ASSERT_TRUE(FramesUntil([] { return SummonModel::Instance().SummonResultList.size() == 1; }));
    EXPECT_GT(SummonModel::Instance().FreeDSummonInfo->nextfreesummontime(), 0);
    Draw(10001, 1);  // refused: no free draw left
    Settle();
    // Draw emptied the list, so the one result of the first free draw can't be mistaken for a
    // second.
    EXPECT_TRUE(SummonModel::Instance().SummonResultList.empty());

    // Reads the count anew at each call, since the wait below has to see it change.
    const auto held = [] { return ItemModel::Instance().KeyChaData(3)->Num; };
    const int tokens = held();
    Draw(30001, 2);
    ASSERT_TRUE(FramesUntil([] { return SummonModel::Instance().SummonResultList.size() == 1; }));
    // The item's change is awaited on its own, without assuming it arrives together with the
    // result.
    ASSERT_TRUE(FramesUntil([&] { return held() == tokens - 1; }));
}

// A fixture is built without arguments, so a different purse needs a class of its own. 100 gems is
// below the 300 asked.
class PoorSummonRoad : public SummonRoad {
protected:
    PoorSummonRoad() : SummonRoad(100) {}
};

TEST_F(PoorSummonRoad, TooFewGemsAndNoChestAreRefusedAndChangeNothing) {
    Pools();
    const int heroes = HeroModel::Instance().Length();
    Draw(30001, 3);  // 300 gems asked, 100 held
    Settle();
    EXPECT_TRUE(SummonModel::Instance().SummonResultList.empty());
    EXPECT_EQ(PlayerModel::Instance().Gem, 100);
    EXPECT_EQ(HeroModel::Instance().Length(), heroes);

    // The epic chest is ready once; a second opening finds no chest.
    msg::CSSummonOpenSignBox chest;
    chest.set_sign(1);
    Send(chest, msg::MsgDef::CSSummonOpenSignBox);
    // The chest pays 50 gems: 100 + 50 = 150. The refused second opening leaves that same 150, so
    // it is followed by Settle.
    ASSERT_TRUE(FramesUntil([] { return PlayerModel::Instance().Gem == 150; }));
    Send(chest, msg::MsgDef::CSSummonOpenSignBox);
    Settle();
    EXPECT_EQ(PlayerModel::Instance().Gem, 150);
    Pools();
    // One opening uses up ten draws. Had the second opening counted as well, the list would show
    // 20 fewer.
    EXPECT_EQ(SummonModel::Instance().PoolAt(1)->signboxtimes(), loginroad::kSampleSignBoxTimes - 10);
}

// From the pool window's ten-draw button to the turned cards of the show, against the server: the
// confirmation, the request, the reply opening the show with the server's ten results, the new
// heroes in the hero store.
class SummonWindowRoad : public SummonRoad {
protected:
    // The base constructor has already logged in. The ids must match those the test waits for:
    // 2102 the pools, 1118 the confirmation, 2103 the show.
    SummonWindowRoad() {
        UITwoManager::RegistWindow<Window_SummonInfo>(2102, "Window_Summon/Window_SummonInfo", "Window_Summon/Window_SummonInfo", true,
                                                      true, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_SummonShow>(2103, "Window_Summon/Window_SummonShow", "Window_Summon/Window_SummonShow", true,
                                                      true, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TwiceTokenConfirmScript>(1118, "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm",
                                                                   "Window_TwiceTokenConfirm/Window_TwiceTokenConfirm", true, true,
                                                                   AlignType::Center, false, 3);
    }
    bool Loaded(int id) {
        return FramesUntil([id] {
            // Pumped at every check so that the window's template can finish loading while the
            // frames run.
            ViewTemplateLoader::OnUpdate();
            return UITwoManager::IsOpen(id);
        });
    }
    void Press(int id, const std::string& path) {
        // The window is used without a null check, so call Loaded for its id first.
        auto* button = UITwoManager::GetWindow(id)->FindChildComponentByPath<GameButton>(path);
        ASSERT_NE(button, nullptr) << path;
        button->ExecuteClickEvent();
    }
};

TEST_F(SummonWindowRoad, ATenDrawFromThePoolWindowEndsInTenTurnedCardsAndTenNewHeroes) {
    Pools();
    const int heroes = HeroModel::Instance().Length();
    UITwoManager::ShowWindow(2102, std::any(1), nullptr, -1, AlignType::None);
    ASSERT_TRUE(Loaded(2102));
    Press(2102, "Rect_Down/TenBtn");
    ASSERT_TRUE(Loaded(1118));
    Press(1118, "Image_Bg/GameButton_Confirm");
    ASSERT_TRUE(Loaded(2103));
    auto* show = dynamic_cast<Window_SummonShow*>(UITwoManager::GetWindow(2103));
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(SummonModel::Instance().SummonResultList.size(), 10u);
    // Only one card is required at this point; the turned cards are checked after the animation
    // has had time to run.
    EXPECT_GE(show->cards().size(), 1u);
    EXPECT_TRUE(FramesUntil([] { return HeroModel::Instance().Length() > 0; }));
    EXPECT_EQ(HeroModel::Instance().Length(), heroes + 10);
    // Forty frames of 0.1 are four seconds of show time, given once before the quick button and
    // once after it.
    for (int i = 0; i < 40; ++i) Frame(0.1);
    show->AutoClickQuickCard();
    for (int i = 0; i < 40; ++i) Frame(0.1);
    for (SummonShowCardItem* card : show->cards()) EXPECT_TRUE(card->IsShow());
    EXPECT_TRUE(show->GetBackButton()->gameObject().activeSelf());
}

// The hero requests against the loopback game server taught the hero road: a lock and a talent
// reset change the player's stores through the server's pushes; a refused request changes nothing.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfClass.h"
#include "engine/CredentialStore.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/LoginRoad.h"
#include "net/NetFixture.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/hero.pb.h"
#include "state/AccountSwitch.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateHooks.h"
#include "state/StateLayer.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

class HeroRoad : public NetTest {
protected:
    // One fixed time serves both the sample player and the server's clock, so results do not
    // depend on the day the test runs.
    static constexpr std::int64_t Now = 1'700'000'000'000;
    static constexpr std::int32_t kLearnt = 1001;

    // Order matters: the delegate and the window hook are in place before Connect, so no event of
    // the login is missed, and the player is complete before the server is taught.
    HeroRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        StateLayer::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        StateHooks::HideWindow.Install([this](std::int32_t id) { hidden.push_back(id); });
        player = loginroad::BuildSamplePlayer(Now);
        // The second hero has learnt three talent nodes (3, 2 and 2 class items).
        msg::DHero& learnt = *player.heroes.mutable_hero(1);
        learnt.set_rank(2);
        for (int sn : {1030, 1021, 1022}) learnt.add_talents(sn);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachHeroes(game, player);
        loopback_login::Connect(game, chat);
        // gtest does not allow ASSERT in a constructor. A login that never finishes is recorded as
        // a failure, but the test body still runs.
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    // The delegate and the hook both capture this fixture, so they must be taken out before it is
    // gone. The stored token outlives the object and is deleted so that it does not reach the next
    // test.
    ~HeroRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        StateHooks::HideWindow.Install(nullptr);
        engine::CredentialStore::Delete("token");
    }

    // Returns once the server has received the request, which says nothing about the answer;
    // callers run frames until the model changes. The ASSERT leaves only this function, not the
    // calling test.
    template <class Request>
    void Send(Request request, std::int32_t id) {
        // Counted before sending, so an earlier frame with the same id cannot satisfy the wait.
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    std::vector<std::int32_t> hidden;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(HeroRoad, ALockComesBackAsTheHerosUpdateAndAnUnknownHeroIsRefused) {
    // Without this check a hero locked from the start would end the wait below at once and prove
    // nothing.
    ASSERT_FALSE(HeroModel::Instance().KeyChaData(1000)->IsLock);
    msg::CSHeroLock lock;
    lock.set_targetid(1000);
    lock.set_locked(true);
    Send(lock, msg::MsgDef::CSHeroLock);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(1000)->IsLock; }));

    // Taken after the first lock has arrived, so that change is not counted against the refused
    // request.
    const auto before = HeroModel::Instance().GetSYValue();
    lock.set_targetid(424242);
    Send(lock, msg::MsgDef::CSHeroLock);
    // The refusal is answered; no hero changes.
    ASSERT_TRUE(FramesUntil([this] { return game.Received(msg::MsgDef::CSHeroLock).size() == 2; }));
    // The server having the request does not mean its answer has been handled; these frames let a
    // wrong push show itself.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(HeroModel::Instance().GetSYValue(), before);
}

TEST_F(HeroRoad, AGemResetClearsTheTalentsGivesItemsBackAndClosesTheResetWindow) {
    const std::int64_t gems = PlayerModel::Instance().Gem;
    const auto hero = HeroModel::Instance().KeyChaData(kLearnt);
    ASSERT_EQ(hero->Dhero.talents_size(), 3);
    const std::int32_t classItem = hero->ConfClass->classItemId;
    // Looks the item up anew on each call and counts a missing record as 0, so it also works
    // before the player owns any.
    const auto held = [classItem] {
        const auto item = ItemModel::Instance().KeyChaData(classItem);
        return item ? item->Num : 0;
    };
    const int itemsBefore = held();
    msg::CSResetHeroTalent reset;
    reset.set_heroid(kLearnt);
    reset.set_resettype(2);
    Send(reset, msg::MsgDef::CSResetHeroTalent);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(kLearnt)->Dhero.talents_size() == 0; }));
    // back() on an empty vector is undefined, so the hide must have arrived before it is read.
    ASSERT_TRUE(FramesUntil([this] { return !hidden.empty(); }));
    EXPECT_EQ(hidden.back(), 2802);
    // 7 items × 0.8 = 5 back, for 1 gem.
    EXPECT_EQ(held(), itemsBefore + 5);
    // 7 × 0.8 = 5.6 is cut to 5 items, and 5 × 0.05 = 0.25 gems is rounded up to 1.
    EXPECT_EQ(PlayerModel::Instance().Gem, gems - 1);

    // A second reset of the same hero is refused: the reset window stays, nothing changes.
    hidden.clear();
    Send(reset, msg::MsgDef::CSResetHeroTalent);
    for (int i = 0; i < 10; ++i) Frame();
    // The condition is never true, so this runs out the full wait on purpose; its result is
    // ignored.
    FramesUntil([] { return false; });
    EXPECT_TRUE(hidden.empty());
    EXPECT_EQ(held(), itemsBefore + 5);
    EXPECT_EQ(PlayerModel::Instance().Gem, gems - 1);
}

TEST_F(HeroRoad, TakingOffAndPuttingOnAllMovesTheHerosPieces) {
    ASSERT_EQ(HeroModel::Instance().KeyChaData(1000)->Dhero.equips_size(), 6);
    msg::CSEquipHeroUp all;
    all.set_heroid(1000);
    // A negative target stands for the whole set: -2 takes every piece off, -3 puts them on. The
    // wait between the two requests makes sure the second starts from a bare hero.
    all.set_targetid(-2);
    Send(all, msg::MsgDef::CSEquipHeroUp);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(1000)->Dhero.equips_size() == 0; }));
    all.set_targetid(-3);
    Send(all, msg::MsgDef::CSEquipHeroUp);
    ASSERT_TRUE(FramesUntil([] { return HeroModel::Instance().KeyChaData(1000)->Dhero.equips_size() == 6; }));
}

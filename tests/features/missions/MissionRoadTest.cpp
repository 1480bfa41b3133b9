// The missions and the guide against the loopback game server taught the sample player: a claim
// that comes back with its reward and the mission marked claimed, a refused claim that changes
// nothing, and a new account whose guide starts at its first step and sends its first chapter
// battle once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "assets/media/SoundManager.h"
#include "config/SampleGame.h"
#include "config/tables/ConfTask.h"
#include "config/SettingsFixture.h"
#include "config/rules/MissionPages.h"
#include "engine/CredentialStore.h"
#include "engine/Screen.h"
#include "features/missions/MissionModel.h"
#include "features/missions/MissionsFeature.h"
#include "features/missions/guide/GuideManager.h"
#include "features/missions/guide/Window_GuideDialog.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/MissionRoad.h"
#include "loginroad/ShopRoad.h"
#include "loginroad/SummonRoad.h"
#include "net/Net.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/shop.pb.h"
#include "protocol/schema/summon.pb.h"
#include "state/AccountSwitch.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/HongDianManager.h"
#include "ui/LayerManager.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

class MissionRoad : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // `heroLevelCap`, when set, holds every sample hero at that level or below; `shape` changes the
    // player before the server is taught it.
    explicit MissionRoad(bool newAccount = false, std::int32_t heroLevelCap = 0,
                         const std::function<void(loginroad::SamplePlayer&)>& shape = {}) {
        EXPECT_TRUE(sample_game::Loaded());
        MissionModel::Instance().Clear();
        GuideManager::Instance().ResetRun();
        HongDianManager::Instance().Clear();
        loopback_login::StartInterfaceAndState();
        MissionsFeature::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        if (newAccount) loginroad::MakeNewAccount(player, Now);
        if (heroLevelCap > 0)
            for (msg::DHero& hero : *player.heroes.mutable_hero()) hero.set_level(std::min(hero.level(), heroLevelCap));
        if (shape) shape(player);
        loginroad::Teach(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~MissionRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        MissionModel::Instance().Clear();
        GuideManager::Instance().ResetRun();
        // The claim's tip and the guide's views may still be loading: nothing of this run may
        // finish in the next one.
        TipManager::ResetRun();
        ViewTemplateLoader::ResetRun();
        // The guide's music made the sound manager on this run's loader.
        for (SoundManager* sound : engine::SceneObject::FindObjectsOfType<SoundManager>())
            engine::Object::DestroyImmediate(&sound->gameObject());
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }
    static std::int32_t Progress(std::int32_t sn) { return MissionModel::Instance().KeyChaData(sn).Progress; }
    void Settle() {
        for (int i = 0; i < 20; ++i) Frame();
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(MissionRoad, AClaimComesBackWithTheMissionClaimedAndARefusalChangesNothing) {
    ASSERT_TRUE(MissionModel::Instance().IsInit());
    const int badge = HongDianManager::Instance().GetDianShu(101);
    EXPECT_EQ(badge, MissionModel::Instance().ClaimableCount());
    EXPECT_GT(badge, 0);

    MissionModel::Instance().CSMissionComplete(1001);  // 2 of 3: not reached
    Settle();
    EXPECT_EQ(Progress(1001), 2);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(101), badge);

    MissionModel::Instance().CSMissionComplete(1002);
    ASSERT_TRUE(FramesUntil([] { return Progress(1002) < 0; }));
    // The daily mission's points reached the running chests.
    EXPECT_EQ(Progress(2003), 65);
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(101), MissionModel::Instance().ClaimableCount());

    // A main mission taken leaves the main page rather than reading "-1/1" beside Go.
    const auto onMainPage = [](std::int32_t sn) {
        const auto page = MissionPages::MainPage(MissionModel::Instance().Records());
        return std::any_of(page.begin(), page.end(), [sn](const MissionData& m) { return m.MissionSn == sn; });
    };
    ASSERT_TRUE(onMainPage(102));
    MissionModel::Instance().CSMissionComplete(102);
    ASSERT_TRUE(FramesUntil([] { return Progress(102) < 0; }));
    EXPECT_FALSE(onMainPage(102));
    EXPECT_TRUE(onMainPage(101));
}

TEST_F(MissionRoad, AWonBattleCountsForTheMissionsThatCountWinsUpToTheirTargets) {
    loginroad::TeachBattles(game, player);
    ASSERT_EQ(Progress(1001), 2);
    ASSERT_EQ(Progress(101), 2);
    const auto fight = [this](bool won) {
        msg::CSBattleResult result;
        result.mutable_result()->set_battletype(1);
        result.mutable_result()->set_levelid(10101);
        result.mutable_result()->set_iscomplete(true);
        result.mutable_result()->set_iswin(won);
        result.mutable_result()->set_token("loop");
        const std::size_t before = game.Received(msg::MsgDef::CSBattleResult).size();
        Functions::Net::Send(result, true);
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSBattleResult, before + 1));
        Settle();
    };
    fight(false);
    EXPECT_EQ(Progress(1001), 2) << "a lost battle counts nothing";
    fight(true);
    EXPECT_TRUE(FramesUntil([] { return Progress(1001) == 3; })) << "win battles today";
    EXPECT_TRUE(FramesUntil([] { return Progress(101) == 3; })) << "win battles";
    EXPECT_EQ(Progress(1002), 1) << "a summon mission";
    fight(true);
    EXPECT_EQ(Progress(1001), 3) << "no further than its target";
    // The next login lists the count.
    const auto kept = std::find_if(player.missionInit.missions().begin(), player.missionInit.missions().end(),
                                   [](const msg::DMission& m) { return m.missionsn() == 1001; });
    ASSERT_NE(kept, player.missionInit.missions().end());
    EXPECT_EQ(kept->progress(), 3);
}

std::int32_t BestHeroLevel(const loginroad::SamplePlayer& player) {
    std::int32_t best = 0;
    for (const msg::DHero& hero : player.heroes.hero()) best = std::max(best, hero.level());
    return best;
}

constexpr std::int32_t kHeroGrowth = 103, kHeroGrowthTarget = 10;

// The sample holds a hero at level 10: the hero-growth mission is claimable at once.
TEST_F(MissionRoad, TheHeroGrowthMissionReadsTheBestHerosLevelAtLogin) {
    ASSERT_EQ(BestHeroLevel(player), kHeroGrowthTarget);
    EXPECT_EQ(Progress(kHeroGrowth), kHeroGrowthTarget);
    EXPECT_TRUE(MissionModel::Instance().KeyChaData(kHeroGrowth).IsCanGet());
}

class LowHeroesRoad : public MissionRoad {
protected:
    LowHeroesRoad() : MissionRoad(false, 4) {}
};

// Heroes no higher than level 4 read 4 of 10; a level-up moves the mission with the hero, and the
// next login lists it so.
TEST_F(LowHeroesRoad, TheHeroGrowthMissionRisesWithALevelUp) {
    ASSERT_EQ(Progress(kHeroGrowth), 4);
    loginroad::TeachHeroes(game, player);
    msg::CSHeroUpgrade upgrade;
    upgrade.set_targetid(1006);
    for (std::int32_t eaten : {1007, 1008}) upgrade.add_useids(eaten);
    Functions::Net::Send(upgrade, true);
    const auto levelled = [] {
        const auto hero = HeroModel::Instance().KeyChaData(1006);
        return hero ? hero->HeroLevel : 0;
    };
    ASSERT_TRUE(FramesUntil([&] { return levelled() > 4; })) << "the level-up was taken";
    const std::int32_t reached = std::min(levelled(), kHeroGrowthTarget);
    EXPECT_TRUE(FramesUntil([reached] { return Progress(kHeroGrowth) == reached; })) << Progress(kHeroGrowth);
    const auto kept = std::find_if(player.missionInit.missions().begin(), player.missionInit.missions().end(),
                                   [](const msg::DMission& m) { return m.missionsn() == kHeroGrowth; });
    ASSERT_NE(kept, player.missionInit.missions().end());
    EXPECT_EQ(kept->progress(), reached);
}

class NewAccountRoad : public MissionRoad {
protected:
    NewAccountRoad() : MissionRoad(true) {}
};

TEST_F(NewAccountRoad, TheGuideStartsAtItsFirstStepAndItsDialogLeadsIntoTheTutorialBattle) {
    GuideManager& guide = GuideManager::Instance();
    guide.Init();
    EXPECT_EQ(guide.Id(), GuideManager::kFirstStep);
    guide.Update();
    ASSERT_NE(guide.dialog(), nullptr);
    ASSERT_TRUE(guide.dialog()->IsOpen());

    guide.dialog()->OnClickNext();
    guide.dialog()->OnClickNext();  // the spinner turns: a second press starts nothing more
    // The tutorial battle is the client's own: the server is asked for no battle.
    EXPECT_EQ(guide.dialog()->battleCheck().toBattleGuideId, GuideBattleCheck::kLocalStep);
    EXPECT_EQ(guide.dialog()->battleCheck().toBattleLevelId, 101);
    Settle();
    EXPECT_TRUE(game.Received(msg::MsgDef::CSStageLevelBattleNew).empty());
    EXPECT_EQ(guide.Id(), GuideBattleCheck::kLocalStep) << "the battle's step is current once its assets are in";
}

// Every open mission from nothing, the locked daily shop mission opened with them: each condition
// kind the sample's missions use moves by what it names.
class EveryKindRoad : public MissionRoad {
protected:
    EveryKindRoad()
        : MissionRoad(false, 0, [](loginroad::SamplePlayer& p) {
              for (msg::DMission& m : *p.missionInit.mutable_missions())
                  if (m.progress() > 0) m.set_progress(0);
              msg::DMission& shop = *p.missionInit.add_missions();
              shop.set_missionsn(1003);
              shop.set_progress(0);
          }) {
        loginroad::TeachBattles(game, player);
        loginroad::TeachSummon(game, player, [] { return Now; }, 7);
        loginroad::TeachShop(game, player, [] { return Now; });
    }
    template <class Request>
    void Send(Request request, std::int32_t id) {
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
        Settle();
    }
    void Win(std::int32_t level) {
        msg::CSBattleResult result;
        result.mutable_result()->set_battletype(1);
        result.mutable_result()->set_levelid(level);
        result.mutable_result()->set_iscomplete(true);
        result.mutable_result()->set_iswin(true);
        result.mutable_result()->set_token("loop");
        Send(result, msg::MsgDef::CSBattleResult);
    }
    void Claim(std::int32_t sn) {
        MissionModel::Instance().CSMissionComplete(sn);
        ASSERT_TRUE(FramesUntil([sn] { return Progress(sn) < 0; })) << "claimed " << sn;
    }
};

TEST_F(EveryKindRoad, EachConditionKindCountsWhatItNamesAndTheNextLoginListsIt) {
    // Standing kinds read the player at login: three levels of chapter one won, a hero at level 10.
    EXPECT_EQ(Progress(1), 3) << "chapter one's levels cleared";
    EXPECT_EQ(Progress(103), 10) << "hero growth";
    EXPECT_EQ(Progress(332002), 10) << "the training copy of hero growth reads as the main one";

    Win(10104);
    Win(10105);
    msg::CSSummonHero draw;
    draw.set_summonsn(10001);
    draw.set_summonway(1);  // the free draw
    Send(draw, msg::MsgDef::CSSummonHero);
    msg::CSBuyShopItem buy;
    buy.set_sn(2001);
    buy.set_count(1);
    Send(buy, msg::MsgDef::CSBuyShopItem);
    Settle();

    struct Case {
        std::int32_t sn;
        std::int32_t progress;
        const char* what;
    };
    const Case counted[] = {
        {1, 5, "kind 2: every level of chapter one, read against the chapter's last stage"},
        {101, 2, "kind 5: battles won"},
        {1001, 2, "kind 1001: battles won today"},
        {331002, 2, "kind 2001: a training day's battles"},
        {102, 1, "kind 26: summons"},
        {1002, 1, "kind 1002: summons today"},
        {1003, 1, "kind 1003: shop purchases today"},
    };
    // Each count is pushed after the answer it follows.
    for (const Case& c : counted) EXPECT_TRUE(FramesUntil([&c] { return Progress(c.sn) == c.progress; })) << c.what << ": " << Progress(c.sn);
    EXPECT_TRUE(MissionModel::Instance().KeyChaData(1).IsCanGet()) << "chapter one cleared is claimable at 5/5";

    // Chests fill from claims: a daily mission's points, a training day's tasks.
    const std::int32_t chest = Progress(2002);
    Claim(1002);
    EXPECT_EQ(Progress(2002), chest + ConfTask::Get(1002)->activePoint) << "kind 2000: activity points";
    const std::int32_t box = Progress(330102);
    Claim(331002);
    Claim(332002);
    EXPECT_EQ(Progress(330102), box + 2) << "kind 3000: the day's tasks claimed";

    // The next login lists every count as it stands.
    std::map<std::int32_t, std::int32_t> kept;
    for (const msg::DMission& m : player.missionInit.missions()) kept[m.missionsn()] = m.progress();
    for (const Case& c : counted) EXPECT_EQ(kept.at(c.sn), c.sn == 1002 ? -1 : c.sn == 331002 ? -1 : c.progress) << c.what;
    EXPECT_EQ(kept[330102], box + 2);
    EXPECT_EQ(kept[2002], chest + ConfTask::Get(1002)->activePoint);
}

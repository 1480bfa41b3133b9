// One player across the loopback server's roads: each accepted request leaves its change in what
// the next login carries and in what the client shows, and a later reply of another road never
// takes it back; the next battle fights with the team and heroes as they now stand.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/rules/DiamondPrice.h"
#include "config/tables/ConfIronPrice.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/MazeRoad.h"
#include "loginroad/RaidRoad.h"
#include "loginroad/ShopRoad.h"
#include "loginroad/SocialRoad.h"
#include "loginroad/TeamRoad.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/mail.pb.h"
#include "protocol/schema/shop.pb.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "LoopbackLogin.h"

using loopserver::LoopServer;

namespace {

// What a login would carry now.
struct PlayerAtLogin {
    msg::DHuman human;
    std::map<std::int32_t, std::int32_t> items;
    std::map<std::int32_t, msg::DHero> heroes;
    std::map<std::int32_t, std::vector<std::int32_t>> teams;  // team → hero ids by slot
    std::map<std::int32_t, std::int32_t> boxes;                // box type → progress
};

PlayerAtLogin PlayerAtLoginOf(const std::vector<loopserver::Action>& login) {
    PlayerAtLogin s;
    for (const auto& step : login) {
        if (step.id == msg::MsgDef::SCCharacterLoginResult) {
            msg::SCCharacterLoginResult m;
            m.ParseFromString(step.body);
            s.human = m.human();
        } else if (step.id == msg::MsgDef::SCItemInit) {
            msg::SCItemInit m;
            m.ParseFromString(step.body);
            for (const auto& item : m.items()) s.items[item.sn()] += item.count();
        } else if (step.id == msg::MsgDef::SCHeroInit) {
            msg::SCHeroInit m;
            m.ParseFromString(step.body);
            for (const auto& hero : m.hero()) s.heroes[hero.id()] = hero;
        } else if (step.id == msg::MsgDef::SCTeamUpdate) {
            msg::SCTeamUpdate m;
            m.ParseFromString(step.body);
            for (const auto& team : m.teams())
                for (const auto& slot : team.items()) s.teams[team.teamtype()].push_back(slot.heroid());
        } else if (step.id == msg::MsgDef::SCBoxMissionInit) {
            msg::SCBoxMissionInit m;
            m.ParseFromString(step.body);
            for (const auto& box : m.missions()) s.boxes[box.type()] = box.progress();
        }
    }
    return s;
}

constexpr std::int32_t kPlayerIronFill = 1003, kPlayerStarterBag = 1, kPlayerPotionGood = 2001, kPlayerPotion = 1, kPlayerBagHero = 10003;
constexpr std::int32_t kPlayerLevel = 10101, kPlayerWinBox = 1;
}  // namespace

// The loopback servers with the roads a first hour meets, and the client logged in to them.
class LoopbackPlayerTest : public NetTest {
public:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    LoopbackPlayerTest() {
        EXPECT_TRUE(sample_game::Loaded());
        loopback_login::StartInterfaceAndState();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachBattles(game, player);
        loginroad::TeachHeroes(game, player);
        loginroad::TeachTeams(game, player);
        loginroad::TeachSocial(game, player, [] { return Now; });
        loginroad::TeachShop(game, player);
        // Taught after the battles, as the client's run teaches them: a campaign result still
        // reaches the battle road through the roads that take the id over.
        loginroad::TeachRaids(game, player, [] { return Now; });
        loginroad::TeachMaze(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
        for (std::int32_t id : {msg::MsgDef::SCBuyShopItemResult, msg::MsgDef::SCBuyDiamondGiftbag, msg::MsgDef::SCReceivingAwardsMessage, msg::MsgDef::SCSaveTeam,
                                msg::MsgDef::SCHeroUpgrade, msg::MsgDef::SCStageLevelBattle, msg::MsgDef::SCUseBattleEnergy, msg::MsgDef::SCBattleResult})
            Dispatched(id);
    }
    ~LoopbackPlayerTest() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    PlayerAtLogin Login() { return PlayerAtLoginOf(player.LoginActions()); }

    // Sends through the client's connection and runs frames until the server's answer (`reply`)
    // has been handled: the pushes before it are then the client's, and the server is done.
    template <class M>
    void Request(M request, std::int32_t reply) {
        const auto count = [this, reply] { return std::count(received.begin(), received.end(), reply); };
        const auto before = count();
        Functions::Net::Send(request, false);
        ASSERT_TRUE(FramesUntil([&] { return count() > before; })) << "no answer " << reply;
    }
    // The start reply of the battle last granted.
    msg::SCStageLevelBattle LastStart() const {
        for (std::size_t i = received.size(); i-- > 0;)
            if (received[i] == msg::MsgDef::SCStageLevelBattle) return Utils::MsgHandler::Cast<msg::SCStageLevelBattle>(messages[i]);
        return {};
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

namespace {
// A request, and what it must leave in the next login, given the login before it.
struct PlayerStep {
    const char* name;
    std::function<void(LoopbackPlayerTest&)> send;
    std::function<void(const PlayerAtLogin& before, const PlayerAtLogin& after)> left;
};
}  // namespace

TEST_F(LoopbackPlayerTest, EachRequestLeavesItsChangeInTheNextLoginAndInTheClient) {
    const std::vector<PlayerStep> steps = {
        {"iron fill",
         [](LoopbackPlayerTest& t) {
             msg::CSBuyShopItem buy;
             buy.set_sn(kPlayerIronFill);
             buy.set_count(1);
             t.Request(buy, msg::MsgDef::SCBuyShopItemResult);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The iron comes, priced on the iron curve; the food stays.
             const std::int64_t filled = after.human.iron() - before.human.iron();
             EXPECT_GT(filled, 0);
             EXPECT_EQ(before.human.diamond() - after.human.diamond(),
                       DiamondPrice::GetLackTokForGem(filled, DiamondPrice::InitDiamondPairs<ConfIronPrice>()));
             EXPECT_EQ(after.human.food(), before.human.food());
         }},
        {"starter bag",
         [](LoopbackPlayerTest& t) {
             msg::CSBuyDiamondGiftbag buy;
             buy.set_sn(kPlayerStarterBag);
             t.Request(buy, msg::MsgDef::SCBuyDiamondGiftbag);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // 300 gems paid, 300 gems inside, with a hero and three potions.
             EXPECT_EQ(after.human.diamond(), before.human.diamond());
             EXPECT_EQ(after.items.at(kPlayerPotion), before.items.at(kPlayerPotion) + 3);
             ASSERT_EQ(after.heroes.size(), before.heroes.size() + 1);
             EXPECT_EQ(after.heroes.rbegin()->second.confid(), kPlayerBagHero);
         }},
        {"potion purchase",
         [](LoopbackPlayerTest& t) {
             msg::CSBuyShopItem buy;
             buy.set_sn(kPlayerPotionGood);
             buy.set_count(2);
             t.Request(buy, msg::MsgDef::SCBuyShopItemResult);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             EXPECT_EQ(after.human.diamond(), before.human.diamond() - 2 * 50);
             EXPECT_EQ(after.items.at(kPlayerPotion), before.items.at(kPlayerPotion) + 2);
         }},
        {"mail claim",
         [](LoopbackPlayerTest& t) {
             msg::CSReceivingAwardsMessage claim;
             claim.set_mailtype(1);
             claim.set_mailid(loginroad::MailRoad::RewardMail);
             t.Request(claim, msg::MsgDef::SCReceivingAwardsMessage);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The gems spent before stay spent.
             EXPECT_EQ(after.human.diamond(), before.human.diamond() + loginroad::MailRoad::RewardGems);
             EXPECT_EQ(after.items.at(kPlayerPotion), before.items.at(kPlayerPotion) + 3);
         }},
        {"team save",
         [](LoopbackPlayerTest& t) {
             msg::CSSaveTeam save;
             msg::DTeam& team = *save.add_teams();
             team.set_teamtype(1);
             for (std::int32_t position : {1, 2, 3, 4}) {
                 msg::DTeamItem& slot = *team.add_items();
                 slot.set_positionid(position);
                 slot.set_heroid(position == 4 ? 1006 : 999 + position);
                 slot.set_troopid(0);
             }
             t.Request(save, msg::MsgDef::SCSaveTeam);
         },
         [](const PlayerAtLogin&, const PlayerAtLogin& after) {
             EXPECT_EQ(after.teams.at(1), (std::vector<std::int32_t>{1000, 1001, 1002, 1006}));
         }},
        {"hero level-up",
         [](LoopbackPlayerTest& t) {
             msg::CSHeroUpgrade up;
             up.set_targetid(1000);
             for (std::int32_t eaten : {1007, 1008, 1009}) up.add_useids(eaten);
             t.Request(up, msg::MsgDef::SCHeroUpgrade);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             EXPECT_GT(after.heroes.at(1000).level(), before.heroes.at(1000).level());
             EXPECT_EQ(after.heroes.count(1007), 0u);
             EXPECT_LT(after.human.food(), before.human.food());
         }},
        {"battle won",
         [](LoopbackPlayerTest& t) {
             auto& steps = t;
             msg::CSStageLevelBattle start;
             start.set_teamid(1);
             start.set_levelid(kPlayerLevel);
             steps.Request(start, msg::MsgDef::SCStageLevelBattle);
             msg::CSUseBattleEnergy charge;
             charge.set_token(steps.LastStart().battletoken());
             steps.Request(charge, msg::MsgDef::SCUseBattleEnergy);
             msg::CSBattleResult result;
             msg::DBattleResult& record = *result.mutable_result();
             record.set_battletype(1);
             record.set_token(charge.token());
             record.set_iscomplete(true);
             record.set_iswin(true);
             record.set_usetime(60);
             record.set_levelid(kPlayerLevel);
             steps.Request(result, msg::MsgDef::SCBattleResult);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             EXPECT_EQ(after.human.pveenergy(), before.human.pveenergy() - ConfLevelInfo::Get(kPlayerLevel)->energy);
             EXPECT_EQ(after.boxes.at(kPlayerWinBox), before.boxes.at(kPlayerWinBox) + 1);
         }},
    };
    for (const PlayerStep& step : steps) {
        SCOPED_TRACE(step.name);
        const PlayerAtLogin before = Login();
        step.send(*this);
        const PlayerAtLogin after = Login();
        step.left(before, after);
        // What the client shows is the server's truth, and nothing it was sent read as a level
        // gained. A road may push the purse after its answer (a level-up's food): frames run for it.
        const PlayerModel& shown = PlayerModel::Instance();
        FramesUntil([&] { return shown.Gem == after.human.diamond() && shown.Food == after.human.food(); });
        EXPECT_EQ(shown.Gem, after.human.diamond());
        EXPECT_EQ(shown.Food, after.human.food());
        EXPECT_EQ(shown.Mineral, after.human.iron());
        EXPECT_EQ(shown.PveEnergy, after.human.pveenergy());
        EXPECT_FALSE(shown.IsLevelUp);
    }

    // The battle fought with the team as saved, each hero as it stands now.
    const PlayerAtLogin now = Login();
    const msg::DBattleTeam team = LastStart().battleteam();
    std::vector<std::int32_t> fielded;
    for (const auto& hero : team.battlehero()) {
        fielded.push_back(hero.id());
        EXPECT_EQ(hero.level(), now.heroes.at(hero.id()).level()) << hero.id();
    }
    EXPECT_EQ(fielded, now.teams.at(1));
}

// One player across the loopback server's roads: each accepted request leaves its change in what
// the next login carries and in what the client shows, and a later reply of another road never
// takes it back; the next battle fights with the team and heroes as they now stand.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/rules/DiamondPrice.h"
#include "config/tables/ConfIronPrice.h"
#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfPointsStore.h"
#include "config/tables/ConfTrainningFormula.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "loginroad/AllianceRoad.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/ChatRoad.h"
#include "loginroad/EnergyRoad.h"
#include "loginroad/EquipRoad.h"
#include "loginroad/GiftRoad.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/MazeRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/RaidRoad.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/ShopRoad.h"
#include "loginroad/SocialRoad.h"
#include "loginroad/SummonRoad.h"
#include "loginroad/TeamRoad.h"
#include "loginroad/WorldMapRoad.h"
#include "net/NetFixture.h"
#include "protocol/MsgCatalog.h"
#include "protocol/MsgDef.h"
#include "protocol/Wire.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/alliance.pb.h"
#include "protocol/schema/ranking.pb.h"
#include "protocol/schema/alliance_war.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/building.pb.h"
#include "protocol/schema/calendar.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/chat_server.pb.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/mail.pb.h"
#include "protocol/schema/mission.pb.h"
#include "protocol/schema/shop.pb.h"
#include "protocol/schema/system.pb.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "LoopbackLogin.h"
#include "foundation/LogCapture.h"

using loopserver::LoopServer;

namespace {

// What a login would carry now.
struct PlayerAtLogin {
    // Keeps its default, with numbers reading as zero, when the login holds no
    // SCCharacterLoginResult.
    msg::DHuman human;
    // Count by item sn. An item the login does not list has no entry here, so at() throws for it
    // while Held() answers 0; the steps use at() where the item must be listed on both sides.
    std::map<std::int32_t, std::int32_t> items;
    // Ordered by hero id, so rbegin() is the hero with the highest id. The starter bag and camp
    // steps take that one to be the newcomer, which holds as long as a new hero gets a higher id
    // than those already held.
    std::map<std::int32_t, msg::DHero> heroes;
    std::map<std::int32_t, std::vector<std::int32_t>> teams;  // team → hero ids by slot
    std::map<std::int32_t, std::int32_t> boxes;                // box type → progress
    std::map<std::int32_t, msg::DEquipInfo> equipment;
    // Both lists keep the order of the message, so comparing two logins' levelsWon compares the
    // order of the levels as well as the set.
    std::vector<std::int32_t> levelsWon, chapterBoxes;
    std::map<std::int32_t, std::int32_t> packsBought, bagsBought;  // sn → bought
    int raidLog = 0, raidBox = 0;                                   // log entries, box progress
    msg::DHumanRecord records;                                      // the profile's figures
    std::map<std::int64_t, msg::DLeagueMember> members;             // the own alliance's, by id
    std::string leader;                                             // the own alliance's leader
    std::int64_t allianceScore = 0;                                 // as the alliance window adds it up

    // Reads an absent item as zero, so a step that uses up the last of an item can still subtract
    // the two counts.
    std::int32_t Held(std::int32_t sn) const { return items.count(sn) ? items.at(sn) : 0; }
};

// Folds a login's messages into one snapshot: it walks the actions in order, decodes those whose
// id it knows and passes over the rest. The order counts where two messages speak of the same
// thing, since a later one is then laid over or added to what the earlier one left.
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
            // Adds instead of assigning, so two entries with the same sn count together: 3 and 2
            // give 5.
            for (const auto& item : m.items()) s.items[item.sn()] += item.count();
        } else if (step.id == msg::MsgDef::SCHeroInit) {
            msg::SCHeroInit m;
            m.ParseFromString(step.body);
            for (const auto& hero : m.hero()) s.heroes[hero.id()] = hero;
        } else if (step.id == msg::MsgDef::SCTeamUpdate) {
            msg::SCTeamUpdate m;
            m.ParseFromString(step.body);
            // Slots are appended as the message lists them and their position ids are not read. A
            // second SCTeamUpdate for the same team in one login would lengthen its list, not
            // replace it.
            for (const auto& team : m.teams())
                for (const auto& slot : team.items()) s.teams[team.teamtype()].push_back(slot.heroid());
        } else if (step.id == msg::MsgDef::SCBoxMissionInit) {
            msg::SCBoxMissionInit m;
            m.ParseFromString(step.body);
            for (const auto& box : m.missions()) s.boxes[box.type()] = box.progress();
        } else if (step.id == msg::MsgDef::SCEquipInit) {
            msg::SCEquipInit m;
            m.ParseFromString(step.body);
            for (const auto& piece : m.equip()) s.equipment[piece.id()] = piece;
        } else if (step.id == msg::MsgDef::SCStageLevelInfoInit) {
            msg::SCStageLevelInfoInit m;
            m.ParseFromString(step.body);
            for (const auto& level : m.stagelevels()) s.levelsWon.push_back(level.levelid());
            // The received boxes replace what was there, while the won levels above are appended.
            s.chapterBoxes.assign(m.chapterboxrewards().begin(), m.chapterboxrewards().end());
        } else if (step.id == msg::MsgDef::SCGiftInit) {
            msg::SCGiftInit m;
            m.ParseFromString(step.body);
            for (const auto& pack : m.giftinfos()) s.packsBought[pack.sn()] = pack.buyedamount();
        } else if (step.id == msg::MsgDef::SCGiftUpdate) {
            msg::SCGiftUpdate m;
            m.ParseFromString(step.body);
            // An update overwrites by sn, so a pack listed both in SCGiftInit and in a later
            // SCGiftUpdate shows the update's count.
            for (const auto& pack : m.mods()) s.packsBought[pack.sn()] = pack.buyedamount();
        } else if (step.id == msg::MsgDef::SCUserShopInfo) {
            msg::SCUserShopInfo m;
            m.ParseFromString(step.body);
            for (const auto& bag : m.diamondgiftbaglist()) s.bagsBought[bag.sn()] = bag.buynum();
        } else if (step.id == msg::MsgDef::SCHumanRecordInit) {
            msg::SCHumanRecordInit m;
            m.ParseFromString(step.body);
            s.records = m.humanrecord();
        } else if (step.id == msg::MsgDef::SCBattleLogInit) {
            msg::SCBattleLogInit m;
            m.ParseFromString(step.body);
            // Just the number of entries is kept; that is enough for the raid step to see that one
            // was added.
            s.raidLog = m.logs_size();
        } else if (step.id == msg::MsgDef::SCLeagueInit) {
            msg::SCLeagueInit m;
            m.ParseFromString(step.body);
            for (const auto& member : m.members()) s.members[member.humanid()] = member;
            s.leader = m.leagueinfo().leadername();
            // Medals, titan score and war score together. The rename step compares this sum with
            // the score of the player's own alliance in the ranking reply.
            s.allianceScore = m.leagueinfo().totalmedals() + m.leagueinfo().titanscore() + m.leagueinfo().warscore();
        } else if (step.id == msg::MsgDef::SCPvpBattleBoxUpdate) {
            msg::SCPvpBattleBoxUpdate m;
            m.ParseFromString(step.body);
            s.raidBox = m.progress();
        }
    }
    return s;
}

// The experience the account has earned in all, the bars of the levels behind it included, so that
// a drop that fills a bar still counts whole.
std::int64_t EarnedExp(const msg::DHuman& human) {
    // Starts from the bar in progress, and the loop adds the full bars of levels 1 to level - 1.
    // At level 3 with 40 in the bar, and rows of 100 and 200, the result is 340. A level without a
    // row adds nothing.
    std::int64_t earned = human.exp();
    for (std::int32_t level = 1; level < human.level(); ++level)
        if (const auto& row = ConfHuman::Get(level)) earned += row->exp;
    return earned;
}

// What a drop gives, as the next login shows it: its gems, food, iron, experience and items, and
// nothing more of those (a step whose drop is all it changes of them).
void ExpectGiven(const PlayerAtLogin& before, const PlayerAtLogin& after, const msg::DDropInfo& drop) {
    // The drop's direct amounts are the starting totals; the bonuses below are added to them
    // before anything is compared, so a drop may give gems both ways and is still checked as one
    // sum.
    std::int64_t gems = drop.diamond(), food = drop.food(), iron = drop.iron();
    std::map<std::int32_t, std::int32_t> items;
    for (const auto& bonus : drop.bonus()) {
        // Type 1 is a currency: amounttype 1 goes to the gems, 2 to the food and any other value
        // to the iron. The conditional yields a reference, so the += lands in the total it picked.
        if (bonus.type() == 1) (bonus.amounttype() == 1 ? gems : bonus.amounttype() == 2 ? food : iron) += bonus.amount();
        // Type 2 is an item, with its sn in amounttype. Repeated entries of one sn are summed
        // first and then expected as a single gain.
        if (bonus.type() == 2) items[bonus.amounttype()] += bonus.amount();
    }
    EXPECT_EQ(after.human.diamond() - before.human.diamond(), gems);
    EXPECT_EQ(after.human.food() - before.human.food(), food);
    EXPECT_EQ(after.human.iron() - before.human.iron(), iron);
    EXPECT_EQ(EarnedExp(after.human) - EarnedExp(before.human), drop.exp());
    // Items are compared just for the sns the drop names, so an item spent along the way, such as
    // the sweep's ticket, needs a check of its own. The gems, food, iron and experience above are
    // compared even when the drop gives none of them.
    for (const auto& [sn, count] : items) EXPECT_EQ(after.Held(sn) - before.Held(sn), count) << "item " << sn;
}

bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// These ids must exist in the sample tables or in the sample player: the steps look up their rows,
// buy them, fight them or feed them, and a change in the sample has to be followed here.
constexpr std::int32_t kPlayerIronFill = 1003, kPlayerStarterBag = 1, kPlayerPotionGood = 2001, kPlayerPotion = 1, kPlayerBagHero = 10003;
constexpr std::int32_t kPlayerLevel = 10101, kPlayerWinBox = 1, kPlayerTitanBox = 2;
// kPlayerBoxLevel must not be among the levels the sample player has won: the chapter box step
// expects it absent before its win and present after it.
constexpr std::int32_t kPlayerChapter = 1, kPlayerBoxLevel = 10105, kPlayerHeroBox = 3, kPlayerCampHero = 801, kPlayerForged = 502;
constexpr std::int32_t kPlayerGemPack = 30102;
constexpr std::int32_t kPlayerWornPiece = 5000, kPlayerLoosePiece = 5006, kPlayerWearer = 1000, kPlayerHouse = 2, kPlayerCard = 1601;
}  // namespace

// The loopback servers with the roads a first hour meets, and the client logged in to them.
class LoopbackPlayerTest : public NetTest {
public:
    // Milliseconds. The servers' clocks in this fixture return this fixed value, so time stands
    // still during a test and ends or count-downs can be computed exactly.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    LoopbackPlayerTest() {
        // The sample tables have to be loaded before the player is built from them. EXPECT is used
        // because the ASSERT macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(sample_game::Loaded());
        loopback_login::StartInterfaceAndState();
        loopback_login::StartNet();
        // Hooked up before Connect, so the success of the login cannot come before there is a
        // listener; the wait further down depends on the flag this sets.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        // Built before the roads are taught, so each road handed the player below starts from the
        // sample's data.
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::AddLaterGiftPacks(player.gifts, Now);  // the gem pack bought below among them
        loginroad::Teach(game, player, [] { return Now; });
        // Every road, in the order the client's run teaches them: the roads that take an id over
        // (a battle result, an item use) still hand the others' requests on.
        loginroad::TeachBattles(game, player);
        loginroad::TeachHeroes(game, player);
        loginroad::TeachTeams(game, player);
        loginroad::TeachEquipment(game, player);
        loginroad::TeachSocial(game, player, [] { return Now; });
        loginroad::TeachSummon(game, player, [] { return Now; });
        loginroad::TeachShop(game, player, [] { return Now; });
        loginroad::TeachWorldMap(game, player);
        loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, Now));
        loginroad::TeachGifts(game, player);
        loginroad::TeachRaids(game, player, [] { return Now; });
        loginroad::TeachMaze(game, player, [] { return Now; });
        // Kept for the invite step, which calls the check directly in place of sending a request
        // for it.
        checkInviteCode = loginroad::TeachInvites(game, player);
        loopback_login::Connect(game, chat);
        // The login takes several frames; this runs them until onFinish has set the flag.
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
        using D = msg::MsgDef;
        // The ids are those the tests hand to Request as the answer to wait for. Keep the list in
        // step when a test begins to wait for another reply.
        for (std::int32_t id :
             {D::SCBuyShopItemResult, D::SCBuyDiamondGiftbag, D::SCReceivingAwardsMessage, D::SCSaveTeam, D::SCHeroUpgrade,
              D::SCStageLevelBattle, D::SCUseBattleEnergy, D::SCBattleResult, D::SCLeagueWarBattle, D::SCLeagueBossBattle,
              D::SCObtainChestReward, D::SCEquipUpgrade, D::SCBuildingTrain, D::SCTrainAddHero, D::SCTrainDrawHero,
              D::SCBuildingCraft, D::SCCraftResearchComplete, D::SCCraftDrawResearchItem, D::SCUpgradeBuildingResult,
              D::SCBuildingWorker, D::SCObtainChapterBoxReward, D::SCSweepStageLevel, D::SCBoxMissionComplete,
              D::SCLuckyWheelReward, D::SCActivityTarotSelectPool, D::SCActivityTarotStart, D::SCActivityTarotOpen,
              D::SCBuyNoRechargeGift, D::SCPvpMatchResult, D::SCPvpBattle, D::SCObtainVideoAdverBoxReward,
              D::SCGetInviteReward, D::SCSaveClientSet, D::SCChangeName, D::SCGainRanking, D::SCLeagueSearch})
            Dispatched(id);
    }
    ~LoopbackPlayerTest() override {
        // The delegate captures this fixture, so it must leave the shared event before the fixture
        // is gone. The lines after it clear other process-wide state, the stored token, the
        // navigator and the screen override, so that the next test does not inherit it.
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    // Takes the snapshot from the server's own player without a new connection, so a test can call
    // it before and after a request and compare the two.
    PlayerAtLogin Login() { return PlayerAtLoginOf(player.LoginActions()); }
    using NetTest::FramesUntil;

    // Sends through the client's connection and runs frames until the server's answer (`reply`)
    // has been handled: the pushes before it are then the client's, and the server is done.
    template <class M>
    void Request(M request, std::int32_t reply) {
        // Counts the replies of this kind, because the same reply may already have come in an
        // earlier step; a count above the one taken before the send shows that a new answer
        // arrived.
        const auto count = [this, reply] { return std::count(received.begin(), received.end(), reply); };
        const auto before = count();
        Functions::Net::Send(request, false);
        // A failed ASSERT leaves this helper alone: the step that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(FramesUntil([&] { return count() > before; })) << "no answer " << reply;
    }
    // The reply of this kind the client had last.
    template <class M>
    M Last(std::int32_t id) const {
        // Walks backwards so that the newest reply is found first. The test i-- > 0 compares
        // before it decrements, so the unsigned index ends at zero without wrapping into the loop.
        // The lists received and messages run in parallel and share the index.
        for (std::size_t i = received.size(); i-- > 0;)
            if (received[i] == id) return Utils::MsgHandler::Cast<M>(messages[i]);
        // Without such a reply the caller gets a default message, whose numbers read as zero and
        // whose strings are empty.
        return {};
    }
    // The start reply of the battle last granted.
    msg::SCStageLevelBattle LastStart() const { return Last<msg::SCStageLevelBattle>(msg::MsgDef::SCStageLevelBattle); }
    // A campaign level fought and won: started, charged and reported.
    void WinLevel(std::int32_t levelId) {
        // Three requests that must keep their order: the start grants a token, the charge repeats
        // it and the result carries it again. Request waits for each answer, so LastStart() is the
        // start just granted and not one from an earlier battle.
        msg::CSStageLevelBattle start;
        start.set_teamid(1);
        start.set_levelid(levelId);
        Request(start, msg::MsgDef::SCStageLevelBattle);
        msg::CSUseBattleEnergy charge;
        charge.set_token(LastStart().battletoken());
        Request(charge, msg::MsgDef::SCUseBattleEnergy);
        Request(WonResult(levelId, charge.token()), msg::MsgDef::SCBattleResult);
    }
    // Depends on its arguments alone, so the same level and token give the same report; the test
    // that sends a result twice relies on this.
    static msg::CSBattleResult WonResult(std::int32_t levelId, const std::string& token) {
        msg::CSBattleResult result;
        msg::DBattleResult& record = *result.mutable_result();
        record.set_battletype(1);
        record.set_token(token);
        record.set_iscomplete(true);
        record.set_iswin(true);
        record.set_usetime(60);
        record.set_levelid(levelId);
        return result;
    }

    // Team 1 saved with a fourth hero, 1006, behind the sample's three.
    void SaveFourthHero() {
        msg::CSSaveTeam save;
        msg::DTeam& team = *save.add_teams();
        team.set_teamtype(1);
        for (std::int32_t position : {1, 2, 3, 4}) {
            msg::DTeamItem& slot = *team.add_items();
            slot.set_positionid(position);
            // Positions 1, 2 and 3 give 999 + position, which is heroes 1000, 1001 and 1002;
            // position 4 gives 1006.
            slot.set_heroid(position == 4 ? 1006 : 999 + position);
            slot.set_troopid(0);
        }
        Request(save, msg::MsgDef::SCSaveTeam);
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    loginroad::InviteCodeCheck checkInviteCode;
    bool finished = false;
    // A member, because the constructor's Add and the destructor's Remove have to be given the
    // same delegate.
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

namespace {
// A request, and what it must leave in the next login, given the login before it.
struct PlayerStep {
    // Shown by SCOPED_TRACE with a failure, which tells which row of the table it came from.
    const char* name;
    std::function<void(LoopbackPlayerTest&)> send;
    // Runs after both snapshots are taken. A check that also needs the replies captures the
    // fixture and reads them through Last.
    std::function<void(const PlayerAtLogin& before, const PlayerAtLogin& after)> left;
};
}  // namespace

// The steps run in table order on one player, and each starts from what the earlier ones left, so
// moving or dropping one can break those after it: the titan battle expects the saved team, the
// war attack the level-up, the sweep the level won for the chapter box. Around each step the loop
// at the end takes two logins, lets the step check their difference, and then compares the
// client's model with the second.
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
             // The amount filled is not fixed here but read from the two logins, so it must first
             // be above zero; the price expected below is then worked out for that very amount.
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
             // 300 gems paid, 300 gems inside, with a hero and three potions; the bag counts as bought.
             EXPECT_EQ(after.bagsBought.at(kPlayerStarterBag), before.bagsBought.at(kPlayerStarterBag) + 1);
             EXPECT_EQ(after.human.diamond(), before.human.diamond());
             EXPECT_EQ(after.items.at(kPlayerPotion), before.items.at(kPlayerPotion) + 3);
             ASSERT_EQ(after.heroes.size(), before.heroes.size() + 1);
             // The size check above makes sure that exactly one hero came, so the highest id can
             // be read as the new one.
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
             // Two potions at 50 gems each: 100 gems leave and two potions come.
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
             // Counted from the login just before the claim, so the potions from the bag and the
             // purchase do not enter into it.
             EXPECT_EQ(after.items.at(kPlayerPotion), before.items.at(kPlayerPotion) + 3);
         }},
        {"team save",
         [](LoopbackPlayerTest& t) { t.SaveFourthHero(); },
         [](const PlayerAtLogin&, const PlayerAtLogin& after) {
             EXPECT_EQ(after.teams.at(1), (std::vector<std::int32_t>{1000, 1001, 1002, 1006}));
         }},
        {"hero level-up",
         [](LoopbackPlayerTest& t) {
             msg::CSHeroUpgrade up;
             up.set_targetid(1000);
             // None of the three belongs to the team just saved (1000, 1001, 1002, 1006), so the
             // battles after this step still find their whole team.
             for (std::int32_t eaten : {1007, 1008, 1009}) up.add_useids(eaten);
             t.Request(up, msg::MsgDef::SCHeroUpgrade);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             EXPECT_GT(after.heroes.at(1000).level(), before.heroes.at(1000).level());
             EXPECT_EQ(after.heroes.count(1007), 0u);
             EXPECT_LT(after.human.food(), before.human.food());
         }},
        {"alliance war and titan battles",
         [](LoopbackPlayerTest& t) {
             msg::CSLeagueWarBattle war;
             war.set_targetid(loginroad::AllianceWarSample::EnemyChief);
             msg::DWarBattleHero& hero = *war.add_heros();
             // This is hero 1000, the one levelled up in the step before, so an attack built from
             // older hero data would show up as the old level.
             hero.set_id(kPlayerWearer);
             hero.set_troopid(100);
             hero.set_position(1);
             t.Request(war, msg::MsgDef::SCLeagueWarBattle);
             msg::CSLeagueBossBattleNew titan;
             titan.set_teamid(1);
             titan.set_leagueid(loginroad::AllianceSample::Own);
             t.Request(titan, msg::MsgDef::SCLeagueBossBattle);
             t.Request(msg::CSObtainChestReward(), msg::MsgDef::SCObtainChestReward);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The heroes fight as they stand now, the level-up before included; the chest pays.
             const auto war = Last<msg::SCLeagueWarBattle>(msg::MsgDef::SCLeagueWarBattle).battleteam();
             ASSERT_EQ(war.battlehero_size(), 1);
             EXPECT_EQ(war.battlehero(0).level(), after.heroes.at(kPlayerWearer).level());
             std::vector<std::int32_t> titanTeam;
             const auto titan = Last<msg::SCLeagueBossBattle>(msg::MsgDef::SCLeagueBossBattle);
             // The ids are collected in the order the reply lists them and compared with the saved
             // slots, so a team fielded in another order fails too.
             for (const auto& hero : titan.battleteam().battlehero()) titanTeam.push_back(hero.id());
             EXPECT_EQ(titanTeam, after.teams.at(1));
             // The chest's drop must explain the whole change in gems, food, iron and experience,
             // so neither battle start before it may charge or pay any of these.
             ExpectGiven(before, after, Last<msg::SCObtainChestReward>(msg::MsgDef::SCObtainChestReward).dropinfo());
         }},
        {"titan finished",
         [](LoopbackPlayerTest& t) {
             msg::CSLeagueBossBattleNew titan;
             titan.set_teamid(1);
             titan.set_leagueid(loginroad::AllianceSample::Own);
             t.Request(titan, msg::MsgDef::SCLeagueBossBattle);
             msg::CSBattleResult hit;
             msg::DBattleResult& record = *hit.mutable_result();
             record.set_battletype(3);
             record.set_iswin(true);
             record.set_bossid(loginroad::AllianceWarSample::Titan);
             // The battle was started again just before, and its reply tells the health the titan
             // has left. A hit of exactly that size ends it, whatever earlier hits have taken off.
             record.set_bossdamage(t.Last<msg::SCLeagueBossBattle>(msg::MsgDef::SCLeagueBossBattle).bosshp());
             t.Request(hit, msg::MsgDef::SCBattleResult);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The blow that ends the titan is the player's best, a defeat and a finishing strike.
             const std::int32_t hit = Last<msg::SCBattleResult>(msg::MsgDef::SCBattleResult).damge();
             ASSERT_GT(hit, 0);
             // The larger of the two, so the check also holds when an earlier hit on record was
             // bigger than this one.
             EXPECT_EQ(after.records.highesttitandamage(), std::max(hit, before.records.highesttitandamage()));
             EXPECT_EQ(after.records.titansdefeated(), before.records.titansdefeated() + 1);
             EXPECT_EQ(after.records.finishingtitanstrikes(), before.records.finishingtitanstrikes() + 1);
             // The fall is a battle won and a titan defeated for the boxes that count them.
             EXPECT_EQ(after.boxes.at(kPlayerWinBox), before.boxes.at(kPlayerWinBox) + 1);
             EXPECT_EQ(after.boxes.at(kPlayerTitanBox), before.boxes.at(kPlayerTitanBox) + 1);
         }},
        {"equipment level-up",
         [](LoopbackPlayerTest& t) {
             // The wearer's pieces reach the hero shown by a push of their own, which may be handled
             // a frame after the answer.
             const auto shownPiece = [] {
                 // Serialised, so a change in any set field of the piece makes a different string.
                 // The text is empty while the hero or the piece is not shown.
                 if (const auto hero = HeroModel::Owned(kPlayerWearer))
                     for (const msg::DEquipInfo& worn : hero->Dhero.equips())
                         if (worn.id() == kPlayerWornPiece) return worn.SerializeAsString();
                 return std::string();
             };
             // Read before the request is sent, so that the wait after it has something to compare
             // with.
             const std::string was = shownPiece();
             msg::CSEquipUpgrade up;
             up.set_targetid(kPlayerWornPiece);
             up.add_equipids(kPlayerLoosePiece);
             t.Request(up, msg::MsgDef::SCEquipUpgrade);
             // The result of this wait is not asserted here: if the push never comes, the
             // comparison with the client's hero in the check that follows fails and shows the
             // difference.
             t.FramesUntil([&] { return shownPiece() != was; });
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The wearer wears the piece as it now is, at the server and in the client.
             const msg::DEquipInfo& piece = after.equipment.at(kPlayerWornPiece);
             // Level and experience are folded into one number, so a gained level counts as
             // progress although the bar starts again: level 2 with 10 gives 200010, more than the
             // 100900 of level 1 with 900. This orders correctly as long as the experience in a
             // bar stays below 100000.
             EXPECT_GT(piece.level() * 100000 + piece.exp(),
                       before.equipment.at(kPlayerWornPiece).level() * 100000 + before.equipment.at(kPlayerWornPiece).exp());
             EXPECT_EQ(after.equipment.count(kPlayerLoosePiece), 0u);
             // The auto parameter lets one search serve both the hero in the login and the hero in
             // the client's model.
             const auto wornBy = [&](const auto& equips) {
                 for (const msg::DEquipInfo& worn : equips)
                     if (worn.id() == kPlayerWornPiece) return worn.SerializeAsString();
                 return std::string();
             };
             // The login holds the piece twice, in the equipment list and on the hero who wears
             // it. With the client's copy checked below, three places must agree byte for byte.
             EXPECT_EQ(wornBy(after.heroes.at(kPlayerWearer).equips()), piece.SerializeAsString());
             const auto shown = HeroModel::Owned(kPlayerWearer);
             ASSERT_NE(shown, nullptr);
             EXPECT_EQ(wornBy(shown->Dhero.equips()), piece.SerializeAsString());
         }},
        {"camp heroes drawn",
         [](LoopbackPlayerTest& t) {
             // Train, complete and draw, each sent after the answer to the one before. The roads'
             // clock stands still in this fixture, so the step asks for the completion and does
             // not wait for it.
             constexpr int camp = loginroad::HomeServer::kCampId;
             msg::CSTrainTrainHero train;
             train.set_buildingid(camp);
             train.set_trainsn(kPlayerCampHero);
             train.set_count(1);
             t.Request(train, msg::MsgDef::SCBuildingTrain);
             msg::CSCompleteTrainTrainHero now;
             now.set_buildingid(camp);
             t.Request(now, msg::MsgDef::SCTrainAddHero);
             msg::CSTrainDrawHero draw;
             draw.set_buildingid(camp);
             t.Request(draw, msg::MsgDef::SCTrainDrawHero);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             const auto& formula = *ConfTrainningFormula::Get(kPlayerCampHero);
             ASSERT_EQ(after.heroes.size(), before.heroes.size() + 1);
             EXPECT_EQ(after.heroes.rbegin()->second.confid(), formula.getHero);
             // The client's hero list must have grown too: its length is compared with the number
             // of heroes in the login.
             EXPECT_EQ(HeroModel::Instance().Length(), static_cast<int>(after.heroes.size()));
             // The formula's first cost is taken from the food and its second from the recruits.
             // Both come from the table's row, so this check follows a change of the prices there.
             EXPECT_EQ(after.human.food(), before.human.food() - formula.produce1ResourceNum);
             EXPECT_EQ(after.human.recruit(), before.human.recruit() - formula.produce2ResourceNum);
         }},
        {"forge craft",
         [](LoopbackPlayerTest& t) {
             constexpr int forge = loginroad::HomeServer::kForgeId;
             msg::CSCraftResearchItem research;
             research.set_buildingid(forge);
             research.set_craftsn(kPlayerForged);
             t.Request(research, msg::MsgDef::SCBuildingCraft);
             msg::CSCompleteCraftResearch now;
             now.set_buildingid(forge);
             t.Request(now, msg::MsgDef::SCCraftResearchComplete);
             msg::CSCraftDrawResearchItem learnt;
             learnt.set_buildingid(forge);
             t.Request(learnt, msg::MsgDef::SCCraftDrawResearchItem);
             msg::CSCraftBuildItem craft;
             craft.set_buildingid(forge);
             craft.set_craftsn(kPlayerForged);
             craft.set_count(1);
             // SCBuildingCraft answers both the research at the start of this step and the craft
             // here. Request compares counts, so the earlier answer cannot be taken for this one.
             t.Request(craft, msg::MsgDef::SCBuildingCraft);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The craft takes its items as well as its iron.
             const auto& formula = *ConfCraftFormula::Get(kPlayerForged);
             // Pinned to one, so that looking at index 0 below covers the whole item cost. A
             // formula with a second item would need more checks.
             ASSERT_EQ(formula.produceCostItem.size(), 1u);
             EXPECT_EQ(after.Held(formula.produceCostItem[0]), before.Held(formula.produceCostItem[0]) - formula.produceCostItemNum[0]);
             // The difference spans all four requests, so the research, its completion and the
             // drawing may take no iron of their own.
             EXPECT_EQ(after.human.iron(), before.human.iron() - formula.produceResourceNum);
         }},
        {"speed-up card",
         [](LoopbackPlayerTest& t) {
             msg::CSUpgradeBuilding upgrade;
             upgrade.set_buildingid(kPlayerHouse);
             t.Request(upgrade, msg::MsgDef::SCUpgradeBuildingResult);
             msg::CSItemUseNew card;
             card.set_sn(kPlayerCard);
             card.set_count(1);
             card.set_specialtype(1);
             // The card's target travels as text: the id of the house whose upgrade was started
             // just above.
             card.set_specialval(std::to_string(kPlayerHouse));
             t.Request(card, msg::MsgDef::SCBuildingWorker);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) { EXPECT_EQ(after.Held(kPlayerCard), before.Held(kPlayerCard) - 1); }},
        {"battle won",
         [](LoopbackPlayerTest& t) { t.WinLevel(kPlayerLevel); },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The charge is read from the level's row. Nothing else in the step may move the
             // campaign energy between the two logins.
             EXPECT_EQ(after.human.pveenergy(), before.human.pveenergy() - ConfLevelInfo::Get(kPlayerLevel)->energy);
             EXPECT_EQ(after.boxes.at(kPlayerWinBox), before.boxes.at(kPlayerWinBox) + 1);
             // The rewards the start listed come, and the result's drop says so.
             const auto start = LastStart().info();
             const auto drop = Last<msg::SCBattleResult>(msg::MsgDef::SCBattleResult).dropinfo();
             EXPECT_EQ(drop.food(), start.foodreward());
             EXPECT_EQ(drop.iron(), start.ironreward());
             EXPECT_EQ(drop.exp(), start.expreward());
             // The box the start announced is in the drop, as the top bar counted it.
             std::int32_t boxes = 0;
             // Adds the amounts of the item bonuses and counts the currency ones as zero, so one
             // entry with an amount of 2 counts as two boxes.
             for (const auto& bonus : drop.bonus()) boxes += bonus.type() == 2 ? bonus.amount() : 0;
             EXPECT_EQ(boxes, start.itemamount());
             ExpectGiven(before, after, drop);
             // Stricter than ExpectGiven, whose sum also accepts a bar that was filled: here the
             // bar itself has to rise by the whole reward, so this win must not complete a level.
             EXPECT_EQ(after.human.exp(), before.human.exp() + start.expreward());
         }},
        {"battle won into a full food store",
         [](LoopbackPlayerTest& t) {
             // Puts the server's food 30 short of its cap. The function returns true because it
             // changed the purse, and the pushes that come back are sent on so that the client
             // starts the battle with the same food.
             for (const auto& push : t.player.home->WithPurse([](loginroad::HomeServer::Purse& purse) {
                      purse.food = purse.foodCap - 30;
                      return true;
                  }))
                 t.game.Push(*push);
             t.WinLevel(kPlayerLevel);
         },
         [this](const PlayerAtLogin&, const PlayerAtLogin& after) {
             // Only the room left comes; the drop shows what came.
             const auto drop = Last<msg::SCBattleResult>(msg::MsgDef::SCBattleResult).dropinfo();
             // Holds while the level's food reward is at least 30; a smaller one would fit into
             // the room left and come whole.
             EXPECT_EQ(drop.food(), 30);
             std::int64_t cap = 0;
             // Reads the cap without touching the purse, hence the false, where the change above
             // returned true.
             player.home->WithPurse([&cap](loginroad::HomeServer::Purse& purse) {
                 cap = purse.foodCap;
                 return false;
             });
             EXPECT_EQ(after.human.food(), cap);
         }},
        {"chapter box",
         [](LoopbackPlayerTest& t) {
             t.WinLevel(kPlayerBoxLevel);
             msg::CSObtainChapterBoxReward box;
             box.set_chapterid(kPlayerChapter);
             t.Request(box, msg::MsgDef::SCObtainChapterBoxReward);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The level won opens the box, and both stay: won, received, given.
             EXPECT_FALSE(Holds(before.levelsWon, kPlayerBoxLevel));
             EXPECT_TRUE(Holds(after.levelsWon, kPlayerBoxLevel));
             EXPECT_TRUE(Holds(after.chapterBoxes, kPlayerChapter));
             const auto reply = Last<msg::SCObtainChapterBoxReward>(msg::MsgDef::SCObtainChapterBoxReward);
             ASSERT_TRUE(reply.result());
             const auto won = Last<msg::SCBattleResult>(msg::MsgDef::SCBattleResult).dropinfo();
             // Two drops were paid between the two logins, the win's and the box's, and
             // ExpectGiven compares the whole difference with one drop, so they are put together
             // first.
             msg::DDropInfo both = reply.dropinfo();
             both.set_food(both.food() + won.food());
             both.set_iron(both.iron() + won.iron());
             both.set_exp(both.exp() + won.exp());
             // The bonuses can simply be appended, since ExpectGiven adds up entries of the same
             // kind.
             for (const auto& bonus : won.bonus()) *both.add_bonus() = bonus;
             ExpectGiven(before, after, both);
         }},
        {"sweep",
         [](LoopbackPlayerTest& t) {
             msg::CSSweepStageLevel sweep;
             // The level won in the step before; ahead of that step this would be a sweep of a
             // level not yet won.
             sweep.set_levelid(kPlayerBoxLevel);
             sweep.set_amount(1);
             t.Request(sweep, msg::MsgDef::SCSweepStageLevel);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             const auto reply = Last<msg::SCSweepStageLevel>(msg::MsgDef::SCSweepStageLevel);
             ASSERT_TRUE(reply.result());
             EXPECT_GT(reply.dropinfo().exp(), 0) << "the level's experience comes with the sweep";
             ExpectGiven(before, after, reply.dropinfo());
             // The ticket is a cost and not part of the drop, so ExpectGiven does not look at it.
             EXPECT_EQ(after.Held(loginroad::kLootTicketItem), before.Held(loginroad::kLootTicketItem) - 1);
         }},
        {"box mission claimed",
         [](LoopbackPlayerTest& t) {
             msg::CSBoxMissionComplete claim;
             claim.set_boxmissiontype(kPlayerHeroBox);
             t.Request(claim, msg::MsgDef::SCBoxMissionComplete);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             const auto reply = Last<msg::SCBoxMissionComplete>(msg::MsgDef::SCBoxMissionComplete);
             ASSERT_TRUE(reply.result());
             // An empty drop would pass ExpectGiven with nothing given at all, so the drop must
             // have some content first.
             EXPECT_GT(reply.dropinfo().ByteSizeLong(), 0u) << "the box's drop is shown";
             ExpectGiven(before, after, reply.dropinfo());
         }},
        {"lucky wheel",
         [](LoopbackPlayerTest& t) { t.Request(msg::CSLuckyWheel(), msg::MsgDef::SCLuckyWheelReward); },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             const auto reply = Last<msg::SCLuckyWheelReward>(msg::MsgDef::SCLuckyWheelReward);
             // One spin gives one drop. The size is asserted because the next line reads index 0.
             ASSERT_EQ(reply.dropinfo_size(), 1);
             ExpectGiven(before, after, reply.dropinfo(0));
         }},
        {"tarot card",
         [](LoopbackPlayerTest& t) {
             msg::CSActivityTarotSelectPool pick;
             // Nine picks, three from each of three groups: 101 to 103, 201 to 203 and 301 to 303.
             for (std::int32_t group : {100, 200, 300})
                 for (std::int32_t card : {1, 2, 3}) pick.add_selectsns(group + card);
             t.Request(pick, msg::MsgDef::SCActivityTarotSelectPool);
             t.Request(msg::CSActivityTarotStart(), msg::MsgDef::SCActivityTarotStart);
             msg::CSActivityTarotOpen open;
             open.set_opensn(1);
             t.Request(open, msg::MsgDef::SCActivityTarotOpen);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The first card is free: what it shows is all that changes.
             const auto reply = Last<msg::SCActivityTarotOpen>(msg::MsgDef::SCActivityTarotOpen);
             ASSERT_EQ(reply.ret(), 0);
             ASSERT_EQ(reply.dropinfo().bonus_size(), 1);
             ExpectGiven(before, after, reply.dropinfo());
         }},
        {"gift pack",
         [](LoopbackPlayerTest& t) {
             msg::CSBuyNoRechargeGift buy;
             buy.set_sn(kPlayerGemPack);
             t.Request(buy, msg::MsgDef::SCBuyNoRechargeGift);
         },
         [](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The pack has to be in the login before it is bought, or at() throws; the packs
             // added in the fixture's constructor see to that.
             EXPECT_EQ(after.packsBought.at(kPlayerGemPack), before.packsBought.at(kPlayerGemPack) + 1);
             EXPECT_LT(after.human.diamond(), before.human.diamond());
         }},
        {"raid won",
         [](LoopbackPlayerTest& t) {
             // Match, start, result, then the video's reward. The result needs the token from the
             // raid's start reply, in the way a campaign result needs the one from its own start.
             msg::CSPvpMatch match;
             match.set_pvpbattletype(1);
             t.Request(match, msg::MsgDef::SCPvpMatchResult);
             msg::CSPvpBattleNew start;
             start.set_teamid(1);
             start.set_pvpbattletype(1);
             t.Request(start, msg::MsgDef::SCPvpBattle);
             msg::CSBattleResult result;
             msg::DBattleResult& record = *result.mutable_result();
             // The battle type tells the server which kind of battle is being settled. These tests
             // send 1 for a campaign level, 2 for a raid, 3 for the titan and 6 for a war attack.
             record.set_battletype(2);
             record.set_token(t.Last<msg::SCPvpBattle>(msg::MsgDef::SCPvpBattle).battletoken());
             record.set_iscomplete(true);
             record.set_iswin(true);
             record.set_usetime(60);
             record.set_pvpbattletype(1);
             t.Request(result, msg::MsgDef::SCBattleResult);
             t.Request(msg::CSObtainVideoAdverBoxReward(), msg::MsgDef::SCObtainVideoAdverBoxReward);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             // The log and the box the next login shows hold the raid; the video's gems are given.
             EXPECT_EQ(after.raidLog, before.raidLog + 1);
             EXPECT_EQ(after.raidBox, before.raidBox + 1);
             EXPECT_EQ(after.records.raidwins(), before.records.raidwins() + 1) << "the profile counts the won raid";
             const auto loot = Last<msg::SCBattleResult>(msg::MsgDef::SCBattleResult).dropinfo();
             const auto video = Last<msg::SCObtainVideoAdverBoxReward>(msg::MsgDef::SCObtainVideoAdverBoxReward).dropinfo();
             // Starts as a copy of the raid's loot and adds the gems of the video, because both
             // were paid between the two logins.
             msg::DDropInfo both = loot;
             both.set_diamond(loot.diamond() + video.diamond());
             ExpectGiven(before, after, both);
         }},
        {"invite reward",
         [](LoopbackPlayerTest& t) {
             // A player young enough to be invited takes the code.
             msg::DHuman& human = *t.player.character.mutable_human();
             const std::int32_t level = human.level();
             // The level is lowered straight in the server's record, just for the length of the
             // check.
             human.set_level(1);
             t.checkInviteCode(loginroad::InviteRoad::Code);
             // Put back before the second login is taken: ExpectGiven counts the bars of the
             // levels passed, so a level left at 1 would look like lost experience.
             human.set_level(level);
             msg::CSGetInviteReward claim;
             claim.set_rtype(2);
             t.Request(claim, msg::MsgDef::SCGetInviteReward);
         },
         [this](const PlayerAtLogin& before, const PlayerAtLogin& after) {
             const auto reply = Last<msg::SCGetInviteReward>(msg::MsgDef::SCGetInviteReward);
             // This reply says 1 where the claim went through, unlike the tarot replies, where 0
             // is expected.
             ASSERT_EQ(reply.ret(), 1);
             ExpectGiven(before, after, reply.dropinfo());
         }},
        {"rename",
         [](LoopbackPlayerTest& t) {
             msg::CSChangeName rename;
             rename.set_name("Renamed Captain");
             t.Request(rename, msg::MsgDef::SCChangeName);
             // Set on the server's player behind the client's back. The member record and the
             // ranking have to show it, which they can do only if they read the player as it
             // stands and not a copy made earlier.
             t.player.character.mutable_human()->set_medal(345);
         },
         [this](const PlayerAtLogin&, const PlayerAtLogin& after) {
             // The player's member record in its alliance, which it leads, is the player as it
             // stands; so is its own row of the ranking, trophies as the profile shows them.
             const msg::DLeagueMember& me = after.members.at(after.human.id());
             EXPECT_EQ(me.name(), "Renamed Captain");
             EXPECT_EQ(me.medal(), 345);
             EXPECT_EQ(me.level(), after.human.level());
             EXPECT_EQ(after.leader, "Renamed Captain");
             msg::CSGainRanking ranks;
             ranks.set_rankingtype(4);
             // Sent from the check and not from the step, after the second login was taken; the
             // loop's comparison with the client still runs afterwards, so a request placed here
             // must not change the purse.
             Request(ranks, msg::MsgDef::SCGainRanking);
             const auto ranking = Last<msg::SCGainRanking>(msg::MsgDef::SCGainRanking);
             EXPECT_EQ(ranking.rankings1().name(), "Renamed Captain");
             EXPECT_EQ(ranking.rankings1().score(), 345);
             EXPECT_EQ(ranking.leaguerankings1().leader(), "Renamed Captain");
             EXPECT_EQ(ranking.leaguerankings1().score(), after.allianceScore) << "the ranking's score is the alliance window's";
             // Each ranked alliance flies a symbol and a ground the flag table has: an id it lacks
             // leaves the row's flat placeholder where the flag belongs.
             std::vector<msg::DLeagueRankingInfo> flown(ranking.leaguerankings2().begin(), ranking.leaguerankings2().end());
             // The player's own alliance comes in a field of its own, so it is added to the list
             // to go through the same flag checks.
             flown.push_back(ranking.leaguerankings1());
             for (const msg::DLeagueRankingInfo& a : flown) {
                 const auto symbol = ConfAllianceFlag::Get(a.banner()), ground = ConfAllianceFlag::Get(a.bannerbackgroud());
                 // The symbol must be a row of type 2 and the ground one of type 1. The null test
                 // comes first, so an id without a row fails the check and is not read through.
                 EXPECT_TRUE(symbol && symbol->type == 2 && symbol->DrawsSymbol()) << a.name() << " banner " << a.banner();
                 EXPECT_TRUE(ground && ground->type == 1) << a.name() << " ground " << a.bannerbackgroud();
             }
             // The search finds the player's own alliance among the others.
             msg::CSLeagueSearch search;
             search.set_name("Sample");
             Request(search, msg::MsgDef::SCLeagueSearch);
             const auto found = Last<msg::SCLeagueSearch>(msg::MsgDef::SCLeagueSearch);
             ASSERT_EQ(found.leagueinfo_size(), 1);
             EXPECT_EQ(found.leagueinfo(0).name(), loginroad::AllianceSample::OwnName);
             EXPECT_EQ(found.leagueinfo(0).leadername(), "Renamed Captain");
         }},
        {"client settings",
         [](LoopbackPlayerTest& t) {
             // The settings are a piece of text to the server: what is sent has to come back in
             // the login character for character.
             msg::CSSaveClientSet save;
             save.set_settings(R"({"guide":7})");
             t.Request(save, msg::MsgDef::SCSaveClientSet);
         },
         [](const PlayerAtLogin&, const PlayerAtLogin& after) { EXPECT_EQ(after.human.clientset(), R"({"guide":7})"); }},
    };
    for (const PlayerStep& step : steps) {
        SCOPED_TRACE(step.name);
        // Taken anew for each step, so that its checks see its own change and not those of the
        // steps before.
        const PlayerAtLogin before = Login();
        step.send(*this);
        const PlayerAtLogin after = Login();
        step.left(before, after);
        // What the client shows is the server's truth, and nothing it was sent read as a level
        // gained. A road may push the purse after its answer (a level-up's food): frames run for it.
        const PlayerModel& shown = PlayerModel::Instance();
        // The outcome of this wait is not checked; if the values never meet, the comparisons below
        // name the one that is off.
        FramesUntil([&] { return shown.Gem == after.human.diamond() && shown.Food == after.human.food(); });
        EXPECT_EQ(shown.Gem, after.human.diamond());
        EXPECT_EQ(shown.Food, after.human.food());
        // Mineral is where the client keeps what the server calls iron.
        EXPECT_EQ(shown.Mineral, after.human.iron());
        EXPECT_EQ(shown.PveEnergy, after.human.pveenergy());
        EXPECT_EQ(shown.Exp, after.human.exp());
        EXPECT_FALSE(shown.IsLevelUp);
    }

    // The battle fought with the team as saved, each hero as it stands now.
    const PlayerAtLogin now = Login();
    // The last campaign start is the one of the chapter box step, after the team save and the hero
    // level-up, so it has to show both. The titan and raid starts have replies of other kinds and
    // do not replace it.
    const msg::DBattleTeam team = LastStart().battleteam();
    std::vector<std::int32_t> fielded;
    for (const auto& hero : team.battlehero()) {
        fielded.push_back(hero.id());
        // Compared with the login of this moment, so a step added after the last campaign battle
        // that raises a team member's level would make this fail.
        EXPECT_EQ(hero.level(), now.heroes.at(hero.id()).level()) << hero.id();
    }
    EXPECT_EQ(fielded, now.teams.at(1));
}

namespace {
// A file of its own for each test, in the test program's folder.
std::filesystem::path KeptPlayerFile(const std::string& name) {
    // The environment variable has to be set for the test program, since a path cannot be made
    // from a null pointer.
    const auto folder = std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / name;
    // Clears what an earlier run left, files set aside included, so that a test begins without a
    // kept player. The folder is not made again here; the test that writes its file by hand
    // creates it first.
    std::filesystem::remove_all(folder);
    return folder / "player.json";
}

// The partial form does not insist on required fields being set, so half-filled messages can be
// compared too.
std::string Bytes(const google::protobuf::Message& m) { return m.SerializePartialAsString(); }
}  // namespace

// The next start of the servers serves the player as the last one left it: the login carries the
// same records, and the home as it was built.
// The client sends a result again when the answer to it was cut or garbled: the battle it settles
// was settled by the first, so the same verdict comes back and nothing is paid or counted again.
TEST_F(LoopbackPlayerTest, AResultSentAgainGetsTheSameVerdictAndIsPaidOnce) {
    using D = msg::MsgDef;
    const PlayerAtLogin before = Login();
    WinLevel(kPlayerLevel);
    const std::string token = LastStart().battletoken();
    const msg::SCBattleResult verdict = Last<msg::SCBattleResult>(D::SCBattleResult);
    const PlayerAtLogin won = Login();
    // Without a payment in the first place, finding the same stores after the second send would
    // prove nothing.
    ASSERT_GT(won.human.food(), before.human.food()) << "the win pays food";

    // The same level and the same token as the report WinLevel sent, so the server gets the same
    // result a second time.
    Request(WonResult(kPlayerLevel, token), D::SCBattleResult);
    EXPECT_EQ(Last<msg::SCBattleResult>(D::SCBattleResult).SerializeAsString(), verdict.SerializeAsString());
    const PlayerAtLogin again = Login();
    // The whole human message is compared, so anything else in it, the energies among them, may
    // not move either.
    EXPECT_EQ(again.human.SerializeAsString(), won.human.SerializeAsString()) << "food, iron and experience once";
    EXPECT_EQ(again.boxes, won.boxes) << "the won battle counts once";
    EXPECT_EQ(again.records.SerializeAsString(), won.records.SerializeAsString());
    EXPECT_EQ(again.levelsWon, won.levelsWon);
}

// One change is made in each of several parts of the player: a level won, a team, heroes, the
// purse, the name and a building at work. Then the first file object is closed and a second player
// is filled from the same path, an hour later by its clock.
TEST_F(LoopbackPlayerTest, TheNextStartServesThePlayerAsTheLastOneLeftIt) {
    const auto path = KeptPlayerFile("kept-player");
    // Held by pointer so that the test can close it before the same path is opened again further
    // down.
    auto file = std::make_unique<loginroad::PlayerFile>(path);
    EXPECT_FALSE(loginroad::RestorePlayer(player, *file, Now)) << "a fresh folder serves the sample";
    // Set up before the first change, so that the answers below are followed by their keeping.
    loginroad::KeepPlayer(game, player, *file);

    WinLevel(kPlayerLevel);
    SaveFourthHero();
    msg::CSHeroUpgrade up;
    up.set_targetid(kPlayerWearer);
    for (std::int32_t eaten : {1007, 1008}) up.add_useids(eaten);
    Request(up, msg::MsgDef::SCHeroUpgrade);
    msg::CSBuyShopItem fill;
    fill.set_sn(kPlayerIronFill);
    fill.set_count(1);
    Request(fill, msg::MsgDef::SCBuyShopItemResult);
    msg::CSChangeName rename;
    rename.set_name("Kept Captain");
    Request(rename, msg::MsgDef::SCChangeName);
    msg::CSUpgradeBuilding build;
    build.set_buildingid(kPlayerHouse);
    Request(build, msg::MsgDef::SCUpgradeBuildingResult);
    game.WhileIdle([] {});  // the last answer's keeping is done
    const PlayerAtLogin left = Login();
    ASSERT_EQ(left.human.name(), "Kept Captain");
    ASSERT_TRUE(Holds(left.levelsWon, kPlayerLevel));

    // A later start: the sample made afresh, an hour on, and the file read again.
    constexpr std::int64_t Later = Now + 3'600'000;
    file.reset();
    loginroad::PlayerFile reread(path);
    // Starts as a fresh sample, so whatever matches the old player below and differs from the
    // sample has come out of the file.
    loginroad::SamplePlayer next = loginroad::BuildSamplePlayer(Later);
    ASSERT_TRUE(loginroad::RestorePlayer(next, reread, Later));
    const PlayerAtLogin served = PlayerAtLoginOf(next.LoginActions());
    EXPECT_EQ(served.human.name(), "Kept Captain");
    EXPECT_EQ(served.human.diamond(), left.human.diamond());
    EXPECT_EQ(served.human.food(), left.human.food());
    EXPECT_EQ(served.human.iron(), left.human.iron());
    EXPECT_EQ(served.human.level(), left.human.level());
    EXPECT_EQ(served.human.exp(), left.human.exp());
    EXPECT_EQ(served.levelsWon, left.levelsWon);
    EXPECT_EQ(served.teams, left.teams);
    EXPECT_EQ(served.items, left.items);
    // With equal sizes, going through the heroes of one side is enough: a hero too many in the
    // other would already have failed here.
    ASSERT_EQ(served.heroes.size(), left.heroes.size());
    for (const auto& [id, hero] : left.heroes) EXPECT_EQ(Bytes(served.heroes.at(id)), Bytes(hero)) << "hero " << id;
    EXPECT_EQ(served.heroes.count(1007), 0u) << "the fed heroes stay gone";
    // The home as it was built, the building in work still in work on the same builder.
    const auto home = [](loginroad::HomeServer& h) {
        std::string out;
        for (const auto& push : h.LoginPushes(Later)) out += Bytes(*push);
        return out;
    };
    // Both homes are asked as of the same moment, Later, so a count-down in the pushes cannot
    // differ just because the two were read at different times.
    EXPECT_EQ(home(*next.home), home(*player.home));
}

// A file the servers cannot use whole is set aside with a warning, and the sample player served.
TEST(KeptPlayer, AFileThatDoesNotReadWholeIsSetAsideAndTheSampleServed) {
    ASSERT_TRUE(sample_game::Loaded());
    const loginroad::SamplePlayer sample = loginroad::BuildSamplePlayer(LoopbackPlayerTest::Now);
    // A whole file to damage: the sample kept once.
    std::string whole;
    {
        const auto path = KeptPlayerFile("kept-whole");
        // Kept from a copy, while the constant sample stays the measure for the players served
        // below.
        loginroad::SamplePlayer kept = sample;
        loginroad::PlayerFile file(path);
        loginroad::KeepNow(kept, file);
        std::ifstream in(path);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The 10 is the length of the searched text itself, so this points at the first character of
    // the heroes record. One f put there makes the number of digits odd; four keep it even, so the
    // digits can be read but the bytes in front spoil the message.
    const auto heroesAt = whole.find("\"heroes\":\"") + 10;
    // Several cases take off the file's last character, its closing brace, and append one more
    // part with a new brace. They count on the kept file ending with that brace and no line break
    // after it.
    const struct {
        const char* name;
        std::string text;
    } damaged[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"not a kept player", "[1, 2, 3]"},
        {"a record of odd digits", whole.substr(0, heroesAt) + "f" + whole.substr(heroesAt)},
        {"a record that is no message", whole.substr(0, heroesAt) + "ffff" + whole.substr(heroesAt)},
        {"a home of another shape", whole.substr(0, whole.size() - 1) + R"(,"home":{"buildings":7}})"},
        // The roads' own parts read only as the roads are taught: the player is served whole or not at all.
        {"a mail that is no message", whole.substr(0, whole.size() - 1) + R"(,"mail":{"mails":["zz"],"giftCodeUsed":false}})"},
        {"a chat of another shape", whole.substr(0, whole.size() - 1) + R"(,"chat":{"room":7}})"},
        {"an alliance in none of the alliances",
         whole.substr(0, whole.size() - 1) +
             R"(,"alliance":{"own":9001,"nextId":9100,"self":"","leagues":[],"titan":null,"warEnergy":3,"chestClaimed":false,)"
             R"("warPoints":[30,10],"warLogs":[],"enemyGrids":[],"ownGrids":[]}})"},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        const auto path = KeptPlayerFile("kept-damaged");
        // KeptPlayerFile has just removed the folder, so it must be made before the stream can
        // open a file in it.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of this line, so the text is on disk
        // before PlayerFile opens it.
        std::ofstream(path) << text;
        // Begins ahead of the opening and the restore, so a warning from either is caught.
        LogCapture log;
        loginroad::PlayerFile file(path);
        loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(LoopbackPlayerTest::Now);
        EXPECT_FALSE(loginroad::RestorePlayer(player, file, LoopbackPlayerTest::Now));
        // A refusal must leave the player untouched: records read before the damage was met may
        // not linger in it.
        EXPECT_EQ(Bytes(player.character), Bytes(sample.character));
        EXPECT_EQ(Bytes(player.heroes), Bytes(sample.heroes));
        EXPECT_FALSE(std::filesystem::exists(path));
        std::ifstream aside(path.string() + ".damaged");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), text) << "kept for a look";
        const auto warnings = log.Of(engine::LogType::Warning);
        // Exactly one warning for each damaged file; the assert also covers the index in the next
        // line.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("set aside as " + path.string() + ".damaged"), std::string::npos) << warnings[0];
        // The next change starts the file afresh.
        loginroad::KeepNow(player, file);
        loginroad::PlayerFile again(path);
        loginroad::SamplePlayer restarted = loginroad::BuildSamplePlayer(LoopbackPlayerTest::Now);
        EXPECT_TRUE(loginroad::RestorePlayer(restarted, again, LoopbackPlayerTest::Now));
    }
}

namespace {
// One start of the servers over a kept file, taught as the client's run teaches them, with a client
// connected to each.
struct KeptServers {
    // Members are initialised in the order they are declared, not in the order written here: the
    // servers, the file and the player come before the chat server, which needs the player's id
    // and the game server.
    KeptServers(const std::filesystem::path& path, std::int64_t now)
        : file(path), player(loginroad::BuildSamplePlayer(now)), chatServer(player.character.human().id(), loginroad::PlayerAsSender(game, player)) {
        // The restore comes ahead of the teaching because the roads' own parts of the file are
        // read as the roads are taught. The keeping of the player is set up at the very end, once
        // the roads are in place.
        restored = loginroad::RestorePlayer(player, file, now);
        const auto clock = [now] { return now; };
        loginroad::Teach(game, player, clock);
        chatServer.Teach(chat, clock);
        // The chat keeps its lines in the same file as the player, not in one of its own.
        chatServer.Keep(chat, file);
        loginroad::TeachSocial(game, player, clock);
        loginroad::TeachShop(game, player, clock);
        loginroad::TeachWorldMap(game, player);
        loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, now));
        loginroad::TeachGifts(game, player);
        loginroad::TeachEnergies(game, player, clock);
        loginroad::KeepPlayer(game, player, file);
    }
    ~KeptServers() {
        // Takes off the hooks while the player and the file are still alive. Both are declared
        // after the servers and so are destroyed before them; a hook left in place could otherwise
        // run on objects already gone.
        game.AfterEachScript(nullptr);
        chat.AfterEachScript(nullptr);
    }
    // The server's answer of this kind to the request, asked of its script as a frame would.
    template <class Reply, class Request>
    static Reply Ask(LoopServer& server, Request request) {
        // Encodes the request as a connection would and calls the taught script directly, so no
        // client, frame or wait is needed. This is how a restarted server is asked in these tests.
        loopserver::ReceivedFrame frame;
        frame.id = protocol::MsgCatalog::Id(request);
        frame.body = protocol::Wire::Encode(request);
        Reply reply;
        // The first step of the wanted kind that can be read is returned; other pushes of the same
        // answer are passed over. Answer() gives them all where they matter.
        for (const auto& step : server.Taught(frame.id)(frame))
            if (step.id == protocol::MsgCatalog::Id(reply) && reply.ParseFromString(step.body)) return reply;
        // Records the failure without stopping the test, so the caller goes on with a reply that
        // holds no answer.
        ADD_FAILURE() << "no " << reply.GetTypeName() << " to " << request.GetTypeName();
        return reply;
    }

    LoopServer game;
    LoopServer chat;
    loginroad::PlayerFile file;
    loginroad::SamplePlayer player;
    loginroad::ChatServer chatServer;
    // False on a start whose folder holds no file yet; the tests check it on both starts to know
    // which kind they have.
    bool restored = false;
};
}  // namespace

class KeptRoadsTest : public NetTest {
protected:
    // Just the two connections are set up. These tests compare what the servers serve and need
    // neither the interface nor the client's state.
    KeptRoadsTest() {
        NetManager::Instance().Init();
        NewChatNetManager::Instance().Init();
    }
};

// What the player did in the chat, the alliance and the inbox is there at the next start: the
// servers keep them beside the player's records.
TEST_F(KeptRoadsTest, TheChatTheAllianceAndTheMailAreServedAsTheLastStartLeftThem) {
    ASSERT_TRUE(sample_game::Loaded());
    using Functions::Net;
    using Functions::NewChatNet;
    using D = msg::MsgDef;
    using Sample = loginroad::AllianceSample;
    const auto path = KeptPlayerFile("kept-roads");
    {
        KeptServers first(path, LoopbackPlayerTest::Now);
        ASSERT_FALSE(first.restored);
        Net::Connect.Invoke("127.0.0.1", first.game.Port());
        NewChatNet::Connect.Invoke("127.0.0.1", first.chat.Port());
        // Both connections must stand before the first send below.
        ASSERT_TRUE(FramesUntil([] { return NetManager::Instance().IsConnected && NewChatNetManager::Instance().IsConnected; }));

        msg::CSPellioSendMessage line;
        line.set_roomtype(2);
        line.set_content("kept in the alliance room");
        NewChatNet::Send(line, false);
        msg::CSPellioModifyBlackList unblock;
        unblock.set_modifytype(1);
        // The list is expected empty after the restart, so this must be the one player the sample
        // has blocked.
        unblock.set_uid(70004);
        NewChatNet::Send(unblock, false);
        msg::CSPellioChangeChatRoom room;
        room.set_roomid("101#1_2");
        NewChatNet::Send(room, false);

        msg::CSLeagueChangeSetting notice;
        notice.set_leagueid(Sample::Own);
        notice.set_leaguenotice("Kept notice");
        Net::Send(notice, false);
        msg::CSLeagueKick kick;
        kick.set_leagueid(Sample::Own);
        // One member leaves and an applicant joins, so the member list checked after the restart
        // differs from the sample's at both ends of the change.
        kick.set_humanid(Sample::Member2);
        Net::Send(kick, false);
        msg::CSLeagueRequestAccept accept;
        accept.set_leagueid(Sample::Own);
        accept.set_humanid(Sample::Applicant);
        Net::Send(accept, false);
        msg::CSObtainChestReward chest;
        Net::Send(chest, false);
        msg::CSModifyMailStateMessage remove;
        remove.set_mailtype(1);
        remove.set_mailid(loginroad::MailRoad::ReadMail);
        // State 2 deletes the mail, as the inbox read after the restart shows.
        remove.set_state(2);
        Net::Send(remove, false);
        // Each server answers its connection's requests in order, and keeps each change before it
        // takes the next.
        ASSERT_TRUE(first.chat.WaitForFrames(D::CSPellioChangeChatRoom, 1));
        ASSERT_TRUE(first.game.WaitForFrames(D::CSModifyMailStateMessage, 1));
        // The client leaves before the first servers go out of scope. The second start is asked
        // through its scripts, so no new connection follows.
        Net::Disconnect.Invoke();
        NewChatNet::Disconnect.Invoke();
    }

    KeptServers next(path, LoopbackPlayerTest::Now + 3'600'000);
    ASSERT_TRUE(next.restored);
    msg::CSPellioGainMessage alliance;
    alliance.set_roomtype(2);
    const auto lines = KeptServers::Ask<msg::SCPellioGainMessage>(next.chat, alliance);
    // Guards the index in the next line, which takes the last line of the room as the newest.
    ASSERT_GT(lines.chatmessage_size(), 0);
    EXPECT_EQ(lines.chatmessage(lines.chatmessage_size() - 1).content(), "kept in the alliance room");
    msg::CSPellioGainMessage world;
    world.set_roomtype(1);
    EXPECT_EQ(KeptServers::Ask<msg::SCPellioGainMessage>(next.chat, world).chatroom().roomid(), "101#1_2") << "the room it sat in";
    EXPECT_EQ(KeptServers::Ask<msg::SCPellioBlackList>(next.chat, msg::CSPellioGainBlackList()).blacklist_size(), 0) << "the player unblocked";
    // A line sent after the restart comes after the kept ones.
    msg::CSPellioSendMessage later;
    later.set_roomtype(2);
    later.set_content("and one more");
    const auto pushed = KeptServers::Ask<msg::SCPellioSendMessage>(next.chat, later);
    ASSERT_EQ(pushed.chatmessage_size(), 1);
    // The order has to go on from the kept lines; a counter that began again after the restart
    // could place this line among the old ones.
    EXPECT_GT(pushed.chatmessage(0).order(), lines.chatmessage(lines.chatmessage_size() - 1).order());

    msg::CSGetLeagueInfo own;
    own.set_leagueid(Sample::Own);
    const auto info = KeptServers::Ask<msg::SCGetLeagueInfo>(next.game, own);
    EXPECT_EQ(info.leagueinfo().leaguenotice(), "Kept notice");
    std::vector<std::int64_t> members;
    for (const auto& m : info.members()) members.push_back(m.humanid());
    // The order is checked too: the player comes first and the accepted applicant last, and the
    // member who was kicked is gone.
    EXPECT_EQ(members, (std::vector<std::int64_t>{next.player.character.human().id(), Sample::CoLeader, Sample::Elder, Sample::Member,
                                                  Sample::Applicant}));
    EXPECT_FALSE(KeptServers::Ask<msg::SCObtainChestReward>(next.game, msg::CSObtainChestReward()).result()) << "the war chest stays claimed";

    std::vector<std::string> mails;
    const auto inbox = KeptServers::Ask<msg::SCGainOperatorMailMessage>(next.game, msg::CSGainOperatorMailMessage());
    for (const auto& m : inbox.mailmessage()) mails.push_back(m.mailid());
    EXPECT_EQ(std::count(mails.begin(), mails.end(), loginroad::MailRoad::ReadMail), 0) << "the deleted mail stays gone";
    EXPECT_EQ(mails.size(), 4u);
}

namespace {
// The pushes of one kind in a login, in their order.
template <class M>
std::vector<M> PushesOf(const std::vector<loopserver::Action>& login) {
    std::vector<M> found;
    for (const auto& step : login) {
        // A new message for each step: first it tells the id of its kind, then it is filled if the
        // step has that id. A step that cannot be read is left out of the list.
        M message;
        if (step.id == protocol::MsgCatalog::Id(message) && message.ParseFromString(step.body)) found.push_back(message);
    }
    return found;
}

// What a login shows of the activities that a restart must not hand back or move on.
struct ActivitiesAtLogin {
    msg::DSettingInfo settings;
    std::map<std::int32_t, msg::SCCalendarGiftInit> calendars;  // by activity type
    msg::DLuckyWheel wheel;
    msg::SCActivityTarotInit tarot;
    msg::SCRechargePointInit points;
    // How many point items the player holds, which is kept apart from the store's own record of
    // what was bought.
    std::int32_t pointsHeld = 0;
    std::int64_t warEnds = 0, raceEnds = 0, avatarShopEnds = 0;
};

// Reads everything from a single login, so the values belong together. The at(0) calls throw when
// a push is missing, so an activity left out of the login cannot pass as one with default values.
ActivitiesAtLogin ActivitiesOf(loginroad::SamplePlayer& player) {
    const auto login = player.LoginActions();
    ActivitiesAtLogin at;
    at.settings = PushesOf<msg::SCCharacterLoginResult>(login).at(0).human().settings();
    for (const auto& c : PushesOf<msg::SCCalendarGiftInit>(login)) at.calendars[c.activitytype()] = c;
    // The last wheel update of the login counts, should it carry more than one.
    at.wheel = PushesOf<msg::SCLuckyWheelUpdate>(login).back().mod();
    at.tarot = PushesOf<msg::SCActivityTarotInit>(login).at(0);
    at.points = PushesOf<msg::SCRechargePointInit>(login).at(0);
    at.pointsHeld = loginroad::HeldItem(player, ConfConstants::RechargeActivityPointItemId());
    at.warEnds = PushesOf<msg::SCLeagueWarInit>(login).at(0).nexttime();
    at.raceEnds = PushesOf<msg::SCActivityBarrierInit>(login).at(0).infos(0).activerefresh().endtime();
    at.avatarShopEnds = PushesOf<msg::SCAvatarGiftUpdate>(login).at(0).gifts(0).timeend();
    return at;
}

// A good that was not bought yet has no record and reads as 0.
std::int32_t Bought(const msg::SCRechargePointInit& points, std::int32_t sn) {
    for (const auto& kv : points.buyrecords())
        if (kv.sn() == sn) return kv.num();
    return 0;
}
}  // namespace

// A restart hands nothing back and moves no end: the gift days claimed, the store's buys and
// points, the wheel's spin, the tarot's round, the settings, and every activity's end stay where
// the last start left them.
TEST_F(KeptRoadsTest, TheActivitiesTheirEndsAndTheSettingsAreServedAsTheLastStartLeftThem) {
    ASSERT_TRUE(sample_game::Loaded());
    const auto path = KeptPlayerFile("kept-activities");
    constexpr std::int32_t kSevenDayToday = 16012, kSevenDay = 1005;
    // Takes whichever good the store's table lists first, so the test is tied to no particular sn,
    // but the table must have at least one row.
    const std::int32_t good = ConfPointsStore::array.Rows().front()->sn;
    ActivitiesAtLogin left;
    {
        KeptServers first(path, LoopbackPlayerTest::Now);
        ASSERT_FALSE(first.restored);
        const ActivitiesAtLogin fresh = ActivitiesOf(first.player);
        // The grids count from 0, so index 1 is the second day. Its status reads 2 here, before
        // the claim, and 3 in the check after it.
        ASSERT_EQ(fresh.calendars.at(kSevenDay).grids(1).status(), 2) << "the seven-day gift's second day is today's";
        ASSERT_GT(fresh.wheel.freecount(), 0);

        msg::CSSetConfig config;
        config.set_music(false);
        config.set_audio(false);
        config.set_push(false);
        config.set_lang("de");
        config.set_accessibility(R"({"HeroAlbumList":[4301]})");
        // The frame is put together by hand because this request gets no answer, and Ask would
        // report that as a failure.
        loopserver::ReceivedFrame frame;
        frame.id = protocol::MsgCatalog::Id(config);
        frame.body = protocol::Wire::Encode(config);
        EXPECT_TRUE(first.game.Taught(frame.id)(frame).empty()) << "the settings are kept without an answer";
        msg::CSBuyNoRechargeGift claim;
        claim.set_sn(kSevenDayToday);
        ASSERT_TRUE(KeptServers::Ask<msg::SCBuyNoRechargeGift>(first.game, claim).result());
        msg::CSLuckyWheel spin;
        spin.set_wheeltype(0);
        ASSERT_TRUE(KeptServers::Ask<msg::SCLuckyWheelReward>(first.game, spin).result());
        msg::CSActivityTarotSelectPool picks;
        for (std::int32_t group : {100, 200, 300})
            for (std::int32_t k = 1; k <= 3; ++k) picks.add_selectsns(group + k);
        ASSERT_EQ(KeptServers::Ask<msg::SCActivityTarotSelectPool>(first.game, picks).ret(), 0);
        ASSERT_EQ(KeptServers::Ask<msg::SCActivityTarotStart>(first.game, msg::CSActivityTarotStart()).ret(), 0);
        msg::CSPointStoreBuy buy;
        buy.set_sn(good);
        buy.set_num(1);
        ASSERT_TRUE(KeptServers::Ask<msg::SCPointStoreBuyResult>(first.game, buy).result());
        // The requests above called the scripts directly, so the test writes the player to the
        // file itself before the next start reads it.
        loginroad::KeepNow(first.player, first.file);
        left = ActivitiesOf(first.player);
        // The buy must really have cost points; otherwise finding the same number after the
        // restart would say nothing about spent points.
        EXPECT_LT(left.pointsHeld, fresh.pointsHeld);
    }
    // The mask leaves out the set-id and sticky bits, so exactly read and write for the owner must
    // remain, 0600 in octal.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the file holds the player's settings: only the player reads it";

    // A day and an hour later: the activities are the kept ones, their ends where they were.
    KeptServers next(path, LoopbackPlayerTest::Now + 25 * 3'600'000LL);
    ASSERT_TRUE(next.restored);
    const ActivitiesAtLogin served = ActivitiesOf(next.player);
    EXPECT_FALSE(served.settings.music());
    EXPECT_FALSE(served.settings.sound());
    EXPECT_FALSE(served.settings.push());
    EXPECT_EQ(served.settings.lang(), "de");
    EXPECT_EQ(served.settings.accessibility(), R"({"HeroAlbumList":[4301]})");
    for (const auto& [type, calendar] : left.calendars) {
        ASSERT_TRUE(served.calendars.contains(type)) << type;
        // Byte equality covers each day's status and the calendar's end in one comparison.
        EXPECT_EQ(Bytes(served.calendars.at(type)), Bytes(calendar)) << "calendar " << type << " as it was left, its end included";
    }
    EXPECT_EQ(served.calendars.at(kSevenDay).grids(1).status(), 3) << "the second day stays claimed";
    msg::CSBuyNoRechargeGift again;
    again.set_sn(kSevenDayToday);
    EXPECT_FALSE(KeptServers::Ask<msg::SCBuyNoRechargeGift>(next.game, again).result()) << "a claimed day is not given twice";
    EXPECT_EQ(Bytes(served.wheel), Bytes(left.wheel)) << "the free spin stays spent";
    EXPECT_EQ(Bytes(served.tarot), Bytes(left.tarot)) << "the tarot's round goes on, no new free one";
    EXPECT_EQ(Bytes(served.points), Bytes(left.points));
    EXPECT_EQ(Bought(served.points, good), 1);
    EXPECT_EQ(served.pointsHeld, left.pointsHeld) << "the points spent stay spent";
    EXPECT_EQ(served.avatarShopEnds, left.avatarShopEnds);
    EXPECT_EQ(served.raceEnds, left.raceEnds);
    // The war's stage ran out in the day between: the next one counts down from its own start.
    EXPECT_GT(served.warEnds, LoopbackPlayerTest::Now + 25 * 3'600'000LL);
    // The new end must lie a whole number of two-hour stages after the old one. Had the old end
    // been an hour after Now, the first end past 25 hours would be at 27: 26 hours on, or 13
    // stages, with nothing left over.
    EXPECT_EQ((served.warEnds - left.warEnds) % (2 * 3'600'000LL), 0) << "the war keeps its own clock";
}

namespace {
// The server's answer to a request, every step of it, as a frame would get it.
template <class Request>
std::vector<loopserver::Action> Answer(LoopServer& server, Request request) {
    // Like KeptServers::Ask, but hands back each step of the answer, for tests that expect no push
    // of a kind, or several kinds from one request.
    loopserver::ReceivedFrame frame;
    frame.id = protocol::MsgCatalog::Id(request);
    frame.body = protocol::Wire::Encode(request);
    return server.Taught(frame.id)(frame);
}
}  // namespace

// The energies come back on the recovery table's clock, a step at a time up to their caps, pushed
// at the heartbeat that first sees a step passed, with the time of the next one.
TEST(EnergyRecoveryTest, EachEnergyComesBackOnTheTablesClockUpToItsCap) {
    ASSERT_TRUE(sample_game::Loaded());
    constexpr std::int64_t Now = LoopbackPlayerTest::Now, Second = 1000;
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(Now);
    // The clock below refers to this variable, so assigning to it moves the server's time and no
    // test has to sleep.
    std::int64_t now = Now;
    const auto clock = [&now] { return now; };
    LoopServer game;
    loginroad::Teach(game, player, clock);
    loginroad::TeachEnergies(game, player, clock);
    // The sample tables' clocks: campaign 1 every 360 s up to the level's 40, raid 1 every 1800 s
    // up to 5, titan 1 every 3600 s up to 3.
    const msg::DHuman atLogin = PushesOf<msg::SCCharacterLoginResult>(Answer(game, msg::CSCharacterLogin())).at(0).human();
    ASSERT_EQ(atLogin.pveenergy(), 30);
    EXPECT_EQ(atLogin.addpveenergytime(), Now + 360 * Second) << "the login counts down to the first point";
    EXPECT_EQ(atLogin.addraidenergytime(), Now + 1800 * Second);
    EXPECT_EQ(atLogin.addbossenergytime(), Now + 3600 * Second);

    struct Tick {
        std::int64_t at;
        // Whether the answer to the heartbeat should carry an SCHumanUpdate at all.
        bool pushed;
        std::int32_t pve, raid, boss;
        // When the next campaign point is due, or 0 once the energy is at its cap.
        std::int64_t nextPve;
    };
    // The campaign steps follow from 360 s: 1800 s hold five of them, so 30 becomes 35 and the
    // sixth is due at 2160 s. Ten hours would hold a hundred, but the cap stops the energy at 40.
    // The rows must stay in order of time, since each starts from what the one before left.
    const Tick ticks[] = {
        {Now + 360 * Second - 1, false, 30, 4, 2, Now + 360 * Second},  // a millisecond short: nothing yet
        {Now + 360 * Second, true, 31, 4, 2, Now + 720 * Second},       // the first step
        {Now + 1800 * Second, true, 35, 5, 2, Now + 2160 * Second},     // four more, and the raid's cap
        {Now + 10 * 3600 * Second, true, 40, 5, 3, 0},                  // all at their caps: no count-down
        {Now + 11 * 3600 * Second, false, 40, 5, 3, 0},
    };
    for (const Tick& tick : ticks) {
        now = tick.at;
        const auto pushed = PushesOf<msg::SCHumanUpdate>(Answer(game, msg::CSPing()));
        // The last row sees a heartbeat with everything at its cap: an hour has passed, yet
        // nothing changed and nothing is pushed.
        EXPECT_EQ(!pushed.empty(), tick.pushed) << "at +" << (tick.at - Now) / Second << " s";
        const msg::DHuman& human = player.character.human();
        EXPECT_EQ(human.pveenergy(), tick.pve) << "at +" << (tick.at - Now) / Second << " s";
        EXPECT_EQ(human.raidenergy(), tick.raid);
        EXPECT_EQ(human.bossenergy(), tick.boss);
        EXPECT_EQ(human.addpveenergytime(), tick.nextPve);
        // An update may come without the campaign energy, so it is compared just where the push
        // carries it.
        if (!pushed.empty() && pushed[0].human().has_pveenergy()) {
            EXPECT_EQ(pushed[0].human().pveenergy(), tick.pve);
            EXPECT_EQ(pushed[0].human().addpveenergytime(), tick.nextPve) << "the client counts down to the pushed time";
        }
    }
    EXPECT_EQ(PushesOf<msg::SCPing>(Answer(game, msg::CSPing())).size(), 1u) << "the heartbeat is still answered";

    // A spend from the cap starts the count-down at the next tick.
    player.character.mutable_human()->set_pveenergy(34);
    const auto after = PushesOf<msg::SCHumanUpdate>(Answer(game, msg::CSPing()));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].human().addpveenergytime(), now + 360 * Second);
}

// A player away for 55 minutes finds the energy that came back meanwhile, counted from the time
// the last start left.
TEST_F(KeptRoadsTest, TheEnergiesCameBackWhileThePlayerWasAway) {
    ASSERT_TRUE(sample_game::Loaded());
    const auto path = KeptPlayerFile("kept-energies");
    constexpr std::int64_t Now = LoopbackPlayerTest::Now, Minute = 60'000;
    {
        KeptServers first(path, Now);
        first.player.character.mutable_human()->set_pveenergy(24);  // after four battles
        const auto login = Answer(first.game, msg::CSCharacterLogin());
        ASSERT_EQ(PushesOf<msg::SCCharacterLoginResult>(login).at(0).human().pveenergy(), 24);
        ASSERT_EQ(PushesOf<msg::SCLeagueWarInit>(login).at(0).energy(), 3);
        msg::CSLeagueWarBattle attack;
        // What the war's counter should read as the attacks go on: 3 before the first, then 2, 1
        // and 0, taken down once in each round by the check on the card.
        int left = 3;
        for (std::int64_t target : {loginroad::AllianceWarSample::EnemyChief, loginroad::AllianceWarSample::EnemySecond,
                                    loginroad::AllianceWarSample::EnemyScout}) {
            attack.set_targetid(target);
            // Asked once and read twice below, since a second call would be a second attack.
            const auto pushes = Answer(first.game, attack);
            ASSERT_TRUE(PushesOf<msg::SCLeagueWarBattle>(pushes).at(0).result());
            // The player's own card on the war map reads what the war's counter reads.
            const auto cards = PushesOf<msg::SCUpdateWarGrid>(pushes);
            ASSERT_EQ(cards.size(), 1u);
            EXPECT_EQ(cards[0].grids(0).humanid(), first.player.character.human().id());
            EXPECT_EQ(cards[0].grids(0).energy(), --left);
        }
        EXPECT_FALSE(KeptServers::Ask<msg::SCLeagueWarBattle>(first.game, attack).result()) << "the war energy is spent";
        loginroad::KeepNow(first.player, first.file);
    }
    KeptServers next(path, Now + 55 * Minute);
    ASSERT_TRUE(next.restored);
    const auto login = Answer(next.game, msg::CSCharacterLogin());
    const msg::DHuman human = PushesOf<msg::SCCharacterLoginResult>(login).at(0).human();
    // 55 minutes hold nine whole steps of 6 and leave one minute over, so 24 becomes 33; that
    // minute is not lost, which is why the tenth point is due at 60 and not at 61.
    EXPECT_EQ(human.pveenergy(), 24 + 9) << "a point every 6 minutes of the 55";
    EXPECT_EQ(human.addpveenergytime(), Now + 60 * Minute) << "the tenth point is due on the same clock";
    const msg::SCLeagueWarInit war = PushesOf<msg::SCLeagueWarInit>(login).at(0);
    // The first start spent the war energy down to 0, so the 2 found here came back entirely while
    // the player was away.
    EXPECT_EQ(war.energy(), 2) << "a point for each of the two covers that ended in the 55 minutes";
    EXPECT_EQ(war.nextcovertime(), Now + 60 * Minute) << "the war map counts down to the third";
}

// A won war attack scores what the defender's panel promised: the log's points are the grid's.
TEST(AllianceWarScoreTest, AWonAttackScoresTheDefendersPoints) {
    ASSERT_TRUE(sample_game::Loaded());
    constexpr std::int64_t Now = LoopbackPlayerTest::Now;
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(Now);
    const auto clock = [] { return Now; };
    LoopServer game;
    loginroad::Teach(game, player, clock);
    loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, Now));
    // A value no panel would show: if the chief is not on the war map it stays, and the assert
    // below stops the test.
    float promised = -1;
    const msg::SCLeagueWarInit atLogin = PushesOf<msg::SCLeagueWarInit>(Answer(game, msg::CSCharacterLogin())).at(0);
    for (const auto& side : atLogin.warinfos())
        for (const auto& grid : side.grids())
            if (grid.humanid() == loginroad::AllianceWarSample::EnemyChief) promised = grid.currentpoint();
    ASSERT_GT(promised, 0) << "the enemy chief's panel promises points";
    msg::CSLeagueWarBattle war;
    war.set_targetid(loginroad::AllianceWarSample::EnemyChief);
    // The attack has to come first: the result sent below names no target, so the server can only
    // tie it to the attack already under way.
    Answer(game, war);
    msg::CSBattleResult won;
    won.mutable_result()->set_battletype(6);
    won.mutable_result()->set_iswin(true);
    const auto added = PushesOf<msg::SCAddWarLog>(Answer(game, won));
    ASSERT_EQ(added.size(), 1u);
    ASSERT_EQ(added[0].addlogs_size(), 1);
    // Compared exactly: the points in the log have to be the promised value itself, not one worked
    // out in another way.
    EXPECT_EQ(added[0].addlogs(0).point(), promised);
}

// What happens in the alliance is stamped with the server's clock as it runs, not with the moment
// the server started: a titan hit twelve minutes in reads as just now.
TEST(AllianceClockTest, ATitanHitIsLoggedAtTheTimeItLands) {
    ASSERT_TRUE(sample_game::Loaded());
    constexpr std::int64_t Now = LoopbackPlayerTest::Now, Minute = 60'000;
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(Now);
    std::int64_t now = Now;
    const auto clock = [&now] { return now; };
    LoopServer game;
    loginroad::Teach(game, player, clock);
    loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, Now));
    loginroad::TeachEnergies(game, player, clock);
    // The time moves first, then a heartbeat goes out, then the hit. The hit carries no time of
    // its own, so the stamp found in the log must be the server's.
    now = Now + 12 * Minute;
    Answer(game, msg::CSPing());
    msg::CSBattleResult hit;
    hit.mutable_result()->set_battletype(3);
    hit.mutable_result()->set_iswin(true);
    hit.mutable_result()->set_bossid(loginroad::AllianceWarSample::Titan);
    hit.mutable_result()->set_bossdamage(100);
    Answer(game, hit);
    const auto titan = PushesOf<msg::SCLeagueInit>(Answer(game, msg::CSCharacterLogin())).at(0).bossinfo();
    ASSERT_GT(titan.events_size(), 0);
    // The hit just made is the last event of the log.
    EXPECT_EQ(titan.events(titan.events_size() - 1).logtime(), Now + 12 * Minute);
}

// A titan's end is the alliance's outcome for the player: pushed when the titan falls or escapes,
// with each attacker's share, best first, and the player's reward in the stores; pushed again at
// each login until the results window has shown it.
class TitanOutcome : public ::testing::Test {
protected:
    static constexpr std::int64_t Now = LoopbackPlayerTest::Now;
    // The sample is built only when its tables are loaded; otherwise an empty player stands in and
    // Loaded() has recorded the failure. The clock and the game server are declared before the
    // player, so they are ready when the roads are taught.
    TitanOutcome() : player(Loaded() ? loginroad::BuildSamplePlayer(Now) : loginroad::SamplePlayer{}) {
        loginroad::Teach(game, player, clock);
        loginroad::TeachAlliance(game, player, loginroad::MakeAllianceServer(player, Now));
        loginroad::TeachEnergies(game, player, clock);
    }
    static bool Loaded() {
        EXPECT_TRUE(sample_game::Loaded());
        return sample_game::Loaded();
    }
    // Built without a titan battle being started first; the tests here report the damage straight
    // away.
    static msg::CSBattleResult Hit(std::int32_t damage) {
        msg::CSBattleResult hit;
        hit.mutable_result()->set_battletype(3);
        hit.mutable_result()->set_iswin(true);
        hit.mutable_result()->set_bossid(loginroad::AllianceWarSample::Titan);
        hit.mutable_result()->set_bossdamage(damage);
        return hit;
    }
    // Makes a whole login at the server and keeps just the outcomes, so a call stands for the
    // player coming back once more.
    std::vector<msg::SCLeagueBossResultMsg> AtLogin() { return PushesOf<msg::SCLeagueBossResultMsg>(Answer(game, msg::CSCharacterLogin())); }
    // The attacks of the titan's log, summed by attacker.
    static std::map<std::int64_t, std::int32_t> Shares(const msg::DLeagueBoss& boss) {
        std::map<std::int64_t, std::int32_t> shares;
        // The missing entry starts at 0, so an attacker with hits of 100 and 250 ends up with a
        // share of 350.
        for (const auto& e : boss.events()) shares[e.humanid()] += e.damage();
        return shares;
    }
    static void ExpectShares(const msg::SCLeagueBossResultMsg& outcome, const std::map<std::int64_t, std::int32_t>& shares) {
        // As many rows as attackers; with the lookup by id below, an attacker left out or a
        // stranger listed fails the test. The assert leaves this helper alone, so the calling test
        // carries on.
        ASSERT_EQ(outcome.players_size(), static_cast<int>(shares.size()));
        std::int32_t total = 0;
        for (int i = 0; i < outcome.players_size(); ++i) {
            const auto& p = outcome.players(i);
            EXPECT_EQ(p.damage(), shares.at(p.humanid())) << p.name();
            if (i > 0) {
                // Equal shares may stand in either order.
                EXPECT_GE(outcome.players(i - 1).damage(), p.damage()) << "best first";
            }
            total += p.damage();
        }
        EXPECT_EQ(outcome.damage(), total) << "the alliance's damage";
    }

    std::int64_t now = Now;
    // Captures the fixture, so a test that changes now also moves the time for the roads taught in
    // the constructor.
    std::function<std::int64_t()> clock = [this] { return now; };
    LoopServer game;
    loginroad::SamplePlayer player;
};

TEST_F(TitanOutcome, AFallenTitansOutcomeComesWithEachSharePaysThePlayerAndIsKeptUntilSeen) {
    const msg::DLeagueBoss before = PushesOf<msg::SCLeagueInit>(Answer(game, msg::CSCharacterLogin())).at(0).bossinfo();
    // The status reads 1 while the titan stands, 2 once it has fallen and 3 once it has escaped,
    // as the checks in these two tests show.
    ASSERT_EQ(before.status(), 1);
    const std::int64_t gems = player.character.human().diamond();
    EXPECT_TRUE(PushesOf<msg::SCLeagueBossResultMsg>(Answer(game, Hit(100))).empty()) << "a titan still up has no outcome";
    // This is the health from before the first hit, so the second blow is bigger than what is
    // left. The titan's health must still end at 0, not below.
    const auto fell = PushesOf<msg::SCLeagueBossResultMsg>(Answer(game, Hit(before.hp())));
    ASSERT_EQ(fell.size(), 1u);
    const msg::SCLeagueBossResultMsg& outcome = fell[0];
    EXPECT_EQ(outcome.bossid(), loginroad::AllianceWarSample::Titan);
    EXPECT_EQ(outcome.status(), 2);
    EXPECT_EQ(outcome.bosshp(), 0);
    EXPECT_TRUE(outcome.reason() == 1 || outcome.reason() == 2) << "a defeat whose reward the window offers";
    EXPECT_GE(outcome.reducedlevel(), 1);
    EXPECT_LE(outcome.reducedlevel(), 20);
    const msg::DLeagueBoss fallen = PushesOf<msg::SCLeagueInit>(Answer(game, msg::CSCharacterLogin())).at(0).bossinfo();
    // The log is read after the fall, so the felling blow is part of the shares the outcome must
    // add up to.
    ExpectShares(outcome, Shares(fallen));
    EXPECT_EQ(outcome.players(0).humanid(), player.character.human().id()) << "the blow that felled it made the player the best";
    ASSERT_TRUE(outcome.has_drops());
    EXPECT_GT(outcome.drops().diamond(), 0);
    EXPECT_EQ(player.character.human().diamond(), gems + outcome.drops().diamond()) << "the reward is the player's";

    // Not yet seen: the next login brings it again; seen: no more.
    const auto again = AtLogin();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].SerializeAsString(), outcome.SerializeAsString());
    // Tells the server that the outcome was seen; the login right after it must bring none.
    EXPECT_EQ(PushesOf<msg::SCClearBossReward>(Answer(game, msg::CSClearBossReward())).size(), 1u);
    EXPECT_TRUE(AtLogin().empty());
    EXPECT_EQ(player.character.human().diamond(), gems + outcome.drops().diamond()) << "paid once";
}

TEST_F(TitanOutcome, ATitanStillUpWhenItsTimeRunsOutEscapesWithTheAlliancesShares) {
    Answer(game, Hit(300));
    const msg::DLeagueBoss hit = PushesOf<msg::SCLeagueInit>(Answer(game, msg::CSCharacterLogin())).at(0).bossinfo();
    ASSERT_EQ(hit.status(), 1);
    // The end of the titan's time is in milliseconds, so this is one second short of it.
    now = hit.nexttime() - 1000;
    EXPECT_TRUE(PushesOf<msg::SCLeagueBossResultMsg>(Answer(game, msg::CSPing())).empty()) << "a second before, it stands";
    // The moment itself already counts as run out. Nothing happens until the heartbeat below lets
    // the server look at its clock.
    now = hit.nexttime();
    const auto escaped = PushesOf<msg::SCLeagueBossResultMsg>(Answer(game, msg::CSPing()));
    ASSERT_EQ(escaped.size(), 1u);
    EXPECT_EQ(escaped[0].status(), 3);
    EXPECT_EQ(escaped[0].bosshp(), hit.hp());
    // Compared with the log read before the escape: running out of time may add no damage to it.
    ExpectShares(escaped[0], Shares(hit));
    EXPECT_TRUE(PushesOf<msg::SCLeagueBossResultMsg>(Answer(game, msg::CSPing())).empty()) << "it escapes once";
    // The escape stays with the titan: a login afterwards still shows it as escaped.
    EXPECT_EQ(PushesOf<msg::SCLeagueInit>(Answer(game, msg::CSCharacterLogin())).at(0).bossinfo().status(), 3);
}

// A lost battle goes on for gems: each revive takes the next price of the list and gives the
// battle a new token; a won battle, or a purse short of the price, is not revived.
TEST(BattleReviveTest, ALostBattleIsRevivedForTheNextPriceUnderANewToken) {
    ASSERT_TRUE(sample_game::Loaded());
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(LoopbackPlayerTest::Now);
    LoopServer game;
    loginroad::Teach(game, player, [] { return LoopbackPlayerTest::Now; });
    loginroad::TeachBattles(game, player);
    // The gems are read from the home's purse, the same place hold() below writes them.
    const auto gems = [&player] { return player.home->Held().gems; };
    const auto hold = [&player](std::int64_t held) {
        player.home->WithPurse([held](loginroad::HomeServer::Purse& purse) {
            purse.gems = held;
            return true;
        });
    };
    const auto revive = [&game] { return PushesOf<msg::SCResurrectBattle>(Answer(game, msg::CSResurrectBattle())).at(0); };
    EXPECT_FALSE(revive().result()) << "no battle yet";

    msg::CSStageLevelBattleNew start;
    start.set_teamid(1);
    start.set_levelid(10101);
    const std::string token = PushesOf<msg::SCStageLevelBattle>(Answer(game, start)).at(0).battletoken();
    // The win flag is left unset, which reads as false, so this report is a lost battle.
    msg::CSBattleResult lost;
    lost.mutable_result()->set_battletype(1);
    lost.mutable_result()->set_levelid(10101);
    lost.mutable_result()->set_token(token);
    Answer(game, lost);
    const std::int64_t before = gems();
    const msg::SCResurrectBattle first = revive();
    ASSERT_TRUE(first.result());
    EXPECT_NE(first.battletoken(), token);
    // The first price is 50. The second revive costs 100, which makes the 150 gone in the next
    // check, counted from the same start.
    EXPECT_EQ(gems(), before - 50);
    const msg::SCResurrectBattle second = revive();
    ASSERT_TRUE(second.result());
    EXPECT_NE(second.battletoken(), first.battletoken());
    EXPECT_EQ(gems(), before - 150);

    // One gem short of the third price, to pin the limit. The refusal must take nothing, so the
    // 149 are still there afterwards.
    hold(149);
    EXPECT_FALSE(revive().result()) << "the third revive costs 150";
    EXPECT_EQ(gems(), 149);

    msg::CSBattleResult won = lost;
    won.mutable_result()->set_iswin(true);
    // The win is reported under the token of the latest revive, since each revive gave the battle
    // a new one.
    won.mutable_result()->set_token(second.battletoken());
    Answer(game, won);
    // Plenty for the next price, so the refusal below cannot come from the purse and must come
    // from the win.
    hold(1000);
    EXPECT_FALSE(revive().result()) << "a won battle is over";
}

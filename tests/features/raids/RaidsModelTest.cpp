// The raid models on the sample tables: the match result's opponent, slots and sums through
// success, failure and bad positions; the medal level walk; the battle log's pushes and its prompt;
// the PvP box.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRaidRank.h"
#include "features/raids/BattleLogModel.h"
#include "features/raids/PvpBoxModel.h"
#include "features/raids/RaidsModel.h"
#include "state/HeroData.h"
#include "state/TroopData.h"
#include "foundation/LogCapture.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"

namespace {

// Builds a defender with more on it than a match shows: hp, one piece of equipment, a team place
// and the new flag are set so that a test can see them left out of the model's copy, while the one
// talent has to survive. The hero id follows the position, 100 + 3 = 103 at position 3, so two
// defenders at one position share an id and differ by confid alone.
msg::DMatchHero Defender(std::int32_t position, std::int32_t heroSn, std::int32_t troopSn) {
    msg::DMatchHero d;
    d.set_position(position);
    d.set_troopsn(troopSn);
    d.set_trooplevel(2);
    d.set_hp(900);
    msg::DHero& h = *d.mutable_hero();
    h.set_id(100 + position);
    h.set_confid(heroSn);
    h.set_level(5);
    h.set_exp(0);
    h.set_rank(1);
    h.set_skilllevel(1);
    h.set_locked(false);
    h.set_isnew(true);
    h.add_talents(7);
    h.add_teaminfos()->set_teamid(1);
    msg::DEquipInfo& piece = *h.add_equips();
    piece.set_id(5);
    return d;
}

// Wraps the defenders, in the order given, in a complete success. Battle type 1 is what the tests
// read back as PvpBattleType::Raids, and the id also makes the name, so "opponent 7" tells which
// reply the model holds.
msg::SCPvpMatchResult Success(std::int64_t id, std::vector<msg::DMatchHero> defenders, std::int32_t medal = 650) {
    msg::SCPvpMatchResult r;
    r.set_result(true);
    r.set_pvpbattletype(1);
    r.set_pvpbattleparam(42);
    msg::DMatchInfo& o = *r.mutable_opponentinfo();
    o.set_id(id);
    o.set_name("opponent " + std::to_string(id));
    o.set_medal(medal);
    for (auto& d : defenders) *o.add_heros() = d;
    return r;
}

// Computes the expected power through HeroData instead of a fixed number, so the sums follow the
// sample tables. carryTroop is used unchecked: the hero must be in the tables, and the troop must
// be too unless it is 0, which gives the default troop.
std::int32_t PowerOf(const msg::DMatchHero& d) {
    HeroData hero;
    hero.InitData(d.hero(), d.troopsn(), d.trooplevel());
    return hero.FightNum + hero.carryTroop->TeamPower;
}

// The model and the notification manager are singletons that outlive each test. The constructor
// therefore clears both and registers onMatch only after ResetRun, and the destructor resets the
// manager again because the callback points into the fixture.
class RaidsModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
    RaidsModelTest() {
        NotificationManager::Instance().ResetRun();
        NotificationManager::Instance().Add("ApplicationCMD_PvpMatch", onMatch);
        model.Reset();
    }
    ~RaidsModelTest() override { NotificationManager::Instance().ResetRun(); }
    // Notifications wait until Update, so this delivers them first and then returns the count
    // while setting it back to zero. After one reply, two calls in a row give 1 and then 0.
    int Told() {
        NotificationManager::Instance().Update();
        return std::exchange(told, 0);
    }

    RaidsModel& model = RaidsModel::Instance();
    int told = 0;
    MsgCallbackForVoid onMatch{this, 1, [this] { ++told; }};
    LogCapture log;
};

TEST_F(RaidsModelTest, ASuccessFillsTheSlotsByPositionAndSumsEveryDefender) {
    // Positions count from 1 and slots from 0, so positions 1, 3 and 5 land in slots 0, 2 and 4.
    // The middle defender sends troop 0 to reach the default troop.
    const auto first = Defender(1, 10001, 2), middle = Defender(3, 10002, 0), last = Defender(5, 10003, 3);
    model.SCPvpMatchResult(Success(7, {first, middle, last}));
    EXPECT_EQ(Told(), 1);
    ASSERT_TRUE(model.result);
    ASSERT_EQ(model.teamHeroData.size(), 5u);
    EXPECT_TRUE(model.teamHeroData[0] && !model.teamHeroData[1] && model.teamHeroData[2] && !model.teamHeroData[3] &&
                model.teamHeroData[4]);
    // The hero without a troop carries its default troop at level 1.
    EXPECT_EQ(model.teamHeroData[2]->carryTroop->Level, 1);
    EXPECT_EQ(model.teamPower, PowerOf(first) + PowerOf(middle) + PowerOf(last));
    EXPECT_EQ(model.lastPlayerId, 7);
    // 650 lies between the sample starts 600 and 1200, which makes it level 3.
    EXPECT_EQ(model.medalLv, ConfRaidRank::CalculateMedalLv(650));
    EXPECT_EQ(model.pvpBattleType, PvpBattleType::Raids);
    EXPECT_EQ(model.pvpBattleParam, 42);
    // The model's copy leaves the defenders' hp, equipment, team places and new flag behind.
    ASSERT_TRUE(model.dMatchInfo);
    ASSERT_EQ(model.dMatchInfo->heros_size(), 3);
    // Index 1 is the second defender as sent, not slot 1: the copied message keeps the order of
    // the reply, and the position inside it says where the hero stands.
    const msg::DMatchHero& copy = model.dMatchInfo->heros(1);
    EXPECT_FALSE(copy.has_hp());
    EXPECT_EQ(copy.hero().equips_size(), 0);
    EXPECT_EQ(copy.hero().teaminfos_size(), 0);
    EXPECT_FALSE(copy.hero().has_isnew());
    EXPECT_EQ(copy.hero().talents_size(), 1);
    EXPECT_EQ(copy.position(), 3);
}

TEST_F(RaidsModelTest, RepliesThatAreNotAFullSuccessKeepTheOpponent) {
    // Sets the state that each later reply has to leave alone: opponent 7 and its power.
    model.SCPvpMatchResult(Success(7, {Defender(2, 10001, 1)}));
    // Takes the success's own notification out of the count, so that the first case below sees
    // only its own.
    Told();
    const std::int32_t power = model.teamPower;
    struct Case {
        const char* what;
        msg::SCPvpMatchResult reply;
        std::int32_t type;
    };
    msg::SCPvpMatchResult failed;
    failed.set_result(false);
    failed.set_errorcode(9);
    failed.set_pvpbattletype(3);
    failed.set_pvpbattleparam(11);
    msg::SCPvpMatchResult empty;  // a success without its opponent
    empty.set_result(true);
    // Opponent 8 here and in the next reply differs from the 7 already held, so a partial takeover
    // would show in the name or in lastPlayerId.
    msg::SCPvpMatchResult unknown = Success(8, {Defender(1, 99999, 0)});  // a hero the tables lack
    msg::SCPvpMatchResult unknownTroop = Success(8, {Defender(1, 10001, 99999)});
    // Every one is told as a failure, so that the windows waiting for it offer a re-match.
    for (const Case& c : {Case{"failure", failed, 3}, Case{"no opponent", empty, 0}, Case{"unknown hero", unknown, 1},
                          Case{"unknown troop", unknownTroop, 1}}) {
        // Put back before each reply, so the type checked below is not left over from the case
        // before. The reply without an opponent carries no type and must turn this into 0.
        model.pvpBattleType = PvpBattleType::Raids;
        model.SCPvpMatchResult(c.reply);
        EXPECT_EQ(Told(), 1) << c.what;
        ASSERT_TRUE(model.dMatchInfo) << c.what;
        EXPECT_EQ(model.dMatchInfo->name(), "opponent 7") << c.what;
        EXPECT_EQ(model.teamPower, power) << c.what;
        EXPECT_EQ(model.lastPlayerId, 7) << c.what;
        EXPECT_FALSE(model.result) << c.what;
        EXPECT_EQ(static_cast<std::int32_t>(model.pvpBattleType), c.type) << c.what;
        EXPECT_EQ(model.errorCode, c.reply.errorcode()) << c.what;
    }
    EXPECT_EQ(model.pvpBattleParam, 42);
    // The capture spans the whole test, so this asks for at least one warning over all the cases,
    // not one for each.
    EXPECT_FALSE(log.Of(engine::LogType::Warning).empty());
}

TEST_F(RaidsModelTest, ALaterDefenderAtAPositionReplacesAndOneOutsideTheSlotsIsLeftOut) {
    // Positions 0 and 6 are the nearest values on either side of the valid 1 to 5.
    const auto a = Defender(2, 10001, 1), b = Defender(2, 10004, 1), outside = Defender(6, 10005, 1), none = Defender(0, 10006, 1);
    model.SCPvpMatchResult(Success(9, {a, b, outside, none}));
    ASSERT_TRUE(model.teamHeroData[1]);
    EXPECT_EQ(model.teamHeroData[1]->Dhero.confid(), 10004);
    // Both defenders of position 2 count, as the server's figure does; the ones outside do not.
    EXPECT_EQ(model.teamPower, PowerOf(a) + PowerOf(b));
    // The copy keeps all four defenders, including the two without a slot. TeamOf must therefore
    // apply the same position rule when it rebuilds the team from that copy.
    EXPECT_EQ(model.dMatchInfo->heros_size(), 4);
    EXPECT_EQ(RaidsModel::TeamOf(*model.dMatchInfo)[1]->Dhero.confid(), 10004);
}

TEST_F(RaidsModelTest, NoDefendersGiveFiveEmptySlotsAndNothingToSum) {
    // An empty defender list is still a success as long as the opponent is there, unlike the reply
    // with no opponent at all.
    model.SCPvpMatchResult(Success(4, {}));
    EXPECT_EQ(Told(), 1);
    EXPECT_EQ(model.teamHeroData, std::vector<std::shared_ptr<HeroData>>(5));
    EXPECT_EQ(model.teamPower, 0);
    EXPECT_EQ(model.teamCost, 0);
}

// The values sit on both sides of the steps: 199 gives level 1 and 200 gives 2, 1199 gives 3 and
// 1200 gives 4. Below the first start the level stays 1, and past the last start it stays 5.
TEST(RaidMedalLevel, WalksTheRanksFromTheLastRow) {
    ASSERT_TRUE(sample_game::Loaded());
    // The sample ranks start at 0, 200, 600, 1200 and 2000 trophies.
    for (const auto& [medals, level] : std::vector<std::pair<int, int>>{{-5, 1}, {0, 1}, {199, 1}, {200, 2}, {1199, 3}, {1200, 4}, {2000, 5}, {99999, 5}})
        EXPECT_EQ(ConfRaidRank::CalculateMedalLv(medals), level) << medals;
}

// The attacker flag is what matters to the tests: false means a raid on the player, which belongs
// in enemyRaidlogs as well as in the log.
msg::DBattleLog Log(std::int32_t id, bool attacker) {
    msg::DBattleLog e;
    e.set_id(id);
    e.set_type(1);
    e.set_isattacker(attacker);
    e.set_iswin(false);
    e.set_targetid(id * 10);
    e.set_targetname("p");
    e.set_imageid(1);
    e.set_createtime(0);
    e.set_revengeamount(1);
    e.set_medalchange(-3);
    e.set_foodchange(0);
    e.set_ironchange(0);
    return e;
}
// Reads the ids in the container's own order, so comparing the result also checks that the log is
// sorted newest first.
std::vector<std::int32_t> Ids(const BattleLogModel::Logs& logs) {
    std::vector<std::int32_t> ids;
    for (const auto& [id, entry] : logs) ids.push_back(id);
    return ids;
}

TEST(BattleLog, PushesKeepTheLogNewestFirstAndPromptOncePerPushOfRaidsOnThePlayer) {
    BattleLogModel& model = BattleLogModel::Instance();
    model.Clear();
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::PVP);
    msg::SCBattleLogInit init;
    for (int id : {5, 9, 7}) *init.add_logs() = Log(id, true);
    model.OnSCBattleLogInit(init);
    EXPECT_EQ(Ids(model.logs), (std::vector<std::int32_t>{9, 7, 5}));

    msg::SCBattleLogUpdate update;
    *update.add_adds() = Log(12, false);
    *update.add_adds() = Log(11, true);
    *update.add_adds() = Log(10, false);
    *update.add_adds() = Log(9, false);  // an id sent again replaces its entry
    model.OnSCBattleLogUpdate(update);
    EXPECT_EQ(Ids(model.logs), (std::vector<std::int32_t>{12, 11, 10, 9, 7, 5}));
    EXPECT_EQ(Ids(model.enemyRaidlogs), (std::vector<std::int32_t>{12, 10, 9}));
    EXPECT_FALSE(model.logs.at(9).isattacker());
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::PVP));

    // Removed by hand so that the next check sees only what the second push does. That push has no
    // adds, so it may not raise the prompt again.
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::PVP);
    msg::SCBattleLogUpdate changes;
    msg::DBattleLog changed = Log(5, true);
    changed.set_revengeamount(0);
    *changes.add_mods() = changed;
    *changes.add_mods() = Log(3, true);  // a change of an entry the log lacks adds it
    changes.add_dels(12);
    // The log has no entry 99, so this delete must change nothing.
    changes.add_dels(99);
    model.OnSCBattleLogUpdate(changes);
    EXPECT_EQ(Ids(model.logs), (std::vector<std::int32_t>{11, 10, 9, 7, 5, 3}));
    EXPECT_EQ(model.logs.at(5).revengeamount(), 0);
    // Raids 10 and 9 are still in the log, yet this list is empty: it holds the raids added by the
    // latest push, not every raid on the player.
    EXPECT_TRUE(model.enemyRaidlogs.empty());
    EXPECT_FALSE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::PVP));
    model.Clear();
}

TEST(PvpBox, AnUpdateIsKeptAsItComesAndTold) {
    NotificationManager::Instance().ResetRun();
    int told = 0;
    MsgCallbackForVoid onBox{&told, 1, [&told] { ++told; }};
    NotificationManager::Instance().Add("ApplicationCMD_PvpBox", onBox);
    msg::SCPvpBattleBoxUpdate push;
    push.set_status(3);
    push.set_progress(0);
    push.set_triggertime(3'725'000);
    PvpBoxModel::Instance().SCPvpBattleBoxUpdate(push);
    NotificationManager::Instance().Update();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(PvpBoxModel::Instance().status(), 3);
    EXPECT_EQ(PvpBoxModel::Instance().trigger(), 3'725'000);
    // Progress below none is none: the box shows "0/10", not "-3/10".
    for (auto [sent, kept] : {std::pair{7, 7}, std::pair{-3, 0}, std::pair{INT32_MIN, 0}}) {
        // The same message is sent again with only its progress changed. INT32_MIN checks that the
        // lower bound holds at the very end of the range.
        push.set_progress(sent);
        PvpBoxModel::Instance().SCPvpBattleBoxUpdate(push);
        EXPECT_EQ(PvpBoxModel::Instance().progress(), kept) << sent;
    }
    // The callback and its counter are locals of this test while the manager lives on, so the
    // registration has to go before they do.
    NotificationManager::Instance().ResetRun();
}

}  // namespace

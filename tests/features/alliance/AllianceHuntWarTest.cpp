// The titan hunt and the war records against fixture pushes: the titan state by record, the
// attack totals and rankings, the map position drawn once per announced time; the war's sides by
// alliance id, pushes with present and absent fields, grid changes, the energy cap across the
// restore time, the log order and points, the opponent snapshot of a war battle, the used-hero
// record, and the war tab's entry test.
#include "AllianceFixture.h"

#include <limits>

#include "engine/EngineRandom.h"
#include "engine/SettingsStore.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/AllianceWarsViews.h"
#include "features/alliance/SCLeagueBattleHandler.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerInfoModel.h"
#include "state/HeroData.h"
#include "foundation/TimeHelper.h"
#include "ui/JumpManager.h"

using namespace alliance_fixture;

namespace {

// Feeds messages built by small helpers into the shared alliance model and compares what the titan
// hunt and the alliance war then hold. A typical test joins the alliance first, which gives the
// own side its id 9001, then delivers a hunt record or starts a war, and then pushes updates
// through the message dispatch; a few call the model directly. The server clock is set to kNow
// before each test, and tests of ends and restore times move it themselves. Grids and sides built
// here have their change flags raised unless a test lowers them, so by default their lists, even
// empty ones, replace what is held.
msg::DWarGrid SideGrid(std::int64_t id, int rank, std::vector<std::pair<int, int>> heroes = {}, bool heroChange = true) {
    msg::DWarGrid g;
    g.set_humanid(id);
    g.set_name("w" + std::to_string(id));
    g.set_rank(rank);
    g.set_herochange(heroChange);
    for (const auto& [position, hp] : heroes) AddWarHero(g, position, hp);
    return g;
}

// The grids keep the order given, which matters when two carry the same member id, because the
// first one is kept.
msg::DLeagueWarInfo Side(std::int64_t leagueId, const std::string& name, float point, std::vector<msg::DWarGrid> grids,
                         bool gridChange = true) {
    msg::DLeagueWarInfo s;
    s.set_leagueid(leagueId);
    s.set_name(name);
    s.set_warpoint(point);
    s.set_gridchange(gridChange);
    for (auto& g : grids) *s.add_grids() = g;
    return s;
}

// The defender is the same in each log; attacker, points and time are what the tests vary, since
// the sums and the order are read from them.
msg::DWarLog Log(std::int64_t attacker, float point, std::int64_t at) {
    msg::DWarLog l;
    l.set_attackerid(attacker);
    l.set_defenderid(99);
    l.set_point(point);
    l.set_createtime(at);
    return l;
}

}  // namespace

class AllianceHuntWarTest : public AllianceTest {
protected:
    AllianceHuntWarTest() {
        // The base constructor has already reset the model and registered the league handler, so
        // this one joins a fresh model.
        war.Register();
        PlayerInfoModel::Instance().LoadServerTime(kNow);
    }
    // Taken off the dispatch while war still exists; members are destroyed only after this body
    // has run.
    ~AllianceHuntWarTest() override { war.UnRigester(); }

    AllianceTitanData& Titan() { return Model().MyAllianceData().GetAllianceTitanData(); }
    AllianceWarInfo& War() { return Model().MyWarInfo(); }
    // The war in `stage` with the own side (9001) and an enemy (9100).
    void StartWar(int stage, std::vector<msg::DWarGrid> own, std::vector<msg::DWarGrid> enemy) {
        msg::SCLeagueWarInit init;
        init.set_joinwar(true);
        init.set_warchestamount(100);
        init.set_warchestcomplete(false);
        init.set_warstatus(stage);
        // The stage ends 60 s after kNow. The foe's side is added before the own one, so a model
        // that went by position instead of by alliance id would swap the two.
        init.set_nexttime(kNow + 60'000);
        *init.add_warinfos() = Side(9100, "Foe", 10, std::move(enemy));
        *init.add_warinfos() = Side(9001, "Us", 30, std::move(own));
        init.set_energy(2);
        // One second after kNow is the moment at which the energy cap rises, so tests can step
        // from just before it to it.
        init.set_nextcovertime(kNow + 1000);
        Deliver(init);
    }

    SCLeagueBattleHandler war;
};

TEST_F(AllianceHuntWarTest, TheTitanStateFollowsItsRecord) {
    // Without a titan in the init the list still holds one record, with Id 0 and EndTime -1, so
    // the current titan can be read without a null check.
    JoinWithTitan(nullptr);
    EXPECT_EQ(Titan().State, 1);
    EXPECT_TRUE(Titan().IsClose);
    EXPECT_EQ(Titan().CurAllianceTitanInfo()->Id, 0);
    EXPECT_EQ(Titan().CurAllianceTitanInfo()->EndTime, -1);
    EXPECT_EQ(Titan().GetAllianceTitanInfoList().size(), 1u);

    const auto up = Boss(1, kNow + 5000);
    JoinWithTitan(&up);
    EXPECT_FALSE(Titan().IsClose);
    EXPECT_EQ(Titan().CurAllianceTitanInfo()->EndTime, kNow + 5000);
    EXPECT_EQ(Titan().GetAllianceTitanInfoList().size(), 1u);
    // The lookup by id returns the very object that is current, not a copy; an id outside the list
    // gives nullptr.
    EXPECT_EQ(Titan().GetAllianceTitanInfo(1), Titan().CurAllianceTitanInfo());
    EXPECT_EQ(Titan().GetAllianceTitanInfo(2), nullptr);

    // Both statuses give the same picture: a record with Id 0 moves to the front, becomes the
    // current one and carries the next time, while the second record has its EndTime at 0.
    for (int status : {2, 3}) {
        const auto over = Boss(status, kNow + 9000);
        JoinWithTitan(&over);
        const auto list = Titan().GetAllianceTitanInfoList();
        ASSERT_EQ(list.size(), 2u) << status;
        EXPECT_EQ(list[0]->Id, 0);
        EXPECT_EQ(list[0]->EndTime, kNow + 9000);
        EXPECT_EQ(list[1]->EndTime, 0);
        EXPECT_EQ(Titan().GetCurAllianceTitanInfo(), list[0]);
    }

    // An update without a titan record leaves the hunt alone.
    msg::SCLeagueUpdate update;
    update.mutable_updateinfo()->set_hasleague(true);
    Deliver(update);
    // The loop ended with status 3, so finding 3 here shows that the update touched nothing.
    EXPECT_EQ(Titan().State, 3);
}

TEST_F(AllianceHuntWarTest, AttackTotalsSumWithoutLogTimeAndRankBeforeEqualSingleAttacks) {
    auto boss = Boss(1, kNow + 5000);
    // Player 2 gets 10 + 20 + 30 = 60 in three attacks at kNow - 90, - 80 and - 70, to tie with
    // the single 60 of player 3.
    for (int damage : {10, 20, 30}) Attack(boss, 2, "p2", damage, kNow - 100 + damage);
    Attack(boss, 3, "p3", 60, kNow - 500);
    Attack(boss, 77, "p77", 5, kNow - 50);  // has left the alliance
    JoinWithTitan(&boss, {Member(2, 4, 100, 1), Member(3, 4, 100, 1), Member(4, 4, 100, 1)});

    EXPECT_EQ(Titan().AllianceTitanEventList().size(), 5u);
    // The event list runs newest first: the attack at kNow - 50 is the latest of the five.
    EXPECT_EQ(Titan().AllianceTitanEventList().front()->MemberId, 77);
    const auto top = Titan().GetTopAllianceTitanDamageList();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0]->MemberId, 2);
    EXPECT_EQ(top[0]->Damage, 60);
    // A sum over several attacks carries LogTime 0 rather than the time of one of them, and it
    // stands before the equal single attack of player 3.
    EXPECT_EQ(top[0]->LogTime, 0);
    EXPECT_EQ(top[1]->MemberId, 3);

    std::vector<std::int64_t> all;
    for (const auto& e : Titan().GetAllianceTitanDamageList()) all.push_back(e->MemberId);
    // Members 4 and the player have not attacked: listed with 0; the former attacker stays.
    ASSERT_EQ(all.size(), 5u);
    // Damage of 60, 60 and 5 settles the first three places. The last two members both stand at 0,
    // so their order is left open.
    EXPECT_EQ(std::vector<std::int64_t>(all.begin(), all.begin() + 3), (std::vector<std::int64_t>{2, 3, 77}));
}

TEST_F(AllianceHuntWarTest, TotalsAndScoresPastTheInt32RangeNeitherWrapNorDropAMember) {
    auto boss = Boss(1, kNow + 5000);
    // Each attack fits in 32 bits but the sum of 4,000,000,000 does not: wrapped, it would be
    // -294,967,296 and rank below the 60 of player 3.
    Attack(boss, 2, "p2", 2'000'000'000, kNow - 200);
    Attack(boss, 2, "p2", 2'000'000'000, kNow - 100);
    Attack(boss, 3, "p3", 60, kNow - 500);
    JoinWithTitan(&boss, {Member(2, 4, 100, 1), Member(3, 4, 100, 1)});
    const auto top = Titan().GetTopAllianceTitanDamageList();
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top[0]->MemberId, 2);
    EXPECT_EQ(top[0]->Damage, 4'000'000'000);

    // The war score is cut toward zero and held within [0, INT32_MAX].
    struct Case {
        float warPoint;
        std::int32_t point;
    };
    // 3e9 lies past INT32_MAX, where a plain cast from float is undefined, so the range has to be
    // applied before the conversion. 30.7 loses its fraction, and -5 is raised to 0.
    for (const Case& c : {Case{3e9f, std::numeric_limits<std::int32_t>::max()}, Case{30.7f, 30}, Case{-5.0f, 0}}) {
        WarButtleInfo side(CampType::Own);
        side.SetWarButtleInfo(Side(9001, "Us", c.warPoint, {}));
        EXPECT_EQ(side.Point, c.point) << c.warPoint;
    }
}

TEST_F(AllianceHuntWarTest, TheMapPositionIsDrawnOncePerLaterAnnouncedTime) {
    // A fixed seed makes the drawn place the same on each run.
    engine::EngineRandom::Seed(7);
    // The hook sits on shared models and outlives the test, so the last line takes it out again.
    JumpManager::Models().WorldMapModelCurChapterId.Install([] { return 1; });
    Titan().SetTitanPos(1, 1'700'000'000);
    const auto first = Titan().CurTitanPos();
    EXPECT_EQ(engine::SettingsStore::GetInt("SetAllianceTitanData"), 1'700'000'000);
    EXPECT_NE(first, (std::pair<float, float>{0, 0}));
    // nextTime in ms goes in as whole seconds: 1,700,000,000,999 is the same time again.
    const auto again = Boss(1, 1'700'000'000'999);
    // The 5 is a marker: a new draw would overwrite it, so reading it back shows that none took
    // place and that the position comes from the stored setting.
    engine::SettingsStore::SetInt("SetAllianceTitanDataX", 5);
    JoinWithTitan(&again);
    EXPECT_EQ(Titan().CurTitanPos().first, 5.F);
    // A later time with a chapter whose group is missing keeps the stored place.
    Titan().SetTitanPos(99, 1'700'000'001);
    EXPECT_EQ(Titan().CurTitanPos().first, 5.F);
    // The later time is stored although no place could be drawn, so that time now counts as
    // already announced.
    EXPECT_EQ(engine::SettingsStore::GetInt("SetAllianceTitanData"), 1'700'000'001);
    JumpManager::Models().WorldMapModelCurChapterId.Install(nullptr);
}

// The announced time compares in 64 bits: a cycle past 2038 still draws a new place, and the time a
// device holds today as an int setting is still the one compared against.
TEST_F(AllianceHuntWarTest, TheMarkerDrawsOncePerLaterCyclePast2038) {
    engine::EngineRandom::Seed(7);
    JumpManager::Models().WorldMapModelCurChapterId.Install([] { return 1; });
    engine::SettingsStore::SetInt("SetAllianceTitanData", 1'700'000'000);  // as stored today
    struct Step {
        std::int64_t nextTimeMillis;
        bool draws;
    };
    // The steps share one store, so their order matters: each is compared in whole seconds with
    // the time held from before. 2,200,000,000 s is above INT32_MAX and would wrap to
    // -2,094,967,296, which looks earlier than 1,700,000,000 and would draw nothing. The step back
    // to 1,800,000,000 s must not draw, because 2,200,000,001 is held by then.
    const Step steps[] = {
        {1'700'000'000'000, false},  // the cycle held today
        {2'200'000'000'000, true},   // past 2038
        {2'200'000'000'999, false},  // the same second
        {2'200'000'001'000, true},
        {1'800'000'000'000, false},  // earlier than the one held, though within 32 bits
        {9'000'000'000'000'000, true},
    };
    for (const Step& s : steps) {
        // Set anew in each step, because a draw in the step before has replaced it.
        engine::SettingsStore::SetInt("SetAllianceTitanDataX", 5);  // no place of the group has x = 5
        const auto boss = Boss(1, s.nextTimeMillis);
        JoinWithTitan(&boss);
        EXPECT_EQ(Titan().CurTitanPos().first != 5.F, s.draws) << s.nextTimeMillis;
    }
    JumpManager::Models().WorldMapModelCurChapterId.Install(nullptr);
}

TEST_F(AllianceHuntWarTest, TheHuntResultFillsTheRecordAndQueuesItsPrompt) {
    JoinWithTitan(nullptr);
    msg::SCLeagueBossResultMsg result;
    result.set_bossid(1);
    result.set_bosshp(0);
    result.set_status(2);
    result.set_reason(1);
    result.set_scorerank("S");
    result.set_damage(900);
    auto& p = *result.add_players();
    p.set_humanid(2);
    p.set_name("a");
    p.set_damage(700);
    // Levels 1 and 20 are the ends of the range that has a numeral; 0 and 21 lie just outside it
    // and give an empty text.
    for (const auto& [level, text] : {std::pair{0, ""}, {1, "I"}, {20, "XX"}, {21, ""}}) {
        result.set_reducedlevel(level);
        Deliver(result);
        EXPECT_EQ(Titan().GetAllianceTitanResult().ReducedLevel(), text) << level;
    }
    // Four deliveries carried one player each, yet one entry is held: a new result replaces the
    // player list and does not add to it.
    EXPECT_EQ(Titan().GetAllianceTitanResult().MemberDamageInfoList().size(), 1u);
    EXPECT_TRUE(MessageQueueManager::Instance().IsContainKey(MessageQueueType::AllianceTitanHuntResults));
}

TEST_F(AllianceHuntWarTest, TheInitTellsTheSidesApartByAllianceIdAndOrdersMembersByRankThenPower) {
    // The join has to come before the war, because the sides are told apart by the id of the own
    // alliance.
    Join(1);
    // Member 3 appears twice, first with rank 4 and two heroes, then with rank 2 and none, so the
    // order below also shows which grid was kept.
    StartWar(4, {SideGrid(kPlayer, 4, {{1, 10}}), SideGrid(2, 1, {{1, 10}}), SideGrid(3, 4, {{1, 10}, {2, 10}}), SideGrid(3, 2)},
             {SideGrid(50, 1)});
    EXPECT_EQ(War().MyWarButtleInfo().AllianceName, "Us");
    EXPECT_EQ(War().MyWarButtleInfo().Point, 30);
    EXPECT_EQ(War().EnemyWarButtleInfo().AllianceId, 9100);
    // The duplicate grid of member 3 is dropped: the first one stays.
    ASSERT_EQ(War().MyWarButtleInfo().WarMemberInfoDict().size(), 3u);
    std::vector<std::int64_t> order;
    for (const auto& m : War().MyWarButtleInfo().GetWarMemberInfos()) order.push_back(m->Id);
    // Rank 1 puts member 2 first. The player and member 3 share rank 4, and the one with a single
    // hero, and so less power, comes first. Had the second grid of member 3 won, its rank 2 would
    // have put it ahead of the player.
    EXPECT_EQ(order, (std::vector<std::int64_t>{2, kPlayer, 3}));
}

TEST_F(AllianceHuntWarTest, UpdatesApplyOnlyWhatIsPresent) {
    Join(1);
    StartWar(4, {SideGrid(kPlayer, 1, {{1, 10}})}, {SideGrid(50, 1)});
    Listen({"ApplicationCMD_AllianceWarUpdate"});

    msg::SCLeagueWarUpdate energy;
    // Only the energy is set, so the stage, the sides and the chest score must keep their values
    // from the init: an absent field means unchanged, not zero.
    energy.set_energy(5);
    Deliver(energy);
    EXPECT_EQ(War().CurEnergy, 5);
    EXPECT_EQ(War().WarStage, AllianceWarStage::BattleBegan);
    EXPECT_EQ(War().EnemyWarButtleInfo().AllianceId, 9100);
    EXPECT_EQ(Model().MyWarData().CurChestScore, 100);
    EXPECT_EQ(Dot(604), 1);

    // A side without a grid change keeps its members but takes the rest.
    msg::SCLeagueWarUpdate renamed;
    renamed.set_warinfochange(true);
    *renamed.add_warinfos() = Side(9100, "Foe II", 12, {}, false);
    Deliver(renamed);
    EXPECT_EQ(War().EnemyWarButtleInfo().AllianceName, "Foe II");
    EXPECT_EQ(War().EnemyWarButtleInfo().WarMemberInfoDict().size(), 1u);

    // A lowered flag with no sides changes nothing; a raised one clears both.
    msg::SCLeagueWarUpdate lowered;
    lowered.set_warinfochange(false);
    Deliver(lowered);
    EXPECT_EQ(War().EnemyWarButtleInfo().AllianceId, 9100);
    msg::SCLeagueWarUpdate raised;
    raised.set_warinfochange(true);
    Deliver(raised);
    EXPECT_EQ(War().EnemyWarButtleInfo().AllianceId, 0);
    EXPECT_TRUE(War().MyWarButtleInfo().WarMemberInfoDict().empty());
    EXPECT_EQ(War().MyWarButtleInfo().AllianceName, "");

    // Notifications wait in a queue until this call, so heard is still empty before it.
    DeliverNotifications();
    // One for each of the four updates, including the lowered one that changed nothing.
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(AllianceHuntWarTest, GridUpdatesReachOnlyHeldMembersAndRebuildHeroesOnAHeroChange) {
    Join(1);
    StartWar(3, {SideGrid(kPlayer, 1, {{1, 10}})}, {SideGrid(50, 1, {{1, 10}})});
    Listen({"ApplicationCMD_AllianceWarGridUpdate", "ApplicationCMD_AllianceWarDeleteWarGrid"});

    msg::SCUpdateWarGrid update;
    *update.add_grids() = SideGrid(50, 1, {{2, 10}, {4, 0}});
    *update.add_grids() = SideGrid(777, 1, {{1, 10}});  // no side holds it
    // This grid lists no heroes, but its hero change flag is down, so the held heroes must stay
    // while the new status is taken.
    auto kept = SideGrid(kPlayer, 1, {}, false);
    kept.set_status(2);
    *update.add_grids() = kept;
    Deliver(update);

    // The pointer is kept across the next update and read again there, which shows that an update
    // changes the held member in place.
    const auto enemy = War().EnemyWarButtleInfo().GetWarMemberInfo(50);
    // Heroes are stored by position minus one in five places: positions 2 and 4 fill indexes 1 and
    // 3, and the earlier hero at position 1 is gone.
    ASSERT_EQ(enemy->WarHeroInfos().size(), 5u);
    EXPECT_FALSE(enemy->WarHeroInfos()[0]);
    EXPECT_TRUE(enemy->WarHeroInfos()[1]);
    EXPECT_TRUE(enemy->WarHeroInfos()[3]);
    // Two of five places are filled, and one of those heroes has 0 hit points: the team counts as
    // lacking, but not as dead while the other stands.
    EXPECT_TRUE(enemy->IsHeroLack());
    EXPECT_FALSE(enemy->IsDeath());
    const auto self = War().MyWarButtleInfo().GetWarMemberInfo(kPlayer);
    EXPECT_EQ(self->WarHeroInfos().size(), 5u);
    EXPECT_EQ(self->Status, 2);
    EXPECT_EQ(War().EnemyWarButtleInfo().GetWarMemberInfo(777), nullptr);

    msg::SCUpdateWarGrid emptied;
    *emptied.add_grids() = SideGrid(50, 1, {});
    Deliver(emptied);
    // An empty hero list with the change flag up leaves no places at all rather than five empty
    // ones; such a member counts as dead and not as lacking.
    EXPECT_TRUE(enemy->WarHeroInfos().empty());
    EXPECT_FALSE(enemy->IsHeroLack());
    EXPECT_TRUE(enemy->IsDeath());
    EXPECT_EQ(enemy->TeamPower, 0);

    msg::SCDeleteWarGrid gone;
    gone.add_humanid(50);
    gone.add_humanid(888);
    Deliver(gone);
    DeliverNotifications();
    // Four grids were sent but three updates are heard, since 777 belongs to no side. The two
    // deleted ids give one notification, 888 being held by nobody.
    EXPECT_EQ(heard, (std::vector<std::string>{"ApplicationCMD_AllianceWarGridUpdate", "ApplicationCMD_AllianceWarGridUpdate",
                                               "ApplicationCMD_AllianceWarGridUpdate", "ApplicationCMD_AllianceWarDeleteWarGrid"}));
}

TEST_F(AllianceHuntWarTest, TheEnergyCapAndTheStageEndFollowTheServerClock) {
    Join(1);
    StartWar(3, {}, {});
    // Before the battle stage there is no energy to hold, so the cap is 0 whatever the clock says.
    EXPECT_EQ(War().MaxEnergy(), 0);
    // Only the stage is changed, so the restore and end times from StartWar still apply.
    War().WarStage = AllianceWarStage::BattleBegan;
    struct Case {
        std::int64_t now;
        int cap;
    };
    // The restore time is kNow + 1000 and counts as reached at that very millisecond: 999 still
    // gives 3, 1000 gives 6.
    for (const Case c : {Case{kNow, 3}, Case{kNow + 999, 3}, Case{kNow + 1000, 6}}) {
        PlayerInfoModel::Instance().LoadServerTime(c.now);
        EXPECT_EQ(War().MaxEnergy(), c.cap) << c.now - kNow;
    }
    PlayerInfoModel::Instance().LoadServerTime(kNow + 60'000);
    // The end itself is not yet over; the stage has ended only once the clock is past it.
    EXPECT_FALSE(War().IsEndTime());
    PlayerInfoModel::Instance().LoadServerTime(kNow + 60'001);
    EXPECT_TRUE(War().IsEndTime());
}

// The clock and the ends stay 64-bit: an end past 2^31 s ahead is ahead and counts down whole, and
// the ends of the 64-bit range neither wrap nor read as another side of the clock.
TEST_F(AllianceHuntWarTest, AWarEndFarFromTheClockKeepsItsSideAndCountsDownWhole) {
    Join(1);
    StartWar(3, {}, {});
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max(), kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t end;
        bool over;
        std::int64_t secondsShown;
    };
    // The second case drops its extra 500 ms, as whole seconds are shown. For the last one kMin -
    // kNow does not fit in 64 bits, so the difference is expected to stop at kMin instead of
    // wrapping to a far future.
    for (const Case c : {Case{kNow + (std::int64_t{1} << 31) * 1000, false, std::int64_t{1} << 31},
                         Case{kNow + (std::int64_t{1} << 32) * 1000 + 500, false, std::int64_t{1} << 32},
                         Case{kMax, false, static_cast<std::int64_t>(static_cast<double>(kMax - kNow) * 0.001)},
                         Case{kMin, true, static_cast<std::int64_t>(static_cast<double>(kMin) * 0.001)}}) {
        War().EndTime = c.end;
        EXPECT_EQ(War().IsEndTime(), c.over) << c.end;
        // Both sides go through the same formatter, so this checks the number of seconds and not
        // the look of the text.
        EXPECT_EQ(war_view::CountDown(c.end), TimeHelper::ToTimeText4(c.secondsShown)) << c.end;
    }
}

TEST_F(AllianceHuntWarTest, LogsListNewestFirstAndSumPointsPerAttacker) {
    Join(1);
    StartWar(4, {}, {});
    msg::SCAddWarLog add;
    // The logs are sent out of order on purpose, so that the sorted list cannot come from the
    // order of arrival.
    for (const auto& [t, point] : {std::pair{5, 1.5F}, {9, 2.F}, {7, 0.F}}) *add.add_addlogs() = Log(1, point, t);
    Deliver(add);
    const auto times = [this](const std::vector<AllianceWarLogPtr>& logs) {
        std::vector<std::int64_t> out;
        for (const auto& l : logs) out.push_back(l->CreateTime);
        return out;
    };
    EXPECT_EQ(times(War().AllianceWarLatestLogs()), (std::vector<std::int64_t>{9, 7, 5}));
    msg::SCAddWarLog later;
    *later.add_addlogs() = Log(2, 1, 8);
    Deliver(later);
    // The log at 8 is sorted in between 9 and 7, and the one at 5 drops out of the latest three.
    EXPECT_EQ(times(War().AllianceWarLatestLogs()), (std::vector<std::int64_t>{9, 8, 7}));
    // The sum is 1.5 + 2 + 0, so the log that left the latest list still counts. An attacker
    // without logs reads as 0.
    EXPECT_FLOAT_EQ(War().GetMemberPoint(1), 3.5F);
    EXPECT_FLOAT_EQ(War().GetMemberPoint(3), 0.F);
}

TEST_F(AllianceHuntWarTest, AWarBattleStartCopiesTheOpponentByPositionAndAFailureKeepsIt) {
    Join(1);
    msg::SCLeagueWarBattle start;
    start.set_result(true);
    start.set_skillid(2);
    auto& opponent = *start.mutable_opponentinfo();
    opponent.set_name("Foe");
    opponent.set_medal(100);
    // Position 3 comes twice and positions 2 and 4 not at all, to cover both a clash and a gap.
    for (const auto& [position, hp] : {std::pair{1, 10}, {3, 0}, {5, 7}, {3, 9}}) {
        const auto grid = SideGrid(1, 1, {{position, hp}});
        auto hero = grid.heros(0).hero();
        // SideGrid puts the hit points on the grid's entry, one level above the hero record copied
        // here, so they are set again on the record itself.
        hero.set_hp(hp);
        hero.mutable_hero()->add_talents(7);
        hero.mutable_hero()->add_equips();
        *opponent.add_heros() = hero;
    }
    Model().SCLeagueWarBattle(&start);
    const auto& heroes = Model().TeamHeroDatas();
    ASSERT_EQ(heroes.size(), 5u);
    EXPECT_TRUE(heroes[0] && !heroes[1] && heroes[2] && !heroes[3] && heroes[4]);
    EXPECT_EQ(heroes[2]->CurHp, 9);  // the later hero at position 3 wins
    // The match info keeps all four heroes as sent; only the places by position let the later one
    // replace the earlier.
    ASSERT_EQ(Model().MatchInfo()->heros_size(), 4);
    const msg::DHero& copied = Model().MatchInfo()->heros(0).hero();
    EXPECT_EQ(copied.id(), opponent.heros(0).hero().id());
    EXPECT_EQ(copied.talents_size(), 1);
    EXPECT_EQ(copied.equips_size(), 0) << "the copy keeps the listed hero fields only";
    EXPECT_EQ(Model().WarSkillId(), 2);

    msg::SCLeagueWarBattle refused;
    refused.set_result(false);
    refused.set_errorcode(5);
    Model().SCLeagueWarBattle(&refused);
    // The refusal carries no opponent, so the name shows that the earlier snapshot was not
    // overwritten with an empty one.
    EXPECT_EQ(Model().MatchInfo()->name(), "Foe");
}

TEST_F(AllianceHuntWarTest, TheUsedHeroRecordIsReplacedByInitsAndByUpdatesThatSaySo) {
    Join(1);
    auto& teams = EditTeamNewModel::Instance();
    // Built by hand because StartWar sends no hero record.
    msg::SCLeagueWarInit init;
    init.set_joinwar(true);
    init.set_warchestamount(0);
    init.set_warchestcomplete(false);
    init.set_warstatus(4);
    init.add_herorecord(7);
    Deliver(init);
    EXPECT_TRUE(teams.IsAllianceWarAtkTeamUsed(7));

    msg::SCLeagueWarUpdate silent;
    // Sent twice, first with the change flag absent and then with it false: in both cases the
    // listed hero 8 must be ignored and 7 kept.
    silent.add_herorecord(8);
    Deliver(silent);
    silent.set_herorecordchange(false);
    Deliver(silent);
    EXPECT_TRUE(teams.IsAllianceWarAtkTeamUsed(7));
    EXPECT_FALSE(teams.IsAllianceWarAtkTeamUsed(8));

    msg::SCLeagueWarUpdate cleared;
    // A raised flag with an empty list is a replacement by nothing, so it clears the record.
    cleared.set_herorecordchange(true);
    Deliver(cleared);
    EXPECT_FALSE(teams.IsAllianceWarAtkTeamUsed(7));
}

TEST_F(AllianceHuntWarTest, TheWarTabEntryTestCountsMembersAndKnowsAnEnemyWhenTheWarIsOff) {
    std::vector<msg::DLeagueMember> others;
    // 29 others and the player make 30, the largest count that still passes; the member added
    // later makes 31 and brings up the dialog.
    for (int i = 0; i < 29; ++i) others.push_back(Member(100 + i, 4, 10, 1));
    Join(1, others);
    Model().MyAllianceInfo().IsWar = true;
    Model().MyAllianceInfo().WarScore = 5000;
    EXPECT_FALSE(Model().ShowAllianceWarTwiceNotarize());  // exactly 30
    msg::SCLeagueUpdate more;
    more.mutable_updateinfo()->set_hasleague(true);
    *more.mutable_updateinfo()->add_memberadd() = Member(200, 4, 10, 1);
    Deliver(more);
    EXPECT_TRUE(Model().ShowAllianceWarTwiceNotarize());
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->InfoID, LanguageManager::Instance().GetLanguageText("alliance_war_join_error_003"));

    Model().MyAllianceInfo().IsWar = false;
    EXPECT_TRUE(Model().ShowAllianceWarTwiceNotarize());
    StartWar(3, {}, {});
    // There are still 31 members and IsWar is still off, but the war now names an enemy, 9100, and
    // that alone lets the entry pass.
    EXPECT_FALSE(Model().ShowAllianceWarTwiceNotarize());
}

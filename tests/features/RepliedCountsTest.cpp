// Counts that a reply carries and a window shows (a place, a score, spins, hit points, damage, a day
// number, a reward's amount, a box's progress, the war's energy): each model reads one sent below
// zero as none, so that no window shows a negative figure for what cannot be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/AllianceWarData.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/SCActivityHandler.h"
#include "features/gifts/WheelModel.h"
#include "features/missions/MissionModel.h"
#include "features/social/rank/RankModel.h"
#include "protocol/schema/alliance_war.pb.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/calendar.pb.h"
#include "protocol/schema/mission.pb.h"
#include "protocol/schema/ranking.pb.h"
#include "ui/DialogFixture.h"

namespace {

// Runs seven feed-and-read functions through one table-driven test: each builds a reply with its
// counts at kBelow, hands it to the model or handler that takes it, and returns the figures found
// afterwards as long long, so that one comparison with 0 serves them all. The functions assert
// nothing themselves; a failure is told by the label of its row. The models are reached through
// static accessors and are not reset here, so a function that leaves a callback in one must take
// it out again.
constexpr int kBelow = -1;

// What a model shows of a reply with its counts at kBelow.
struct Reading {
    const char* what;
    std::function<std::vector<long long>()> feedAndRead;
};

std::vector<long long> RankBoard() {
    msg::SCGainRanking reply;
    reply.set_rankingtype(4);
    // A mutable_ call creates a singular record and an add_ call appends one to its list, so the
    // loop reaches four separate records through one pointer type.
    for (msg::DHumanRankingInfo* p : {reply.mutable_rankings1(), reply.add_rankings2(), reply.mutable_rankings3(), reply.add_rankings4()}) {
        p->set_score(kBelow);
        p->set_ranking(kBelow);
    }
    for (msg::DLeagueRankingInfo* a : {reply.mutable_leaguerankings1(), reply.add_leaguerankings2()}) {
        a->set_score(kBelow);
        a->set_ranking(kBelow);
    }
    RankModel& model = RankModel::Instance();
    model.SCGainRanking(&reply);
    // Index 0 is valid only while the model keeps the single entry fed to each list.
    return {model.curGlobalRank->score(), model.curGlobalRank->ranking(), model.globalRankList[0].score(), model.localRankList[0].ranking(),
            model.curAllianceRank->score(), model.allianceRankList[0].ranking()};
}

std::vector<long long> Wheel() {
    msg::SCLuckyWheelUpdate reply;
    msg::DLuckyWheel& w = *reply.mutable_mod();
    // The braced list needs one deduced type, so the five setters must share a signature; a count
    // of another integer type would need its own call.
    for (auto set : {&msg::DLuckyWheel::set_freecount, &msg::DLuckyWheel::set_remindcount, &msg::DLuckyWheel::set_recharge,
                     &msg::DLuckyWheel::set_needdiamond, &msg::DLuckyWheel::set_totaldiamond})
        (w.*set)(kBelow);
    WheelModel::Instance().OnSCLuckyWheelUpdate(reply);
    const msg::DLuckyWheel& held = WheelModel::Instance().luckyWheel;
    return {held.freecount(), held.remindcount(), held.recharge(), held.needdiamond(), held.totaldiamond()};
}

std::vector<long long> TitanBattle() {
    msg::SCBattleResult reply;
    reply.set_bosshp(kBelow);
    reply.set_damge(kBelow);
    AllianceTitanData& titan = AllianceModel::Instance().MyAllianceData().GetAllianceTitanData();
    titan.SetAllianceTitanBattleResult(reply);
    return {titan.GetAllianceTitanBattleResult().CurTitanHp, titan.GetAllianceTitanBattleResult().Damge};
}

std::vector<long long> WarChestAndEnergy() {
    msg::SCLeagueWarInit reply;
    reply.set_warchestamount(kBelow);
    reply.set_energy(kBelow);
    AllinaceWarData& war = AllianceModel::Instance().MyWarData();
    war.SCLeagueWarInit(&reply);
    // One reply fills two places: the chest score lies on the war data itself, the energy on the
    // war info it holds.
    return {war.CurChestScore, war.GetAllianceWarInfo().CurEnergy};
}

std::vector<long long> CalendarCells() {
    std::vector<msg::DDailyGrid> told;
    // The cells are read as the handler passes them on, and copied into told because they are
    // looked at after the handler has returned.
    SCActivityHandler::Model().OnSCCalendarGiftInit.Install(
        [&told](std::int32_t, std::int32_t, std::int64_t, std::int64_t, const std::vector<msg::DDailyGrid>& grids) { told = grids; });
    msg::SCCalendarGiftInit reply;
    msg::DDailyGrid& cell = *reply.add_grids();
    cell.add_gridnum(kBelow);
    cell.set_buyedamount(kBelow);
    SCActivityHandler().OnSCCalendarGiftInit(reply);
    // The callback refers to the local told, so it must go before this function returns; a later
    // calendar reply would otherwise write to a dead object.
    SCActivityHandler::Model().OnSCCalendarGiftInit.Install(nullptr);
    // With no call or no cells, kBelow is returned, so the test fails on -1 instead of reading a
    // missing element.
    return told.empty() ? std::vector<long long>{kBelow} : std::vector<long long>{told[0].gridnum(0), told[0].buyedamount()};
}

std::vector<long long> TarotPool() {
    msg::DActivityTarotConf conf;
    conf.set_tarotresetnum(kBelow);
    msg::DActivityTarotRewardPoolConf& reward = *conf.add_poolconfs();
    reward.set_sn(1);
    reward.set_bonusamount(kBelow);
    msg::DActivityTarotGroupCountConf& suit = *conf.add_groupconfs();
    // The same 7 is the key of the lookup below, whose result is dereferenced and so must be
    // found.
    suit.set_sn(7);
    suit.set_count(kBelow);
    ActivityModel& model = ActivityModel::Instance();
    model.SetTarotConf(&conf);
    return {model.tarotRestMaxNum, model.rewardPoolConfs.at(0).bonusamount(), model.GetGroupCountConfig(7)->count()};
}

std::vector<long long> MissionBox() {
    msg::SCBoxMissionInit reply;
    msg::DBoxMission& box = *reply.add_missions();
    // The type is the key under which the box is read back; at(1) throws if the model did not keep
    // it.
    box.set_type(1);
    box.set_progress(kBelow);
    MissionModel::Instance().InitBoxMission(reply);
    return {MissionModel::Instance().boxMissonDic.at(1).progress()};
}

}  // namespace

class RepliedCounts : public DialogTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }
};

TEST_F(RepliedCounts, ACountSentBelowZeroReadsAsNone) {
    const Reading readings[] = {
        {"leaderboards", RankBoard},       {"wheel", Wheel},          {"titan battle", TitanBattle},
        {"war chest and energy", WarChestAndEnergy}, {"calendar cells", CalendarCells}, {"tarot pool", TarotPool},
        {"mission box", MissionBox},
    };
    // EXPECT rather than ASSERT lets the remaining figures and rows be checked after one fails.
    for (const Reading& r : readings)
        for (const long long figure : r.feedAndRead()) EXPECT_EQ(figure, 0) << r.what;
}

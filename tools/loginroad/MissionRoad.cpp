#include "loginroad/MissionRoad.h"

#include <algorithm>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfTask.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/WorldMapRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"

namespace loginroad {

namespace {

msg::DMission Mission(std::int32_t sn, std::int32_t progress) {
    msg::DMission m;
    m.set_missionsn(sn);
    m.set_progress(progress);
    return m;
}

msg::DDropInfo ResourceDropOf(std::int32_t dropId) {
    msg::DDropInfo drop;
    if (const auto& row = ConfDrops::Get(dropId)) {
        if (row->gemMin > 0) drop.set_diamond(row->gemMin);
        if (row->foodMin > 0) drop.set_food(row->foodMin);
        if (row->ironMin > 0) drop.set_iron(row->ironMin);
    }
    return drop;
}

msg::DMission* FindMission(MissionServer& state, std::int32_t sn) {
    auto it = std::find_if(state.missions.begin(), state.missions.end(), [sn](const msg::DMission& m) { return m.missionsn() == sn; });
    return it == state.missions.end() ? nullptr : &*it;
}

// What each condition kind of the sample's missions counts. A kind missing here never moves.
struct ConditionCount {
    std::int32_t condition;
    MissionCount counts;
};
constexpr ConditionCount kConditionCounts[] = {
    {2, MissionCount::LevelsCleared},     // the chapter's levels cleared, up to the mission's level
    {5, MissionCount::WonBattles},        // battles won
    {7, MissionCount::HeroLevel},         // the best hero's level
    {26, MissionCount::Summons},          // heroes summoned
    {1001, MissionCount::WonBattles},     // battles won today
    {1002, MissionCount::Summons},        // summons today
    {1003, MissionCount::ShopBuys},       // shop purchases today
    {2000, MissionCount::ActivityPoints}, // the activity chests: the points of the daily missions claimed
    {2001, MissionCount::WonBattles},     // a training day's battles
    {2002, MissionCount::HeroLevel},      // a training day's hero level
    {3000, MissionCount::DayTasksClaimed},  // a training day's box: that day's tasks claimed
};

std::optional<MissionCount> CountOf(std::int32_t condition) {
    for (const ConditionCount& c : kConditionCounts)
        if (c.condition == condition) return c.counts;
    return std::nullopt;
}

// The progress a standing kind reads from the player as they now are; none for the kinds that count
// events.
std::optional<std::int32_t> Standing(const SamplePlayer& player, const ConfTask& row, MissionCount counts) {
    switch (counts) {
        case MissionCount::HeroLevel: {
            std::int32_t best = 0;
            for (const msg::DHero& hero : player.heroes.hero()) best = std::max(best, hero.level());
            return best;
        }
        case MissionCount::LevelsCleared: {
            const auto& goal = ConfLevelInfo::Get(row.taskPara1);
            if (!goal) return 0;
            std::int32_t cleared = 0;
            for (const auto& level : ConfLevelInfo::array)
                if (level->chapter == goal->chapter && level->difficult == goal->difficult && level->stage <= goal->stage &&
                    LevelPassed(player, level->sn))
                    ++cleared;
            return cleared;
        }
        default: return std::nullopt;
    }
}

// Raises the open missions of the standing kinds to what the player now stands at, never past their
// target and never down (a level once reached stays reached), into `update`.
void Recount(MissionServer& state, const SamplePlayer& player, msg::SCMissionUpdate& update) {
    for (msg::DMission& mission : state.missions) {
        const auto& row = ConfTask::Get(mission.missionsn());
        if (!row || mission.progress() < 0) continue;
        const auto counts = CountOf(row->taskConditon);
        const auto standing = counts ? Standing(player, *row, *counts) : std::nullopt;
        if (!standing) continue;
        const std::int32_t reached = std::min(*standing, row->targetNum);
        if (reached <= mission.progress()) continue;
        mission.set_progress(reached);
        *update.add_mod() = mission;
    }
}

// Moves the open missions that count `counts` and that `applies` takes by `times`, into `update`.
// Activity points run on past a chest's target: the daily page shows the day's activity from them.
template <typename Applies>
void CountEvent(MissionServer& state, MissionCount counts, std::int32_t times, Applies applies, msg::SCMissionUpdate& update) {
    for (msg::DMission& mission : state.missions) {
        const auto& row = ConfTask::Get(mission.missionsn());
        if (!row || mission.progress() < 0 || CountOf(row->taskConditon) != counts || !applies(*row)) continue;
        const bool capped = counts != MissionCount::ActivityPoints;
        if (capped && mission.progress() >= row->targetNum) continue;
        const std::int32_t next = mission.progress() + times;
        mission.set_progress(capped ? std::min(next, row->targetNum) : next);
        *update.add_mod() = mission;
    }
}

// The next login lists the missions as they now stand.
void KeepForLogin(MissionServer& state, SamplePlayer& player) {
    player.missionInit.clear_missions();
    for (const msg::DMission& m : state.missions) *player.missionInit.add_missions() = m;
}

std::vector<loopserver::Action> ClaimMission(MissionServer& state, SamplePlayer& player, std::int32_t sn) {
    std::lock_guard guard(state.lock);
    msg::SCMissionComplete reply;
    msg::DMission* mission = FindMission(state, sn);
    const auto& row = ConfTask::Get(sn);
    if (!mission || !row) {
        reply.set_result(false);
        reply.set_errorcode(MissionRoadError::NoMission);
        return {loopserver::Action::Reply(reply)};
    }
    if (mission->progress() < 0 || mission->progress() < row->targetNum) {
        reply.set_result(false);
        reply.set_errorcode(MissionRoadError::NotReached);
        return {loopserver::Action::Reply(reply)};
    }
    mission->set_progress(-1);
    msg::SCMissionUpdate update;
    *update.add_mod() = *mission;
    // A daily mission's activity points fill the chests that are still running; a training day's
    // task fills that day's box.
    if (row->Kind() == ConfTask::TaskKind::Daily && row->activePoint > 0)
        CountEvent(state, MissionCount::ActivityPoints, row->activePoint, [](const ConfTask&) { return true; }, update);
    if (row->Kind() == ConfTask::TaskKind::SevenDay)
        CountEvent(state, MissionCount::DayTasksClaimed, 1, [&row](const ConfTask& box) { return box.unlock == row->unlock; }, update);
    reply.set_result(true);
    reply.set_missionsn(sn);
    *reply.mutable_dropinfo() = ResourceDropOf(row->dropID);
    // The drop is the player's.
    KeepForLogin(state, player);
    std::vector<loopserver::Action> out = GiveDrop(player, reply.dropinfo());
    out.push_back(loopserver::Action::Reply(reply));
    out.push_back(loopserver::Action::Reply(update));
    return out;
}

}  // namespace

std::optional<msg::SCMissionUpdate> RecountMissions(SamplePlayer& player) {
    if (!player.missionServer) return std::nullopt;
    MissionServer& state = *player.missionServer;
    std::lock_guard guard(state.lock);
    msg::SCMissionUpdate update;
    Recount(state, player, update);
    if (update.mod_size() == 0) return std::nullopt;
    KeepForLogin(state, player);
    return update;
}

std::vector<loopserver::Action> CountMissions(SamplePlayer& player, MissionCount counts, std::int32_t times) {
    if (!player.missionServer || times <= 0) return {};
    MissionServer& state = *player.missionServer;
    std::lock_guard guard(state.lock);
    msg::SCMissionUpdate update;
    CountEvent(state, counts, times, [](const ConfTask&) { return true; }, update);
    // What brought the event may also have moved a standing (a won battle clears a level).
    Recount(state, player, update);
    if (update.mod_size() == 0) return {};
    KeepForLogin(state, player);
    return {loopserver::Action::Reply(update)};
}

msg::SCMissionInit SampleMissions() {
    msg::SCMissionInit init;
    init.set_actived(true);
    // Daily: one running, one claimable; the third stays locked (not sent). Chests at 45 points.
    for (auto [sn, progress] : {std::pair{1001, 2}, {1002, 1}, {2001, -1}, {2002, 45}, {2003, 45}, {2004, 45}, {2005, 45},
                                {1, 0}, {101, 2}, {102, 1}, {103, 4},
                                {330102, 1}, {331002, 2}, {332002, 4}}) {
        if (ConfTask::Get(sn)) *init.add_missions() = Mission(sn, progress);
    }
    return init;
}

void MakeNewAccount(SamplePlayer& player, std::int64_t nowMs) {
    msg::DHuman& human = *player.character.mutable_human();
    // An id of its own: the guide keeps its step on the device under the player's id, apart from
    // the sample player's.
    human.set_id(10001002);
    human.set_shrotid("SC-1002");
    human.set_name("New Captain");
    human.set_level(1);
    human.set_exp(0);
    human.set_medal(0);
    human.set_isnewuser(true);
    human.set_timecreate(nowMs);
    // No record at all, rather than an empty one: the guide reads that as a player who has not begun.
    human.set_clientset("");
    player.records.mutable_humanrecord()->set_highesttrophies(0);
    player.records.mutable_humanrecord()->set_raidwins(0);
    player.campaign.clear_stagelevels();
    player.quests = SampleQuests(nowMs, 0);
}

std::shared_ptr<MissionServer> TeachMissions(loopserver::LoopServer& server, SamplePlayer& player) {
    auto state = std::make_shared<MissionServer>();
    state->missions.assign(player.missionInit.missions().begin(), player.missionInit.missions().end());
    // Heroes levelled and levels cleared before the missions were counted (a kept player, a changed sample) count at login.
    msg::SCMissionUpdate levelled;
    Recount(*state, player, levelled);
    if (levelled.mod_size() > 0) KeepForLogin(*state, player);
    state->clientSet = player.character.human().clientset();
    server.OnFrame(msg::MsgDef::CSMissionComplete, [state, &player](const loopserver::ReceivedFrame& frame) {
        return ClaimMission(*state, player, loopserver::Decode<msg::CSMissionComplete>(frame).missionsn());
    });
    server.OnFrame(msg::MsgDef::CSSaveClientSet, [state, &player](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        state->clientSet = loopserver::Decode<msg::CSSaveClientSet>(frame).settings();
        // The next login's record carries the settings as saved.
        player.character.mutable_human()->set_clientset(state->clientSet);
        msg::SCSaveClientSet reply;
        reply.set_result(true);
        return std::vector<loopserver::Action>{loopserver::Action::Reply(reply)};
    });
    server.OnFrame(msg::MsgDef::CSSetGuide, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        state->guideReports.push_back(loopserver::Decode<msg::CSSetGuide>(frame).guideid());
        return std::vector<loopserver::Action>{};
    });
    return state;
}

}  // namespace loginroad

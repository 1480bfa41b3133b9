#include "loginroad/MissionRoad.h"

#include <algorithm>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfTask.h"
#include "loginroad/SharedPlayer.h"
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
    // A daily mission's activity points fill the chests that are still running.
    if (row->Kind() == ConfTask::TaskKind::Daily && row->activePoint > 0) {
        for (msg::DMission& chest : state.missions) {
            const auto& chestRow = ConfTask::Get(chest.missionsn());
            if (!chestRow || chestRow->Kind() != ConfTask::TaskKind::DailyChest || chest.progress() < 0) continue;
            chest.set_progress(chest.progress() + row->activePoint);
            *update.add_mod() = chest;
        }
    }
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

// The sample task table's conditions of the missions that count won battles, and of the one that
// asks for a hero's level.
constexpr std::int32_t kWinConditions[] = {5, 1001, 2001};
constexpr std::int32_t kHeroLevelCondition = 7;

// Raises the open hero-level missions to the best hero's level, never past their target and never
// down (a level once reached stays reached), into `update`.
void RaiseHeroLevels(MissionServer& state, const SamplePlayer& player, msg::SCMissionUpdate& update) {
    std::int32_t best = 0;
    for (const msg::DHero& hero : player.heroes.hero()) best = std::max(best, hero.level());
    for (msg::DMission& mission : state.missions) {
        const auto& row = ConfTask::Get(mission.missionsn());
        if (!row || row->taskConditon != kHeroLevelCondition || mission.progress() < 0) continue;
        const std::int32_t reached = std::min(best, row->targetNum);
        if (reached <= mission.progress()) continue;
        mission.set_progress(reached);
        *update.add_mod() = mission;
    }
}

}  // namespace

std::optional<msg::SCMissionUpdate> CountHeroLevels(SamplePlayer& player) {
    if (!player.missionServer) return std::nullopt;
    MissionServer& state = *player.missionServer;
    std::lock_guard guard(state.lock);
    msg::SCMissionUpdate update;
    RaiseHeroLevels(state, player, update);
    if (update.mod_size() == 0) return std::nullopt;
    KeepForLogin(state, player);
    return update;
}

std::vector<loopserver::Action> CountWonBattle(SamplePlayer& player) {
    if (!player.missionServer) return {};
    MissionServer& state = *player.missionServer;
    std::lock_guard guard(state.lock);
    msg::SCMissionUpdate update;
    for (msg::DMission& mission : state.missions) {
        const auto& row = ConfTask::Get(mission.missionsn());
        if (!row || mission.progress() < 0 || mission.progress() >= row->targetNum) continue;
        if (std::find(std::begin(kWinConditions), std::end(kWinConditions), row->taskConditon) == std::end(kWinConditions)) continue;
        mission.set_progress(mission.progress() + 1);
        *update.add_mod() = mission;
    }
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

void MakeNewAccount(SamplePlayer& player) { player.character.mutable_human()->set_clientset(""); }

std::shared_ptr<MissionServer> TeachMissions(loopserver::LoopServer& server, SamplePlayer& player) {
    auto state = std::make_shared<MissionServer>();
    state->missions.assign(player.missionInit.missions().begin(), player.missionInit.missions().end());
    // Heroes levelled before the missions were counted (a kept player, a changed sample) count at login.
    msg::SCMissionUpdate levelled;
    RaiseHeroLevels(*state, player, levelled);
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

// The mission road of the loopback game server: the sample player's missions (daily missions and
// activity chests, main missions, the training days' box and tasks) go out at login; a claim of a
// claimable mission answers with its drop and pushes the mission as claimed (a daily mission's
// points go to the activity chests); any other claim is refused with an error code and changes
// nothing. It keeps the guide's progress string and the reported guide steps, and can make the
// player a new account that starts the guide at its first step.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/schema/mission.pb.h"

namespace loginroad {

struct MissionRoadError {
    static constexpr std::int32_t NoMission = 1701;
    static constexpr std::int32_t NotReached = 1702;
};

// What the server keeps while the connection lives.
struct MissionServer {
    std::mutex lock;
    std::vector<msg::DMission> missions;  // in the order they were opened
    std::string clientSet;                // the guide's progress string as last saved
    std::vector<std::int32_t> guideReports;  // the steps CSSetGuide reported
};

// The sample player's missions, by the sample task table (which must be loaded).
msg::SCMissionInit SampleMissions();

// Makes the player one who has just signed up: an account of its own at level 1, no level won,
// no guide progress yet (so the guide starts at its first step and leads into its battle).
void MakeNewAccount(SamplePlayer& player, std::int64_t nowMs);

// The claim and guide replies for the player's missions (Teach calls it); returns the server's state.
std::shared_ptr<MissionServer> TeachMissions(loopserver::LoopServer& server, SamplePlayer& player);

// What a mission's condition kind counts (the server's table maps each kind the sample uses).
enum class MissionCount {
    LevelsCleared,    // standing: the levels of a chapter cleared up to the mission's level
    HeroLevel,        // standing: the best hero's level
    WonBattles,       // events
    Summons,
    ShopBuys,
    ActivityPoints,   // the daily missions claimed, by their points
    DayTasksClaimed,  // a training day's tasks claimed
};

// Moves each open mission that counts `counts` by `times`, up to its target, and raises the
// standing kinds to where the player now stands: the update of the missions that moved, or nothing.
std::vector<loopserver::Action> CountMissions(SamplePlayer& player, MissionCount counts, std::int32_t times = 1);

// The missions of the standing kinds (a hero's level, a chapter's levels) read where the player now
// stands, up to their target: the update of the missions that moved, or none.
std::optional<msg::SCMissionUpdate> RecountMissions(SamplePlayer& player);

}  // namespace loginroad

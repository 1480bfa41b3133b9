// The team road of the loopback game server: a team save replaces the saved teams and the defence
// team after the team update push, as the live server sends it; a team naming a hero the player
// lacks, or costing more than the player's level allows, is refused with its error code and
// nothing changes. A later character login sends the teams as last saved.
#pragma once

#include <cstdint>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"

namespace loginroad {

struct TeamRoadError {
    static constexpr std::int32_t NoHero = 1;
    static constexpr std::int32_t OverCost = 2;
};

// `player` must outlive the server; its teams and login pushes follow the saves.
void TeachTeams(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad

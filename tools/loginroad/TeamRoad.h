// The team road of the loopback game server: a team save replaces the saved teams and the defence
// team after the team update push, as the live server sends it; a team naming a hero the player
// lacks, or costing more than the player's level allows, is refused with its error code and
// nothing changes. A later character login sends the teams as last saved.
//
// The troops and the bag: a troop level-up spends the food and eats the materials (the reply, then
// the troop push and the player's food); a lock comes back as the troop's update; an energy item
// use takes one item and refills its energy. A request naming a troop or an item the player lacks,
// a material that may not be eaten, or food the player does not hold is refused with its code. The
// gem exchange of a level-up (function 8) buys the missing food and levels up in one step.
//
// The hero bag: an enlargement takes the gems of the next row of the bag table, then the reply and
// the player's new count of enlargements; none left, or too few gems, is refused.
#pragma once

#include <cstdint>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"

namespace loginroad {

struct TeamRoadError {
    static constexpr std::int32_t NoHero = 1;
    static constexpr std::int32_t OverCost = 2;
    static constexpr std::int32_t NoTroop = 3;
    static constexpr std::int32_t BadMaterial = 4;
    static constexpr std::int32_t NotEnoughFood = 5;
    static constexpr std::int32_t NoItem = 6;
    static constexpr std::int32_t NoMoreBag = 7;
    static constexpr std::int32_t NotEnoughGems = 8;
};

// `player` must outlive the server; its teams and login pushes follow the saves. Its home, when it
// has one, must be taught first: the home keeps the food and the gems.
void TeachTeams(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad

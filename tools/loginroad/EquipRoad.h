// The equipment road of the loopback game server: a level-up eats the chosen pieces, pays their
// iron and raises the target through its rank's levels; a rank-up pays the iron and the items of
// the rank's row and starts the next rank at level 1. Each reply comes before the pieces' update
// push (the client takes the piece as it stood as the "before" record), then the update of the hero
// who wears the piece (its worn copy follows), then the items and the player's iron. The two exchanges (15 level-up, 16 rank-up) buy the missing iron with gems at the
// iron price curve and then do the same. A request the player's state refuses gets the reply with
// its error code and changes nothing.
#pragma once

#include <cstdint>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"

namespace loginroad {

// The codes the client's upgrade reply knows, and those it shows nothing for.
struct EquipRoadError {
    static constexpr std::int32_t NoPiece = 4;          // the target is not the player's
    static constexpr std::int32_t BadMaterial = 6;      // a material missing, twice or the target
    static constexpr std::int32_t NotEnoughIron = 8;
    static constexpr std::int32_t NotEnoughItems = 9;   // rank-up materials
    static constexpr std::int32_t AtTheTop = 10;        // level at its rank's cap, or rank at the highest
    static constexpr std::int32_t LevelTooLow = 11;     // rank-up before the rank's required level
};

// Function types of CSExchangeFunc that this road answers.
constexpr std::int32_t kExchangeEquipLevelUp = 15, kExchangeEquipRankUp = 16;

// `player` must outlive the server and hold its home (for the iron and the gems).
void TeachEquipment(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad

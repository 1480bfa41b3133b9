// The summon road of the loopback game server: the pools of the sample summon table with their
// free draw, chests and prices. A pool list request gets the pools as the server keeps them; a
// draw takes the free draw, the tokens or the gems, draws heroes and troops from the pool's drop
// groups by their weights with the server's own random source, pushes the new heroes and troops
// and the spent gems or tokens, then answers with the result; a chest takes one chest's draws and
// gives its drop. A request the player's state refuses gets a game error with its code and changes
// nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"

namespace loginroad {

// The error codes of the summon road's refusals (sent as SCGameError).
struct SummonRoadError {
    static constexpr std::int32_t NoPool = 1301;
    static constexpr std::int32_t UnknownWay = 1302;
    static constexpr std::int32_t NoFreeDraw = 1303;
    static constexpr std::int32_t NotEnoughTokens = 1304;
    static constexpr std::int32_t NotEnoughGems = 1305;
    static constexpr std::int32_t NoChest = 1306;
};

// Draws in the road's first answers: the epic pool's chest counter starts with this many, so one
// chest is ready at login.
constexpr std::int32_t kSampleSignBoxTimes = 13;

// The server keeps its own copy of the player's gems, items, heroes and troops from `player`
// (the config tables must be loaded); `nowMs` runs the free draw's clock, `seed` the draws.
void TeachSummon(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs,
                 std::uint64_t seed = 1);

}  // namespace loginroad

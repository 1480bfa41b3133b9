// The raid road of the loopback game server: opponents made from the sample hero and robot tables
// (defence teams, power, trophies and stakes), the outpost holders of the stage levels, the battle
// log with its revenges, the PvP box, and the profiles of the players the log and the matches name.
// A match, re-roll or re-battle gets its opponent; a raid battle gets a start reply whose battle
// team is the asked one, and its result moves the trophies, the loot and the box, and adds a log
// entry, which the next login carries; the box and the video reward give their drops. A request
// the player's state refuses gets its error code and changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/schema/battle.pb.h"

namespace loginroad {

// The error codes of the raid road's refusals.
struct RaidRoadError {
    // A revenge on a log entry the log lacks, or whose revenges are spent.
    static constexpr std::int32_t NoRevenge = 1901;
    // A stage match on a level the tables lack.
    static constexpr std::int32_t NoOutpost = 1902;
    // A re-roll the player's food does not pay for.
    static constexpr std::int32_t NotEnoughFood = 1903;
    // A battle start with no opponent matched (the refusal the client answers with a new match).
    static constexpr std::int32_t NoOpponent = 1;
    static constexpr std::int32_t NoRaidEnergy = 3;
};

// The opponents a raid match goes through in turn (the config tables must be loaded): two players
// and the sample robot, each with a defence team of sample heroes.
std::vector<msg::DMatchInfo> SampleOpponents();
// The battle log the sample player logs in with (ids 1 to 3, newest first by id): a won raid, a
// lost defence against the first opponent that may still be revenged, and a held defence.
std::vector<msg::DBattleLog> SampleBattleLog(std::int64_t nowMs);
// The PvP box at login: filling, four raids of the ten it needs.
msg::SCPvpBattleBoxUpdate SampleBox();

// The raid pushes of the sample player's login, before SCInitFinish.
std::vector<std::shared_ptr<google::protobuf::Message>> RaidLoginPushes(std::int64_t nowMs);

// Teaches the server the raid requests; the food and gems come from the player's home purse.
// `nowMs` is the server's clock.
void TeachRaids(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

}  // namespace loginroad

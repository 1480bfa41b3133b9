// The battle road of the loopback game server: a campaign level's battle request gets a start
// reply with the level's waves and a seed, and a battle result gets the server's verdict.
#pragma once

#include <cstdint>
#include <vector>

#include "loginroad/LoginRoad.h"
#include "loopserver/LoopServer.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"

namespace loginroad {

struct BattleRoadError {
    static constexpr std::int32_t NoLevel = 1;
    static constexpr std::int32_t NotEnoughEnergy = 2;
    // A revive asked for with no lost battle to go on with.
    static constexpr std::int32_t NoBattleToRevive = 3;
    static constexpr std::int32_t NotEnoughGems = 4;
};

// The start reply of a sample campaign level (the config tables must be loaded): one wave per
// battle of the level's LevelData row, monsters from its enemy lists, first countdowns from
// the formation. A level outside the campaign gets a refusal (result false, error code 1).
msg::SCStageLevelBattle BattleStartFor(std::int32_t teamId, std::int32_t levelId, std::int32_t seed);

// The start reply of an event level (a quest level or a month race level, both `ConfActiveInfo`
// keys), its waves made as a campaign level's from the level's battle data; an unknown level gets
// a refusal (error code 1). `Reply` is `SCStageLevelActivityBattle` or `SCMonthBattle`.
template <class Reply>
Reply EventStartFor(std::int32_t teamId, std::int32_t activitySn, std::int32_t levelSn, std::int32_t seed);

// The box missions the loopback counts, by their task type.
struct BoxTaskKind {
    static constexpr std::int32_t WonBattles = 1, TitansDefeated = 2;
};
// Moves each box mission of the kind a step, up to its target: the update of the boxes that moved, or none.
std::vector<loopserver::Action> CountBoxTasks(SamplePlayer& player, std::int32_t taskType);

// The verdict on a result record: accepted, with the record's kind, level and win flag.
msg::SCBattleResult BattleVerdictFor(const msg::DBattleResult& record);

// The battle team the server makes of one of the player's saved teams: each slot's hero with
// its level, rank, skill level and equipment, its troop with the troop's level, the slot as the
// battle position, and the team's items. An unknown team gives an empty one.
msg::DBattleTeam BattleTeamOf(const SamplePlayer& player, std::int32_t teamId);
// The same of a team the request names slot by slot (an alliance war's attack), its heroes and
// troops as the player holds them now.
msg::DBattleTeam BattleTeamOf(const SamplePlayer& player, const msg::DTeam& team);
// Whether the player has saved a team of this id.
bool HasTeam(const SamplePlayer& player, std::int32_t teamId);

// Teaches the server both exchanges; seeds rise from `firstSeed` by `seedStep` with every start (0:
// every battle replays the first seed). With a player, each start reply carries the battle team of
// the asked team as the player holds it at that start, as the live server sends it, and a start the
// player's energy does not cover is refused with `NotEnoughEnergy` (`player` must then outlive the
// server); the level's energy is taken when the client has the granted battle charged, and a won
// battle counts in the box missions and the missions of won battles. The quest start and the month
// race start are answered the same way; a race level fights with the special team its row names.
// A result sent again for a battle already settled (its answer was lost on the way) gets the same
// verdict and pays nothing again.
void TeachBattles(loopserver::LoopServer& server, std::int32_t firstSeed = 1000);
void TeachBattles(loopserver::LoopServer& server, SamplePlayer& player, std::int32_t firstSeed = 1000,
                  std::int32_t seedStep = 1);

}  // namespace loginroad

// The world map road of the loopback game server: the sample campaign's progress (the first
// three levels passed, no box received) pushed at login, the quests of the sample quest table
// (an activity quest and a month race in its Open phase, with a ranking of sample players), and
// the answers to the chapter box, sweep, quest and race requests. A sweep spends the level's energy
// and one loot ticket per run; a refused request gets its reply with an error code and changes
// nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "loopserver/LoopServer.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"

namespace loginroad {

struct SamplePlayer;

struct WorldMapRoadError {
    static constexpr std::int32_t NotPassed = 1601;
    static constexpr std::int32_t NoBox = 1602;
    static constexpr std::int32_t BoxReceived = 1603;
    static constexpr std::int32_t NotEnoughEnergy = 1604;
    static constexpr std::int32_t NotEnoughTickets = 1605;
    static constexpr std::int32_t BadAmount = 1606;
    static constexpr std::int32_t NoQuest = 1607;
    static constexpr std::int32_t NothingToClaim = 1608;
};

constexpr std::int32_t kLootTicketItem = 5005;
constexpr std::int32_t kSampleMonthRace = 2;

// The login pushes (the config tables must be loaded); `nowMs` places the quests' time windows.
msg::SCStageLevelInfoInit SampleCampaign();
// The activity quests come with their first `wonLevels` levels won.
msg::SCActivityBarrierInit SampleQuests(std::int64_t nowMs, int wonLevels = 0);

// What a drop row gives at its lowest, `times` over: gems, food, iron, experience and its items.
msg::DDropInfo DropOf(std::int32_t dropId, std::int32_t times = 1);

// The road answers from `player` (which must outlive the server): the campaign it holds, its
// energy and tickets, and its purse and bag for what a box or a sweep gives.
void TeachWorldMap(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad

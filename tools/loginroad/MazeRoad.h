// The maze road of the loopback game server: a sample maze of three layers whose cells are
// battles, random events, rewards and altar offers. An entry (or the next layer) gets the layer's
// cells, the run's time window and the team's dead flags; a move to the next cell gets the cell's
// event (a battle cell its battle record, from the campaign level kSampleMazeLevel); a won maze
// battle passes its cell; maze item use revives the team or adds time; leaving gets the run's
// drop. A request the run refuses gets its reply with an error code and changes nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "loopserver/LoopServer.h"

namespace loginroad {

struct SamplePlayer;

// The refusal codes of the maze road (the replies' errorCode).
struct MazeRoadError {
    static constexpr std::int32_t NotEnoughEnergy = 4;  // enter: no free entry and no ticket
    static constexpr std::int32_t InRun = 9;            // enter: a run is on and its layer is not done
    static constexpr std::int32_t NotInRun = 20;        // move, exit, skill choice without a run
    static constexpr std::int32_t NotNextCell = 21;     // move to a cell other than the next (or an event's target)
    static constexpr std::int32_t TimeOver = 998;       // move after the run's time
    static constexpr std::int32_t NotOffered = 22;      // skill choice of a skill not on offer
};

// The maze mode of the sample table and the level its battles are fought on.
constexpr std::int32_t kSampleMazeSn = 1;
constexpr std::int32_t kSampleMazeLevel = 10101;
// The maze items: the revive (every hero alive) and the hourglass (ten more minutes).
constexpr std::int32_t kMazeReviveItem = 6701, kMazeTimeItem = 6702;

// The cells of a layer as the road lays them out, in fours: a reward, a battle, a random event, an
// altar offer; the last cell before the end is a plain one.
std::vector<std::int32_t> MazeLayerCellTypes(std::int32_t cellCount);

void TeachMaze(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

}  // namespace loginroad

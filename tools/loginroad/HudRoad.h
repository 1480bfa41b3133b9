// What the loopback game server gives the HUD: the sample player's three mission boxes (one
// running toward its target, one waiting for a new mission, one cooling down), gift packs for
// both gift rows (with and without a disappear time), and the answers to a box's claim and skip.
#pragma once

#include <cstdint>
#include <functional>

#include "loopserver/LoopServer.h"
#include "protocol/schema/mission.pb.h"
#include "protocol/schema/shop.pb.h"

namespace loginroad {

struct SamplePlayer;

msg::SCBoxMissionInit HudMissions(std::int64_t nowMs);

// A claim of a finished box gets the drop and the box's next mission; a claim of an unfinished
// one, or a skip of a box that does not wait, is refused (error code 1). A skip takes the box out
// of its wait and spends one of the player's skips.
void TeachHud(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

}  // namespace loginroad

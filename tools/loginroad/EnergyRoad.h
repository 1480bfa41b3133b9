// The energies of the loopback game server: the campaign's, the raids' and the titan hunt's come
// back on the clock of the energy recovery table (so many points every so many seconds, up to the
// player's cap), and each point that comes back is pushed with the time of the next one, as the
// client counts down to it. The server catches up at each login, for the time the player was away,
// and at each heartbeat, which is the loopback's clock tick.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "loopserver/LoopServer.h"
#include "protocol/schema/account.pb.h"

namespace loginroad {

struct SamplePlayer;

// One energy's clock: its table row's step, and its cap.
struct EnergyRecovery {
    std::int64_t stepMs = 0;  // 0: it does not come back
    std::int32_t amount = 0;
    std::int32_t cap = 0;
};

// The three energies of the account (the config tables must be loaded): campaign, raid, titan.
EnergyRecovery PveRecovery(const msg::DHuman& human);
EnergyRecovery RaidRecovery();
EnergyRecovery BossRecovery();

// Brings the account's energies up to `nowMs`: the points due are added, and the time of the next
// one set (0 for an energy at its cap). The change as the client applies it, none when nothing
// changed.
std::optional<msg::SCHumanUpdate> RecoverEnergies(msg::DHuman& human, std::int64_t nowMs);

// The login carries the energies caught up; each heartbeat pushes what came back since. Taught
// after the other roads: it runs their clock steps too (`SamplePlayer::clockSteps`).
void TeachEnergies(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

}  // namespace loginroad

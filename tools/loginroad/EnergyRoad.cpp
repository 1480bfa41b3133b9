#include "loginroad/EnergyRoad.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfEnergyRecovery.h"
#include "config/tables/ConfHuman.h"
#include "loginroad/LoginRoad.h"
#include "protocol/MsgDef.h"

namespace loginroad {

namespace {

EnergyRecovery RecoveryRow(std::string_view sn, std::int32_t cap) {
    EnergyRecovery clock;
    clock.cap = cap;
    if (const auto& row = ConfEnergyRecovery::Get(sn); row && row->recoverySpeed > 0 && row->recoveryNum > 0) {
        clock.stepMs = row->recoverySpeed * 1000LL;
        clock.amount = row->recoveryNum;
    }
    return clock;
}

// One energy brought up to `now`; true when it or its next time changed. A count-down starts when
// the energy is first seen below its cap: a spend is seen at the next tick at the latest.
bool Recover(const EnergyRecovery& clock, std::int32_t& energy, std::int64_t& nextMs, std::int64_t now) {
    const std::int32_t was = energy;
    const std::int64_t wasNext = nextMs;
    if (clock.stepMs <= 0 || energy >= clock.cap) {
        nextMs = 0;
    } else {
        if (nextMs <= 0) nextMs = now + clock.stepMs;
        if (nextMs <= now) {
            // The steps due at once, counted rather than looped: a player away for months is
            // one division, not millions of steps.
            const std::int64_t steps = (now - nextMs) / clock.stepMs + 1;
            const std::int64_t raised = static_cast<std::int64_t>(energy) + steps * clock.amount;
            energy = static_cast<std::int32_t>(std::min<std::int64_t>(raised, clock.cap));
            nextMs += steps * clock.stepMs;
        }
        if (energy >= clock.cap) nextMs = 0;
    }
    return energy != was || nextMs != wasNext;
}

}  // namespace

EnergyRecovery PveRecovery(const msg::DHuman& human) {
    const auto& level = ConfHuman::Get(human.level());
    return RecoveryRow("pve", level ? level->pveEnergy : 0);
}

EnergyRecovery RaidRecovery() { return RecoveryRow("pvp", ConfConstants::GetIntOr0("INIT_TOKEN_PVP_PRE", ConfConstants::Need::Optional)); }

EnergyRecovery BossRecovery() {
    return RecoveryRow("boss", ConfConstants::GetIntOr0("INIT_TOKEN_ALLIANCE_BOSS_PRE", ConfConstants::Need::Optional));
}

std::optional<msg::SCHumanUpdate> RecoverEnergies(msg::DHuman& human, std::int64_t nowMs) {
    struct Energy {
        EnergyRecovery clock;
        std::int32_t (msg::DHuman::*get)() const;
        void (msg::DHuman::*set)(std::int32_t);
        std::int64_t (msg::DHuman::*getNext)() const;
        void (msg::DHuman::*setNext)(std::int64_t);
    };
    const Energy energies[] = {
        {PveRecovery(human), &msg::DHuman::pveenergy, &msg::DHuman::set_pveenergy, &msg::DHuman::addpveenergytime,
         &msg::DHuman::set_addpveenergytime},
        {RaidRecovery(), &msg::DHuman::raidenergy, &msg::DHuman::set_raidenergy, &msg::DHuman::addraidenergytime,
         &msg::DHuman::set_addraidenergytime},
        {BossRecovery(), &msg::DHuman::bossenergy, &msg::DHuman::set_bossenergy, &msg::DHuman::addbossenergytime,
         &msg::DHuman::set_addbossenergytime},
    };
    msg::DHuman changed;
    bool any = false;
    for (const Energy& e : energies) {
        std::int32_t energy = (human.*e.get)();
        std::int64_t next = (human.*e.getNext)();
        if (!Recover(e.clock, energy, next, nowMs)) continue;
        any = true;
        (human.*e.set)(energy);
        (human.*e.setNext)(next);
        (changed.*e.set)(energy);
        (changed.*e.setNext)(next);
    }
    if (!any) return std::nullopt;
    msg::SCHumanUpdate update;
    *update.mutable_human() = changed;
    return update;
}

void TeachEnergies(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    using D = msg::MsgDef;
    // The login's record carries the energies as they stand now, the time away counted.
    player.clockSteps.push_back([&player](std::int64_t now) {
        std::vector<loopserver::Action> out;
        if (auto update = RecoverEnergies(*player.character.mutable_human(), now)) out.push_back(loopserver::Action::Reply(*update));
        return out;
    });
    // The login's record and pushes carry what came back while the player was away; the pushes of
    // the steps are not sent, as the login's own records hold their state.
    server.OnFrame(D::CSCharacterLogin, [login = server.Taught(D::CSCharacterLogin), &player, nowMs](const loopserver::ReceivedFrame& frame) {
        const std::int64_t now = nowMs();
        for (const auto& step : player.clockSteps) step(now);
        return login ? login(frame) : std::vector<loopserver::Action>{};
    });
    server.OnFrame(D::CSPing, [ping = server.Taught(D::CSPing), &player, nowMs](const loopserver::ReceivedFrame& frame) {
        const std::int64_t now = nowMs();
        std::vector<loopserver::Action> out;
        for (const auto& step : player.clockSteps)
            for (auto& push : step(now)) out.push_back(std::move(push));
        if (ping)
            for (auto& step : ping(frame)) out.push_back(std::move(step));
        return out;
    });
}

}  // namespace loginroad

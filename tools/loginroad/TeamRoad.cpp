#include "loginroad/TeamRoad.h"

#include <memory>
#include <mutex>
#include <vector>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfHuman.h"
#include "protocol/MsgDef.h"

namespace loginroad {

namespace {

using Actions = std::vector<loopserver::Action>;

const msg::DHero* heroOf(const SamplePlayer& player, std::int32_t id) {
    for (const auto& h : player.heroes.hero())
        if (h.id() == id) return &h;
    return nullptr;
}

// The error code of a team the player cannot field; 0 when it can.
std::int32_t refusalOf(const SamplePlayer& player, const msg::DTeam& team) {
    const auto limit = ConfHuman::Get(player.character.human().level());
    std::int32_t cost = 0;
    for (const auto& slot : team.items()) {
        if (slot.heroid() < 1) continue;
        const msg::DHero* hero = heroOf(player, slot.heroid());
        const auto& row = hero ? ConfHero::Get(hero->confid()) : ConfHero::RowPtr();
        if (!row) return TeamRoadError::NoHero;
        cost += row->TeamCost(hero->rank());
    }
    return limit && cost > limit->teamCost ? TeamRoadError::OverCost : 0;
}

Actions save(SamplePlayer& player, const msg::CSSaveTeam& request) {
    msg::SCSaveTeam reply;
    for (const auto& team : request.teams())
        if (const std::int32_t code = refusalOf(player, team)) {
            reply.set_result(false);
            reply.set_errorcode(code);
            return {loopserver::Action::Reply(reply)};
        }
    for (const auto& team : request.teams()) {
        msg::DTeam* saved = nullptr;
        for (auto& t : *player.teams.mutable_teams())
            if (t.teamtype() == team.teamtype()) saved = &t;
        if (!saved) saved = player.teams.add_teams();
        *saved = team;
    }
    if (request.has_defendteam()) player.character.mutable_human()->set_defendteamid(request.defendteam());
    reply.set_result(true);
    return {loopserver::Action::Reply(player.teams), loopserver::Action::Reply(reply)};
}

}  // namespace

void TeachTeams(loopserver::LoopServer& server, SamplePlayer& player) {
    auto lock = std::make_shared<std::mutex>();
    SamplePlayer* p = &player;
    server.OnFrame(msg::MsgDef::CSSaveTeam, [lock, p](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(*lock);
        return save(*p, loopserver::Decode<msg::CSSaveTeam>(frame));
    });
    server.OnFrame(msg::MsgDef::CSCharacterLogin, [lock, p](const loopserver::ReceivedFrame&) {
        std::lock_guard guard(*lock);
        return p->LoginActions();
    });
}

}  // namespace loginroad

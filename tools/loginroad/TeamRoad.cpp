#include "loginroad/TeamRoad.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "loginroad/HomeRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/troop.pb.h"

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

template <class Reply>
Actions Refuse(std::int32_t code) {
    Reply reply;
    reply.set_result(false);
    reply.set_errorcode(code);
    return {loopserver::Action::Reply(reply)};
}

msg::DTroop* troopOf(SamplePlayer& player, std::int32_t id) {
    for (auto& t : *player.troops.mutable_troops())
        if (t.id() == id) return &t;
    return nullptr;
}

bool inSavedTeam(const SamplePlayer& player, std::int32_t troopId) {
    for (const auto& team : player.teams.teams())
        for (const auto& slot : team.items())
            if (slot.troopid() == troopId) return true;
    return false;
}

const ConfTroopsUpLevel* levelRow(const msg::DTroop& troop) {
    const auto& conf = ConfTroops::Get(troop.confid());
    return conf ? ConfTroopsUpLevel::Find(conf->star, troop.level()) : nullptr;
}

// The materials' experience raises the target one level per covered requirement, up to its last
// level (a requirement of 0, or no row).
void raise(msg::DTroop& target, std::int64_t supply) {
    const auto& conf = ConfTroops::Get(target.confid());
    std::int64_t exp = target.exp() + supply;
    for (;;) {
        const ConfTroopsUpLevel* row = conf ? ConfTroopsUpLevel::Find(conf->star, target.level()) : nullptr;
        if (!row || row->upgradeExp <= 0 || exp < row->upgradeExp) break;
        exp -= row->upgradeExp;
        target.set_level(target.level() + 1);
    }
    target.set_exp(static_cast<std::int32_t>(exp));
}

Actions upgrade(SamplePlayer& player, const msg::CSTroopUpgrade& request) {
    msg::DTroop* target = troopOf(player, request.targetid());
    if (!target || !ConfTroops::Get(target->confid())) return Refuse<msg::SCTroopUpgrade>(TeamRoadError::NoTroop);
    const int relation = ConfTroops::Get(target->confid())->relation;
    std::vector<std::int32_t> eaten;
    std::int64_t supply = 0;
    for (std::int32_t id : request.useids()) {
        const msg::DTroop* material = troopOf(player, id);
        if (!material) return Refuse<msg::SCTroopUpgrade>(TeamRoadError::NoTroop);
        const auto& conf = ConfTroops::Get(material->confid());
        const bool twice = std::find(eaten.begin(), eaten.end(), id) != eaten.end();
        if (id == target->id() || twice || material->locked() || inSavedTeam(player, id) || !conf || conf->relation != relation)
            return Refuse<msg::SCTroopUpgrade>(TeamRoadError::BadMaterial);
        const ConfTroopsUpLevel* row = levelRow(*material);
        supply += row ? row->supplyExp : 0;
        eaten.push_back(id);
    }
    const ConfTroopsUpLevel* own = levelRow(*target);
    if (eaten.empty() || !own || own->upgradeExp <= 0) return Refuse<msg::SCTroopUpgrade>(TeamRoadError::BadMaterial);
    const std::int64_t food = static_cast<std::int64_t>(own->cardFood) * static_cast<std::int64_t>(eaten.size());
    auto spent = player.home ? player.home->SpendFood(food) : nullptr;
    if (!spent) return Refuse<msg::SCTroopUpgrade>(TeamRoadError::NotEnoughFood);
    raise(*target, supply);
    msg::SCTroopUpgrade reply;
    reply.set_result(true);
    *reply.mutable_upgradetroop() = *target;
    msg::SCTroopUpdate update;
    *update.add_mod() = *target;
    for (std::int32_t id : eaten) update.add_del(id);
    auto& troops = *player.troops.mutable_troops();
    for (int i = troops.size() - 1; i >= 0; --i)
        if (std::find(eaten.begin(), eaten.end(), troops[i].id()) != eaten.end()) troops.DeleteSubrange(i, 1);
    // The reply before the push: the client takes the troop as it stood as the old record.
    return {loopserver::Action::Reply(reply), loopserver::Action::Reply(update), loopserver::Action::Reply(*spent)};
}

Actions lockTroop(SamplePlayer& player, const msg::CSTroopLock& request) {
    msg::DTroop* troop = troopOf(player, request.targetid());
    if (!troop) return Refuse<msg::SCTroopLock>(TeamRoadError::NoTroop);
    troop->set_locked(request.locked());
    msg::SCTroopUpdate update;
    *update.add_mod() = *troop;
    msg::SCTroopLock reply;
    reply.set_result(true);
    return {loopserver::Action::Reply(update), loopserver::Action::Reply(reply)};
}

// The energy an item refills: campaign 4001, raid 4002, boss 4003.
Actions useItem(SamplePlayer& player, const msg::CSItemUseNew& request) {
    msg::SCItemUse refused;
    refused.set_result(false);
    const auto& row = ConfItem::Get(request.sn());
    msg::DItemInfo* held = nullptr;
    for (auto& item : *player.items.mutable_items())
        if (item.sn() == request.sn()) held = &item;
    const std::int32_t count = request.count() > 0 ? request.count() : 1;
    if (!row || !held || held->count() < count) return {loopserver::Action::Reply(refused)};
    msg::DHuman& human = *player.character.mutable_human();
    const std::int32_t add = row->addNum * count;
    switch (request.sn()) {
        case 4001: human.set_pveenergy(human.pveenergy() + add); break;
        case 4002: human.set_raidenergy(human.raidenergy() + add); break;
        case 4003: human.set_bossenergy(human.bossenergy() + add); break;
        default: return {loopserver::Action::Reply(refused)};
    }
    held->set_count(held->count() - count);
    msg::SCItemChange change;
    if (held->count() > 0) {
        *change.add_mod() = *held;
    } else {
        change.add_del(held->sn());
        auto& items = *player.items.mutable_items();
        for (int i = items.size() - 1; i >= 0; --i)
            if (items[i].sn() == request.sn()) items.DeleteSubrange(i, 1);
    }
    msg::SCHumanUpdate energy;
    energy.mutable_human()->set_pveenergy(human.pveenergy());
    energy.mutable_human()->set_raidenergy(human.raidenergy());
    energy.mutable_human()->set_bossenergy(human.bossenergy());
    msg::SCItemUse reply;
    reply.set_result(true);
    return {loopserver::Action::Reply(change), loopserver::Action::Reply(energy), loopserver::Action::Reply(reply)};
}

}  // namespace

void TeachTeams(loopserver::LoopServer& server, SamplePlayer& player) {
    auto lock = std::make_shared<std::mutex>();
    SamplePlayer* p = &player;
    server.OnFrame(msg::MsgDef::CSSaveTeam, [lock, p](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(*lock);
        return save(*p, loopserver::Decode<msg::CSSaveTeam>(frame));
    });
    server.OnFrame(msg::MsgDef::CSTroopUpgrade, [lock, p](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(*lock);
        return upgrade(*p, loopserver::Decode<msg::CSTroopUpgrade>(frame));
    });
    server.OnFrame(msg::MsgDef::CSTroopLock, [lock, p](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(*lock);
        return lockTroop(*p, loopserver::Decode<msg::CSTroopLock>(frame));
    });
    server.OnFrame(msg::MsgDef::CSItemUseNew, [lock, p](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(*lock);
        return useItem(*p, loopserver::Decode<msg::CSItemUseNew>(frame));
    });
    server.OnFrame(msg::MsgDef::CSCharacterLogin, [lock, p](const loopserver::ReceivedFrame&) {
        std::lock_guard guard(*lock);
        return p->LoginActions();
    });
}

}  // namespace loginroad

/*
 * Answers team saves, troop level-ups and locks, hero bag purchases, energy items and the login on
 * one SamplePlayer, with one mutex shared by the handlers. A request is checked before anything is
 * taken or stored, and a refusal goes back as a code or a failed result. The level-up has two ways
 * in, a frame paid with food and the home's exchange paid with food and gems; both run
 * checkLevelUp, then pay, then carryOut. Food and gems are spent through the player's home, so
 * without one the level-up and the bag purchase are refused.
 */
#include "loginroad/TeamRoad.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/RoadReplies.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/resource.pb.h"
#include "protocol/schema/troop.pb.h"

namespace loginroad {

namespace {

using Actions = std::vector<loopserver::Action>;

constexpr std::int32_t kExchangeTroopLevelUp = 8;

const msg::DHero* heroOf(const SamplePlayer& player, std::int32_t id) {
    for (const auto& h : player.heroes.hero())
        if (h.id() == id) return &h;
    return nullptr;
}

// The error code of a team the player cannot field; 0 when it can.
std::int32_t refusalOf(const SamplePlayer& player, const msg::DTeam& team) {
    // A level without a row here has no cost limit. Reaching the limit is still allowed: a cost of
    // 100 fits a teamCost of 100.
    const auto limit = ConfHuman::Get(player.character.human().level());
    std::int32_t cost = 0;
    for (const auto& slot : team.items()) {
        if (slot.heroid() < 1) continue;
        const msg::DHero* hero = heroOf(player, slot.heroid());
        // A hero the player lacks and a hero without a config row both end in an empty row, and so
        // in the same refusal.
        const auto& row = hero ? ConfHero::Get(hero->confid()) : ConfHero::RowPtr();
        if (!row) return TeamRoadError::NoHero;
        cost += row->TeamCost(hero->rank());
    }
    return limit && cost > limit->teamCost ? TeamRoadError::OverCost : 0;
}

Actions save(SamplePlayer& player, const msg::CSSaveTeam& request) {
    msg::SCSaveTeam reply;
    // The teams are checked in a pass of their own, so one bad team among three leaves the saved
    // teams as they were.
    for (const auto& team : request.teams())
        if (const std::int32_t code = refusalOf(player, team)) {
            reply.set_result(false);
            reply.set_errorcode(code);
            return {loopserver::Action::Reply(reply)};
        }
    for (const auto& team : request.teams()) {
        // One team is kept per team type: a known type is overwritten as a whole, a new one is
        // appended.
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

// The pointer leads into the player's own list, so changes through it are kept, and it must not be
// used once that troop is deleted.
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
    // With 30 held, 250 supplied and requirements of 100 and then 150, a level 1 troop goes from
    // 280 to 180 at level 2 and to 30 at level 3. If level 3 needs more than 30, that rest stays
    // as its experience. On the last level the whole rest stays.
    std::int64_t exp = target.exp() + supply;
    for (;;) {
        const ConfTroopsUpLevel* row = conf ? ConfTroopsUpLevel::Find(conf->star, target.level()) : nullptr;
        if (!row || row->upgradeExp <= 0 || exp < row->upgradeExp) break;
        exp -= row->upgradeExp;
        target.set_level(target.level() + 1);
    }
    target.set_exp(static_cast<std::int32_t>(exp));
}

using Pushes = HomeServer::Pushes;


// A troop level-up as the server checks it before taking anything: the target, the materials it
// eats, their experience and the food they cost, or the code it is refused with.
struct TroopLevelUp {
    // Points into the player's troops when `refusal` is 0, and stays null in a refused level-up,
    // so callers test `refusal` first.
    msg::DTroop* target = nullptr;
    std::vector<std::int32_t> eaten;
    std::int64_t supply = 0;
    std::int64_t food = 0;
    std::int32_t refusal = 0;
};

TroopLevelUp RefusedLevelUp(std::int32_t code) {
    TroopLevelUp up;
    up.refusal = code;
    return up;
}

// Changes nothing on the player, so a caller can still refuse for the price afterwards.
TroopLevelUp checkLevelUp(SamplePlayer& player, std::int32_t targetId, const std::vector<std::int32_t>& useIds) {
    TroopLevelUp up;
    up.target = troopOf(player, targetId);
    if (!up.target || !ConfTroops::Get(up.target->confid())) return RefusedLevelUp(TeamRoadError::NoTroop);
    const int relation = ConfTroops::Get(up.target->confid())->relation;
    for (std::int32_t id : useIds) {
        const msg::DTroop* material = troopOf(player, id);
        if (!material) return RefusedLevelUp(TeamRoadError::NoTroop);
        const auto& conf = ConfTroops::Get(material->confid());
        // A material named twice would give its experience twice while carryOut could delete it
        // only once. The test below also keeps out the target itself, locked troops, troops in a
        // saved team and those of another relation.
        const bool twice = std::find(up.eaten.begin(), up.eaten.end(), id) != up.eaten.end();
        if (id == targetId || twice || material->locked() || inSavedTeam(player, id) || !conf || conf->relation != relation)
            return RefusedLevelUp(TeamRoadError::BadMaterial);
        const ConfTroopsUpLevel* row = levelRow(*material);
        up.supply += row ? row->supplyExp : 0;
        up.eaten.push_back(id);
    }
    const ConfTroopsUpLevel* own = levelRow(*up.target);
    // A target on its last level is refused here, before its materials could be eaten for no
    // level.
    if (up.eaten.empty() || !own || own->upgradeExp <= 0) return RefusedLevelUp(TeamRoadError::BadMaterial);
    // The price goes by the target's level before it rises: a cardFood of 200 and 3 materials make
    // 600.
    up.food = static_cast<std::int64_t>(own->cardFood) * static_cast<std::int64_t>(up.eaten.size());
    return up;
}

// The paid level-up: the reply, then the troop push. The reply goes first: the client takes the
// troop as it stood as the old record.
Pushes carryOut(SamplePlayer& player, const TroopLevelUp& up) {
    // Raised before the messages are filled, so both carry the new level and experience.
    raise(*up.target, up.supply);
    msg::SCTroopUpgrade reply;
    reply.set_result(true);
    *reply.mutable_upgradetroop() = *up.target;
    msg::SCTroopUpdate update;
    *update.add_mod() = *up.target;
    for (std::int32_t id : up.eaten) update.add_del(id);
    auto& troops = *player.troops.mutable_troops();
    // Runs backwards because a deletion moves the later entries down, and a forward walk would
    // skip the one that follows.
    for (int i = troops.size() - 1; i >= 0; --i)
        if (std::find(up.eaten.begin(), up.eaten.end(), troops[i].id()) != up.eaten.end()) troops.DeleteSubrange(i, 1);
    return {Make(reply), Make(update)};
}

Actions upgrade(SamplePlayer& player, const msg::CSTroopUpgrade& request) {
    const TroopLevelUp up = checkLevelUp(player, request.targetid(), {request.useids().begin(), request.useids().end()});
    if (up.refusal) return Refuse<msg::SCTroopUpgrade>(up.refusal);
    // The payment stands between the check and carryOut, so a refused one leaves the troops
    // untouched. A player without a home is answered as short of food.
    auto spent = player.home ? player.home->SpendFood(up.food) : nullptr;
    if (!spent) return Refuse<msg::SCTroopUpgrade>(TeamRoadError::NotEnoughFood);
    Pushes pushes = carryOut(player, up);
    pushes.push_back(spent);
    return Steps(pushes);
}

// The level-up with the missing food bought with gems, one gem a unit as the home's exchanges
// charge: the target, then the materials. A refusal gives nothing, and the home answers it with the
// bare failed result.
Pushes exchangeLevelUp(SamplePlayer& player, const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
    if (request.params_size() < 1) return {};
    std::vector<std::int32_t> useIds;
    for (int i = 1; i < request.params_size(); ++i) useIds.push_back(static_cast<std::int32_t>(request.params(i)));
    const TroopLevelUp up = checkLevelUp(player, static_cast<std::int32_t>(request.params(0)), useIds);
    if (up.refusal) return {};
    // Gems cover only the gap: a price of 600 with 450 food takes 150 gems and leaves 450 + 150 -
    // 600 = 0 food. With 800 food nothing is missing, no gems go and 200 food stay. The purse is
    // changed only after the last refusal.
    const std::int64_t missing = std::max<std::int64_t>(0, up.food - purse.food);
    if (purse.gems < missing) return {};
    purse.gems -= missing;
    purse.food = purse.food + missing - up.food;
    return carryOut(player, up);
}

// The next enlargement of the hero bag for its gems; none left, or too few gems, is refused.
Actions buyHeroBag(SamplePlayer& player) {
    msg::DHuman& human = *player.character.mutable_human();
    // Rows are keyed by the enlargement's number: with 2 bought, the next one is row 3.
    const auto next = ConfHeroBag::Get(human.buyherobagamount() + 1);
    if (!next) return Refuse<msg::SCBuyHeroBag>(TeamRoadError::NoMoreBag);
    const std::int64_t price = next->costGem;
    Pushes paid = player.home ? player.home->WithPurse([price](HomeServer::Purse& purse) {
        if (purse.gems < price) return false;
        purse.gems -= price;
        return true;
    })
                              : Pushes{};
    if (paid.empty()) return Refuse<msg::SCBuyHeroBag>(TeamRoadError::NotEnoughGems);
    human.set_buyherobagamount(human.buyherobagamount() + 1);
    // The payment's push was made before the amount grew, so the new size is written into it here.
    // This must happen before the reply is inserted, while the payment's push is still at the
    // front. If the front is another message, the cast gives null and it goes out unchanged.
    if (auto* update = dynamic_cast<msg::SCHumanUpdate*>(paid.front().get()))
        update->mutable_human()->set_buyherobagamount(human.buyherobagamount());
    msg::SCBuyHeroBag reply;
    reply.set_result(true);
    // The reply before the size: the client shows the size it held as the old one.
    paid.insert(paid.begin(), Make(reply));
    return Steps(paid);
}

// Sets the state the request names and does not toggle it, so a repeated request changes nothing
// more. A locked troop is refused as level-up material.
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
constexpr std::int32_t kPveEnergyItem = 4001, kRaidEnergyItem = 4002, kBossEnergyItem = 4003;
bool refillsEnergy(std::int32_t sn) { return sn == kPveEnergyItem || sn == kRaidEnergyItem || sn == kBossEnergyItem; }

Actions useItem(SamplePlayer& player, const msg::CSItemUseNew& request) {
    msg::SCItemUse refused;
    refused.set_result(false);
    const auto& row = ConfItem::Get(request.sn());
    msg::DItemInfo* held = nullptr;
    for (auto& item : *player.items.mutable_items())
        if (item.sn() == request.sn()) held = &item;
    // A count of 0 or less uses one item. The refill grows with the count: an addNum of 20 and a
    // count of 3 add 60.
    const std::int32_t count = request.count() > 0 ? request.count() : 1;
    if (!row || !held || held->count() < count) return {loopserver::Action::Reply(refused)};
    msg::DHuman& human = *player.character.mutable_human();
    const std::int32_t add = row->addNum * count;
    switch (request.sn()) {
        case kPveEnergyItem: human.set_pveenergy(human.pveenergy() + add); break;
        case kRaidEnergyItem: human.set_raidenergy(human.raidenergy() + add); break;
        case kBossEnergyItem: human.set_bossenergy(human.bossenergy() + add); break;
        default: return {loopserver::Action::Reply(refused)};
    }
    // Items are taken only after the switch, so one that refills no energy is refused with its
    // count intact.
    held->set_count(held->count() - count);
    msg::SCItemChange change;
    if (held->count() > 0) {
        *change.add_mod() = *held;
    } else {
        // The id is read before the entry is deleted, as `held` must not be used afterwards; the
        // loop compares with the request's id instead.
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
    // The handlers own the mutex together, so it lives as long as any of them. The player is held
    // by plain pointer and must outlive them.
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
    // The other items' uses (the home's speed-up cards) go to the road that answered them before.
    const auto before = server.Taught(msg::MsgDef::CSItemUseNew);
    server.OnFrame(msg::MsgDef::CSItemUseNew, [lock, p, before](const loopserver::ReceivedFrame& frame) {
        const auto request = loopserver::Decode<msg::CSItemUseNew>(frame);
        // Other items are passed on before this road's mutex is taken. If no earlier road answers
        // them, they fall through to useItem, which refuses them.
        if (!refillsEnergy(request.sn()) && before) return before(frame);
        std::lock_guard guard(*lock);
        return useItem(*p, request);
    });
    server.OnFrame(msg::MsgDef::CSBuyHeroBag, [lock, p](const loopserver::ReceivedFrame&) {
        std::lock_guard guard(*lock);
        return buyHeroBag(*p);
    });
    if (p->home)
        p->home->OnExchange(kExchangeTroopLevelUp, [lock, p](const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
            std::lock_guard guard(*lock);
            return exchangeLevelUp(*p, request, purse);
        });
    // The login actions are asked for at each login and under the mutex, so they are not built
    // while another handler here is halfway through a change.
    server.OnFrame(msg::MsgDef::CSCharacterLogin, [lock, p](const loopserver::ReceivedFrame&) {
        std::lock_guard guard(*lock);
        return p->LoginActions();
    });
}

}  // namespace loginroad

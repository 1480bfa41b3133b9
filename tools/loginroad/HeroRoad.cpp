/*
 * Answers a loopback player's hero requests through handlers registered with the server and, when
 * the player has a home, exchange scripts registered with that home. Each request locks one shared
 * HeroState, loads the working copy from the player, runs its method on the copy and stores it
 * back. Food, iron and gems are outside the copy and are paid directly, so a method pays only
 * after its other checks have passed. Level-up, break-up and ascend each have a plan step, which
 * finds the refusal or the cost, and an apply step, which makes the change; the plain and gem-paid
 * paths share both.
 */
#include "loginroad/HeroRoad.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "config/rules/DiamondPrice.h"
#include "config/rules/TalentResetPrice.h"
#include "config/rules/RuleMiss.h"
#include "config/rules/eBuildingType.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfDisenchantLoot.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfFoodPrice.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "config/tables/ConfHeroUpgrade.h"
#include "config/tables/ConfIronPrice.h"
#include "config/tables/ConfTalentGrid.h"
#include "loginroad/HomeRoad.h"
#include "loginroad/MissionRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/resource.pb.h"

namespace loginroad {

namespace {

// Special values of the target id in an equip request; a different value is looked up as the id of
// a piece.
constexpr std::int32_t kPutOnAll = -3, kTakeOffAll = -2;
constexpr std::int32_t kResetWithItem = 1, kResetWithGems = 2;
// Kinds of exchange these scripts register for with the home; the two break-up kinds further down
// share one handler.
constexpr std::int32_t kExchangeHeroUpgrade = 9, kExchangeHeroAscend = 10;
constexpr std::size_t kMostEaten = 10;
constexpr std::int32_t kExchangeBreakUpBoth = 11, kExchangeBreakUpOne = 12;
constexpr std::int32_t kItemBonus = 2;  // a drop entry of an item
// Skill points of a level-up: a material with the target's own sn counts 25, and the sum is
// multiplied by 5 at the last rank's level cap. Four such copies reach 100 below the cap; at the
// cap one is enough, as 25 × 5 = 125.
constexpr int kCopyPoints = 25, kCapMultiplier = 5, kSureRise = 100;

// The road's working copy of the run's one player: taken from it before each request and written
// back after, so that what other roads changed in between holds here too.
struct HeroState {
    // Held from Load through Store, because the requests share this one copy and Load clears it.
    std::mutex lock;
    // Not owned. It is also the way to what is not copied: the saved teams, the gems and the home.
    SamplePlayer* player = nullptr;
    std::map<std::int32_t, msg::DHero> heroes;
    std::vector<msg::DEquipInfo> pieces;
    std::map<std::int32_t, std::int32_t> items;  // sn → count
};

// Rebuilds the copy from nothing, so a pointer or reference into the heroes or items must not be
// kept from one request to the next.
void Load(HeroState& s) {
    s.heroes.clear();
    for (const auto& hero : s.player->heroes.hero()) s.heroes[hero.id()] = hero;
    s.pieces.assign(s.player->equipment.equip().begin(), s.player->equipment.equip().end());
    s.items = ItemCounts(*s.player);
}

// The player's heroes keep their order; a hero the request removed leaves it, a new one joins.
void Store(HeroState& s) {
    auto& heroes = *s.player->heroes.mutable_hero();
    // Runs from the back, so that a deletion does not shift the indexes still to be visited.
    for (int i = heroes.size() - 1; i >= 0; --i)
        if (!s.heroes.count(heroes.Get(i).id())) heroes.DeleteSubrange(i, 1);
    for (const auto& [id, hero] : s.heroes) StoreHero(*s.player, hero);
    // The pieces are written back as they were loaded: wearing one is recorded on the hero, not in
    // this list.
    s.player->equipment.clear_equip();
    for (const auto& piece : s.pieces) *s.player->equipment.add_equip() = piece;
    SetItems(*s.player, s.items);
}

// Runs a request on the working copy and keeps what it changed.
template <class F>
auto OnPlayer(HeroState& s, F&& answer) {
    Load(s);
    // Store follows a refusal as well, so a method that refuses must do so before it alters a hero
    // or a count in the copy.
    auto out = answer();
    Store(s);
    return out;
}

using Actions = std::vector<loopserver::Action>;

msg::SCHeroUpdate Modified(const msg::DHero& hero) {
    msg::SCHeroUpdate update;
    *update.add_mod() = hero;
    return update;
}

// Gives 0 for a piece without a config row; putting on the whole set skips classes below 1.
int ClassOf(const msg::DEquipInfo& piece) {
    const auto& row = ConfEquip::Get(piece.configid());
    return row ? row->classA : 0;
}

// A hero carries its own copies of the pieces it wears, and the piece list has no mark for it, so
// the ids on all heroes have to be searched.
bool WornInState(const HeroState& s, std::int32_t pieceId) {
    for (const auto& [id, hero] : s.heroes)
        for (const auto& e : hero.equips())
            if (e.id() == pieceId) return true;
    return false;
}

Actions Lock(HeroState& s, const msg::CSHeroLock& request) {
    const auto it = s.heroes.find(request.targetid());
    if (it == s.heroes.end()) return Refuse<msg::SCHeroLock>(HeroRoadError::NoHero);
    it->second.set_locked(request.locked());
    msg::SCHeroLock reply;
    reply.set_result(true);
    *reply.mutable_hero() = it->second;
    return {Send(Modified(it->second)), Send(reply)};
}

Actions Reset(HeroState& s, const msg::CSResetHeroTalent& request) {
    const auto it = s.heroes.find(request.heroid());
    if (it == s.heroes.end()) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NoHero);
    msg::DHero& hero = it->second;
    if (hero.talents_size() == 0) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NoTalents);
    const TalentResetPrice price = TalentResetPrice::Read();
    // Copied before the talents are cleared, because both the amount given back and the gem price
    // are worked out from it.
    const std::vector<std::int32_t> grids(hero.talents().begin(), hero.talents().end());
    const std::int32_t back = price.GivenBack(grids);
    msg::SCItemChange items;
    Actions paid;
    if (request.resettype() == kResetWithItem) {
        // An item the player has never held gets a count of 0 here. The reference points into the
        // map, so the subtraction below changes the copy directly.
        std::int32_t& held = s.items[price.costItemId];
        if (held < price.costItemNum) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NotEnoughItems);
        held -= price.costItemNum;
        msg::DItemInfo& spent = *items.add_mod();
        spent.set_sn(price.costItemId);
        spent.set_count(held);
    } else if (request.resettype() == kResetWithGems) {
        // The last check that can refuse. PayGems takes the gems from the player itself, which
        // Store would not undo, and its messages are collected in `paid` for the answer.
        if (!PayGems(*s.player, price.GemCost(back), paid)) return Refuse<msg::SCResetHeroTalent>(HeroRoadError::NotEnoughGems);
    } else {
        return Refuse<msg::SCResetHeroTalent>(HeroRoadError::UnknownResetType);
    }
    hero.clear_talents();
    const auto& heroRow = ConfHero::Get(hero.confid());
    const auto& classRow = heroRow ? ConfClass::Get(heroRow->heroClass) : nullptr;
    if (classRow) {
        std::int32_t& held = s.items[classRow->classItemId];
        // If the class item is also the reset item, both references name the same count, and this
        // later entry carries the final number.
        held += back;
        msg::DItemInfo& given = *items.add_mod();
        given.set_sn(classRow->classItemId);
        given.set_count(held);
    }
    msg::SCResetHeroTalent reply;
    reply.set_result(true);
    // The order sent is the hero's update, the item counts, what the gem payment added, and the
    // reply last.
    Actions out{Send(Modified(hero)), Send(items)};
    out.insert(out.end(), paid.begin(), paid.end());
    out.push_back(Send(reply));
    return out;
}

Actions Equip(HeroState& s, const msg::CSEquipHeroUp& request) {
    const auto it = s.heroes.find(request.heroid());
    if (it == s.heroes.end()) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NoHero);
    msg::DHero& hero = it->second;
    // Clearing the hero's equipment is enough to free the pieces, since being worn is judged only
    // from the heroes.
    if (request.targetid() == kTakeOffAll) {
        if (hero.equips_size() == 0) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NothingToTakeOff);
        hero.clear_equips();
    } else if (request.targetid() == kPutOnAll) {
        // Classes already filled on this hero. The set grows as pieces are added, so the first
        // free piece of a class in the list wins and later ones of that class are passed over.
        std::set<int> worn;
        for (const auto& e : hero.equips()) worn.insert(ClassOf(e));
        int added = 0;
        for (const auto& piece : s.pieces) {
            const int cls = ClassOf(piece);
            // Put-on-all fills empty classes only: it neither replaces a worn piece nor takes one
            // from another hero.
            if (cls < 1 || worn.count(cls) || WornInState(s, piece.id())) continue;
            *hero.add_equips() = piece;
            worn.insert(cls);
            ++added;
        }
        if (added == 0) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NothingToWear);
    } else {
        const auto piece = std::find_if(s.pieces.begin(), s.pieces.end(),
                                        [&](const msg::DEquipInfo& p) { return p.id() == request.targetid(); });
        // A piece worn by a hero, this one included, is refused just like an unknown id; it has to
        // be taken off first.
        if (piece == s.pieces.end() || WornInState(s, piece->id())) return Refuse<msg::SCEquipHeroUp>(HeroRoadError::NoPiece);
        // A piece replaces the one of its class.
        auto& equips = *hero.mutable_equips();
        const int cls = ClassOf(*piece);
        // Backwards, so that deleting an entry leaves the remaining indexes right.
        for (int i = equips.size() - 1; i >= 0; --i)
            if (ClassOf(equips[i]) == cls) equips.DeleteSubrange(i, 1);
        *hero.add_equips() = *piece;
    }
    msg::SCEquipHeroUp reply;
    reply.set_result(true);
    return {Send(Modified(hero)), Send(reply)};
}

// One worn piece comes off its hero; a piece nobody wears has nothing to take off.
Actions TakeOff(HeroState& s, const msg::CSEquipHeroDown& request) {
    // The request names only the piece, so the heroes are searched for its wearer. The method
    // returns straight after the deletion, so the changed list is not walked further.
    for (auto& [id, hero] : s.heroes) {
        auto& equips = *hero.mutable_equips();
        for (int i = 0; i < equips.size(); ++i)
            if (equips[i].id() == request.targetid()) {
                equips.DeleteSubrange(i, 1);
                msg::SCEquipHeroDown reply;
                reply.set_result(true);
                return {Send(Modified(hero)), Send(reply)};
            }
    }
    return Refuse<msg::SCEquipHeroDown>(HeroRoadError::NothingToTakeOff);
}

// Reads the teams from the player, as the working copy has none. Level-up and break-up use it to
// keep a hero in a saved team from being consumed.
bool InSavedTeam(const HeroState& s, std::int32_t heroId) {
    for (const auto& team : s.player->teams.teams())
        for (const auto& slot : team.items())
            if (slot.heroid() == heroId) return true;
    return false;
}

// A level-up as the server works it out before it changes anything: the refusal, or the food it
// costs and the target as it comes out.
struct Feeding {
    // 0 means accepted; the other fields are meaningful only then.
    std::int32_t code = 0;
    std::int64_t food = 0;
    // A full copy of the target with its new level, experience and skill; the hero in the state
    // stays as it was until Apply.
    msg::DHero raised;
    std::vector<std::int32_t> eaten;
};

Feeding RefusedFeeding(std::int32_t code) {
    Feeding f;
    f.code = code;
    return f;
}

// The row depends on star, rank and level together, so it has to be looked up again after each
// level gained. Null when there is no such row.
const ConfHeroUpLevel* HeroLevelRow(const msg::DHero& hero, const ConfHero& conf) {
    return ConfHeroUpLevel::Find(conf.star, hero.rank(), hero.level());
}

// Works out the whole level-up without changing the state, so both payment paths can still refuse
// after it. The target is checked first, then the number of materials, then each material in turn.
Feeding Plan(const HeroState& s, std::int32_t targetId, const std::vector<std::int32_t>& useIds) {
    Feeding f;
    const auto it = s.heroes.find(targetId);
    const auto& conf = it == s.heroes.end() ? ConfHero::RowPtr() : ConfHero::Get(it->second.confid());
    if (!conf) return RefusedFeeding(HeroRoadError::NoHero);
    const msg::DHero& target = it->second;
    const ConfHeroUpLevel* own = HeroLevelRow(target, *conf);
    // A hero at its level cap may still be fed as long as its skill can rise; it is refused only
    // when neither can go up.
    const bool skillOpen = target.skilllevel() < conf->skillMaxLv;
    if (!own || (own->upgradeExp <= 0 && !skillOpen)) return RefusedFeeding(HeroRoadError::AtCap);
    if (useIds.empty() || useIds.size() > kMostEaten) return RefusedFeeding(HeroRoadError::BadMaterial);
    std::int64_t supply = 0;
    int points = 0;
    for (std::int32_t id : useIds) {
        const auto m = s.heroes.find(id);
        const auto& row = m == s.heroes.end() ? ConfHero::RowPtr() : ConfHero::Get(m->second.confid());
        if (!row) return RefusedFeeding(HeroRoadError::NoHero);
        // `eaten` holds the materials accepted so far, so an id sent twice is caught on its second
        // appearance and cannot supply experience twice.
        const bool twice = std::find(f.eaten.begin(), f.eaten.end(), id) != f.eaten.end();
        if (id == targetId || twice || m->second.locked() || m->second.equips_size() > 0 || InSavedTeam(s, id))
            return RefusedFeeding(HeroRoadError::BadMaterial);
        const bool sameColour = row->relation == conf->relation;
        // Which row prices the material depends on its config: with `exp` equal to 1 the row is
        // found by star alone, otherwise by the material's own star, rank and level. A missing row
        // supplies 0 and does not refuse.
        const ConfHeroUpLevel* given = row->exp == 1 ? ConfHeroUpLevel::Get(row->star).get() : HeroLevelRow(m->second, *row);
        supply += given ? given->SupplyExp(sameColour) : 0;
        // Example: against one target, a copy of it gives 25, a different five-star hero of the
        // same relation gives 10, and a five-star hero of another relation gives 5, which makes 40
        // points.
        points += row->sn == conf->sn ? kCopyPoints : sameColour ? 2 * row->star : row->star;
        f.eaten.push_back(id);
    }
    const std::optional<int> cap = conf->RankCap(target.rank());
    // The multiplier needs both the last rank and that rank's level cap. The 40 points of the
    // example above become 200 there, enough for the skill to rise.
    if (target.rank() == conf->maxTitle && cap && target.level() == *cap) points *= kCapMultiplier;
    // The price is the target's row before the level-up, once for each material: a cardFood of 300
    // with four materials costs 1200, however many levels are gained. Both factors are widened
    // first so the product is formed in 64 bits.
    f.food = static_cast<std::int64_t>(own->cardFood) * static_cast<std::int64_t>(f.eaten.size());
    f.raised = target;
    // Level by level while the experience covers the requirement; the cap's row asks for nothing,
    // and what is left there is lost.
    std::int64_t exp = target.exp() + supply;
    // Example: 30 held plus 120 supplied is 150. With requirements of 60, 70 and 80, the first two
    // are paid, leaving 20, so the hero rises two levels and keeps 20. The lookup reads `raised`,
    // so the level must be set before the next row is fetched.
    for (const ConfHeroUpLevel* row = own; row && row->upgradeExp > 0 && exp >= row->upgradeExp;
         row = HeroLevelRow(f.raised, *conf)) {
        exp -= row->upgradeExp;
        f.raised.set_level(f.raised.level() + 1);
    }
    const ConfHeroUpLevel* reached = HeroLevelRow(f.raised, *conf);
    // The remainder is kept only where a further level exists. A skill then rises by one level at
    // most, however far the points exceed the threshold.
    f.raised.set_exp(static_cast<std::int32_t>(reached && reached->upgradeExp > 0 ? exp : 0));
    // The loopback server draws no chance: the skill rises once the chance is sure.
    if (skillOpen && points >= kSureRise) f.raised.set_skilllevel(target.skilllevel() + 1);
    return f;
}

// The level-up done: the reply, then the store's update. The reply goes first, as the client reads
// the hero as it stood as the old record.
std::pair<msg::SCHeroUpgrade, msg::SCHeroUpdate> Apply(HeroState& s, const Feeding& f) {
    // Needs an accepted plan from the same request. Plan refuses the target as its own material,
    // so the erasing below cannot remove the hero just written.
    s.heroes[f.raised.id()] = f.raised;
    std::pair<msg::SCHeroUpgrade, msg::SCHeroUpdate> out;
    out.first.set_result(true);
    *out.first.mutable_upgradehero() = f.raised;
    *out.second.add_mod() = f.raised;
    for (std::int32_t id : f.eaten) {
        // The client is told of the removal here, while erasing from the copy makes Store remove
        // the hero from the player.
        out.second.add_del(id);
        s.heroes.erase(id);
    }
    return out;
}

Actions Upgrade(HeroState& s, const msg::CSHeroUpgrade& request) {
    const Feeding f = Plan(s, request.targetid(), {request.useids().begin(), request.useids().end()});
    // Both refusals come before Apply, so a level-up that cannot be paid for leaves target and
    // materials untouched. A player without a home has no food to spend and is refused as short of
    // food.
    if (f.code) return Refuse<msg::SCHeroUpgrade>(f.code);
    auto spent = s.player->home ? s.player->home->SpendFood(f.food) : nullptr;
    if (!spent) return Refuse<msg::SCHeroUpgrade>(HeroRoadError::NotEnoughFood);
    const auto [reply, update] = Apply(s, f);
    return {Send(reply), Send(update), loopserver::Action::Reply(*spent)};
}

// The level-up paid partly in gems: the missing food at the food price curve.
HomeServer::Pushes UpgradeWithGems(HeroState& s, const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
    // The first parameter is the target and the rest are the materials, so at least two are
    // needed. An empty result is how this script refuses, with the purse unchanged.
    if (request.params_size() < 2) return {};
    std::vector<std::int32_t> useIds;
    for (int i = 1; i < request.params_size(); ++i) useIds.push_back(static_cast<std::int32_t>(request.params(i)));
    const Feeding f = Plan(s, static_cast<std::int32_t>(request.params(0)), useIds);
    if (f.code) return {};
    // Example: a cost of 1000 with 700 in the purse leaves 300 to buy, and the food ends at 700 +
    // 300 - 1000 = 0. With 1500 in the purse nothing is missing and 500 remains.
    const std::int64_t missing = std::max<std::int64_t>(0, f.food - purse.food);
    const std::int64_t gems = DiamondPrice::GetLackTokForGem(missing, DiamondPrice::InitDiamondPairs<ConfFoodPrice>());
    if (purse.gems < gems) return {};
    purse.gems -= gems;
    purse.food = purse.food + missing - f.food;
    auto [reply, update] = Apply(s, f);
    return {std::make_shared<msg::SCHeroUpgrade>(std::move(reply)), std::make_shared<msg::SCHeroUpdate>(std::move(update))};
}


// A break-up as the server works it out: the refusal, or what it costs and gives.
struct Resolving {
    // 0 means accepted; a refusal of one hero refuses the whole list.
    std::int32_t code = 0;
    std::int64_t food = 0, iron = 0;
    std::map<std::int32_t, std::int32_t> items;  // class item sn → count
    std::vector<std::int32_t> heroes;
};

Resolving PlanResolve(HeroState& s, const std::vector<std::int32_t>& ids) {
    Resolving r;
    // The loot depends on the College's level; without a home, or with a level below 1, the key is
    // built with level 1.
    const int level = s.player->home ? s.player->home->FirstLevel(static_cast<int>(eBuildingType::College)) : 0;
    for (std::int32_t id : ids) {
        const auto it = s.heroes.find(id);
        const auto& conf = it == s.heroes.end() ? ConfHero::RowPtr() : ConfHero::Get(it->second.confid());
        if (!conf) {
            r.code = HeroRoadError::NoHero;
            return r;
        }
        const msg::DHero& hero = it->second;
        const bool twice = std::find(r.heroes.begin(), r.heroes.end(), id) != r.heroes.end();
        const auto cls = ConfClass::Get(conf->heroClass);
        const auto key = DigitKey::Compose({{level > 0 ? level : 1}, {conf->star}}, "ConfDisenchantLoot key");
        const auto loot = key ? ConfDisenchantLoot::Get(*key) : nullptr;
        // Only an unlocked hero of four stars or more, at level 1, below rank 2 and outside the
        // saved teams can be broken up, and only once per request.
        if (twice || hero.locked() || InSavedTeam(s, id) || !cls || conf->star < 4 || hero.level() > 1 || hero.rank() >= 2) {
            r.code = HeroRoadError::BadMaterial;
            return r;
        }
        r.heroes.push_back(id);
        // The id is already recorded, so a hero without a loot row or class item still goes,
        // adding neither cost nor items.
        if (!loot || cls->classItemId == 0) continue;
        // Heroes of one class share an entry: two that give 3 each become a single entry of 6.
        r.items[cls->classItemId] += loot->disenchantCount;
        r.food += loot->requireFoodCount;
        r.iron += loot->requireIronCount;
    }
    if (r.heroes.empty()) r.code = HeroRoadError::BadMaterial;
    return r;
}

// The heroes go, the items come: the store's update, the bag's change, then the reply with the drop.
HomeServer::Pushes ApplyResolve(HeroState& s, const Resolving& r) {
    auto update = std::make_shared<msg::SCHeroUpdate>();
    for (std::int32_t id : r.heroes) {
        update->add_del(id);
        s.heroes.erase(id);
    }
    auto items = std::make_shared<msg::SCItemChange>();
    auto reply = std::make_shared<msg::SCResolveHero>();
    reply->set_result(true);
    for (const auto& [sn, count] : r.items) {
        std::int32_t& held = s.items[sn];
        // The bag's change carries the new total and the reply's drop the gain: with 5 held and 6
        // gained, the item says 11 and the bonus says 6.
        held += count;
        msg::DItemInfo& item = *items->add_mod();
        item.set_sn(sn);
        item.set_count(held);
        msg::DBonus& bonus = *reply->mutable_dropinfo()->add_bonus();
        bonus.set_type(kItemBonus);
        bonus.set_amounttype(sn);
        bonus.set_amount(count);
    }
    return {update, items, reply};
}

Actions Resolve(HeroState& s, const msg::CSResolveHero& request) {
    const Resolving r = PlanResolve(s, {request.heroid().begin(), request.heroid().end()});
    if (r.code) return Refuse<msg::SCResolveHero>(r.code);
    HomeServer::Pushes spent;
    if (s.player->home)
        spent = s.player->home->WithPurse([&r](HomeServer::Purse& purse) {
            // Both resources are checked before either is reduced, so a shortage of one does not
            // cost the other.
            if (purse.food < r.food || purse.iron < r.iron) return false;
            purse.food -= r.food;
            purse.iron -= r.iron;
            return true;
        });
    // An empty result stands for an unpaid cost, whether the purse was short or there is no home.
    // The heroes are removed only after this point.
    if (spent.empty()) return Refuse<msg::SCResolveHero>(HeroRoadError::NotEnoughFood);
    Actions out;
    for (const auto& m : spent) out.push_back(loopserver::Action::Reply(*m));
    for (const auto& m : ApplyResolve(s, r)) out.push_back(loopserver::Action::Reply(*m));
    return out;
}

// The break-up paid partly in gems: what is short of food and iron at their price curves.
HomeServer::Pushes ResolveWithGems(HeroState& s, const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
    std::vector<std::int32_t> ids;
    for (std::int64_t id : request.params()) ids.push_back(static_cast<std::int32_t>(id));
    // The parameters are all hero ids; an empty list needs no check of its own because the plan
    // refuses it.
    const Resolving r = PlanResolve(s, ids);
    if (r.code) return {};
    // Each resource is priced on its own curve and the gems are added up. Example: a cost of 500
    // food and 200 iron against 600 and 50 buys no food and 150 iron, leaving 100 food and 0 iron.
    const std::int64_t food = std::max<std::int64_t>(0, r.food - purse.food);
    const std::int64_t iron = std::max<std::int64_t>(0, r.iron - purse.iron);
    const std::int64_t gems = DiamondPrice::GetLackTokForGem(food, DiamondPrice::InitDiamondPairs<ConfFoodPrice>()) +
                              DiamondPrice::GetLackTokForGem(iron, DiamondPrice::InitDiamondPairs<ConfIronPrice>());
    if (purse.gems < gems) return {};
    purse.gems -= gems;
    purse.food = purse.food + food - r.food;
    purse.iron = purse.iron + iron - r.iron;
    return ApplyResolve(s, r);
}

// An ascend as the server works it out: the refusal, or the hero and the row of its next rank.
struct Ascending {
    std::int32_t code = 0;
    // Points into the working copy, so the plan has to be applied within the same request, before
    // the copy is loaded again. It is null when the hero was not found, and `row` is null at the
    // last rank; check `code` before using either.
    msg::DHero* hero = nullptr;
    const ConfHeroUpgrade* row = nullptr;
    std::int32_t skillMaxLv = 0;
};

// The next rank's row (a hero whose rank has none cannot ascend), its level and its items.
Ascending PlanAscend(HeroState& s, std::int32_t heroId) {
    Ascending a;
    const auto it = s.heroes.find(heroId);
    const auto& conf = it == s.heroes.end() ? ConfHero::RowPtr() : ConfHero::Get(it->second.confid());
    if (!conf) {
        a.code = HeroRoadError::NoHero;
        return a;
    }
    msg::DHero& hero = it->second;
    const ConfHeroUpgrade* row = hero.rank() < conf->maxTitle ? conf->UpgradeRow(hero.rank()) : nullptr;
    if (!row) a.code = HeroRoadError::AtCap;
    else if (hero.level() < row->upgradeLevel) a.code = HeroRoadError::LevelTooLow;
    // Stops at the first shortage. A material without a matching entry in `costNum` costs 0, here
    // and in ApplyAscend, and the two must agree or a count could drop further than was checked.
    for (std::size_t i = 0; row && !a.code && i < row->material.size(); ++i)
        if (s.items[row->material[i]] < (i < row->costNum.size() ? row->costNum[i] : 0)) a.code = HeroRoadError::NotEnoughItems;
    a.hero = &hero;
    a.row = row;
    a.skillMaxLv = conf->skillMaxLv;
    return a;
}

// The items go and the hero comes out at level 1 of the next rank with its skill a level up where
// it can rise: the reply, the hero's update, then the bag's change (when the rank costs items).
HomeServer::Pushes ApplyAscend(HeroState& s, const Ascending& a) {
    const ConfHeroUpgrade& row = *a.row;
    auto items = std::make_shared<msg::SCItemChange>();
    for (std::size_t i = 0; i < row.material.size(); ++i) {
        std::int32_t& held = s.items[row.material[i]];
        // No check here: the plan has already compared each count, so this must run only on a plan
        // with code 0.
        held -= i < row.costNum.size() ? row.costNum[i] : 0;
        msg::DItemInfo& item = *items->add_mod();
        item.set_sn(row.material[i]);
        item.set_count(held);
    }
    msg::DHero& hero = *a.hero;
    hero.set_rank(hero.rank() + 1);
    hero.set_level(1);
    hero.set_exp(0);
    if (hero.skilllevel() < a.skillMaxLv) hero.set_skilllevel(hero.skilllevel() + 1);
    auto reply = std::make_shared<msg::SCHeroUpgradeRank>();
    reply->set_result(true);
    *reply->mutable_upgradehero() = hero;
    // The reply before the update: the client reads the hero as it stood as the old record.
    HomeServer::Pushes out{reply, std::make_shared<msg::SCHeroUpdate>(Modified(hero))};
    if (items->mod_size() > 0) out.push_back(items);
    return out;
}

Actions Ascend(HeroState& s, const msg::CSHeroUpgradeRank& request) {
    const Ascending a = PlanAscend(s, request.targetid());
    if (a.code) return Refuse<msg::SCHeroUpgradeRank>(a.code);
    // The food is taken after the plan has accepted and before the items and hero change, so a
    // failed payment leaves them as they were.
    auto spent = s.player->home ? s.player->home->SpendFood(a.row->upgradeFood) : nullptr;
    if (!spent) return Refuse<msg::SCHeroUpgradeRank>(HeroRoadError::NotEnoughFood);
    Actions out;
    for (const auto& m : ApplyAscend(s, a)) out.push_back(loopserver::Action::Reply(*m));
    // ApplyAscend returns at least the reply and the hero's update, so position 2 exists; the food
    // message lands after those two and before the bag's change, if there is one.
    out.insert(out.begin() + 2, loopserver::Action::Reply(*spent));
    return out;
}

// The ascend paid partly in gems: the missing food at the food price curve.
HomeServer::Pushes AscendWithGems(HeroState& s, const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
    if (request.params_size() < 1) return {};
    const Ascending a = PlanAscend(s, static_cast<std::int32_t>(request.params(0)));
    if (a.code) return {};
    const std::int64_t need = a.row->upgradeFood;
    const std::int64_t missing = std::max<std::int64_t>(0, need - purse.food);
    const std::int64_t gems = DiamondPrice::GetLackTokForGem(missing, DiamondPrice::InitDiamondPairs<ConfFoodPrice>());
    if (purse.gems < gems) return {};
    purse.gems -= gems;
    // What was bought is added and the full cost taken, so the purse ends at 0 food if it was
    // short and otherwise at its surplus.
    purse.food = purse.food + missing - need;
    return ApplyAscend(s, a);
}

bool Learned(const msg::DHero& hero, std::int32_t sn) {
    // Ids below 1 count as not learned, so a node whose opposite or second required node is 0 is
    // not matched by accident.
    return sn > 0 && std::find(hero.talents().begin(), hero.talents().end(), sn) != hero.talents().end();
}

// A talent node: not learned yet nor its opposite, reached from a node learned before it (or a
// first node), the hero's rank, level and skill high enough, the item held, the food and iron paid.
Actions Learn(HeroState& s, const msg::CSLearnTalent& request) {
    const auto it = s.heroes.find(request.heroid());
    if (it == s.heroes.end()) return Refuse<msg::SCLearnTalent>(HeroRoadError::NoHero);
    msg::DHero& hero = it->second;
    const auto grid = ConfTalentGrid::Get(request.talentsn());
    if (!grid) return Refuse<msg::SCLearnTalent>(HeroRoadError::NoTalentNode);
    // Either required node is enough. The first one decides whether this is a starting node: below
    // 1, nothing has to be learned beforehand.
    const bool reached = grid->requirePosId1 < 1 || Learned(hero, grid->requirePosId1) || Learned(hero, grid->requirePosId2);
    if (Learned(hero, grid->sn) || Learned(hero, grid->oppositeId) || !reached)
        return Refuse<msg::SCLearnTalent>(HeroRoadError::NoTalentNode);
    if (hero.rank() < grid->reqAscention || hero.level() < grid->reqLevel || hero.skilllevel() < grid->reqSpeicalSkillLevel)
        return Refuse<msg::SCLearnTalent>(HeroRoadError::LevelTooLow);
    // The reference stays valid until the item is paid for below, since later insertions into a
    // std::map do not move its entries.
    std::int32_t& held = s.items[grid->reqItemId];
    if (grid->reqItemId > 0 && held < grid->reqItemCount) return Refuse<msg::SCLearnTalent>(HeroRoadError::NotEnoughItems);
    // Resource 2 is food, 3 iron.
    const auto cost = [&grid](std::int32_t res) {
        // Both cost slots are added when they name the same resource: 100 and 20 of resource 2
        // make 120 food, while 100 of resource 2 and 50 of resource 3 make 100 food and 50 iron.
        return (grid->reqResId1 == res ? grid->reqResCount1 : 0) + (grid->reqResId2 == res ? grid->reqResCount2 : 0);
    };
    const std::int64_t food = cost(2), iron = cost(3);
    HomeServer::Pushes paid;
    if (s.player->home)
        paid = s.player->home->WithPurse([food, iron](HomeServer::Purse& purse) {
            if (purse.food < food || purse.iron < iron) return false;
            purse.food -= food;
            purse.iron -= iron;
            return true;
        });
    // The last refusal: the talent is added and the item taken only once food and iron are paid.
    if (paid.empty()) return Refuse<msg::SCLearnTalent>(HeroRoadError::NotEnoughFood);
    hero.add_talents(grid->sn);
    Actions out{Send(Modified(hero))};
    for (const auto& m : paid) out.push_back(loopserver::Action::Reply(*m));
    if (grid->reqItemId > 0) {
        held -= grid->reqItemCount;
        msg::SCItemChange items;
        msg::DItemInfo& item = *items.add_mod();
        item.set_sn(grid->reqItemId);
        item.set_count(held);
        out.push_back(Send(items));
    }
    msg::SCLearnTalent reply;
    reply.set_result(true);
    out.push_back(Send(reply));
    return out;
}

}  // namespace

void TeachHeroes(loopserver::LoopServer& server, SamplePlayer& player) {
    // Shared by the frame handlers, which keep it alive for as long as the server holds them.
    auto state = std::make_shared<HeroState>();
    state->player = &player;
    server.OnFrame(msg::MsgDef::CSHeroLock, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return Lock(*state, loopserver::Decode<msg::CSHeroLock>(frame)); });
    });
    server.OnFrame(msg::MsgDef::CSResetHeroTalent, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return Reset(*state, loopserver::Decode<msg::CSResetHeroTalent>(frame)); });
    });
    server.OnFrame(msg::MsgDef::CSEquipHeroUp, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return Equip(*state, loopserver::Decode<msg::CSEquipHeroUp>(frame)); });
    });
    server.OnFrame(msg::MsgDef::CSEquipHeroDown, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return TakeOff(*state, loopserver::Decode<msg::CSEquipHeroDown>(frame)); });
    });
    server.OnFrame(msg::MsgDef::CSHeroUpgrade, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        Actions out = OnPlayer(*state, [&] { return Upgrade(*state, loopserver::Decode<msg::CSHeroUpgrade>(frame)); });
        // The recount reads the player, not the working copy, so it has to come after OnPlayer has
        // stored the result.
        if (const auto missions = RecountMissions(*state->player)) out.push_back(Send(*missions));
        return out;
    });
    server.OnFrame(msg::MsgDef::CSHeroUpgradeRank, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return Ascend(*state, loopserver::Decode<msg::CSHeroUpgradeRank>(frame)); });
    });
    server.OnFrame(msg::MsgDef::CSLearnTalent, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return Learn(*state, loopserver::Decode<msg::CSLearnTalent>(frame)); });
    });
    server.OnFrame(msg::MsgDef::CSResolveHero, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OnPlayer(*state, [&] { return Resolve(*state, loopserver::Decode<msg::CSResolveHero>(frame)); });
    });
    // Without a home there is nothing to register the gem exchanges with; the frame handlers above
    // are already in place.
    if (!player.home) return;
    // The home keeps these scripts and the server keeps the state: the scripts hold it weakly.
    using Handle = HomeServer::Pushes (*)(HeroState&, const msg::CSExchangeFunc&, HomeServer::Purse&);
    // Wraps a gem handler with the same lock, load and store as the frame handlers.
    const auto exchange = [weak = std::weak_ptr<HeroState>(state)](Handle handle) {
        return [weak, handle](const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
            // Once the server has released the state, the script returns no messages, the same as
            // a refusal. The local pointer is declared before the guard, so the mutex outlives its
            // unlocking.
            const auto state = weak.lock();
            if (!state) return HomeServer::Pushes{};
            std::lock_guard guard(state->lock);
            return OnPlayer(*state, [&] { return handle(*state, request, purse); });
        };
    };
    // Missions are recounted only if the level-up went through, and only after the wrapped handler
    // has written the heroes back to the player.
    player.home->OnExchange(kExchangeHeroUpgrade, [levelUp = exchange(UpgradeWithGems), p = &player](const msg::CSExchangeFunc& request, HomeServer::Purse& purse) {
        HomeServer::Pushes out = levelUp(request, purse);
        if (const auto missions = out.empty() ? std::nullopt : RecountMissions(*p))
            out.push_back(std::make_shared<msg::SCMissionUpdate>(*missions));
        return out;
    });
    player.home->OnExchange(kExchangeHeroAscend, exchange(AscendWithGems));
    player.home->OnExchange(kExchangeBreakUpBoth, exchange(ResolveWithGems));
    player.home->OnExchange(kExchangeBreakUpOne, exchange(ResolveWithGems));
}

}  // namespace loginroad

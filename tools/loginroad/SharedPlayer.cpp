/*
 * Changes the sample player's records in memory and builds the pushes that report each change. Bag
 * changes funnel through SetItems: AddItems turns amounts into target counts, and SetItems
 * compares those with the bag, writes the bag and returns the differences. Gems, food and iron are
 * changed inside a callback on the home's purse, which hands back its own pushes. GiveDrop ties
 * these paths together, splitting one drop between the purse, GiveExp, AddItems and AddHero. A
 * record is written before its push is built, so the push copies values that are already stored.
 */
#include "loginroad/SharedPlayer.h"

#include <algorithm>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfHuman.h"
#include "loginroad/HomeRoad.h"

namespace loginroad {

namespace {
// The stack's place in the bag, or its end. A repeated message field holds each element on its
// own, so a stack's place is counted, never taken from the distance between element addresses.
auto FindItem(msg::SCItemInit& bag, std::int32_t sn) {
    // The search stops at the first match, as HeldItem does, so both count on a bag with at most
    // one stack for each sn.
    auto& items = *bag.mutable_items();
    return std::find_if(items.begin(), items.end(), [sn](const msg::DItemInfo& item) { return item.sn() == sn; });
}
}  // namespace

std::int32_t HeldItem(const msg::SCItemInit& bag, std::int32_t sn) {
    for (const auto& item : bag.items())
        if (item.sn() == sn) return item.count();
    return 0;
}

std::int32_t HeldItem(const SamplePlayer& player, std::int32_t sn) { return HeldItem(player.items, sn); }

// A count changed in this copy reaches the bag only through SetItems, which visits just the keys
// it is given. To empty a stack, leave its key at 0: a key erased from the map leaves the stack as
// it was.
std::map<std::int32_t, std::int32_t> ItemCounts(const SamplePlayer& player) {
    std::map<std::int32_t, std::int32_t> counts;
    for (const auto& item : player.items.items()) counts[item.sn()] += item.count();
    return counts;
}

msg::SCItemChange SetItems(msg::SCItemInit& bag, const std::map<std::int32_t, std::int32_t>& counts) {
    msg::SCItemChange change;
    for (const auto& [sn, wanted] : counts) {
        const std::int32_t count = std::max(wanted, 0);
        const auto at = FindItem(bag, sn);
        msg::DItemInfo* held = at == bag.mutable_items()->end() ? nullptr : &*at;
        // An unchanged stack keeps its marks and is left out of the push, so the returned change
        // can be empty.
        if (held && held->count() == count) continue;
        if (count == 0) {
            if (!held) continue;
            // Erasing the element makes `at` and `held` unusable, so the removal is reported by
            // `sn`.
            bag.mutable_items()->erase(at);
            change.add_del(sn);
        } else if (held) {
            // What a stack gains stays marked new until the bag is seen, so the player is shown
            // where a grown count came from; a spend takes its share of the marked amount.
            const std::int32_t marked = held->newamount() + std::max(count - held->count(), 0);
            // The marked amount above needs the old count, so the new count is written after it.
            // With 5 held and 2 marked, a target of 8 marks 2 + 3 = 5; a later target of 4 marks
            // min(5, 4) = 4, so the mark stays within the stack.
            held->set_count(count);
            held->set_newamount(std::min(marked, count));
            *change.add_mod() = *held;
        } else {
            msg::DItemInfo& added = *bag.add_items();
            added.set_sn(sn);
            added.set_count(count);
            // A new stack is marked as a whole; its newamount stays unset until a later call makes
            // the stack grow.
            added.set_isnew(true);
            *change.add_add() = added;
        }
    }
    return change;
}

void ClearNewItems(msg::SCItemInit& bag) {
    for (auto& item : *bag.mutable_items()) {
        item.clear_isnew();
        item.clear_newamount();
    }
}

void ClearNewMarks(SamplePlayer& player, std::int32_t type) {
    switch (type) {
        case 1:
            ClearNewItems(player.items);
            for (auto& troop : *player.troops.mutable_troops()) troop.clear_isnew();
            break;
        case 2:
            for (auto& hero : *player.heroes.mutable_hero()) hero.clear_isnew();
            break;
        case 4:
            for (auto& piece : *player.equipment.mutable_equip()) piece.set_isnew(false);
            break;
        default: break;
    }
}

msg::SCItemChange SetItems(SamplePlayer& player, const std::map<std::int32_t, std::int32_t>& counts) {
    return SetItems(player.items, counts);
}

msg::SCItemChange AddItems(msg::SCItemInit& bag, const std::map<std::int32_t, std::int32_t>& amounts) {
    std::map<std::int32_t, std::int32_t> counts;
    // With 3 held, an amount of -5 gives -2, which SetItems raises to 0, and the stack is removed.
    // The shortfall is not reported, so a caller that must be paid in full checks HeldItem first.
    for (const auto& [sn, amount] : amounts) counts[sn] = HeldItem(bag, sn) + amount;
    return SetItems(bag, counts);
}

msg::SCItemChange AddItems(SamplePlayer& player, const std::map<std::int32_t, std::int32_t>& amounts) {
    return AddItems(player.items, amounts);
}

// The pointer leads into the player's own record, so a write through it changes the stored hero.
// It is null when no hero has the id.
msg::DHero* FindHero(SamplePlayer& player, std::int32_t id) {
    for (auto& hero : *player.heroes.mutable_hero())
        if (hero.id() == id) return &hero;
    return nullptr;
}

void StoreHero(SamplePlayer& player, const msg::DHero& hero) {
    if (msg::DHero* held = FindHero(player, hero.id())) *held = hero;
    else *player.heroes.add_hero() = hero;
}

std::optional<msg::DHero> AddHero(msg::SCHeroInit& heroes, std::int32_t sn) {
    const auto& row = ConfHero::Get(sn);
    if (!row) return std::nullopt;
    std::int32_t id = 1000;
    // The new id is one above the highest held and at least 1000: an empty collection gives 1000,
    // while ids 1000 and 1003 give 1004 and leave the gap.
    for (const auto& hero : heroes.hero()) id = std::max(id, hero.id() + 1);
    msg::DHero& hero = *heroes.add_hero();
    hero.set_id(id);
    hero.set_confid(row->sn);
    hero.set_level(1);
    hero.set_rank(row->title);
    hero.set_skilllevel(1);
    hero.set_isnew(true);
    return hero;
}

std::optional<msg::SCHumanRecordUpdate> ChangeTrophies(SamplePlayer& player, std::int32_t change) {
    msg::DHuman& account = *player.character.mutable_human();
    account.set_medal(std::max(0, account.medal() + change));
    msg::DHumanRecord& record = *player.records.mutable_humanrecord();
    if (record.highesttrophies() >= account.medal()) return std::nullopt;
    record.set_highesttrophies(account.medal());
    msg::SCHumanRecordUpdate update;
    update.mutable_humanrecord()->set_highesttrophies(record.highesttrophies());
    return update;
}

bool LevelPassed(const SamplePlayer& player, std::int32_t levelId) {
    const auto& levels = player.campaign.stagelevels();
    return std::any_of(levels.begin(), levels.end(), [levelId](const msg::DStageLevel& l) { return l.levelid() == levelId; });
}

msg::SCHumanUpdate HumanChange(const msg::DHuman& changed) {
    msg::SCHumanUpdate update;
    *update.mutable_human() = changed;
    return update;
}

bool PayGems(SamplePlayer& player, std::int64_t gems, std::vector<loopserver::Action>& out) {
    if (!player.home) return false;
    // The balance is checked and reduced in the same callback, so no other step comes between the
    // two.
    const HomeServer::Pushes paid = player.home->WithPurse([gems](HomeServer::Purse& purse) {
        if (purse.gems < gems) return false;
        purse.gems -= gems;
        return true;
    });
    for (const auto& push : paid) out.push_back(loopserver::Action::Reply(*push));
    // An empty push list is read as a refusal, and the loop above has then added nothing to `out`.
    return !paid.empty();
}

std::vector<loopserver::Action> GiveExp(SamplePlayer& player, std::int64_t exp) {
    if (exp <= 0) return {};
    // Each level's row holds what its bar fills to, as the client reads the same rows; the last
    // level's bar only fills.
    msg::DHuman& human = *player.character.mutable_human();
    // The sum is taken in 64 bits, so a large gain cannot overflow before the levels are
    // subtracted.
    std::int64_t held = static_cast<std::int64_t>(human.exp()) + exp;
    std::int32_t level = human.level();
    // One gain can open several levels. With bars of 100 at level 3 and 150 at level 4, 80 held
    // and 200 gained make 280: 100 opens level 4, 150 opens level 5, and 30 remain. A bar of 0
    // stops the climb, since it would otherwise be passed for free.
    for (auto row = ConfHuman::Get(level); row && row->exp > 0 && held >= row->exp && ConfHuman::Get(level + 1);
         row = ConfHuman::Get(level)) {
        held -= row->exp;
        ++level;
    }
    msg::DHuman changed;
    human.set_exp(static_cast<std::int32_t>(held));
    changed.set_exp(human.exp());
    if (level != human.level()) {
        human.set_level(level);
        changed.set_level(level);
    }
    msg::SCHumanUpdate update = HumanChange(changed);
    return {loopserver::Action::Reply(update)};
}

std::vector<loopserver::Action> GiveDrop(SamplePlayer& player, const msg::DDropInfo& drop) {
    // What a bonus's amounttype means depends on its type: one of the resource numbers below, the
    // sn of an item, or the config row of a hero.
    constexpr std::int32_t kResource = 1, kItem = 2, kHero = 3;
    constexpr std::int32_t kGems = 1, kFood = 2, kIron = 3;
    std::int64_t food = drop.food(), iron = drop.iron(), gems = drop.diamond();
    // Bonuses of the same item are summed here, so the bag changes once and the client gets one
    // change for the stack.
    std::map<std::int32_t, std::int32_t> items;
    msg::SCHeroUpdate heroes;
    for (const auto& bonus : drop.bonus()) {
        if (bonus.amount() <= 0) continue;
        if (bonus.type() == kResource) {
            if (bonus.amounttype() == kGems) gems += bonus.amount();
            if (bonus.amounttype() == kFood) food += bonus.amount();
            if (bonus.amounttype() == kIron) iron += bonus.amount();
        } else if (bonus.type() == kItem) {
            items[bonus.amounttype()] += bonus.amount();
        } else if (bonus.type() == kHero) {
            if (const auto hero = AddHero(player.heroes, bonus.amounttype())) *heroes.add_add() = *hero;
        }
    }
    std::vector<loopserver::Action> out;
    // A player without a home gets no resources from the drop; the experience, items and heroes
    // below are still given.
    if (player.home && (food > 0 || iron > 0 || gems > 0))
        for (const auto& push : player.home->WithPurse([&](HomeServer::Purse& purse) {
                 purse.food += food;
                 purse.iron += iron;
                 purse.gems += gems;
                 return true;
             }))
            out.push_back(loopserver::Action::Reply(*push));
    const auto grown = GiveExp(player, drop.exp());
    out.insert(out.end(), grown.begin(), grown.end());
    if (!items.empty()) {
        msg::SCItemChange change = AddItems(player, items);
        out.push_back(loopserver::Action::Reply(change));
    }
    if (heroes.add_size() > 0) out.push_back(loopserver::Action::Reply(heroes));
    return out;
}

}  // namespace loginroad

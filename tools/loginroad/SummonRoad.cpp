/*
 * Answers the pool list, the draws and the chests from one SummonState that the three handlers
 * share behind its lock. The pools, with their free draw deadlines and chest counters, live in
 * that state, while gems, items, heroes and troops belong to the player and are read afresh for a
 * draw. A draw checks the request and takes its price, then rolls weighted rows of the drop tables
 * and stores what came out before sending it. The config tables must be loaded before TeachSummon
 * runs, since it builds the pools from them once.
 */
#include "loginroad/SummonRoad.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "config/tables/ConfDropGroups.h"
#include "config/tables/ConfDropHeros.h"
#include "config/tables/ConfDropTroopGroups.h"
#include "config/tables/ConfDropTroops.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfSummonGroups.h"
#include "loginroad/MissionRoad.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/summon.pb.h"

namespace loginroad {

namespace {

enum Way : std::int32_t { Free = 1, OneToken = 2, OneGem = 3, TenGems = 4, ThirtyGems = 5, TenTokens = 6 };
constexpr std::int32_t kChestGems = 50;

struct Pool {
    ConfSummonGroups::RowPtr row;
    msg::DSummonInfo info;
    std::int64_t freeAtMs = 0;  // when the next free draw comes; 0: one is due
};

// The player as the server keeps it while the connection lives.
struct SummonState {
    std::mutex lock;
    std::function<std::int64_t()> nowMs;
    std::mt19937_64 random;
    SamplePlayer* player = nullptr;  // the run's one player: each draw starts from it and ends in it
    std::map<std::int32_t, std::int32_t> items;  // sn → count
    std::int32_t nextHeroId = 0, nextTroopId = 0;
    std::vector<Pool> pools;
};

using Actions = std::vector<loopserver::Action>;

Actions RefuseWithGameError(std::int32_t code) {
    msg::SCGameError error;
    error.set_errorcode(code);
    return {Send(error)};
}

// A pick among rows by their weights; null when no row weighs anything.
template <class Row>
const Row* Weighted(std::mt19937_64& random, const std::vector<const Row*>& rows, std::int32_t (*weightOf)(const Row&)) {
    // Negative weights count as 0. With weights 3, 0 and 5 the total is 8 and the roll is 0 to 7;
    // a roll of 4 leaves 1 after the first row, still 1 after the second and -4 after the third,
    // which is picked. A row of weight 0 is never picked, as it cannot turn the rest negative.
    std::int64_t total = 0;
    for (const Row* row : rows) total += std::max(weightOf(*row), 0);
    if (total <= 0) return nullptr;
    std::int64_t at = std::uniform_int_distribution<std::int64_t>(0, total - 1)(random);
    for (const Row* row : rows) {
        at -= std::max(weightOf(*row), 0);
        if (at < 0) return row;
    }
    return nullptr;
}

template <class Table, class Pred>
std::vector<const Table*> RowsWhere(Pred pred) {
    std::vector<const Table*> rows;
    for (const auto& row : Table::array)
        if (pred(*row)) rows.push_back(row.get());
    return rows;
}

// One draw of a drop group: a type by its weight, then a member of the type by its weight.
template <class Groups, class Members>
std::int32_t DrawFrom(std::mt19937_64& random, std::int32_t groupId, const std::int32_t Members::*member) {
    const auto types = RowsWhere<Groups>([groupId](const Groups& g) { return g.groupId == groupId; });
    const Groups* type = Weighted<Groups>(random, types, [](const Groups& g) { return g.weight; });
    // The group has no rows, or none with weight. 0 stands for nothing drawn, and a type without
    // weighted members gives it too.
    if (!type) return 0;
    const auto members = RowsWhere<Members>([type](const Members& m) { return m.typeId == type->typeId; });
    const Members* picked = Weighted<Members>(random, members, [](const Members& m) { return m.weight; });
    return picked ? (*picked).*member : 0;
}

msg::DBonus DrawOne(SummonState& s, const ConfSummonGroups& row) {
    // A group that is the row's only one weighs at least 1, so a pool with heroes alone draws them
    // even at weight 0. With both groups set the weights stand: 70 and 30 give a roll of 0 to 99,
    // where 70 and up is a troop. With no weight at all the roll is skipped, since its range would
    // be empty.
    const std::int32_t heroWeight = row.groupId > 0 ? std::max(row.groupWeight, row.troopGroupId > 0 ? 0 : 1) : 0;
    const std::int32_t troopWeight = row.troopGroupId > 0 ? std::max(row.troopGroupWeight, row.groupId > 0 ? 0 : 1) : 0;
    const bool troop = heroWeight + troopWeight > 0 &&
                       std::uniform_int_distribution<std::int32_t>(0, heroWeight + troopWeight - 1)(s.random) >= heroWeight;
    msg::DBonus bonus;
    bonus.set_type(troop ? 1 : 0);
    bonus.set_amounttype(troop ? DrawFrom<ConfDropTroopGroups, ConfDropTroops>(s.random, row.troopGroupId, &ConfDropTroops::troopId)
                               : DrawFrom<ConfDropGroups, ConfDropHeros>(s.random, row.groupId, &ConfDropHeros::heroId));
    bonus.set_amount(1);
    return bonus;
}

// Takes its id from the state, so Load must have run first. A config id without a table row still
// gives a hero, at level 1 and rank 1.
msg::DHero NewHero(SummonState& s, std::int32_t sn) {
    const auto& row = ConfHero::Get(sn);
    msg::DHero hero;
    hero.set_id(s.nextHeroId++);
    hero.set_confid(sn);
    hero.set_level(row ? std::max(row->level, 1) : 1);
    hero.set_exp(0);
    hero.set_rank(row ? row->title : 1);
    hero.set_skilllevel(1);
    hero.set_locked(false);
    hero.set_isnew(true);
    return hero;
}

msg::DTroop NewTroop(SummonState& s, std::int32_t sn) {
    msg::DTroop troop;
    troop.set_id(s.nextTroopId++);
    troop.set_confid(sn);
    troop.set_level(1);
    troop.set_exp(0);
    troop.set_locked(false);
    troop.set_isnew(true);
    return troop;
}

// The pool record as the client reads it now: remaining times, not deadlines.
msg::DSummonInfo Shown(const SummonState& s, const Pool& pool) {
    // Works on a copy, so the stored record never keeps a remaining time that goes stale. A
    // deadline of 5000 read at 3000 shows 2000, and a past one shows 0.
    msg::DSummonInfo info = pool.info;
    if (pool.row->priority == ConfSummonGroups::kFreePriority)
        info.set_nextfreesummontime(std::max<std::int64_t>(pool.freeAtMs - s.nowMs(), 0));
    return info;
}

// The pointer stays valid because the pool list is filled once in TeachSummon and does not grow
// afterwards.
Pool* FindPool(SummonState& s, std::int32_t sn) {
    for (auto& pool : s.pools)
        if (pool.row->sn == sn) return &pool;
    return nullptr;
}

std::int64_t FreeWaitMs(const SummonState& s) {
    for (const auto& pool : s.pools)
        if (pool.row->priority == ConfSummonGroups::kFreePriority) return Shown(s, pool).nextfreesummontime();
    return 0;
}

Actions PoolsInfo(SummonState& s) {
    msg::SCSummonInfo reply;
    for (const auto& pool : s.pools) *reply.add_summons() = Shown(s, pool);
    if (!ConfMonthHero::array.empty()) reply.set_monthherosn(ConfMonthHero::array.front()->sn);
    return {Send(reply)};
}

// Sends the count left, not the amount spent. The item needs an entry in the bag, as `at` throws
// without one; Draw's lookup with [] creates it.
msg::SCItemChange Items(const SummonState& s, std::int32_t sn) {
    msg::SCItemChange change;
    msg::DItemInfo& item = *change.add_mod();
    item.set_sn(sn);
    item.set_count(s.items.at(sn));
    return change;
}

// Takes the bag and the next free ids from the player, as other roads may have changed them.
void Load(SummonState& s) {
    s.items = ItemCounts(*s.player);
    // Hero ids start at 1000 and troop ids at 100, or one above the highest held: a highest hero
    // id of 1007 makes the next 1008.
    s.nextHeroId = 1000;
    for (const auto& hero : s.player->heroes.hero()) s.nextHeroId = std::max(s.nextHeroId, hero.id() + 1);
    s.nextTroopId = 100;
    for (const auto& troop : s.player->troops.troops()) s.nextTroopId = std::max(s.nextTroopId, troop.id() + 1);
}

Actions Draw(SummonState& s, const msg::CSSummonHero& request) {
    Load(s);
    Pool* pool = FindPool(s, request.summonsn());
    if (!pool) return RefuseWithGameError(SummonRoadError::NoPool);
    const ConfSummonGroups& row = *pool->row;
    int draws = 0;
    std::int64_t gems = 0;
    std::int32_t tokens = 0;
    switch (request.summonway()) {
        case Free: draws = 1; break;
        case OneToken: draws = 1, tokens = row.tokenCnt; break;
        case OneGem: draws = 1, gems = row.diamondCost; break;
        case TenGems: draws = 10, gems = row.diamond10Cost; break;
        case ThirtyGems: draws = 30, gems = row.diamond30Cost; break;
        case TenTokens: draws = 10, tokens = 10 * row.tokenCnt; break;
        default: return RefuseWithGameError(SummonRoadError::UnknownWay);
    }
    Actions out;
    if (request.summonway() == Free) {
        // Due while counted draws are left or, in a pool of the free priority, once the deadline
        // has passed. With one counted draw and a freeInterval of 60, the first draw brings the
        // count to 0 and sets the deadline 60000 ms ahead; later draws find the count at 0 and
        // restart the deadline.
        const bool due = pool->info.leftfreetimes() > 0 || (row.priority == ConfSummonGroups::kFreePriority &&
                                                            pool->freeAtMs <= s.nowMs());
        if (!due) return RefuseWithGameError(SummonRoadError::NoFreeDraw);
        if (pool->info.leftfreetimes() > 0) pool->info.set_leftfreetimes(pool->info.leftfreetimes() - 1);
        if (pool->info.leftfreetimes() == 0) pool->freeAtMs = s.nowMs() + 1000LL * std::max(row.freeInterval, 1);
    } else if (request.summonway() == OneToken || request.summonway() == TenTokens) {
        // A reference into the map, so taking the tokens changes the bag that is pushed here and
        // written back below. A token price of 0 is refused, not given away.
        std::int32_t& held = s.items[row.tokenSn];
        if (row.tokenSn <= 0 || tokens <= 0 || held < tokens) return RefuseWithGameError(SummonRoadError::NotEnoughTokens);
        held -= tokens;
        out.push_back(Send(Items(s, row.tokenSn)));
    } else {
        if (gems <= 0 || !PayGems(*s.player, gems, out)) return RefuseWithGameError(SummonRoadError::NotEnoughGems);
    }
    // The refusals all lie above this line, so the changed bag reaches the player only once the
    // draw is granted.
    SetItems(*s.player, s.items);
    msg::SCSummonHero reply;
    msg::SCHeroUpdate heroes;
    msg::SCTroopUpdate troops;
    for (int i = 0; i < draws; ++i) {
        const msg::DBonus bonus = DrawOne(s, row);
        // An empty pick adds no result, though the chest counter and the mission count below go by
        // `draws`, not by the results.
        if (bonus.amounttype() == 0) continue;
        *reply.add_result() = bonus;
        if (bonus.type() == 0) {
            *heroes.add_add() = NewHero(s, bonus.amounttype());
            StoreHero(*s.player, *heroes.add().rbegin());
        } else {
            *troops.add_add() = NewTroop(s, bonus.amounttype());
            *s.player->troops.add_troops() = *troops.add().rbegin();
        }
    }
    if (row.getGiftNum > 0) pool->info.set_signboxtimes(pool->info.signboxtimes() + draws);
    if (heroes.add_size() > 0) out.push_back(Send(heroes));
    if (troops.add_size() > 0) out.push_back(Send(troops));
    reply.set_freesummontime(FreeWaitMs(s));
    reply.set_specweight(false);
    out.push_back(Send(reply));
    const auto missions = CountMissions(*s.player, MissionCount::Summons, draws);
    out.insert(out.end(), missions.begin(), missions.end());
    return out;
}

Actions OpenChest(SummonState& s, const msg::CSSummonOpenSignBox& request) {
    Pool* pool = nullptr;
    // Pools without a gift count have no chest and are passed over. If several match the sign, the
    // last one is taken.
    for (auto& p : s.pools)
        if (p.row->sign == request.sign() && p.row->getGiftNum > 0) pool = &p;
    if (!pool || pool->info.signboxtimes() < pool->row->getGiftNum) return RefuseWithGameError(SummonRoadError::NoChest);
    // Pools with mutex 5 also have a stock of chests, set to 2 at the start, so a third is refused
    // however many draws are counted.
    if (pool->row->mutex == 5 && pool->info.leftatlasboxs() < 1) return RefuseWithGameError(SummonRoadError::NoChest);
    // Takes one chest's worth and keeps the rest: with 13 draws counted and a getGiftNum of 10,
    // one chest opens and 3 draws stay toward the next.
    pool->info.set_signboxtimes(pool->info.signboxtimes() - pool->row->getGiftNum);
    if (pool->row->mutex == 5) pool->info.set_leftatlasboxs(pool->info.leftatlasboxs() - 1);
    // A chest holds gems and one of the first item: both land in the player's stores first.
    msg::SCSummonOpenSignBox reply;
    msg::DDropInfo& drop = *reply.mutable_dropinfo();
    drop.set_diamond(kChestGems);
    if (!ConfItem::array.empty()) {
        msg::DBonus& item = *drop.add_bonus();
        item.set_type(2);
        item.set_amounttype(ConfItem::array.front()->sn);
        item.set_amount(1);
    }
    Actions out = GiveDrop(*s.player, drop);
    out.push_back(Send(reply));
    return out;
}

}  // namespace

// The handlers share ownership of the state, so it lives as long as any of them, but the player is
// held by plain pointer and must outlive them. In one build, the same seed and the same requests
// on the same player give the same draws.
void TeachSummon(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs,
                 std::uint64_t seed) {
    auto state = std::make_shared<SummonState>();
    state->nowMs = std::move(nowMs);
    state->random.seed(seed);
    state->player = &player;
    for (const auto& row : ConfSummonGroups::array) {
        Pool pool{row, {}, 0};
        pool.info.set_summonsn(row->sn);
        pool.info.set_canfree(row->canFree);
        if (row->priority == ConfSummonGroups::kFreePriority) pool.info.set_leftfreetimes(std::max(row->freeTimes, 1));
        if (row->getGiftNum > 0) pool.info.set_signboxtimes(row->mutex == 3 ? kSampleSignBoxTimes : 0);
        if (row->mutex == 5) pool.info.set_leftatlasboxs(2);
        state->pools.push_back(std::move(pool));
    }
    server.OnFrame(msg::MsgDef::CSSummonInfo, [state](const loopserver::ReceivedFrame&) {
        std::lock_guard guard(state->lock);
        return PoolsInfo(*state);
    });
    server.OnFrame(msg::MsgDef::CSSummonHero, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return Draw(*state, loopserver::Decode<msg::CSSummonHero>(frame));
    });
    server.OnFrame(msg::MsgDef::CSSummonOpenSignBox, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return OpenChest(*state, loopserver::Decode<msg::CSSummonOpenSignBox>(frame));
    });
}

}  // namespace loginroad

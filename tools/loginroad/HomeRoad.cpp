/*
 * Runs one player's home base in memory: buildings, the workers that raise them, a forge and a
 * camp, the watchtower's stores and four purses. Teach ties client messages to handlers, and each
 * frame takes the lock, lets tick settle what is due, then appends the handler's answer to tick's
 * messages. The lower-case methods take no lock themselves and rely on the public entry or frame
 * handler having done so. Timers are kept as absolute end times in milliseconds, and left times
 * are worked out when a record is built. Kept and Restore carry the state across sessions, except
 * for the purses, the cards and the shared bag and heroes.
 */
#include "loginroad/HomeRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfBuildingClass.h"
#include "config/tables/ConfBuildingDefaultSpace.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfStrongholdLimit.h"
#include "config/tables/ConfTrainningFormula.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/resource.pb.h"

namespace loginroad {

namespace {
using D = msg::MsgDef;
using Message = google::protobuf::Message;

// Values of the buildingClass column, which classOf reads from a building's row. They are not
// building ids, although the stronghold has the number 1 as both.
constexpr int kStronghold = 1, kFoodStorage = 3, kIronStorage = 4, kFarm = 6, kMine = 7, kWatchtower = 9;
// Seven days, or 604,800,000 ms: how long the second worker can be given new work, counted from
// construction.
constexpr std::int64_t kVipLifeMs = 7LL * 86'400'000;

// A shared pointer to a concrete message converts to one of the common Message base, so messages
// of different types fit into one Pushes list.
template <class M>
std::shared_ptr<M> MakeEmpty() {
    return std::make_shared<M>();
}

// An end time already passed counts as 0, so neither the client nor a price sees a negative
// remainder.
std::int64_t LeftMs(std::int64_t endMs, std::int64_t now) { return std::max<std::int64_t>(0, endMs - now); }

// Gems to finish `leftMs` of a step of `totalSeconds` priced `skip` in whole: at least one.
int SkipPrice(std::int64_t leftMs, std::int64_t totalSeconds, int skip) {
    // A timer that has run out costs nothing, so the minimum of one gem below applies only while
    // time is left.
    if (leftMs <= 0) return 0;
    // A step without a duration would divide by zero in the formula, so it has the flat minimum
    // price.
    if (totalSeconds <= 0) return 1;
    // With 90,000 ms left of 600 seconds and a skip price of 20, 90 / 600 * 20 gives 3 gems; with
    // 1,000 ms left the 0.03 is rounded up to 1. Time left beyond totalSeconds gives more than
    // `skip`, which completeQueue uses to price several units at once.
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(leftMs) / 1000.0 / static_cast<double>(totalSeconds) * skip)));
}

// Highest areaId that buy accepts at this stronghold level. A missing row opens area 0 at most.
int OpenArea(int strongholdLevel) {
    const auto& row = ConfStrongholdLimit::Get(strongholdLevel);
    return row ? row->openArea : 0;
}
// The level of a building's row; 0 for a row the tables left out (an amount below 0 in it).
int LevelOf(int conf) {
    const auto& row = ConfBuilding::Get(conf);
    return row ? row->level : 0;
}

}  // namespace

HomeServer::HomeServer(std::int64_t nowMs, std::int64_t food, std::int64_t iron, std::int64_t recruits, std::int64_t gems)
    : food_(food), iron_(iron), recruits_(recruits), gems_(gems) {
    // id, grid, row: a stronghold at level 3 opens areas 1 to 4.
    const int layout[][3] = {{1, 1001, 1003},        {2, 1004, 2001},         {kFarmId, 1002, 6001},
                             {4, 1003, 7001},        {5, 1007, 3001},         {6, 1011, 4001},
                             {kForgeId, 1005, 5001}, {kCampId, 1008, 8001},   {kWatchtowerId, 1009, 9001},
                             {kMagicId, 1012, 10001}};
    // Each building starts with storedAt at the present, so a farm or mine yields nothing for the
    // time before construction.
    for (const auto& [id, grid, conf] : layout) {
        Building b;
        b.id = id;
        b.grid = grid;
        b.conf = conf;
        b.storedAt = nowMs;
        buildings_[id] = b;
    }
    // Opening stock is set after the loop, because the loop assigns whole Building values and
    // would overwrite it.
    buildings_[kFarmId].stored = 500;
    buildings_[4].stored = 200;
    // Fields run id, vip, buildingId, status, endMs, lifeEndMs. The first worker has no expiry;
    // the second is the vip one and stops taking new work when its life ends.
    workers_ = {Worker{1, false, 0, 0, 0, 0}, Worker{2, true, 0, 0, 0, nowMs + kVipLifeMs}};
    forge_.buildingId = kForgeId;
    // One formula is unlocked in each workshop from the start, since produce refuses a formula
    // that isn't in this list.
    forge_.unlocked = {501};
    camp_.buildingId = kCampId;
    camp_.unlocked = {801};
    towerFood_ = 300;
    towerIron_ = 150;
    towerCountedAt_ = nowMs;
    // The last collection is put two hours back, longer than the default wait of 3600 seconds in
    // collect, while towerCountedAt_ stays at the present. The first collection can thus pass the
    // wait without two hours of extra yield.
    towerCollectedAt_ = nowMs - 7'200'000;
}

// Class 0 stands for a missing row and matches none of the class constants, so such a building
// gets no farm, mine or watchtower treatment.
int HomeServer::classOf(const Building& b) const {
    const auto& row = ConfBuilding::Get(b.conf);
    return row ? row->buildingClass : 0;
}

msg::DCommonBuilding HomeServer::record(const Building& b) const {
    msg::DCommonBuilding r;
    // The message's id is the grid the building stands on, and buildingid is the key in
    // buildings_. Swapping the two would make the client's later requests name the wrong building.
    r.set_id(b.grid);
    r.set_buildingid(b.id);
    r.set_confid(b.conf);
    r.set_typeid_(classOf(b));
    r.set_status(b.status);
    return r;
}

msg::DBuildingWorker HomeServer::worker(const Worker& w, std::int64_t now) const {
    msg::DBuildingWorker r;
    r.set_id(w.id);
    r.set_status(w.status);
    r.set_buildingid(w.buildingId);
    // An idle worker reports 0, whatever endMs holds.
    r.set_lefttime(w.status != 0 ? LeftMs(w.endMs, now) : 0);
    // Lifetime figures are sent for a vip worker only; 0 in both fields marks one that doesn't
    // expire.
    r.set_lifetime(w.vip ? w.lifeEndMs : 0);
    r.set_leftlifetime(w.vip ? LeftMs(w.lifeEndMs, now) : 0);
    return r;
}

namespace {
// Fills what the forge and camp records share, so both report research and queue by the same
// rules; the callers add the items or heroes that are waiting.
template <class Record>
void FillWorkshop(Record& r, const auto& w, std::int64_t now) {
    for (int sn : w.unlocked) r.add_unlockids(sn);
    r.set_researchid(w.researchId);
    // End times stay behind after a job is cleared, so the left time is tied to an id above 0
    // rather than to the end time alone.
    r.set_researchlefttime(w.researchId > 0 ? LeftMs(w.researchEndMs, now) : 0);
    // buildId outlives the queue until the goods are drawn, so a finished but undrawn batch shows
    // its formula with 0 ms left.
    r.set_lefttime(w.buildId > 0 ? LeftMs(w.queueEndMs, now) : 0);
    r.set_buildid(w.buildId);
}
}  // namespace

// buildings_ must hold kForgeId here, because at() throws on a missing key. The constructor places
// it, and no handler removes a building.
msg::SCBuildingCraft HomeServer::forgeRecord(std::int64_t now) const {
    msg::SCBuildingCraft r;
    *r.mutable_building() = record(buildings_.at(kForgeId));
    FillWorkshop(r, forge_, now);
    r.set_itemid(forge_.itemId);
    r.set_itemcnt(forge_.itemCnt);
    return r;
}

// Needs kCampId in buildings_ in the same way as forgeRecord needs the forge. The heroes listed
// are those trained but not yet drawn.
msg::SCBuildingTrain HomeServer::campRecord(std::int64_t now) const {
    msg::SCBuildingTrain r;
    *r.mutable_building() = record(buildings_.at(kCampId));
    FillWorkshop(r, camp_, now);
    for (int hero : camp_.heroIds) r.add_heroids(hero);
    return r;
}

// Reads the purses as they stand, so callers build it after paying or collecting; made earlier, it
// would show the client the old balance.
std::shared_ptr<Message> HomeServer::human() const {
    auto update = MakeEmpty<msg::SCHumanUpdate>();
    update->mutable_human()->set_food(food_);
    update->mutable_human()->set_iron(iron_);
    update->mutable_human()->set_diamond(gems_);
    update->mutable_human()->set_recruit(recruits_);
    return update;
}

std::shared_ptr<Message> HomeServer::SpendFood(std::int64_t amount) {
    std::lock_guard guard(lock_);
    // A null result is the refusal, and nothing has been taken then. A negative amount is refused
    // because subtracting it would add food.
    if (amount < 0 || food_ < amount) return nullptr;
    food_ -= amount;
    return human();
}

// Chooses the message that describes a building in full. Farms, mines and the watchtower are told
// by class, the two workshops by their fixed ids, and the rest get the plain record.
HomeServer::Pushes HomeServer::buildingPushes(const Building& b, std::int64_t now) {
    Pushes out;
    switch (classOf(b)) {
        case kFarm:
        case kMine: {
            auto m = MakeEmpty<msg::SCBuildingResource>();
            *m->mutable_building() = record(b);
            // This is the stock at the last count. What has grown since storedAt is added only in
            // collect, so the figure doesn't rise from one push to the next by itself.
            m->set_collect(static_cast<std::int32_t>(b.stored));
            out.push_back(m);
            break;
        }
        case kWatchtower: {
            auto m = MakeEmpty<msg::SCBuildingWatchTower>();
            *m->mutable_building() = record(b);
            m->set_collectfood(static_cast<std::int32_t>(towerFood_));
            m->set_collectiron(static_cast<std::int32_t>(towerIron_));
            m->set_lastcollecttime(towerCountedAt_);
            m->set_lastplayercollecttime(towerCollectedAt_);
            out.push_back(m);
            break;
        }
        default:
            // The forge and the camp need their workshop state in the message as well, so the
            // building record alone would leave the client without their timers and goods.
            if (b.id == kForgeId) out.push_back(std::make_shared<msg::SCBuildingCraft>(forgeRecord(now)));
            else if (b.id == kCampId) out.push_back(std::make_shared<msg::SCBuildingTrain>(campRecord(now)));
            else {
                auto m = MakeEmpty<msg::SCCommonBuilding>();
                *m->mutable_building() = record(b);
                out.push_back(m);
            }
    }
    return out;
}

// Sends the whole base between a start and an end message, with the workers after the buildings
// they refer to. It doesn't run tick, so work that is already due shows 0 ms left here and
// completes at the next tick.
HomeServer::Pushes HomeServer::LoginPushes(std::int64_t nowMs) {
    std::lock_guard guard(lock_);
    Pushes out{MakeEmpty<msg::SCBuildingInfoStart>()};
    for (const auto& [id, b] : buildings_) {
        auto pushes = buildingPushes(b, nowMs);
        out.insert(out.end(), pushes.begin(), pushes.end());
    }
    auto queue = MakeEmpty<msg::SCBuildingQueue>();
    for (const Worker& w : workers_) *queue->add_workers() = worker(w, nowMs);
    out.push_back(queue);
    out.push_back(MakeEmpty<msg::SCBuildingInfoEnd>());
    return out;
}

// First idle worker in list order. A vip worker past its life gets no new job, but one it has
// already begun still ends through tick. The pointer is into workers_ and holds only while that
// vector isn't resized or replaced.
HomeServer::Worker* HomeServer::freeWorker(std::int64_t now) {
    for (Worker& w : workers_)
        if (w.status == 0 && (!w.vip || w.lifeEndMs > now)) return &w;
    return nullptr;
}

// The status is tested as well as the id, because finishWork leaves the old buildingId on a worker
// it frees.
HomeServer::Worker* HomeServer::workerOn(int buildingId) {
    for (Worker& w : workers_)
        if (w.status != 0 && w.buildingId == buildingId) return &w;
    return nullptr;
}

// Returns a pointer to the member itself, so callers change the balance through it and FillStore
// can tell the purses apart by address. An unknown resource or type gives null.
std::int64_t* HomeServer::purse(int resourceSn) {
    const auto& row = ConfGameResource::Get(resourceSn);
    if (!row) return nullptr;
    if (row->resType == "Food") return &food_;
    if (row->resType == "Mineral") return &iron_;
    if (row->resType == "Gem") return &gems_;
    if (row->resType == "Recruit") return &recruits_;
    return nullptr;
}

bool HomeServer::pay(int resourceSn, std::int64_t amount) {
    std::int64_t* held = purse(resourceSn);
    // A price of zero or less is met even when the resource is unknown, which is why this test
    // comes before the null check.
    if (amount <= 0) return true;
    // Paying is all or nothing: a short balance is left untouched.
    if (!held || *held < amount) return false;
    *held -= amount;
    return true;
}

// With withGems set, each missing unit is covered by one gem. For a price of 1000 with 700 iron
// and 500 gems, the iron drops to 0 and 300 gems go, leaving 200.
bool HomeServer::payOrExchange(int resourceSn, std::int64_t amount, bool withGems) {
    if (pay(resourceSn, amount)) return true;
    std::int64_t* held = purse(resourceSn);
    if (!withGems || !held) return false;
    const std::int64_t missing = amount - *held;
    if (gems_ < missing) return false;
    gems_ -= missing;
    *held = 0;
    return true;
}

int HomeServer::FirstLevel(int buildingClass) {
    std::lock_guard guard(lock_);
    // The map runs in order of building id, so the lowest id of that class decides. A result of 0
    // can also mean a building whose first construction hasn't ended, since buy places rows of
    // level 0.
    for (const auto& [id, b] : buildings_)
        if (classOf(b) == buildingClass)
            if (const auto& row = ConfBuilding::Get(b.conf)) return row->level;
    return 0;
}

// Adds the storage of each building of the class to a base from the constants: a base of 5000 with
// two stores of 2000 gives 9000. A store under upgrade still counts, with the row it had before.
std::int64_t HomeServer::cap(int buildingClass) const {
    std::int64_t sum = ConfConstants::GetInt64Or0(buildingClass == kFoodStorage ? "INIT_FOOD_LIMIT" : "INIT_IRON_LIMIT");
    for (const auto& [id, b] : buildings_)
        if (classOf(b) == buildingClass)
            if (const auto& row = ConfBuilding::Get(b.conf)) sum += row->maxStoredResource1;
    return sum;
}

void HomeServer::finishWork(Worker& w, std::int64_t now, Pushes& out) {
    auto it = buildings_.find(w.buildingId);
    if (it != buildings_.end()) {
        Building& b = it->second;
        const auto& row = ConfBuilding::Get(b.conf);
        // Construction and upgrade end alike, by moving to the next level's row; a newly bought
        // building goes from its level 0 row to the first one. Without a next row the building
        // stays as it is and just becomes idle.
        if (row && row->nextLevelSn > 0) b.conf = row->nextLevelSn;
        // Status is cleared before the pushes are built, so the client gets the building as idle.
        b.status = 0;
        auto pushes = buildingPushes(b, now);
        out.insert(out.end(), pushes.begin(), pushes.end());
    }
    // The worker is freed even when its building isn't found; otherwise it would stay busy and
    // come up at each tick.
    w.status = 0;
    w.endMs = 0;
    auto removed = MakeEmpty<msg::SCRemoveBuildingWorker>();
    removed->add_ids(w.id);
    out.push_back(removed);
}

// Settles all that is due at `now` and appends the news to `out`. Calling it again with the same
// time adds nothing, because freed workers, researchTold and the lowered queue count mark what was
// already reported.
void HomeServer::tick(std::int64_t now, Pushes& out) {
    for (Worker& w : workers_)
        if (w.status != 0 && w.endMs <= now) finishWork(w, now, out);
    for (bool forge : {true, false}) {
        Workshop& w = forge ? forge_ : camp_;
        // researchId stays set after the announcement, until drawResearch takes the result, so
        // researchTold is what keeps the message from being sent at each tick.
        if (w.researchId > 0 && !w.researchTold && w.researchEndMs <= now) {
            w.researchTold = true;
            if (forge) {
                auto m = MakeEmpty<msg::SCCraftResearchComplete>();
                m->set_buildingid(w.buildingId);
                m->set_craftsn(w.researchId);
                out.push_back(m);
            } else {
                auto m = MakeEmpty<msg::SCTrainResearchComplete>();
                m->set_buildingid(w.buildingId);
                m->set_trainsn(w.researchId);
                out.push_back(m);
            }
        }
        if (w.buildId <= 0 || w.queued <= 0) continue;
        const int unitSeconds = forge ? (ConfCraftFormula::Get(w.buildId) ? ConfCraftFormula::Get(w.buildId)->produceCostTime : 1)
                                      : (ConfTrainningFormula::Get(w.buildId) ? ConfTrainningFormula::Get(w.buildId)->produceCostTime : 1);
        // At least one second per unit, so the division below can't be by zero.
        const std::int64_t unitMs = std::max(1, unitSeconds) * 1000LL;
        // Rounding up counts a unit in progress as not done. With 60-second units and 3 queued,
        // 130,000 ms left still means 3 units, while 120,000 ms left means 2, so one is finished.
        const int left = static_cast<int>((LeftMs(w.queueEndMs, now) + unitMs - 1) / unitMs);
        const int done = w.queued - left;
        if (done <= 0) continue;
        // Lowering the count here is what stops the same units from being handed out again at the
        // next tick.
        w.queued = left;
        if (forge) {
            w.itemId = ConfCraftFormula::Get(w.buildId) ? ConfCraftFormula::Get(w.buildId)->craftItem : 0;
            // Finished items pile up until draw takes them; the message below carries only the
            // units newly done.
            w.itemCnt += done;
            auto m = MakeEmpty<msg::SCCraftAddItem>();
            m->set_buildingid(w.buildingId);
            m->set_itemid(w.itemId);
            m->set_itemcount(done);
            out.push_back(m);
        } else {
            auto m = MakeEmpty<msg::SCTrainAddHero>();
            m->set_buildingid(w.buildingId);
            const auto& row = ConfTrainningFormula::Get(w.buildId);
            for (int i = 0; i < done; ++i) {
                // The row names the hero to train. Without a row the number comes from a running
                // counter, which Kept saves.
                const int hero = row ? row->getHero : nextHeroId_++;
                w.heroIds.push_back(hero);
                m->add_heroids(hero);
            }
            out.push_back(m);
        }
        auto timer = MakeEmpty<msg::SCBuildingTimer>();
        timer->set_id(w.buildingId);
        // The time sent is that of the whole remaining queue, not of the next unit alone.
        timer->set_lefttime(LeftMs(w.queueEndMs, now));
        timer->set_type(2);
        timer->set_buildid(w.buildId);
        out.push_back(timer);
    }
}

// Puts a new building on a free grid and sets a worker on it. A refusal is the bare result
// message, and the exchange handler in Teach relies on that length to tell success from failure.
HomeServer::Pushes HomeServer::buy(int conf, int grid, std::int64_t now, bool withGems) {
    auto result = MakeEmpty<msg::SCBuyBuildingResult>();
    result->set_id(grid);
    result->set_success(false);
    const auto& row = ConfBuilding::Get(conf);
    const auto& space = ConfBuildingDefaultSpace::Get(grid);
    const auto& kind = row ? ConfBuildingClass::Get(row->buildingClass) : nullptr;
    // The stronghold has the fixed id 1, and its level decides which areas are open and how many
    // buildings of each class are allowed.
    const int strongholdLevel = LevelOf(buildings_.at(1).conf);
    const bool taken = std::any_of(buildings_.begin(), buildings_.end(), [grid](const auto& e) { return e.second.grid == grid; });
    int count = 0;
    // Buildings still under construction are in the map too, so they count towards the limit.
    for (const auto& [id, b] : buildings_) count += row && classOf(b) == row->buildingClass ? 1 : 0;
    Worker* w = freeWorker(now);
    // The order matters: the null tests on row, space and kind come before the terms that read
    // them. Only a level 0 row can be bought, on a grid whose spaceType matches the class.
    if (!row || row->level != 0 || !space || !kind || kind->build != space->spaceType || taken ||
        space->areaId > OpenArea(strongholdLevel) ||
        count >= ConfStrongholdLimit::GetBuildingMaxCount(strongholdLevel, row->buildingClass) || !w)
        return {result};
    // Payment is the last condition, after the worker check, so a refusal for another reason costs
    // nothing.
    if (!payOrExchange(row->upgradeResource, row->upgradeCost, withGems)) return {result};
    Building b;
    b.id = nextBuildingId_++;
    b.grid = grid;
    b.conf = conf;
    // Status 1 is construction and 2 an upgrade, on building and worker alike; finishWork sets
    // both back to 0.
    b.status = 1;
    b.storedAt = now;
    buildings_[b.id] = b;
    w->buildingId = b.id;
    w->status = 1;
    // The 64-bit factor keeps the product from overflowing: in 32 bits, a time above about 24.8
    // days would not fit in milliseconds.
    w->endMs = now + row->upgradeTime * 1000LL;
    auto built = MakeEmpty<msg::SCCommonBuilding>();
    *built->mutable_building() = record(b);
    auto working = MakeEmpty<msg::SCBuildingWorker>();
    *working->mutable_workers() = worker(*w, now);
    result->set_buildingid(b.id);
    result->set_success(true);
    return {human(), built, working, result};
}

// Starts the step to the next level. The building keeps its present row until finishWork moves it
// on, so limits and rates stay at the old level while the work runs.
HomeServer::Pushes HomeServer::upgrade(int buildingId, std::int64_t now, bool withGems) {
    auto result = MakeEmpty<msg::SCUpgradeBuildingResult>();
    result->set_buildingid(buildingId);
    result->set_success(false);
    auto it = buildings_.find(buildingId);
    if (it == buildings_.end()) return {result};
    Building& b = it->second;
    const auto& row = ConfBuilding::Get(b.conf);
    const int strongholdLevel = LevelOf(buildings_.at(1).conf);
    Worker* w = freeWorker(now);
    // Requiring status 0 keeps a building to one worker at a time, which lets workerOn find a job
    // by its building alone.
    if (!row || row->nextLevelSn <= 0 || b.status != 0 || row->holdlLevel > strongholdLevel || !w) return {result};
    if (!payOrExchange(row->upgradeResource, row->upgradeCost, withGems)) return {result};
    // The status is set before the pushes below are built, so that they show the building as busy.
    b.status = 2;
    w->buildingId = b.id;
    w->status = 2;
    w->endMs = now + row->upgradeTime * 1000LL;
    Pushes out{human()};
    auto pushes = buildingPushes(b, now);
    out.insert(out.end(), pushes.begin(), pushes.end());
    auto working = MakeEmpty<msg::SCBuildingWorker>();
    *working->mutable_workers() = worker(*w, now);
    out.push_back(working);
    result->set_success(true);
    out.push_back(result);
    return out;
}

HomeServer::Pushes HomeServer::completeWorker(int buildingId, std::int64_t now) {
    auto result = MakeEmpty<msg::SCCompleteBuildingWorker>();
    result->set_buildingid(buildingId);
    result->set_success(false);
    Worker* w = workerOn(buildingId);
    if (!w) return {result};
    const auto& row = ConfBuilding::Get(buildings_.at(buildingId).conf);
    // The row is still the one the work began with, so its upgradeTime matches the timer. With 900
    // of 3600 seconds left and a skipCost of 40 the price is 10 gems.
    const int price = row ? SkipPrice(LeftMs(w->endMs, now), row->upgradeTime, row->skipCost) : 1;
    if (gems_ < price) return {result};
    gems_ -= price;
    Pushes out{human()};
    // Finishing directly skips the end time check in tick. The client hears of the purse first,
    // then the finished building, the freed worker and the result.
    finishWork(*w, now, out);
    result->set_success(true);
    out.push_back(result);
    return out;
}

// Moves a building's yield into the purses, as far as storage allows. An unknown building, one
// without a row, one under work or one of another class gives an empty answer.
HomeServer::Pushes HomeServer::collect(int buildingId, std::int64_t now) {
    auto it = buildings_.find(buildingId);
    if (it == buildings_.end()) return {};
    Building& b = it->second;
    const auto& row = ConfBuilding::Get(b.conf);
    if (!row || b.status != 0) return {};
    Pushes out;
    auto give = [&](int currency, std::int64_t& holding, std::int64_t& purseOf, int storageClass) {
        // Room is never negative, so a purse already above its cap keeps what it has. With a cap
        // of 5000, 4800 in the purse and 500 waiting, 200 move over and 300 stay in the building.
        const std::int64_t room = std::max<std::int64_t>(0, cap(storageClass) - purseOf);
        const std::int64_t amount = std::min(holding, room);
        purseOf += amount;
        holding -= amount;
        auto m = MakeEmpty<msg::SCBuildingCurrencyChanged>();
        m->set_buildingid(b.id);
        m->set_currencyid(currency);
        m->set_amount(amount);
        m->set_remain(holding);
        out.push_back(m);
    };
    if (classOf(b) == kWatchtower) {
        const std::int64_t interval = ConfConstants::GetInt("WATCHTOWER_COLLECT_RES_TIME", 3600, ConfConstants::Need::Optional);
        // Before the wait is over nothing is counted or moved; the client just gets the
        // watchtower's present state again.
        if (now < towerCollectedAt_ + interval * 1000) return buildingPushes(b, now);
        // The yield runs from the last count, while the wait above runs from the last collection.
        // The constructor sets these two times apart.
        const double hours = static_cast<double>(now - towerCountedAt_) / 3'600'000.0;
        // A rate of 100 per hour over 1.5 hours adds 150, up to the row's maximum. Stock that
        // found no room in an earlier collection is included in towerFood_ and counts towards that
        // maximum.
        towerFood_ = std::min<std::int64_t>(row->maxStoredResource1, towerFood_ + static_cast<std::int64_t>(row->resource1PerHour * hours));
        towerIron_ = std::min<std::int64_t>(row->maxStoredResource2, towerIron_ + static_cast<std::int64_t>(row->resource2PerHour * hours));
        give(2, towerFood_, food_, kFoodStorage);
        give(3, towerIron_, iron_, kIronStorage);
        towerCountedAt_ = towerCollectedAt_ = now;
    } else if (classOf(b) == kFarm || classOf(b) == kMine) {
        // Works in whole seconds: at 600 per hour, 90,500 ms count as 90 seconds and add 15. All
        // the time since storedAt is counted at the present row's rate.
        b.stored = std::min<std::int64_t>(row->maxStoredResource1,
                                          b.stored + row->resource1PerHour * ((now - b.storedAt) / 1000) / 3600);
        // Moving the mark to the present keeps the same stretch of time from being paid twice,
        // even when storage was full and the stock stayed behind.
        b.storedAt = now;
        if (classOf(b) == kFarm) give(2, b.stored, food_, kFoodStorage);
        else give(3, b.stored, iron_, kIronStorage);
    } else {
        return {};
    }
    // Built only after the transfers, so it shows the new balances, yet placed first so that the
    // purse reaches the client ahead of the changes.
    out.insert(out.begin(), human());
    auto pushes = buildingPushes(b, now);
    out.insert(out.end(), pushes.begin(), pushes.end());
    return out;
}

// Trades the grids of two buildings and leaves their ids as they are, so workers and workshops
// that refer to them by id are not affected.
HomeServer::Pushes HomeServer::relocate(int a, int b) {
    auto result = MakeEmpty<msg::SCBuildingRelocate>();
    result->set_frombuildingid(a);
    result->set_tobuildingid(b);
    auto from = buildings_.find(a), to = buildings_.find(b);
    const auto movable = [this](const Building& x) {
        const int c = classOf(x);
        return c != kStronghold && c != kWatchtower && c != 11 && x.status == 0;
    };
    // Both lookups are checked against end() before they are dereferenced. Two equal ids are
    // refused, and so is a building that a worker is busy with.
    const bool ok = a != b && from != buildings_.end() && to != buildings_.end() && movable(from->second) && movable(to->second);
    if (ok) std::swap(from->second.grid, to->second.grid);
    result->set_success(ok);
    return {result};
}

// Begins research on a formula if the building's level allows it. There is no success flag in the
// answer: the purse and the building record go out either way, and the client sees from researchId
// whether it started.
HomeServer::Pushes HomeServer::research(Workshop& w, int sn, bool forge, std::int64_t now) {
    const int level = LevelOf(buildings_.at(w.buildingId).conf);
    int need = 0, resource = 0, seconds = 0;
    // Stays false when the formula has no row, which refuses the request with the zero price and
    // time never used.
    bool fits = false;
    if (forge) {
        if (const auto& f = ConfCraftFormula::Get(sn)) {
            fits = f->craftLevel <= level;
            need = f->researchCost, resource = f->researchResource, seconds = f->researchCostTime;
        }
    } else if (const auto& f = ConfTrainningFormula::Get(sn)) {
        fits = f->trainLevel <= level;
        need = f->researchCost, resource = f->researchResource, seconds = f->researchCostTime;
    }
    const bool known = std::find(w.unlocked.begin(), w.unlocked.end(), sn) != w.unlocked.end();
    // pay stands last in the chain because it charges at once. A finished research that hasn't
    // been drawn still holds researchId and blocks the next one.
    if (fits && !known && w.researchId == 0 && pay(resource, need)) {
        w.researchId = sn;
        w.researchEndMs = now + seconds * 1000LL;
        w.researchTold = false;
    }
    Pushes out{human()};
    auto pushes = buildingPushes(buildings_.at(w.buildingId), now);
    out.insert(out.end(), pushes.begin(), pushes.end());
    return out;
}

bool HomeServer::holdsItems(const ConfList<std::int32_t>& sns, const ConfList<std::int32_t>& counts) const {
    // Without a shared bag the item costs of a formula are waived: this check passes and takeItems
    // removes nothing.
    if (!bag_) return true;
    for (std::size_t i = 0; i < sns.size() && i < counts.size(); ++i)
        if (HeldItem(*bag_, sns[i]) < counts[i]) return false;
    return true;
}

std::shared_ptr<Message> HomeServer::takeItems(const ConfList<std::int32_t>& sns, const ConfList<std::int32_t>& counts) {
    std::map<std::int32_t, std::int32_t> taken;
    // Amounts are recorded as negative, so that AddItems subtracts them: a cost of 3 of item 5
    // becomes {5, -3}.
    for (std::size_t i = 0; i < sns.size() && i < counts.size(); ++i)
        if (counts[i] > 0) taken[sns[i]] -= counts[i];
    // Null means there was nothing to take, and produce then sends no bag message.
    if (!bag_ || taken.empty()) return nullptr;
    return Make(AddItems(*bag_, taken));
}

// Adds one unit to a workshop's queue. As in research, the answer has the same shape whether the
// unit was accepted or not.
HomeServer::Pushes HomeServer::produce(Workshop& w, int sn, bool forge, std::int64_t now) {
    const bool known = std::find(w.unlocked.begin(), w.unlocked.end(), sn) != w.unlocked.end();
    bool paid = false;
    int seconds = 0;
    std::shared_ptr<Message> items;
    // One formula at a time: buildId stays set until the finished goods are drawn, so a different
    // formula has to wait for an empty queue and a draw.
    if (known && w.researchId == 0 && (w.buildId == 0 || w.buildId == sn)) {
        if (forge) {
            if (const auto& f = ConfCraftFormula::Get(sn)) {
                // Items are checked before pay because pay charges at once; they are taken only
                // after the payment went through.
                paid = holdsItems(f->produceCostItem, f->produceCostItemNum) && pay(f->produceResource, f->produceResourceNum);
                if (paid) items = takeItems(f->produceCostItem, f->produceCostItemNum);
                seconds = f->produceCostTime;
            }
        } else if (const auto& f = ConfTrainningFormula::Get(sn)) {
            std::int64_t* first = purse(f->produce1Resource);
            std::int64_t* second = purse(f->produce2Resource);
            // Both balances are looked at before either is charged, so a shortage in the second
            // resource doesn't cost the player the first.
            paid = first && second && *first >= f->produce1ResourceNum && *second >= f->produce2ResourceNum &&
                   holdsItems(f->produceCostItem, f->produceCostItemNum) &&
                   pay(f->produce1Resource, f->produce1ResourceNum) && pay(f->produce2Resource, f->produce2ResourceNum);
            if (paid) items = takeItems(f->produceCostItem, f->produceCostItemNum);
            seconds = f->produceCostTime;
        }
    }
    if (paid) {
        // An empty queue starts from the present, and a running one is extended at its end. With
        // 60-second units, three orders at time 0 end at 180 seconds, and a fourth at 30 seconds
        // moves that to 240. tick divides this total back into units.
        if (w.queued == 0) w.queueEndMs = now;
        w.buildId = sn;
        ++w.queued;
        w.queueEndMs += seconds * 1000LL;
    }
    Pushes out{human()};
    if (items) out.push_back(items);
    auto pushes = buildingPushes(buildings_.at(w.buildingId), now);
    out.insert(out.end(), pushes.begin(), pushes.end());
    return out;
}

HomeServer::Pushes HomeServer::completeResearch(Workshop& w, bool forge, std::int64_t now) {
    // Research that has been announced is already complete, so there is nothing left to pay for.
    if (w.researchId <= 0 || w.researchTold) return {};
    const auto& craft = ConfCraftFormula::Get(w.researchId);
    const auto& train = ConfTrainningFormula::Get(w.researchId);
    // A formula the tables left out has no price to finish it at.
    if (forge ? !craft : !train) return {};
    const int skip = forge ? craft->researchSkipCost : train->researchSkipCost;
    const int seconds = forge ? craft->researchCostTime : train->researchCostTime;
    const int price = SkipPrice(LeftMs(w.researchEndMs, now), seconds, skip);
    if (gems_ < price) return {};
    gems_ -= price;
    // Only the end time is moved here; the tick below finds the research due and sends the
    // completion by the usual path.
    w.researchEndMs = now;
    Pushes out{human()};
    tick(now, out);
    return out;
}

HomeServer::Pushes HomeServer::completeQueue(Workshop& w, bool forge, std::int64_t now) {
    if (w.buildId <= 0 || w.queued <= 0) return {};
    const auto& craft = ConfCraftFormula::Get(w.buildId);
    const auto& train = ConfTrainningFormula::Get(w.buildId);
    if (forge ? !craft : !train) return {};
    const int skip = forge ? craft->produceSkipCost : train->produceSkipCost;
    const int unit = forge ? craft->produceCostTime : train->produceCostTime;
    // The time of a single unit is the base, so the skip price applies per unit: 150 seconds left
    // of 60-second units at a skip price of 4 cost 10 gems.
    const int price = SkipPrice(LeftMs(w.queueEndMs, now), unit, skip);
    if (gems_ < price) return {};
    gems_ -= price;
    // With no time left, tick counts the entire queue as done and hands over all its units at
    // once.
    w.queueEndMs = now;
    Pushes out{human()};
    tick(now, out);
    return out;
}

HomeServer::Pushes HomeServer::drawResearch(Workshop& w, bool forge, std::int64_t now) {
    // The end time is what counts here. The formula joins the unlocked list in this step, not when
    // tick announces the end of the research.
    const bool over = w.researchId > 0 && w.researchEndMs <= now;
    const int sn = w.researchId;
    if (over) {
        w.unlocked.push_back(sn);
        w.researchId = 0;
    }
    if (forge) {
        auto m = MakeEmpty<msg::SCCraftDrawResearchItem>();
        m->set_success(over);
        m->set_craftsn(sn);
        return {m};
    }
    auto m = MakeEmpty<msg::SCTrainDrawResearchItem>();
    m->set_success(over);
    m->set_trainsn(sn);
    return {m};
}

HomeServer::Pushes HomeServer::draw(Workshop& w, bool forge, std::int64_t now) {
    if (forge) {
        auto m = MakeEmpty<msg::SCCraftDrawItem>();
        m->set_success(w.itemCnt > 0);
        m->set_buildingid(w.buildingId);
        m->set_itemid(w.itemId);
        m->set_num(w.itemCnt);
        // The drawn items are the bag's, now and at a later login: the client adds nothing on the
        // draw's own word, so the bag hears of them as of any other gain.
        Pushes out;
        // Has to come before itemCnt and itemId are cleared, as it reads both.
        if (bag_ && w.itemCnt > 0) out.push_back(Make(AddItems(*bag_, {{w.itemId, w.itemCnt}})));
        w.itemCnt = 0;
        w.itemId = 0;
        // While units are still queued the formula has to stay, since tick needs buildId to finish
        // them. Once the queue is empty, this frees the workshop for another formula.
        if (w.queued == 0) w.buildId = 0;
        out.push_back(m);
        return out;
    }
    auto m = MakeEmpty<msg::SCTrainDrawHero>();
    m->set_success(!w.heroIds.empty());
    m->set_buildingid(w.buildingId);
    // The drawn heroes join the player's, so that the hero list and a later login hold them; the
    // list has them before the trained heroes' window opens.
    Pushes out;
    auto joined = MakeEmpty<msg::SCHeroUpdate>();
    for (int hero : w.heroIds) {
        m->add_heroids(hero);
        // Each hero is listed in the draw's answer, but only those AddHero returns a record for go
        // into the hero update. Without a shared hero list there are none.
        if (const auto added = heroes_ ? AddHero(*heroes_, hero) : std::nullopt) *joined->add_add() = *added;
    }
    if (joined->add_size() > 0) out.push_back(joined);
    w.heroIds.clear();
    if (w.queued == 0) w.buildId = 0;
    out.push_back(m);
    return out;
}

// Keeps counts of the timer cards, the items with a useType from 16 to 18. These counts are
// consulted only while no bag is shared, since heldCards and keepCards turn to the bag first.
void HomeServer::HoldItems(const msg::SCItemInit& items) {
    std::lock_guard guard(lock_);
    for (const auto& item : items.items()) {
        const auto& row = ConfItem::Get(item.sn());
        if (row && row->useType >= 16 && row->useType <= 18) cards_[item.sn()] = static_cast<int>(item.count());
    }
}

void HomeServer::ShareBag(msg::SCItemInit& bag) {
    std::lock_guard guard(lock_);
    // Only the address is kept, so the bag must outlive its use here. From now on produce, draw
    // and useCards change it directly.
    bag_ = &bag;
}

void HomeServer::ShareHeroes(msg::SCHeroInit& heroes) {
    std::lock_guard guard(lock_);
    // Kept by address like the bag, so the list must stay alive for as long as heroes can be
    // drawn.
    heroes_ = &heroes;
}

int HomeServer::heldCards(int sn) const {
    if (bag_) {
        const auto& row = ConfItem::Get(sn);
        // Other kinds of item count as 0, which makes useCards refuse them.
        return row && row->useType >= 16 && row->useType <= 18 ? HeldItem(*bag_, sn) : 0;
    }
    const auto it = cards_.find(sn);
    return it == cards_.end() ? 0 : it->second;
}

void HomeServer::keepCards(int sn, int count) {
    if (bag_) SetItems(*bag_, {{sn, count}});
    else if (count > 0) cards_[sn] = count;
    else cards_.erase(sn);
}

// Spends cards to shorten a timer: a worker's, or one in the forge or camp. All refusals return
// before anything is changed, and the cards are taken only after the cut was made.
HomeServer::Pushes HomeServer::useCards(const msg::CSItemUseNew& m, std::int64_t now) {
    auto refused = MakeEmpty<msg::SCItemUse>();
    refused->set_result(false);
    const auto& row = ConfItem::Get(m.sn());
    const int held = heldCards(m.sn());
    if (!row || held < 1 || m.count() < 1 || held < m.count() || m.specialtype() != 1) return {refused};
    // Text that isn't a number becomes 0, which then has to match a busy worker's building or a
    // workshop to get any further.
    const int buildingId = std::atoi(m.specialval().c_str());
    // A card of -1 finishes the timer at once; any other figure below 1 takes nothing off.
    const auto cut = [&](std::int64_t endMs) {
        if (row->addNum == -1) return std::max<std::int64_t>(endMs - now, 0);
        // Two cards with an addNum of 300 take off 600,000 ms. The cast comes first, so the whole
        // product is computed in 64 bits.
        return row->addNum > 0 ? static_cast<std::int64_t>(m.count()) * row->addNum * 1000 : 0;
    };
    Pushes out;
    if (row->useType == 16) {
        Worker* w = workerOn(buildingId);
        if (!w) return {refused};
        // The end may fall before the present. The record then shows 0 ms left, and the tick below
        // completes the work.
        w->endMs -= cut(w->endMs);
        auto update = MakeEmpty<msg::SCBuildingWorker>();
        *update->mutable_workers() = worker(*w, now);
        out.push_back(update);
    } else {
        // heldCards let only types 16 to 18 through, so whatever is neither 16 nor 17 here is 18
        // and belongs to the camp.
        const bool forge = row->useType == 17;
        Workshop& w = forge ? forge_ : camp_;
        if (w.buildingId != buildingId) return {refused};
        // Running research comes before the queue. Once it has been announced the cards go to
        // production instead, even if the result is still undrawn.
        if (w.researchId > 0 && !w.researchTold) w.researchEndMs -= cut(w.researchEndMs);
        else if (w.buildId > 0 && w.queued > 0) w.queueEndMs -= cut(w.queueEndMs);
        else return {refused};
        if (forge) out.push_back(std::make_shared<msg::SCBuildingCraft>(forgeRecord(now)));
        else out.push_back(std::make_shared<msg::SCBuildingTrain>(campRecord(now)));
    }
    // Runs after the shortened timer was added, so the client gets the new time first and then any
    // completion it caused.
    tick(now, out);
    const int left = held - m.count();
    keepCards(m.sn(), left);
    auto change = MakeEmpty<msg::SCItemChange>();
    // The change carries the count that remains, not the number used: 5 held and 2 used sends 3.
    // When none are left the item is listed as deleted.
    if (left > 0) {
        msg::DItemInfo& item = *change->add_mod();
        item.set_sn(m.sn());
        item.set_count(left);
    } else {
        change->add_del(m.sn());
    }
    out.push_back(change);
    return out;
}

// Lets a caller work on the purses under the lock, with the food and iron caps at hand. `change`
// returning false gives an empty answer, so no balance goes out.
HomeServer::Pushes HomeServer::WithPurse(const std::function<bool(Purse&)>& change) {
    std::lock_guard guard(lock_);
    Purse purse{food_, iron_, gems_, cap(kFoodStorage), cap(kIronStorage)};
    if (!change(purse)) return {};
    return {human()};
}

HomeServer::Amounts HomeServer::Held() {
    // One lock spans the four reads, so the amounts belong to the same moment.
    std::lock_guard guard(lock_);
    return {food_, iron_, gems_, recruits_};
}

HomeServer::Pushes HomeServer::FillStore(int resourceSn, int percent, const std::function<std::int64_t(std::int64_t)>& price) {
    std::lock_guard guard(lock_);
    std::int64_t* held = purse(resourceSn);
    // Only food and iron have a storage cap to fill up to, so gems and recruits are turned away
    // along with unknown resources.
    if (!held || held == &gems_ || held == &recruits_) return {};
    // With a cap of 10,000 and 4,001 held the room is 5,999, and a half share buys 2,999.
    const std::int64_t lack = cap(held == &food_ ? kFoodStorage : kIronStorage) - *held;
    if (lack <= 0) return {};
    // The same share the shop's row offers: all of the room, or half of it rounded down.
    const std::int64_t amount = percent >= 100 ? lack : static_cast<std::int64_t>(static_cast<double>(lack) * 0.5);
    // The caller's price is worked out under the lock, so the room it was asked about can't change
    // before the purchase is made.
    const std::int64_t gems = price(amount);
    if (gems_ < gems) return {};
    gems_ -= gems;
    *held += amount;
    return {human()};
}

// Registers the handler for one function type; a second call for the same type replaces the first.
// The handler runs inside a frame, with the lock already held, and signals refusal with an empty
// answer.
void HomeServer::OnExchange(std::int32_t funcType, std::function<Pushes(const msg::CSExchangeFunc&, Purse&)> handle) {
    std::lock_guard guard(lock_);
    exchanges_[funcType] = std::move(handle);
}

// Turns messages into replies in the same order, which the methods above rely on, for instance to
// have the bag's change arrive before the draw's result.
std::vector<loopserver::Action> Steps(const HomeServer::Pushes& pushes) {
    std::vector<loopserver::Action> steps;
    for (const auto& m : pushes) steps.push_back(loopserver::Action::Reply(*m));
    return steps;
}

void HomeServer::PushDue(loopserver::LoopServer& server, std::int64_t nowMs) {
    // Due has released the lock by the time it returns, so the sending below runs without it.
    const Pushes pushes = Due(nowMs);
    if (!pushes.empty()) server.Run(loginroad::Steps(pushes));
}

HomeServer::Pushes HomeServer::Due(std::int64_t nowMs) {
    Pushes pushes;
    std::lock_guard guard(lock_);
    tick(nowMs, pushes);
    return pushes;
}

void HomeServer::Teach(loopserver::LoopServer& server, std::function<std::int64_t()> nowMs) {
    // The object must already be owned by a shared_ptr. The registered callbacks hold this
    // pointer, which keeps the object alive while the handlers passed to `on` capture only a bare
    // `this`.
    auto self = shared_from_this();
    auto on = [this, self, &server, nowMs](std::int32_t id, auto handle) {
        server.OnFrame(id, [this, self, nowMs, handle](const loopserver::ReceivedFrame& frame) {
            std::lock_guard guard(lock_);
            // The clock is read once per frame, so tick and the handler judge by the same instant.
            const std::int64_t now = nowMs();
            Pushes pushes;
            // Settling first means the request meets the up-to-date state: a worker whose job has
            // just ended is free for the building this frame asks for.
            tick(now, pushes);
            auto answer = handle(frame, now);
            pushes.insert(pushes.end(), answer.begin(), answer.end());
            return loginroad::Steps(pushes);
        });
    };
    using F = loopserver::ReceivedFrame;
    using loopserver::Decode;
    on(D::CSBuyBuilding, [this](const F& f, std::int64_t now) {
        auto m = Decode<msg::CSBuyBuilding>(f);
        // The message's id is the grid, as in the building records. The final false means that a
        // shortage is refused rather than covered with gems.
        return buy(m.confid(), m.id(), now, false);
    });
    on(D::CSUpgradeBuilding, [this](const F& f, std::int64_t now) {
        return upgrade(Decode<msg::CSUpgradeBuilding>(f).buildingid(), now, false);
    });
    on(D::CSExchangeFunc, [this](const F& f, std::int64_t now) {
        auto m = Decode<msg::CSExchangeFunc>(f);
        Pushes out;
        // For a purchase the grid comes first and the building's row second, the reverse of the
        // order that buy takes them in.
        if (m.functype() == 1 && m.params_size() == 2) out = buy(static_cast<int>(m.params(1)), static_cast<int>(m.params(0)), now, true);
        else if (m.functype() == 2 && m.params_size() >= 1) out = upgrade(static_cast<int>(m.params(0)), now, true);
        else if (const auto other = exchanges_.find(m.functype()); other != exchanges_.end()) {
            Purse purse{food_, iron_, gems_, cap(kFoodStorage), cap(kIronStorage)};
            Pushes answer = other->second(m, purse);
            // An empty answer is the handler's refusal and adds no messages, so the size test
            // below reports failure; an accepted one has at least the purse and one message.
            if (!answer.empty()) {
                out.push_back(human());
                out.insert(out.end(), answer.begin(), answer.end());
            }
        }
        auto result = MakeEmpty<msg::SCExchangeResourcesResult>();
        result->set_functype(m.functype());
        // A refusal is the bare result of the buy or upgrade.
        result->set_success(out.size() > 1);
        out.push_back(result);
        return out;
    });
    on(D::CSCompleteBuildingWorker, [this](const F& f, std::int64_t now) {
        return completeWorker(Decode<msg::CSCompleteBuildingWorker>(f).buildingid(), now);
    });
    on(D::CSCollectBuilding, [this](const F& f, std::int64_t now) {
        return collect(Decode<msg::CSCollectBuilding>(f).buildingid(), now);
    });
    on(D::CSBuildingRelocate, [this](const F& f, std::int64_t) {
        auto m = Decode<msg::CSBuildingRelocate>(f);
        return relocate(m.buildingid(), m.targetbuildingid());
    });
    on(D::CSCraftResearchItem, [this](const F& f, std::int64_t now) {
        // The forge flag must agree with the workshop passed, here and in the calls below, because
        // it decides which formula table and message types are used.
        return research(forge_, Decode<msg::CSCraftResearchItem>(f).craftsn(), true, now);
    });
    on(D::CSTrainResearchItem, [this](const F& f, std::int64_t now) {
        return research(camp_, Decode<msg::CSTrainResearchItem>(f).trainsn(), false, now);
    });
    on(D::CSCompleteCraftResearch, [this](const F&, std::int64_t now) { return completeResearch(forge_, true, now); });
    on(D::CSCompleteTrainResearch, [this](const F&, std::int64_t now) { return completeResearch(camp_, false, now); });
    on(D::CSCraftDrawResearchItem, [this](const F&, std::int64_t now) { return drawResearch(forge_, true, now); });
    on(D::CSTrainDrawResearchItem, [this](const F&, std::int64_t now) { return drawResearch(camp_, false, now); });
    on(D::CSCraftBuildItem, [this](const F& f, std::int64_t now) {
        return produce(forge_, Decode<msg::CSCraftBuildItem>(f).craftsn(), true, now);
    });
    on(D::CSTrainTrainHero, [this](const F& f, std::int64_t now) {
        return produce(camp_, Decode<msg::CSTrainTrainHero>(f).trainsn(), false, now);
    });
    on(D::CSCompleteCraftBuildItem, [this](const F&, std::int64_t now) { return completeQueue(forge_, true, now); });
    on(D::CSCompleteTrainTrainHero, [this](const F&, std::int64_t now) { return completeQueue(camp_, false, now); });
    on(D::CSCraftDrawItem, [this](const F&, std::int64_t now) { return draw(forge_, true, now); });
    on(D::CSTrainDrawHero, [this](const F&, std::int64_t now) { return draw(camp_, false, now); });
    on(D::CSItemUseNew, [this](const F& f, std::int64_t now) { return useCards(Decode<msg::CSItemUseNew>(f), now); });
}

}  // namespace loginroad

namespace loginroad {

// Saves the state as arrays read by position, so the order of the values has to match the slots in
// Restore. The purses aren't included; they are given to the constructor.
nlohmann::json HomeServer::Kept() {
    std::lock_guard guard(lock_);
    nlohmann::json buildings = nlohmann::json::array(), workers = nlohmann::json::array();
    for (const auto& [id, b] : buildings_) buildings.push_back({b.id, b.grid, b.conf, b.status, b.stored, b.storedAt});
    for (const Worker& w : workers_) workers.push_back({w.id, w.vip, w.buildingId, w.status, w.endMs, w.lifeEndMs});
    const auto workshop = [](const Workshop& w) {
        // Eleven slots, two of them arrays themselves: the unlocked formulas and the heroes
        // waiting to be drawn.
        return nlohmann::json{w.buildingId, w.unlocked,  w.researchId, w.researchEndMs, w.researchTold, w.buildId,
                              w.queued,     w.queueEndMs, w.itemId,    w.itemCnt,       w.heroIds};
    };
    return {{"buildings", buildings},
            {"workers", workers},
            {"forge", workshop(forge_)},
            {"camp", workshop(camp_)},
            {"tower", {towerFood_, towerIron_, towerCountedAt_, towerCollectedAt_}},
            {"next", {nextBuildingId_, nextHeroId_}}};
}

// Replaces the state with a saved one, or returns false and leaves the present one as it was. End
// times are absolute, so work that fell due in the meantime is completed by the next tick.
bool HomeServer::Restore(const nlohmann::json& kept) {
    std::lock_guard guard(lock_);
    std::map<int, Building> buildings;
    std::vector<Worker> workers;
    Workshop forge, camp;
    // Slot numbers follow the order written by the matching lambda in Kept; a new field has to be
    // added to both.
    const auto workshop = [](const nlohmann::json& j, Workshop& w) {
        j.at(0).get_to(w.buildingId), j.at(1).get_to(w.unlocked), j.at(2).get_to(w.researchId);
        j.at(3).get_to(w.researchEndMs), j.at(4).get_to(w.researchTold), j.at(5).get_to(w.buildId);
        j.at(6).get_to(w.queued), j.at(7).get_to(w.queueEndMs), j.at(8).get_to(w.itemId);
        j.at(9).get_to(w.itemCnt), j.at(10).get_to(w.heroIds);
    };
    try {
        for (const auto& j : kept.at("buildings")) {
            Building b;
            j.at(0).get_to(b.id), j.at(1).get_to(b.grid), j.at(2).get_to(b.conf);
            j.at(3).get_to(b.status), j.at(4).get_to(b.stored), j.at(5).get_to(b.storedAt);
            // The key isn't saved separately; it is rebuilt from the id in the first slot.
            buildings[b.id] = b;
        }
        for (const auto& j : kept.at("workers")) {
            Worker& w = workers.emplace_back();
            j.at(0).get_to(w.id), j.at(1).get_to(w.vip), j.at(2).get_to(w.buildingId);
            j.at(3).get_to(w.status), j.at(4).get_to(w.endMs), j.at(5).get_to(w.lifeEndMs);
        }
        workshop(kept.at("forge"), forge);
        workshop(kept.at("camp"), camp);
        const auto& tower = kept.at("tower");
        const auto& next = kept.at("next");
        // All remaining values are read into locals before any member is touched, because each of
        // these conversions can throw.
        std::int64_t food = tower.at(0), iron = tower.at(1), counted = tower.at(2), collected = tower.at(3);
        int building = next.at(0), hero = next.at(1);
        // Nothing from here on reads the JSON, so a malformed save can't leave the members half
        // replaced.
        buildings_ = std::move(buildings);
        workers_ = std::move(workers);
        forge_ = std::move(forge);
        camp_ = std::move(camp);
        towerFood_ = food, towerIron_ = iron, towerCountedAt_ = counted, towerCollectedAt_ = collected;
        nextBuildingId_ = building, nextHeroId_ = hero;
    } catch (const nlohmann::json::exception&) {
        // A missing key, a short array or a value of the wrong type all end here, since the
        // library's errors share this base class.
        return false;
    }
    return true;
}

}  // namespace loginroad

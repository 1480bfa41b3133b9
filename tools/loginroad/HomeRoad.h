// The home base of the loopback game server: the sample player's buildings on their grids, the two
// builder queues, the farm's and mine's stores, the watchtower, a forge and a camp. It pushes the
// home at login and answers the building, forge and camp requests on its own clock, refusing what
// the real server refuses (no free builder, short resources or items, too few gems). A production
// takes its formula's items from the player's bag, and the camp's drawn heroes join the player's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ConfStore.h"
#include "loopserver/LoopServer.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/building.pb.h"
#include "protocol/schema/item.pb.h"
#include "protocol/schema/resource.pb.h"

namespace loginroad {

class HomeServer : public std::enable_shared_from_this<HomeServer> {
public:
    // The sample home at the server time `nowMs`, for a player holding these amounts. The config
    // tables must be loaded.
    HomeServer(std::int64_t nowMs, std::int64_t food, std::int64_t iron, std::int64_t recruits, std::int64_t gems);

    // The home's login pushes, 5001 to 5002, as they stand at `nowMs`.
    std::vector<std::shared_ptr<google::protobuf::Message>> LoginPushes(std::int64_t nowMs);
    // Teaches the server the home's requests; `nowMs` is its clock. The server's scripts keep the
    // home alive.
    void Teach(loopserver::LoopServer& server, std::function<std::int64_t()> nowMs);
    // Pushes what came due by `nowMs` (finished research, made items, trained heroes) as the real
    // server does when its time comes; without it the loopback catches up at the next request.
    void PushDue(loopserver::LoopServer& server, std::int64_t nowMs);
    // What came due by `nowMs`, for a script of the server to send with its own answer.
    std::vector<std::shared_ptr<google::protobuf::Message>> Due(std::int64_t nowMs);

    // Takes `amount` of food for another road's request (a troop level-up): the player's update
    // push, or nothing, and no change, when the player holds less.
    std::shared_ptr<google::protobuf::Message> SpendFood(std::int64_t amount);
    // The level of the home's first building of a class (its id order), 0 when it has none: what
    // the client's home model answers for the same class.
    int FirstLevel(int buildingClass);
    // The speed-up cards of the player's bag, which the home's card uses spend.
    void HoldItems(const msg::SCItemInit& items);
    // From now on the cards are the player's bag itself, which other roads fill and spend too; it
    // must outlive the server's scripts.
    void ShareBag(msg::SCItemInit& bag);
    // The player's heroes, which the camp's trained heroes join when they are drawn; they must
    // outlive the server's scripts.
    void ShareHeroes(msg::SCHeroInit& heroes);
    // The purse the home keeps, as another road spends or fills it (the raids' re-roll and loot).
    struct Purse {
        std::int64_t& food;
        std::int64_t& iron;
        std::int64_t& gems;
        // What the food and iron stores hold at most, as the client reckons them from the same
        // buildings: a gain beyond them is lost.
        std::int64_t foodCap;
        std::int64_t ironCap;
    };
    using Pushes = std::vector<std::shared_ptr<google::protobuf::Message>>;
    // Changes the purse under the home's lock; `change` answers false to refuse (and must then leave
    // it as it was). The push that tells the client of an accepted change, none for a refusal.
    Pushes WithPurse(const std::function<bool(Purse&)>& change);
    // The purse as it stands, for the login record.
    struct Amounts {
        std::int64_t food = 0, iron = 0, gems = 0, recruits = 0;
    };
    Amounts Held();
    // Fills the food (resource 2) or iron (3) store to `percent` of its room for the gems that
    // `price` asks for the amount missing; nothing for a full store or too few gems.
    Pushes FillStore(int resourceSn, int percent, const std::function<std::int64_t(std::int64_t)>& price);
    // A CSExchangeFunc function the home does not know, answered by another road under the home's
    // lock; the home adds the resource push and the exchange result (a success when `handle` gave
    // any push).
    void OnExchange(std::int32_t funcType, std::function<Pushes(const msg::CSExchangeFunc&, Purse&)> handle);

    // The buildings, builders, forge, camp and watchtower as they stand, for the player's file; and
    // back from it (false, and the home as it was, for a part that is not one).
    nlohmann::json Kept();
    bool Restore(const nlohmann::json& kept);

    // Grid ids of the sample home.
    static constexpr int kFreeResourceGrid = 1006;
    static constexpr int kFarmId = 3;
    static constexpr int kForgeId = 7;
    static constexpr int kCampId = 8;
    static constexpr int kWatchtowerId = 9;
    static constexpr int kMagicId = 10;

private:
    struct Building {
        int id = 0;
        int grid = 0;
        int conf = 0;
        int status = 0;
        std::int64_t stored = 0;     // farm and mine: the amount at `storedAt`
        std::int64_t storedAt = 0;
    };
    struct Worker {
        int id = 0;
        bool vip = false;
        int buildingId = 0;
        int status = 0;
        std::int64_t endMs = 0;
        std::int64_t lifeEndMs = 0;
    };
    // A forge's or camp's research and queue, with their ends on the server's clock.
    struct Workshop {
        int buildingId = 0;
        std::vector<int> unlocked;
        int researchId = 0;
        std::int64_t researchEndMs = 0;
        bool researchTold = false;  // its end was pushed
        int buildId = 0;
        int queued = 0;  // units in the queue, the one in work included
        std::int64_t queueEndMs = 0;
        int itemId = 0;
        int itemCnt = 0;
        std::vector<int> heroIds;
    };
    using Steps = std::vector<loopserver::Action>;

    Pushes buildingPushes(const Building& b, std::int64_t now);
    msg::DCommonBuilding record(const Building& b) const;
    msg::DBuildingWorker worker(const Worker& w, std::int64_t now) const;
    msg::SCBuildingCraft forgeRecord(std::int64_t now) const;
    msg::SCBuildingTrain campRecord(std::int64_t now) const;
    std::shared_ptr<google::protobuf::Message> human() const;

    Worker* freeWorker(std::int64_t now);
    Worker* workerOn(int buildingId);
    // Ends the work whose time is over; the pushes that tell the client.
    void tick(std::int64_t now, Pushes& out);
    void finishWork(Worker& w, std::int64_t now, Pushes& out);
    bool pay(int resourceSn, std::int64_t amount);
    // A formula's items (each sn with the count at its place): whether the shared bag holds them,
    // and taking them, with the push of the bag's change. Without a shared bag nothing is asked.
    bool holdsItems(const ConfList<std::int32_t>& sns, const ConfList<std::int32_t>& counts) const;
    std::shared_ptr<google::protobuf::Message> takeItems(const ConfList<std::int32_t>& sns, const ConfList<std::int32_t>& counts);
    std::int64_t* purse(int resourceSn);
    std::int64_t cap(int buildingClass) const;
    int classOf(const Building& b) const;

    // Pays `amount` of a resource, the missing part with gems (one a unit) when allowed.
    bool payOrExchange(int resourceSn, std::int64_t amount, bool withGems);
    Pushes buy(int conf, int grid, std::int64_t now, bool withGems);
    Pushes upgrade(int buildingId, std::int64_t now, bool withGems);
    Pushes completeWorker(int buildingId, std::int64_t now);
    Pushes collect(int buildingId, std::int64_t now);
    Pushes relocate(int a, int b);
    Pushes research(Workshop& w, int sn, bool forge, std::int64_t now);
    Pushes produce(Workshop& w, int sn, bool forge, std::int64_t now);
    Pushes completeResearch(Workshop& w, bool forge, std::int64_t now);
    Pushes completeQueue(Workshop& w, bool forge, std::int64_t now);
    Pushes drawResearch(Workshop& w, bool forge, std::int64_t now);
    Pushes draw(Workshop& w, bool forge, std::int64_t now);
    // Speed-up cards on a building's, forge's or camp's running work; refused when the card is not
    // one, not held as often, or nothing of its kind runs there.
    Pushes useCards(const msg::CSItemUseNew& m, std::int64_t now);

    std::mutex lock_;
    std::map<std::int32_t, std::function<Pushes(const msg::CSExchangeFunc&, Purse&)>> exchanges_;
    std::map<int, Building> buildings_;
    std::vector<Worker> workers_;
    std::map<int, int> cards_;  // item sn -> count, until the bag is shared
    msg::SCItemInit* bag_ = nullptr;
    msg::SCHeroInit* heroes_ = nullptr;
    int heldCards(int sn) const;
    void keepCards(int sn, int count);
    Workshop forge_, camp_;
    std::int64_t food_ = 0, iron_ = 0, recruits_ = 0, gems_ = 0;
    std::int64_t towerFood_ = 0, towerIron_ = 0, towerCountedAt_ = 0, towerCollectedAt_ = 0;
    int nextBuildingId_ = 100;
    int nextHeroId_ = 9000;
};

// A copy of a message as one of the server's pushes, and pushes as the steps of a script.
template <class M>
std::shared_ptr<google::protobuf::Message> Make(const M& message) {
    return std::make_shared<M>(message);
}
std::vector<loopserver::Action> Steps(const HomeServer::Pushes& pushes);

}  // namespace loginroad

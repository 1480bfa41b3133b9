/*
 * Answers the shop's requests: recharge orders, goods, gift bags, the VIP reward, avatar parts and
 * the recharge-points event. TeachShop builds one ShopState, which the request handlers, the login
 * push and the save source share; each of them takes its lock before calling the functions here,
 * so those must not lock it again. A purchase checks the request, then the payment, and only then
 * hands out what was bought. A recharge takes two requests in order, since Settle pays out only
 * against an order that Order opened. The event's progress lives in the state and is saved and
 * read back as one JSON part.
 */
#include "loginroad/ShopRoad.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "config/tables/ConfConstants.h"
#include "config/rules/DiamondPrice.h"
#include "config/tables/ConfFoodPrice.h"
#include "config/tables/ConfGiftBag.h"
#include "config/tables/ConfGiftDrop.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfIronPrice.h"
#include "config/tables/ConfPointsReward.h"
#include "config/tables/ConfPointsStore.h"
#include "config/tables/ConfRechargePackage.h"
#include "config/tables/ConfShop.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/MissionRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/calendar.pb.h"
#include "protocol/schema/item.pb.h"

namespace loginroad {

namespace {

using Actions = std::vector<loopserver::Action>;
constexpr std::int32_t kPointEventSn = 1;
constexpr std::int32_t kSamplePoints = 650;
// A span rather than a point in time: two days, 172,800,000 ms, sent as the time a gift bag has
// left.
constexpr std::int64_t kBagOnSaleMs = 2LL * 24 * 3600 * 1000;
// Counted in seconds, while the account holds its expiry in milliseconds, so Settle multiplies it
// by 1000.
constexpr std::int64_t kVipPeriodSeconds = 7LL * 24 * 3600;
constexpr std::int32_t kVipDailyGems = 50;
// The kinds of the shop's goods, and the resources the store fills hold.
constexpr std::int32_t kFoodFill = 1, kIronFill = 2, kEnergyFill = 3, kHeroBag = 5, kBattleItem = 8, kShopItem = 21;
constexpr int kFoodResource = 2, kIronResource = 3;

// What a gift bag holds: each sure entry of its gift drop, and of a bag of chances the likeliest.
msg::DDropInfo BagContents(const ConfGiftBag& bag) {
    msg::DDropInfo drop;
    const auto gift = bag.Contents();
    if (!gift) return drop;
    // The other columns of a gift drop may be shorter than dropID, so a missing entry reads as the
    // given default instead of running past the end.
    const auto at = [](const auto& list, std::size_t i, std::int32_t otherwise) {
        return i < list.size() ? static_cast<std::int32_t>(list[i]) : otherwise;
    };
    const auto give = [&](std::size_t i) {
        msg::DBonus& bonus = *drop.add_bonus();
        bonus.set_type(at(gift->dropType, i, 0));
        bonus.set_amounttype(gift->dropID[i]);
        bonus.set_amount(at(gift->dropNumber, i, 0));
    };
    std::size_t likeliest = 0;
    // A weight of 1000 or more, or a missing one, makes an entry sure. Weights 1000 and 400 give
    // just the first entry. Weights 300 and 700 give none here, and the line after the loop then
    // gives the second. On a tie the earlier entry stays the likeliest.
    for (std::size_t i = 0; i < gift->dropID.size(); ++i) {
        if (at(gift->dropWeight, i, 1000) > at(gift->dropWeight, likeliest, 1000)) likeliest = i;
        if (at(gift->dropWeight, i, 1000) >= 1000) give(i);
    }
    if (drop.bonus_size() == 0 && !gift->dropID.empty()) give(likeliest);
    return drop;
}

struct ShopState {
    // Guards all the fields below. It is not recursive, so code that runs under it must not take
    // it again.
    std::mutex lock;
    // Not owned: the player must outlive the handlers, which keep using this pointer.
    SamplePlayer* player = nullptr;  // the run's one player, whom every purchase changes
    msg::DHumanRecord record;  // the account's record, with the avatar parts it owns
    std::map<std::int32_t, std::int32_t> bagsBought;   // gift bag sn → bought
    // Orders of one package wait in the order they were opened, and Settle takes the oldest.
    std::map<std::int32_t, std::deque<std::string>> openOrders;  // package sn → order ids
    // Counts up from 0 for each ShopState, as `payments` does, so the ids are unique within one
    // state.
    int orders = 0;
    int payments = 0;
    std::function<std::int64_t()> nowMs;  // the server's clock, which the VIP reward periods run on
    // The recharge-points event: its goods bought and its tiers' states (type → group → state).
    std::int32_t pointItem = 0;
    msg::DRechargePointInfo pointInfo;
    std::map<std::int32_t, std::int32_t> pointGoodsBought;
    // A state is 0 for a tier not reached, 1 for one that can be claimed and 2 for one already
    // claimed.
    std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> tierStates;
    std::int64_t pointStart = 0, pointEnd = 0;
};

Actions Order(ShopState& s, const msg::CSRequestOrderId& request) {
    msg::SCRequestOrderId reply;
    reply.set_productsn(request.productsn());
    // The package is checked before the counter moves, so an unknown one uses up no order id and
    // leaves no open order.
    if (!ConfRechargePackage::Get(request.productsn())) {
        reply.set_ret(ShopRoadError::UnknownPackage);
        return {Send(reply)};
    }
    const std::string id = "loop-order-" + std::to_string(++s.orders);
    s.openOrders[request.productsn()].push_back(id);
    reply.set_ret(0);
    reply.set_orderid(id);
    return {Send(reply)};
}

Actions Settle(ShopState& s, const msg::CSRechargeTest& request) {
    auto open = s.openOrders.find(request.productsn());
    const auto& package = ConfRechargePackage::Get(request.productsn());
    // Without an open order for the package there is nothing to settle: the answer is empty, with
    // no reply and no payment number used.
    if (open == s.openOrders.end() || open->second.empty() || !package) return {};
    // The order is used up before anything is given, so each order pays out once and a repeated
    // request needs a new one.
    open->second.pop_front();
    const std::string transId = std::to_string(++s.payments);
    // Packages of type 1 pay gems into the purse and have a success message of their own. The
    // other types share the second message, and type 2 also extends the VIP time.
    if (package->type == 1) {
        msg::DDropInfo coins;
        coins.set_diamond(package->coinNumber);
        Actions out = GiveDrop(*s.player, coins);
        msg::SCRechargeSuccess done;
        done.set_productsn(package->sn);
        done.set_transid(transId);
        done.set_diamond(package->coinNumber);
        out.push_back(Send(done));
        return out;
    }
    Actions out;
    if (package->type == 2) {
        msg::DHuman& human = *s.player->character.mutable_human();
        const std::int64_t from = std::max<std::int64_t>(human.vipexpiretime(), 0);
        human.set_vipexpiretime(from + kVipPeriodSeconds * 1000);
        msg::DHuman changed;
        changed.set_vipexpiretime(human.vipexpiretime());
        out.push_back(Send(HumanChange(changed)));
    }
    msg::SCRechargeSuccessVipAndGift done;
    done.set_productsn(package->sn);
    done.set_transid(transId);
    // Calling the accessor is enough to make the drop present in the message, though empty.
    done.mutable_dropinfo();
    out.push_back(Send(done));
    return out;
}

Actions BuyGood(ShopState& s, const msg::CSBuyShopItem& request) {
    msg::SCBuyShopItemResult reply;
    reply.set_sn(request.sn());
    const auto& row = ConfShop::Get(request.sn());
    // Worked out before the row is checked, hence the null guard. The product is taken in 64 bits
    // so that a large count cannot overflow it.
    const std::int64_t cost = row ? static_cast<std::int64_t>(row->price) * std::max(request.count(), 1) : 0;
    // A row that is not for sale and a count below 1 are refused with the same code as an unknown
    // good.
    if (!row || row->sell == 0 || request.count() < 1) {
        reply.set_result(false);
        reply.set_errorcode(ShopRoadError::UnknownGood);
        return {Send(reply)};
    }
    SamplePlayer& player = *s.player;
    Actions out;
    const auto refused = [&reply] {
        reply.set_result(false);
        reply.set_errorcode(ShopRoadError::NotEnoughGems);
        return Actions{Send(reply)};
    };
    if (row->typeId == kFoodFill || row->typeId == kIronFill) {
        // The store's room and the gem price are the server's own, not the client's sums.
        const bool food = row->typeId == kFoodFill;
        const auto curve = food ? DiamondPrice::InitDiamondPairs<ConfFoodPrice>() : DiamondPrice::InitDiamondPairs<ConfIronPrice>();
        const HomeServer::Pushes filled =
            player.home ? player.home->FillStore(food ? kFoodResource : kIronResource, row->value,
                                                 [&curve](std::int64_t amount) { return DiamondPrice::GetLackTokForGem(amount, curve); })
                        : HomeServer::Pushes{};
        // No pushes means that the store was not filled, which also covers a player without a
        // home. The fill does its own charging, so `cost` is not used on this path.
        if (filled.empty()) return refused();
        for (const auto& push : filled) out.push_back(loopserver::Action::Reply(*push));
    } else if (!PayGems(player, cost, out)) {
        return refused();
    }
    msg::DHuman& human = *player.character.mutable_human();
    msg::DHuman changed;
    if (row->typeId == kEnergyFill) {
        const auto& level = ConfHuman::Get(human.level());
        // Energy is filled up to the level's amount and never lowered: with a level amount of 100,
        // a player at 30 goes to 100 and one at 120 stays there. A level without a row leaves the
        // energy alone.
        human.set_pveenergy(std::max(human.pveenergy(), level ? level->pveEnergy : 0));
        changed.set_pveenergy(human.pveenergy());
    } else if (row->typeId == kHeroBag) {
        human.set_buyherobagamount(human.buyherobagamount() + 1);
        changed.set_buyherobagamount(human.buyherobagamount());
    } else if (row->typeId == kBattleItem || row->typeId == kShopItem) {
        // For these goods the row's value is the sn of the item to add, not an amount.
        out.push_back(Send(AddItems(player, {{row->value, request.count()}})));
    }
    // Only the energy and hero bag branches set a field in `changed`; for other goods it is empty
    // and no account update goes out.
    if (changed.ByteSizeLong() > 0) out.push_back(Send(HumanChange(changed)));
    reply.set_result(true);
    out.push_back(Send(reply));
    // Counted after the refusals have returned, so a failed purchase does not advance a mission.
    const auto missions = CountMissions(player, MissionCount::ShopBuys);
    out.insert(out.end(), missions.begin(), missions.end());
    return out;
}

Actions BuyBag(ShopState& s, const msg::CSBuyDiamondGiftbag& request) {
    msg::SCBuyDiamondGiftbag reply;
    reply.set_sn(request.sn());
    const auto& row = ConfGiftBag::Get(request.sn());
    if (!row) {
        reply.set_ret(ShopRoadError::UnknownGood);
        return {Send(reply)};
    }
    // A reference into the map, so the increment below is stored at once. A bag not bought before
    // starts at 0.
    std::int32_t& bought = s.bagsBought[row->sn];
    // Checked before the gems are taken, so a sold-out bag costs nothing. With a limit of 1, the
    // first purchase sees 0 and passes, and the second sees 1 and is refused.
    if (bought >= row->limitNumber) {
        reply.set_ret(ShopRoadError::SoldOut);
        return {Send(reply)};
    }
    Actions out;
    if (!PayGems(*s.player, row->number, out)) {
        reply.set_ret(ShopRoadError::NotEnoughGems);
        return {Send(reply)};
    }
    ++bought;
    // The next login counts the bag as bought.
    for (msg::DShopGiftBag& held : *s.player->giftBags.mutable_diamondgiftbaglist())
        if (held.sn() == row->sn) held.set_buynum(bought);
    msg::SCUserShopDiamondGiftbagUpdate stock;
    msg::DShopGiftBag& bag = *stock.add_mods();
    bag.set_sn(row->sn);
    bag.set_buynum(bought);
    bag.set_lefttime(kBagOnSaleMs);
    reply.set_ret(0);
    *reply.mutable_dropinfo() = BagContents(*row);
    // The drop given is the one already written into the reply, so what the client shows and what
    // the player receives are the same.
    const Actions given = GiveDrop(*s.player, reply.dropinfo());
    out.insert(out.end(), given.begin(), given.end());
    out.push_back(Send(stock));
    out.push_back(Send(reply));
    return out;
}

// The running period's VIP reward, once, for a player who holds VIP time; the time it was taken
// goes back with it, so that the client's marker goes.
Actions VipDaily(ShopState& s) {
    msg::SCObtainVipDailyReward reply;
    msg::DHuman& human = *s.player->character.mutable_human();
    // Both times are brought from milliseconds to seconds, the unit in which VipRewardDue gets its
    // three arguments here.
    const std::int64_t now = s.nowMs() / 1000, expiry = human.vipexpiretime() / 1000;
    if (now >= expiry || !ConfConstants::VipRewardDue(human.lastviprewardtime() / 1000, now, expiry)) {
        reply.set_result(false);
        // With VIP time still running, only the due check can have refused, so the reward of this
        // period was already taken; otherwise the VIP time is over.
        reply.set_errorcode(now < expiry ? ShopRoadError::AlreadyClaimed : ShopRoadError::NotVip);
        return {Send(reply)};
    }
    human.set_lastviprewardtime(s.nowMs());
    msg::DHuman changed;
    changed.set_lastviprewardtime(human.lastviprewardtime());
    reply.set_result(true);
    reply.mutable_dropinfo()->set_diamond(kVipDailyGems);
    Actions out = GiveDrop(*s.player, reply.dropinfo());
    out.push_back(Send(HumanChange(changed)));
    out.push_back(Send(reply));
    return out;
}

// An avatar part for gems: the part joins the account's record, which goes out whole (an update
// replaces the guide records and the rest along with the parts owned).
Actions BuyAvatar(ShopState& s, const msg::CSBuyAvatarGift& request) {
    msg::SCBuyAvatarGift reply;
    reply.set_sn(request.sn());
    // The start time does not affect the sn, goods or price of an offer, and those are the fields
    // read here, so 0 will do. The price comes from this list and not from the request.
    const msg::SCAvatarGiftUpdate offers = ShopAvatarOffers(0);
    const auto offer = std::find_if(offers.gifts().begin(), offers.gifts().end(), [&](const auto& o) { return o.sn() == request.sn(); });
    if (offer == offers.gifts().end()) {
        reply.set_ret(ShopRoadError::UnknownGood);
        return {Send(reply)};
    }
    Actions out;
    if (!PayGems(*s.player, offer->price(), out)) {
        reply.set_ret(ShopRoadError::NotEnoughGems);
        return {Send(reply)};
    }
    msg::DBuyAvatar& owned = *s.record.add_buyavatar();
    owned.set_avatarsn(offer->goodssn());
    owned.set_owntime(s.player->character.human().lastlogindate());
    *s.player->records.mutable_humanrecord() = s.record;
    msg::SCHumanRecordUpdate record;
    *record.mutable_humanrecord() = s.record;
    reply.set_ret(0);
    out.push_back(Send(record));
    out.push_back(Send(reply));
    return out;
}


// ---- the recharge-points event

template <class M>
void AddPointRecords(const ShopState& s, M& m) {
    // Written for both the login snapshot and the later updates, whose messages name these lists
    // alike, so the two report the same progress.
    for (const auto& [sn, num] : s.pointGoodsBought) {
        msg::DPointStoreKV& kv = *m.add_buyrecords();
        kv.set_sn(sn);
        kv.set_num(num);
    }
    for (const auto& [type, tiers] : s.tierStates)
        for (const auto& [group, state] : tiers) {
            // Type 0 goes to the first list, type 1 to the second and any other type to the third.
            msg::DPointStoreKV& kv = type == 0 ? *m.add_contrecoreds() : type == 1 ? *m.add_everydayrecoreds() : *m.add_totalrecoreds();
            kv.set_sn(group);
            kv.set_num(state);
        }
}

msg::SCRechargePointUpdate PointUpdate(const ShopState& s) {
    msg::SCRechargePointUpdate update;
    update.set_sn(kPointEventSn);
    *update.mutable_info() = s.pointInfo;
    AddPointRecords(s, update);
    return update;
}

// A stack as the client's bag keeps it: a change even when it holds none.
msg::SCItemChange StackOf(const ShopState& s, std::int32_t sn) {
    msg::SCItemChange items;
    msg::DItemInfo& held = *items.add_mod();
    held.set_sn(sn);
    // Read from the bag at the time of the call, so it must come after the AddItems calls whose
    // result it reports.
    held.set_count(HeldItem(*s.player, sn));
    return items;
}

// Points buy goods within each good's limit; the balance is the points item in the bag.
Actions BuyWithPoints(ShopState& s, const msg::CSPointStoreBuy& request) {
    msg::SCPointStoreBuyResult reply;
    reply.set_result(false);
    const auto& row = ConfPointsStore::Get(request.sn());
    if (!row || request.num() < 1) {
        reply.set_errorcode(PointsRoadError::SpendFailed);
        return {Send(reply)};
    }
    std::int32_t& bought = s.pointGoodsBought[row->sn];
    // The sum is taken in 64 bits so that a huge request cannot wrap round and pass. With a limit
    // of 5 and 2 bought, 3 more are allowed and 4 are refused.
    if (static_cast<std::int64_t>(bought) + request.num() > row->limitNum) {
        reply.set_errorcode(PointsRoadError::OverLimit);
        return {Send(reply)};
    }
    const std::int64_t cost = static_cast<std::int64_t>(row->Points) * request.num();
    const std::int32_t points = HeldItem(*s.player, s.pointItem);
    if (points < cost) {
        reply.set_errorcode(PointsRoadError::NotEnoughPoints);
        return {Send(reply)};
    }
    // The cast is exact because the check above has limited the cost to the points held, which are
    // a 32-bit count. The returned change is dropped: an emptied stack would be reported as
    // removed, while StackOf sends it as a count of 0.
    AddItems(*s.player, {{s.pointItem, static_cast<std::int32_t>(-cost)}});
    bought += request.num();
    AddItems(*s.player, {{row->ItmeSn, request.num()}});
    s.pointInfo.set_costcount(static_cast<std::int32_t>(s.pointInfo.costcount() + cost));
    reply.set_result(true);
    return {Send(reply), Send(StackOf(s, s.pointItem)), Send(StackOf(s, row->ItmeSn)), Send(PointUpdate(s))};
}

// A claimable tier gives its rewards and becomes claimed.
Actions ClaimTier(ShopState& s, const msg::CSReceiveRechargeReward& request) {
    msg::SCReceiveRechargeRewardResult reply;
    reply.set_result(false);
    auto& tiers = s.tierStates[request.tid()];
    const auto tier = tiers.find(request.gid());
    // A tier that the event does not list is refused like one not reached yet.
    if (tier == tiers.end() || tier->second == 0) {
        reply.set_errorcode(PointsRoadError::NotReached);
        return {Send(reply)};
    }
    if (tier->second == 2) {
        reply.set_errorcode(PointsRoadError::AlreadyClaimed);
        return {Send(reply)};
    }
    // Marked before the rewards go out, so the update built at the end already shows the tier as
    // claimed.
    tier->second = 2;
    reply.set_result(true);
    Actions out{Send(reply)};
    // A tier can have several reward rows, and each row of the same type and group is given. In
    // this table limitNum is the amount of the reward.
    for (const auto& row : ConfPointsReward::array)
        if (row->Type == request.tid() && row->Group == request.gid()) {
            AddItems(*s.player, {{row->ItmeSn, row->limitNum}});
            out.push_back(Send(StackOf(s, row->ItmeSn)));
        }
    out.push_back(Send(PointUpdate(s)));
    return out;
}

// A cumulative-recharge event, two days in of seven: today 30 recharged, the first total tier
// reached and claimable, the first daily tier not yet.
void StartPointEvent(ShopState& s, std::int64_t now) {
    constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
    s.pointStart = now - 2 * kDayMs;
    s.pointEnd = now + 5 * kDayMs;
    s.pointInfo.set_contday(2);
    s.pointInfo.set_rechargecount("60");
    s.pointInfo.set_pointcount(kSamplePoints);
    s.pointInfo.set_costcount(0);
    s.pointInfo.set_todaycount(30);
    // Goods and tiers are entered at 0 so that the client's lists name each of them, even before
    // anything is bought or reached.
    for (const auto& row : ConfPointsStore::array) s.pointGoodsBought[row->sn] = 0;
    for (const auto& row : ConfPointsReward::array) s.tierStates[row->Type][row->Group] = 0;
    // The tier is opened only when the table has it, so no claimable tier without rewards appears.
    if (s.tierStates[2].count(1)) s.tierStates[2][1] = 1;
}

msg::SCRechargePointInit PointSnapshot(const ShopState& s) {
    msg::SCRechargePointInit init;
    init.set_sn(kPointEventSn);
    init.set_starttime(s.pointStart);
    init.set_endtime(s.pointEnd);
    init.set_activitytype(0);
    init.set_acttype(1);
    *init.mutable_info() = s.pointInfo;
    AddPointRecords(s, init);
    return init;
}

constexpr const char* kPointsPart = "pointsEvent";

// Goods are saved as rows of two numbers and tiers as rows of three, in the order that
// ReadPointsPart takes them back. A change of layout has to be made in both.
nlohmann::json PointsPart(const ShopState& s) {
    nlohmann::json goods = nlohmann::json::array(), tiers = nlohmann::json::array();
    for (const auto& [sn, bought] : s.pointGoodsBought) goods.push_back({sn, bought});
    for (const auto& [type, groups] : s.tierStates)
        for (const auto& [group, state] : groups) tiers.push_back({type, group, state});
    // The JSON library turns a braced list of pairs that begin with strings into an object, so
    // these become named members.
    return {{"start", s.pointStart}, {"end", s.pointEnd}, {"info", MessageText(s.pointInfo)}, {"goods", std::move(goods)},
            {"tiers", std::move(tiers)}};
}

// Into `s` only when the whole part reads.
bool ReadPointsPart(const nlohmann::json& part, ShopState& s) {
    const auto integers = [](const nlohmann::json& row, std::size_t count) {
        return row.is_array() && row.size() == count && std::all_of(row.begin(), row.end(), [](const auto& v) { return v.is_number_integer(); });
    };
    // The keys are checked before they are read because indexing a const JSON object with a
    // missing key is undefined, and reading a value as the wrong type throws.
    if (!part.is_object() || !part.contains("start") || !part["start"].is_number_integer() || !part.contains("end") ||
        !part["end"].is_number_integer() || !part.contains("goods") || !part["goods"].is_array() || !part.contains("tiers") ||
        !part["tiers"].is_array() || !part.contains("info"))
        return false;
    msg::DRechargePointInfo info;
    if (!ReadMessage(part["info"], info)) return false;
    std::map<std::int32_t, std::int32_t> goods;
    for (const auto& row : part["goods"]) {
        if (!integers(row, 2)) return false;
        // When an sn appears twice, the later row wins.
        goods[row[0].get<std::int32_t>()] = row[1].get<std::int32_t>();
    }
    std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> tiers;
    for (const auto& row : part["tiers"]) {
        if (!integers(row, 3)) return false;
        tiers[row[0].get<std::int32_t>()][row[1].get<std::int32_t>()] = row[2].get<std::int32_t>();
    }
    // From here on nothing is refused. The values were gathered in locals until now, so a part
    // that fails halfway leaves the state as StartPointEvent set it up.
    s.pointStart = part["start"].get<std::int64_t>();
    s.pointEnd = part["end"].get<std::int64_t>();
    s.pointInfo = std::move(info);
    s.pointGoodsBought = std::move(goods);
    s.tierStates = std::move(tiers);
    return true;
}

// The points event as the last start left it (what was bought, what was claimed, when it ends);
// false when the file kept none of it, and the event starts afresh.
bool KeepPoints(PlayerFile& file, const std::shared_ptr<ShopState>& state) {
    // A null part means that no event was saved. That is no error, so the file is set aside only
    // when a part exists and does not read.
    const nlohmann::json* kept = file.Part(kPointsPart);
    const bool read = kept && ReadPointsPart(*kept, *state);
    if (kept && !read) file.SetAside("has no readable points event");
    // Registered whether or not a part was read, so that a fresh event is saved too. The callback
    // shares ownership of the state and takes the lock itself, because it runs outside the request
    // handlers.
    file.Source(kPointsPart, [state] {
        std::lock_guard guard(state->lock);
        return PointsPart(*state);
    });
    return read;
}

}  // namespace

msg::SCAvatarGiftUpdate ShopAvatarOffers(std::int64_t nowMs) {
    msg::SCAvatarGiftUpdate update;
    const struct {
        std::int32_t goods, stall, price;
    } offers[] = {{102, 1, 500}, {201, 2, 200}, {205, 2, 200}, {209, 2, 300}, {301, 2, 150}, {302, 2, 250}};
    std::int32_t location = 0;
    for (const auto& o : offers) {
        msg::DAvatarGiftInfo& gift = *update.add_gifts();
        // The sn uses the location before it is raised: the first offer has sn 700 at location 1,
        // the second sn 701 at location 2. BuyAvatar finds an offer by this sn, so reordering the
        // list changes what an sn buys.
        gift.set_sn(700 + location);
        gift.set_group(1);
        gift.set_goodssn(o.goods);
        gift.set_stall(o.stall);
        gift.set_location(++location);
        gift.set_price(o.price);
        gift.set_timestart(nowMs);
        gift.set_timeend(nowMs + 7LL * 24 * 3600 * 1000);
    }
    return update;
}

msg::SCRechargePackageList ShopPackages() {
    msg::SCRechargePackageList list;
    list.set_paycallbackurl("https://127.0.0.1/pay");
    for (const auto& row : ConfRechargePackage::array) {
        msg::DRechargePackage& p = *list.add_packagelist();
        p.set_sn(row->sn);
        p.set_type(row->type);
        p.set_name(row->name);
        p.set_desc(row->desc);
        p.set_rechargeimage(row->rechargeImage);
        p.set_bgimage(row->bgImage);
        p.set_layout(row->layout);
        p.set_priority(row->priority);
        p.set_priceid(row->priceId);
        p.set_showprice(row->showPrice);
        p.set_coinnumber(row->coinNumber);
        p.set_labeldesc(row->labelDesc);
        p.set_labelcolor(row->labelColor);
        p.set_discount(row->discount);
        p.set_limittype(row->limitType);
        p.set_limitnum(row->limitNum);
        p.set_selltype(row->sellType);
        p.set_dropid(row->dropId);
        p.set_alliancegift(row->allianceGift);
    }
    return list;
}

msg::SCUserShopInfo ShopGiftBags() {
    msg::SCUserShopInfo info;
    for (const auto& row : ConfGiftBag::array) {
        msg::DShopGiftBag& bag = *info.add_diamondgiftbaglist();
        bag.set_sn(row->sn);
        // Each bag starts as not bought; BuyBag raises the number in the player's own list, and
        // TeachShop reads it back from there.
        bag.set_buynum(0);
        bag.set_lefttime(kBagOnSaleMs);
    }
    return info;
}

// Sets up the whole state before the login push and the handlers are registered, which is why it
// fills the state without taking the lock.
void TeachShop(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs) {
    auto state = std::make_shared<ShopState>();
    state->player = &player;
    state->nowMs = std::move(nowMs);
    state->record = player.records.humanrecord();
    // A bag bought at an earlier start stays bought.
    for (const msg::DShopGiftBag& bag : player.giftBags.diamondgiftbaglist()) state->bagsBought[bag.sn()] = bag.buynum();
    state->pointItem = ConfConstants::RechargeActivityPointItemId();
    // The fresh event goes in first, and KeepPoints replaces it only when a saved one reads in
    // full, so the state holds a complete event either way.
    StartPointEvent(*state, player.character.human().lastlogindate());
    // The player comes to the recharge-points event with points to spend; a kept event's points
    // left are in the kept bag.
    const bool kept = player.kept && KeepPoints(*player.kept, state);
    // The avatar shop's week runs from the first start.
    if (player.kept) KeepRecord(*player.kept, "avatarOffers", player.avatarOffers);
    auto held = std::find_if(player.items.mutable_items()->begin(), player.items.mutable_items()->end(),
                             [&](const msg::DItemInfo& item) { return item.sn() == state->pointItem; });
    if (!kept && held != player.items.mutable_items()->end()) {
        // A fresh event sets the balance outright, so points left in the bag from elsewhere are
        // not added to it.
        held->set_count(kSamplePoints);
    } else if (!kept && state->pointItem > 0) {
        msg::DItemInfo& points = *player.items.add_items();
        points.set_sn(state->pointItem);
        points.set_count(kSamplePoints);
    }
    // The snapshot is built when the push is asked for, not now, so a later login shows the
    // purchases and claims made since.
    player.loginPushes.push_back([state] {
        std::lock_guard guard(state->lock);
        return Send(PointSnapshot(*state));
    });
    // Wraps each answer so that it runs under the state's lock. The handlers hold the shared
    // state, which keeps it alive after TeachShop returns.
    auto on = [&server, state](std::int32_t id, auto answer) {
        server.OnFrame(id, [state, answer](const loopserver::ReceivedFrame& frame) {
            std::lock_guard guard(state->lock);
            return answer(*state, frame);
        });
    };
    using D = msg::MsgDef;
    on(D::CSRequestOrderId, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return Order(s, loopserver::Decode<msg::CSRequestOrderId>(f));
    });
    on(D::CSRechargeTest, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return Settle(s, loopserver::Decode<msg::CSRechargeTest>(f));
    });
    on(D::CSBuyShopItem, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return BuyGood(s, loopserver::Decode<msg::CSBuyShopItem>(f));
    });
    on(D::CSBuyDiamondGiftbag, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return BuyBag(s, loopserver::Decode<msg::CSBuyDiamondGiftbag>(f));
    });
    on(D::CSObtainVipDailyReward, [](ShopState& s, const loopserver::ReceivedFrame&) { return VipDaily(s); });
    on(D::CSPointStoreBuy, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return BuyWithPoints(s, loopserver::Decode<msg::CSPointStoreBuy>(f));
    });
    on(D::CSReceiveRechargeReward, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return ClaimTier(s, loopserver::Decode<msg::CSReceiveRechargeReward>(f));
    });
    on(D::CSBuyAvatarGift, [](ShopState& s, const loopserver::ReceivedFrame& f) {
        return BuyAvatar(s, loopserver::Decode<msg::CSBuyAvatarGift>(f));
    });
}

}  // namespace loginroad

#include "loginroad/GiftRoad.h"

#include <algorithm>
#include <array>
#include <optional>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "config/tables/ConfRechargePackage.h"
#include "config/tables/ConfSell.h"
#include "config/tables/ConfSignPackage.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/PlayerFile.h"
#include "loginroad/RoadReplies.h"
#include "loginroad/SharedPlayer.h"
#include "loginroad/WorldMapRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/calendar.pb.h"

namespace loginroad {

namespace {

using Actions = std::vector<loopserver::Action>;

struct Calendar {
    std::int32_t type = 0;
    std::int64_t start = 0, end = 0;
    std::vector<msg::DDailyGrid> grids;
};

struct GiftState {
    std::mutex lock;
    SamplePlayer* player = nullptr;  // the run's one player, whose purse pays
    msg::DHuman human;
    std::map<std::int32_t, msg::DGiftInfo> packs;  // sn → held pack
    std::vector<Calendar> calendars;
    msg::DLuckyWheel wheel;
    std::vector<msg::DDailyGrid> wheelSlots;
    std::int64_t tarotEnd = 0;
    msg::DActivityTarot tarot;
    msg::DActivityTarotConf tarotConf;
    std::mt19937_64 random{20261228};
};

constexpr std::int32_t kFundPack = 22000;
constexpr std::int32_t kNewLoginType = 1006;
constexpr std::int32_t kWheelType = 1008;
constexpr std::int32_t kFundNotBought = 2505;

// The package's sell type: 1 real money, 2 gems (the price id is the gem count), 3 free.
struct GiftPrice {
    std::int32_t sellType = 1;
    std::int64_t gems = 0;
};

GiftPrice PriceOf(const ConfRechargePackage& package) {
    GiftPrice price{package.sellType, 0};
    if (price.sellType == 2) std::from_chars(package.priceId.data(), package.priceId.data() + package.priceId.size(), price.gems);
    return price;
}

Actions RefusedBuy(msg::SCBuyNoRechargeGift& reply, std::int32_t code) {
    reply.set_result(false);
    reply.set_errorcode(code);
    return {loopserver::Action::Reply(reply)};
}

std::int64_t Gems(const GiftState& s) { return s.player->home ? s.player->home->Held().gems : 0; }

// Why an offer bought `bought` times cannot be taken again; none when it can, with its price.
std::optional<std::int32_t> Refusal(GiftState& s, std::int32_t sn, std::int32_t bought, GiftPrice& price) {
    const auto& package = ConfRechargePackage::Get(sn);
    const auto& row = ConfSell::Get(sn);
    if (!package || !row) return GiftRoadError::UnknownPack;
    price = PriceOf(*package);
    if (price.sellType == 1) return GiftRoadError::PaidWithMoney;
    if (bought >= row->limitNum) return GiftRoadError::SoldOut;
    // A fund reward is claimed only once the fund is bought.
    if (row->type == 1702 && (!s.packs.count(kFundPack) || s.packs[kFundPack].buyedamount() < 1)) return kFundNotBought;
    if (Gems(s) < price.gems) return GiftRoadError::NotEnoughGems;
    return std::nullopt;
}

// The price taken: the new gems when there were any, the offer's new state, then the answer.
Actions Sold(GiftState& s, std::int64_t gems, google::protobuf::Message& update, msg::SCBuyNoRechargeGift& reply,
             const msg::DDropInfo& drop) {
    Actions out;
    if (gems > 0) PayGems(*s.player, gems, out);
    const Actions given = GiveDrop(*s.player, drop);
    out.insert(out.end(), given.begin(), given.end());
    out.push_back(loopserver::Action::Reply(update));
    reply.set_result(true);
    *reply.mutable_dropinfo() = drop;
    out.push_back(loopserver::Action::Reply(reply));
    return out;
}

// Today's offer of a calendar, taken while stock is left; none when the sn is no calendar's
// today (the pack road answers it).
std::optional<Actions> ClaimDay(GiftState& s, const msg::CSBuyNoRechargeGift& request, msg::SCBuyNoRechargeGift& reply) {
    for (Calendar& c : s.calendars) {
        for (msg::DDailyGrid& cell : c.grids) {
            if (cell.sn() == request.sn() && cell.status() == 1) return RefusedBuy(reply, GiftRoadError::DayNotOpen);
            const bool makeUp = cell.status() == 4 && c.type == kNewLoginType;
            if (cell.sn() != request.sn() || (cell.status() != 2 && cell.status() != 3 && !makeUp)) continue;
            GiftPrice price;
            if (const auto code = Refusal(s, cell.sn(), cell.buyedamount(), price)) return RefusedBuy(reply, *code);
            // A missed login day is made up for the gems its day's sign row asks.
            if (makeUp) {
                const auto& sign = ConfSignPackage::Get(cell.num());
                price.gems += sign ? sign->redeemValue : 0;
                if (Gems(s) < price.gems) return RefusedBuy(reply, GiftRoadError::NotEnoughGems);
            }
            cell.set_buyedamount(cell.buyedamount() + 1);
            cell.set_status(3);
            msg::SCCalendarGiftUpdate update;
            *update.add_grids() = cell;
            return Sold(s, price.gems, update, reply, cell.dropinfo());
        }
    }
    return std::nullopt;
}

Actions Buy(GiftState& s, const msg::CSBuyNoRechargeGift& request) {
    msg::SCBuyNoRechargeGift reply;
    reply.set_sn(request.sn());
    if (auto claimed = ClaimDay(s, request, reply)) return *claimed;
    const auto held = s.packs.find(request.sn());
    if (held == s.packs.end()) return RefusedBuy(reply, GiftRoadError::UnknownPack);
    GiftPrice price;
    if (const auto code = Refusal(s, request.sn(), held->second.buyedamount(), price)) return RefusedBuy(reply, *code);
    held->second.set_buyedamount(held->second.buyedamount() + 1);
    // The next login lists the pack as bought, or the offer still to come does.
    for (auto* list : {s.player->gifts.mutable_giftinfos(), s.player->starterOffer.mutable_adds()})
        for (msg::DGiftInfo& pack : *list)
            if (pack.sn() == request.sn()) pack = held->second;
    msg::SCGiftUpdate update;
    *update.add_mods() = held->second;
    return Sold(s, price.gems, update, reply, held->second.dropinfo());
}


// ---- activities ----


msg::DDailyGrid Day(std::int32_t sn, std::vector<std::int32_t> days, std::int32_t status, std::int64_t disappear) {
    msg::DDailyGrid cell;
    cell.set_num(days.empty() ? 0 : days.front());
    for (std::int32_t d : days) cell.add_gridnum(d);
    cell.set_status(status);
    cell.set_sn(sn);
    cell.set_buyedamount(status == 3 || status == 5 ? 1 : 0);
    cell.set_dispeartime(disappear);
    return cell;
}

msg::DDropInfo DropReward(std::int32_t gems, std::int32_t food, std::vector<std::array<std::int32_t, 3>> bonuses) {
    msg::DDropInfo drop;
    drop.set_diamond(gems);
    drop.set_food(food);
    for (const auto& [type, id, amount] : bonuses) {
        msg::DBonus& b = *drop.add_bonus();
        b.set_type(type), b.set_amounttype(id), b.set_amount(amount);
    }
    return drop;
}

// Six days of offers, the third of them today, and a winter calendar of its own offers.
void AddCalendars(GiftState& s, std::int64_t now) {
    const std::int64_t start = now - 2 * kDay;
    Calendar daily{1003, start, now + 4 * kDay, {}};
    const std::int32_t sns[] = {11011, 11012, 11013, 11014, 11015};
    const std::int32_t states[] = {5, 4, 2, 1, 1};
    for (int i = 0; i < 5; ++i) {
        msg::DDailyGrid cell = Day(sns[i], {i + 1}, states[i], start + (i + 1) * kDay);
        *cell.mutable_dropinfo() = DropReward(i == 2 ? 300 : 0, 0, {{2, 1 + i % 3, 5 + i}});
        daily.grids.push_back(cell);
    }
    daily.grids.back().set_num(5);
    daily.grids.back().add_gridnum(6);
    s.calendars.push_back(daily);
    Calendar seven{1005, start, now + 5 * kDay, {}};
    // Seven days, the first taken and the second today, each giving what its offer's drop holds.
    for (std::int32_t day = 1; day <= 7; ++day) {
        const std::int32_t sn = 16010 + day;
        msg::DDailyGrid cell = Day(sn, {day}, day == 1 ? 5 : day == 2 ? 2 : 1, 0);
        if (const auto& row = ConfSell::Get(sn)) *cell.mutable_dropinfo() = DropOf(row->dropId);
        seven.grids.push_back(cell);
    }
    s.calendars.push_back(seven);
    // The first recharge, the hero of its third day behind it: the sample player never recharged,
    // so not even its first day is open.
    Calendar first{1007, start, now + 3 * kDay, {Day(17001, {1}, 1, 0), Day(17002, {2}, 1, 0), Day(17003, {3}, 1, 0)}};
    *first.grids[0].mutable_dropinfo() = DropReward(200, 5000, {{2, 1, 3}});
    *first.grids[1].mutable_dropinfo() = DropReward(300, 0, {{2, 2, 5}});
    *first.grids[2].mutable_dropinfo() = DropReward(0, 0, {{2, 3, 2}, {3, 10005, 1}});
    s.calendars.push_back(first);
    // The new players' login gift: the first day taken, the second missed, the third today.
    Calendar login{kNewLoginType, start, now + 5 * kDay, {}};
    const std::int32_t loginStates[] = {3, 4, 2, 1, 1, 1, 1};
    for (int i = 0; i < 7; ++i) {
        login.grids.push_back(Day(10601 + i, {i + 1}, loginStates[i], 0));
        *login.grids.back().mutable_dropinfo() = i == 6 ? DropReward(500, 5000, {{2, 1, 5}, {3, 10005, 1}}) : DropReward(50 * (i + 1), i % 2 ? 1000 : 0, {{2, 1 + i % 3, 2}});
    }
    s.calendars.push_back(login);
    // The winter calendar's own offers: the same days, today's taken for gems, its last offer
    // spanning three days.
    Calendar winter{1001, start, now + 4 * kDay, {}};
    for (int i = 0; i < 5; ++i) {
        msg::DDailyGrid cell = Day(80101 + i, {i + 1}, states[i], start + (i + 1) * kDay);
        *cell.mutable_dropinfo() = DropReward(i == 2 ? 500 : 100 * (i + 1), 0, {{2, 1 + (i + 1) % 3, 2 + i}});
        winter.grids.push_back(cell);
    }
    winter.grids.back().add_gridnum(6);
    winter.grids.back().add_gridnum(7);
    s.calendars.push_back(winter);
}

// Eight slots; the last, sn 23008, is the big prize.
void AddWheel(GiftState& s, std::int64_t now) {
    Calendar slots{kWheelType, now - kDay, now + 6 * kDay, {}};
    for (int i = 0; i < 8; ++i) {
        msg::DDailyGrid cell = Day(23001 + i, {i + 1}, 1, 0);
        *cell.mutable_dropinfo() = i == 7 ? DropReward(1000, 0, {}) : DropReward(0, i % 2 ? 2000 : 0, {{2, 1 + i % 3, 1 + i}});
        slots.grids.push_back(cell);
    }
    s.wheelSlots = slots.grids;
    s.calendars.insert(s.calendars.begin(), slots);
    s.wheel.set_freecount(1);
    s.wheel.set_remindcount(20);
    s.wheel.set_recharge(2);
    s.wheel.set_needdiamond(300);
    s.wheel.set_totaldiamond(600);
    s.wheel.set_freeseconds(3 * 3600);
}

// Three groups of three picks from a pool of twelve; nine card prices rising per cycle.
void AddTarot(GiftState& s, std::int64_t now) {
    s.tarotEnd = now + 3 * kDay;
    msg::DActivityTarotConf& conf = s.tarotConf;
    conf.set_tarotsn(kSampleTarotSn);
    conf.set_tarotresetnum(2);
    const char* names[] = {"tarot_group_resource", "tarot_group_item", "tarot_group_rare"};
    const char* icons[] = {"icon_tarot_suit_gold", "icon_tarot_suit_blue", "icon_tarot_suit_purple"};
    for (int g = 1; g <= 3; ++g) {
        auto& group = *conf.add_groupconfs();
        group.set_sn(g), group.set_name(names[g - 1]), group.set_icon(icons[g - 1]), group.set_count(3);
        for (int k = 0; k < 4; ++k) {
            auto& row = *conf.add_poolconfs();
            row.set_sn(g * 100 + k + 1), row.set_group(g);
            if (g == 1) row.set_bonustype(1), row.set_bonussn(1 + k % 3), row.set_bonusamount(500 * (k + 1));
            else row.set_bonustype(2), row.set_bonussn(1 + (g + k) % 3), row.set_bonusamount(g * (k + 1));
            row.set_blink(g == 3 && k == 0 ? 1 : 0);
        }
    }
    for (int card = 1; card <= 9; ++card) {
        auto& price = *conf.add_priceconfs();
        price.set_sn(card), price.set_reqtype(1);
        const std::int32_t base = card == 1 ? 0 : 20 * card;
        price.set_price1(base), price.set_price2(base + 10), price.set_price3(base + 20), price.set_price4(base + 30),
            price.set_price5(base + 40);
    }
    s.tarot.set_resetnum(0);
    s.tarot.set_isstart(0);
}

msg::SCActivityTarotUpdate TarotUpdate(const GiftState& s) {
    msg::SCActivityTarotUpdate update;
    *update.mutable_tarot() = s.tarot;
    return update;
}

Actions Spin(GiftState& s, const msg::CSLuckyWheel& request) {
    const std::int32_t spins = request.wheeltype() == 0 ? 1 : 10;
    msg::SCLuckyWheelReward reply;
    reply.set_wheeltype(request.wheeltype());
    if (s.wheel.remindcount() < spins || s.wheel.freecount() + s.wheel.recharge() < spins || s.wheelSlots.empty()) {
        reply.set_result(false);
        reply.set_errorcode(GiftRoadError::NoSpinLeft);
        return {loopserver::Action::Reply(reply)};
    }
    const bool free = s.wheel.freecount() > 0;
    const std::int32_t fromFree = std::min(spins, s.wheel.freecount());
    s.wheel.set_freecount(s.wheel.freecount() - fromFree);
    s.wheel.set_recharge(s.wheel.recharge() - (spins - fromFree));
    s.wheel.set_remindcount(s.wheel.remindcount() - spins);
    std::uniform_int_distribution<std::size_t> slot(0, s.wheelSlots.size() - 1);
    for (std::int32_t i = 0; i < spins; ++i) {
        const msg::DDailyGrid& won = s.wheelSlots[slot(s.random)];
        *reply.add_dropinfo() = won.dropinfo();
        reply.set_lastsn(won.sn());
    }
    reply.set_result(true);
    reply.set_free(free);
    msg::SCLuckyWheelUpdate update;
    *update.mutable_mod() = s.wheel;
    Actions out;
    for (const msg::DDropInfo& won : reply.dropinfo()) {
        const Actions given = GiveDrop(*s.player, won);
        out.insert(out.end(), given.begin(), given.end());
    }
    out.push_back(loopserver::Action::Reply(update));
    out.push_back(loopserver::Action::Reply(reply));
    return out;
}

template <class Reply>
Actions TarotAnswer(GiftState& s, std::int32_t ret, bool pushState, Reply reply = {}) {
    reply.set_ret(ret);
    Actions out;
    if (ret == 0 && pushState) {
        msg::SCActivityTarotUpdate update = TarotUpdate(s);
        out.push_back(loopserver::Action::Reply(update));
    }
    out.push_back(loopserver::Action::Reply(reply));
    return out;
}

const msg::DActivityTarotRewardPoolConf* PoolRow(const GiftState& s, std::int32_t sn) {
    for (const auto& row : s.tarotConf.poolconfs())
        if (row.sn() == sn) return &row;
    return nullptr;
}

bool InPool(const GiftState& s, std::int32_t sn, std::int32_t& group) {
    const auto* row = PoolRow(s, sn);
    if (row) group = row->group();
    return row != nullptr;
}

Actions SelectPool(GiftState& s, const msg::CSActivityTarotSelectPool& request) {
    if (!s.tarot.selectsns().empty()) return TarotAnswer<msg::SCActivityTarotSelectPool>(s, GiftRoadError::TarotWrongState, false);
    std::map<std::int32_t, std::int32_t> picked;
    std::vector<std::int32_t> seen;
    for (std::int32_t sn : request.selectsns()) {
        std::int32_t group = 0;
        if (!InPool(s, sn, group) || std::count(seen.begin(), seen.end(), sn))
            return TarotAnswer<msg::SCActivityTarotSelectPool>(s, GiftRoadError::TarotBadPicks, false);
        seen.push_back(sn);
        ++picked[group];
    }
    for (const auto& group : s.tarotConf.groupconfs())
        if (picked[group.sn()] != group.count()) return TarotAnswer<msg::SCActivityTarotSelectPool>(s, GiftRoadError::TarotBadPicks, false);
    for (std::int32_t sn : seen) s.tarot.add_selectsns(sn);
    s.tarot.set_isstart(0);
    s.tarot.clear_opensns();
    return TarotAnswer<msg::SCActivityTarotSelectPool>(s, 0, true);
}

Actions StartTarot(GiftState& s) {
    if (s.tarot.selectsns().empty() || s.tarot.isstart() != 0) return TarotAnswer<msg::SCActivityTarotStart>(s, GiftRoadError::TarotWrongState, false);
    s.tarot.set_isstart(1);
    for (int i = 0; i < s.tarot.selectsns_size(); ++i) s.tarot.add_opensns(0);
    return TarotAnswer<msg::SCActivityTarotStart>(s, 0, true);
}

std::int32_t CardPrice(const GiftState& s) {
    const auto turned = std::count_if(s.tarot.opensns().begin(), s.tarot.opensns().end(), [](std::int32_t sn) { return sn > 0; });
    for (const auto& row : s.tarotConf.priceconfs()) {
        if (row.sn() != turned + 1) continue;
        const std::int32_t prices[] = {row.price1(), row.price2(), row.price3(), row.price4(), row.price5()};
        return s.tarot.resetnum() < 5 ? prices[s.tarot.resetnum()] : 0;
    }
    return 0;
}

Actions OpenCard(GiftState& s, const msg::CSActivityTarotOpen& request) {
    msg::SCActivityTarotOpen reply;
    const int pos = request.opensn();
    if (s.tarot.isstart() == 0 || pos < 1 || pos > s.tarot.opensns_size() || s.tarot.opensns(pos - 1) > 0)
        return TarotAnswer(s, GiftRoadError::TarotBadCard, false, reply);
    const std::int32_t price = CardPrice(s);
    if (Gems(s) < price) return TarotAnswer(s, GiftRoadError::NotEnoughGems, false, reply);
    std::vector<std::int32_t> hidden;
    for (std::int32_t sn : s.tarot.selectsns())
        if (std::find(s.tarot.opensns().begin(), s.tarot.opensns().end(), sn) == s.tarot.opensns().end()) hidden.push_back(sn);
    std::uniform_int_distribution<std::size_t> pick(0, hidden.size() - 1);
    const std::int32_t sn = hidden[pick(s.random)];
    s.tarot.set_opensns(pos - 1, sn);
    reply.set_opensn(pos);
    Actions out;
    if (price > 0) PayGems(*s.player, price, out);
    // The card's pool reward, which the card shows, is the player's.
    if (const auto* row = PoolRow(s, sn)) {
        msg::DBonus& bonus = *reply.mutable_dropinfo()->add_bonus();
        bonus.set_type(row->bonustype());
        bonus.set_amounttype(row->bonussn());
        bonus.set_amount(row->bonusamount());
        const Actions given = GiveDrop(*s.player, reply.dropinfo());
        out.insert(out.end(), given.begin(), given.end());
    }
    for (auto& action : TarotAnswer(s, 0, true, reply)) out.push_back(std::move(action));
    return out;
}

Actions ResetTarot(GiftState& s) {
    const bool allTurned = s.tarot.isstart() != 0 &&
                           std::all_of(s.tarot.opensns().begin(), s.tarot.opensns().end(), [](std::int32_t sn) { return sn > 0; });
    if (!allTurned || s.tarot.resetnum() >= s.tarotConf.tarotresetnum()) return TarotAnswer<msg::SCActivityTarotReset>(s, GiftRoadError::TarotNoReset, false);
    s.tarot.set_resetnum(s.tarot.resetnum() + 1);
    s.tarot.clear_selectsns();
    s.tarot.clear_opensns();
    s.tarot.set_isstart(0);
    return TarotAnswer<msg::SCActivityTarotReset>(s, 0, true);
}

// ---- kept between starts ----

constexpr const char* kActivitiesPart = "activities";

nlohmann::json ActivitiesPart(const GiftState& s) {
    nlohmann::json calendars = nlohmann::json::array();
    for (const Calendar& c : s.calendars)
        calendars.push_back({{"type", c.type}, {"start", c.start}, {"end", c.end}, {"grids", MessageTexts(c.grids)}});
    std::ostringstream random;
    random << s.random;
    return {{"calendars", std::move(calendars)}, {"wheel", MessageText(s.wheel)}, {"tarotEnd", s.tarotEnd},
            {"tarot", MessageText(s.tarot)}, {"random", random.str()}};
}

// Into `s` only when the whole part reads, and only for the activities this server runs: a kept
// calendar of another kind is no longer offered.
bool ReadActivitiesPart(const nlohmann::json& part, GiftState& s) {
    const auto integer = [](const nlohmann::json& j, const char* name) { return j.contains(name) && j[name].is_number_integer(); };
    if (!part.is_object() || !part.contains("calendars") || !part["calendars"].is_array() || !part.contains("wheel") ||
        !integer(part, "tarotEnd") || !part.contains("tarot") || !part.contains("random") || !part["random"].is_string())
        return false;
    std::vector<Calendar> calendars = s.calendars;
    for (const auto& kept : part["calendars"]) {
        if (!kept.is_object() || !integer(kept, "type") || !integer(kept, "start") || !integer(kept, "end") || !kept.contains("grids"))
            return false;
        Calendar read{kept["type"].get<std::int32_t>(), kept["start"].get<std::int64_t>(), kept["end"].get<std::int64_t>(), {}};
        if (!ReadMessages(kept["grids"], read.grids)) return false;
        for (Calendar& c : calendars)
            if (c.type == read.type) c = read;
    }
    msg::DLuckyWheel wheel;
    msg::DActivityTarot tarot;
    if (!ReadMessage(part["wheel"], wheel) || !ReadMessage(part["tarot"], tarot)) return false;
    std::mt19937_64 random;
    std::istringstream(part["random"].get<std::string>()) >> random;
    s.calendars = std::move(calendars);
    for (const Calendar& c : s.calendars)
        if (c.type == kWheelType) s.wheelSlots = c.grids;
    s.wheel = wheel;
    s.tarot = tarot;
    s.tarotEnd = part["tarotEnd"].get<std::int64_t>();
    s.random = random;
    return true;
}

// The claims, spins and turned cards as the last start left them, every end where it stood then;
// kept from now on.
void KeepActivities(PlayerFile& file, const std::shared_ptr<GiftState>& state) {
    if (const nlohmann::json* kept = file.Part(kActivitiesPart); kept && !ReadActivitiesPart(*kept, *state))
        file.SetAside("has no readable activities");
    file.Source(kActivitiesPart, [state] {
        std::lock_guard guard(state->lock);
        return ActivitiesPart(*state);
    });
}

void AddPack(msg::SCGiftInit& init, std::int32_t sn, std::int32_t bought, std::int64_t disappear) {
    msg::DGiftInfo& pack = *init.add_giftinfos();
    pack.set_sn(sn);
    pack.set_buyedamount(bought);
    pack.set_dispeartime(disappear);
}

}  // namespace

void AddGiftPacks(msg::SCGiftInit& init, std::int64_t nowMs) {
    const auto add = [&init](std::int32_t sn, std::int32_t bought, std::int64_t disappear) { AddPack(init, sn, bought, disappear); };
    // The starter window's second offer, ended: alone it shows nothing, so that the starter window
    // waits for its main offer.
    add(10101, 0, nowMs - kHour);
    add(kFundPack, 1, nowMs + 30 * kDay);     // growth fund, bought: its first reward taken
    for (std::int32_t sn : {22001, 22002, 22003, 22004, 22005, 22006, 22010}) add(sn, sn == 22001 ? 1 : 0, nowMs + 30 * kDay);
}

msg::SCGiftUpdate StarterOffer(std::int64_t nowMs) {
    msg::SCGiftUpdate offer;
    msg::SCGiftInit packs;
    AddPack(packs, 10103, 0, nowMs + 75 * 60 * 1000);
    *offer.mutable_adds() = packs.giftinfos();
    return offer;
}

void AddLaterGiftPacks(msg::SCGiftInit& init, std::int64_t nowMs) {
    const auto add = [&init](std::int32_t sn, std::int32_t bought, std::int64_t disappear) { AddPack(init, sn, bought, disappear); };
    add(70201, 0, nowMs + 5 * kHour);         // HUD's right row: heroes
    add(30101, 1, nowMs + 48 * kHour);        // HUD's right row: gems, bought once
    add(90101, 0, nowMs + 3 * kDay);          // HUD's left row: New Year, three days left,
    for (std::int32_t sn : {90102, 90103, 90104, 90105}) add(sn, 0, nowMs + 3 * kDay);  // a pack in each of its slots
    add(60201, 0, nowMs + 3 * kHour);         // HUD's left row: spring festival, its three slots filled
    add(60202, 0, nowMs + 3 * kHour);
    add(60203, 0, nowMs + 3 * kHour);
    add(30102, 0, nowMs + 48 * kHour);        // gems I, a second pack sold for gems
    add(30201, 0, nowMs + 6 * kHour);         // gems II: gem line only
    add(30301, 1, nowMs + 26 * kHour);        // gems III: three bonus cells
    add(30401, 0, nowMs + 90 * 60 * 1000);    // gems IV: the reward list
    add(50101, 0, nowMs + 12 * kHour);        // hero ascended
    add(60101, 0, nowMs + 20 * kHour);        // collection: a pack in each of its three slots,
    add(60102, 1, nowMs + 30 * kHour);        //   the second one sold out
    add(60103, 0, nowMs + 30 * kHour);
    add(100101, 0, nowMs + 3 * kHour);        // duplex: both slots
    add(100102, 0, nowMs + 3 * kHour);
    add(70101, 0, nowMs + 8 * kHour);         // hero training: heroes, the rest as cells
    add(30701, 0, nowMs + 20 * kHour);        // monthly
    add(100201, 0, nowMs + 20 * kHour);       // alliance share: the buyer's own gems beside the share
    init.mutable_giftinfos()->rbegin()->mutable_dropinfo()->set_diamond(500);
    add(30801, 0, nowMs + 10 * kHour);        // carnival, talent, element (for gems), mop-up
    add(30501, 1, nowMs + 10 * kHour);
    add(30601, 0, nowMs + 10 * kHour);
    add(40101, 0, nowMs + 10 * kHour);
}

void TeachGifts(loopserver::LoopServer& server, SamplePlayer& player) {
    using D = msg::MsgDef;
    auto state = std::make_shared<GiftState>();
    state->player = &player;
    state->human = player.character.human();
    for (const msg::DGiftInfo& pack : player.gifts.giftinfos()) state->packs[pack.sn()] = pack;
    for (const msg::DGiftInfo& pack : player.starterOffer.adds()) state->packs[pack.sn()] = pack;
    const std::int64_t now = state->human.lastlogindate();
    AddWheel(*state, now);
    AddCalendars(*state, now);
    AddTarot(*state, now);
    if (player.kept) KeepActivities(*player.kept, state);
    // The activities as the server keeps them at each login; the winter calendar comes last, as
    // its window shows the cells of the latest calendar sent.
    // The wheel's counters come without the free spins, which follow as a refresh: an init with a
    // free spin puts the wheel in front of the player at the door, which a new player does not meet,
    // while the refresh leaves the spin held and the HUD marking it free.
    player.loginPushes.push_back([state] {
        std::lock_guard guard(state->lock);
        msg::SCLuckyWheelInit wheel;
        *wheel.mutable_luckywheelinfo() = state->wheel;
        wheel.mutable_luckywheelinfo()->set_freecount(0);
        return loopserver::Action::Reply(wheel);
    });
    player.loginPushes.push_back([state] {
        std::lock_guard guard(state->lock);
        msg::SCLuckyWheelUpdate spins;
        *spins.mutable_mod() = state->wheel;
        return loopserver::Action::Reply(spins);
    });
    for (std::size_t i = 0; i < state->calendars.size(); ++i) {
        player.loginPushes.push_back([state, i] {
            std::lock_guard guard(state->lock);
            const Calendar& c = state->calendars[i];
            msg::SCCalendarGiftInit init;
            init.set_sn(kSampleCalendarSn + static_cast<std::int32_t>(i));
            init.set_activitytype(c.type);
            init.set_starttime(c.start);
            init.set_endtime(c.end);
            for (const auto& cell : c.grids) *init.add_grids() = cell;
            return loopserver::Action::Reply(init);
        });
    }
    player.loginPushes.push_back([state] {
        std::lock_guard guard(state->lock);
        msg::SCActivityTarotInit init;
        init.set_sn(kSampleTarotSn);
        init.set_starttime(state->tarotEnd - 6 * kDay);
        init.set_endtime(state->tarotEnd);
        *init.mutable_tarot() = state->tarot;
        *init.mutable_tarotconf() = state->tarotConf;
        return loopserver::Action::Reply(init);
    });
    AnswerLocked<msg::CSBuyNoRechargeGift>(server, D::CSBuyNoRechargeGift, state, Buy);
    AnswerLocked<msg::CSLuckyWheel>(server, D::CSLuckyWheel, state, Spin);
    AnswerLocked<msg::CSActivityTarotSelectPool>(server, D::CSActivityTarotSelectPool, state, SelectPool);
    AnswerLocked<msg::CSActivityTarotStart>(server, D::CSActivityTarotStart, state, [](GiftState& s, const auto&) { return StartTarot(s); });
    AnswerLocked<msg::CSActivityTarotOpen>(server, D::CSActivityTarotOpen, state, OpenCard);
    AnswerLocked<msg::CSActivityTarotReset>(server, D::CSActivityTarotReset, state, [](GiftState& s, const auto&) { return ResetTarot(s); });
}

}  // namespace loginroad

#include "loginroad/GiftRoad.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "config/tables/ConfRechargePackage.h"
#include "config/tables/ConfSell.h"
#include "loginroad/LoginRoad.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"

namespace loginroad {

namespace {

using Actions = std::vector<loopserver::Action>;
constexpr std::int64_t kHour = 3'600'000;

struct GiftState {
    std::mutex lock;
    msg::DHuman human;
    std::map<std::int32_t, msg::DGiftInfo> packs;  // sn → held pack
};

// The package's sell type: 1 real money, 2 gems (the price id is the gem count), 3 free.
struct Price {
    std::int32_t sellType = 1;
    std::int64_t gems = 0;
};

Price PriceOf(const ConfRechargePackage& package) {
    Price price{package.sellType, 0};
    if (price.sellType == 2) std::from_chars(package.priceId.data(), package.priceId.data() + package.priceId.size(), price.gems);
    return price;
}

Actions Buy(GiftState& s, const msg::CSBuyNoRechargeGift& request) {
    msg::SCBuyNoRechargeGift reply;
    reply.set_sn(request.sn());
    const auto refuse = [&reply](std::int32_t code) {
        reply.set_result(false);
        reply.set_errorcode(code);
        return Actions{loopserver::Action::Reply(reply)};
    };
    const auto held = s.packs.find(request.sn());
    const auto& package = ConfRechargePackage::Get(request.sn());
    const auto& row = ConfSell::Get(request.sn());
    if (held == s.packs.end() || !package || !row) return refuse(GiftRoadError::UnknownPack);
    const Price price = PriceOf(*package);
    if (price.sellType == 1) return refuse(GiftRoadError::PaidWithMoney);
    if (held->second.buyedamount() >= row->limitNum) return refuse(GiftRoadError::SoldOut);
    if (s.human.diamond() < price.gems) return refuse(GiftRoadError::NotEnoughGems);
    s.human.set_diamond(s.human.diamond() - price.gems);
    held->second.set_buyedamount(held->second.buyedamount() + 1);
    Actions out;
    if (price.gems > 0) {
        msg::SCHumanUpdate human;
        *human.mutable_human() = s.human;
        out.push_back(loopserver::Action::Reply(human));
    }
    msg::SCGiftUpdate update;
    *update.add_mods() = held->second;
    out.push_back(loopserver::Action::Reply(update));
    reply.set_result(true);
    if (held->second.has_dropinfo()) *reply.mutable_dropinfo() = held->second.dropinfo();
    else reply.mutable_dropinfo();
    out.push_back(loopserver::Action::Reply(reply));
    return out;
}

}  // namespace

void AddGiftPacks(msg::SCGiftInit& init, std::int64_t nowMs) {
    const auto add = [&init](std::int32_t sn, std::int32_t bought, std::int64_t disappear) {
        msg::DGiftInfo& pack = *init.add_giftinfos();
        pack.set_sn(sn);
        pack.set_buyedamount(bought);
        pack.set_dispeartime(disappear);
    };
    add(10103, 0, nowMs + 75 * 60 * 1000);    // newbie: the main offer before the HUD's two
    add(30102, 0, nowMs + 48 * kHour);        // gems I, a second pack sold for gems
    add(30201, 0, nowMs + 6 * kHour);         // gems II: gem line only
    add(30301, 1, nowMs + 26 * kHour);        // gems III: three bonus cells
    add(30401, 0, nowMs + 90 * 60 * 1000);    // gems IV: the reward list
    add(50101, 0, nowMs + 12 * kHour);        // hero ascended
    add(60101, 0, nowMs + 20 * kHour);        // collection: two packs in three slots
    add(60102, 1, nowMs + 30 * kHour);        //   the second one sold out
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

void TeachGifts(loopserver::LoopServer& server, const SamplePlayer& player) {
    auto state = std::make_shared<GiftState>();
    state->human = player.character.human();
    for (const msg::DGiftInfo& pack : player.gifts.giftinfos()) state->packs[pack.sn()] = pack;
    server.OnFrame(msg::MsgDef::CSBuyNoRechargeGift, [state](const loopserver::ReceivedFrame& frame) {
        std::lock_guard guard(state->lock);
        return Buy(*state, loopserver::Decode<msg::CSBuyNoRechargeGift>(frame));
    });
}

}  // namespace loginroad

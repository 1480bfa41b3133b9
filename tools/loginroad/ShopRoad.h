// The shop road of the loopback game server: the sample recharge packages and diamond gift bags
// pushed at login, the payment orders, the test payment that settles an order, the gem buys and the
// VIP's daily reward, and the recharge-points event: a snapshot at login (a cumulative event with
// the player holding points), its points-store buys and its tier claims.
// The server grants every purchase by its pushes (the player's gems, VIP time and items) before the
// confirmation; a request the player's state refuses gets the reply with its code and changes
// nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "loopserver/LoopServer.h"
#include "protocol/schema/recharge.pb.h"
#include "protocol/schema/shop.pb.h"

namespace loginroad {

struct SamplePlayer;

// The refusal codes of the shop road.
struct ShopRoadError {
    static constexpr std::int32_t UnknownPackage = 1;   // 2502 ret: "sell_error_001"
    static constexpr std::int32_t SoldOut = 2;          // 2407 ret: "sell_error_003"
    static constexpr std::int32_t NotEnoughGems = 3;    // 2407 ret, 2402 errorCode
    static constexpr std::int32_t UnknownGood = 4;      // 2407 ret, 2402 errorCode
    static constexpr std::int32_t NotVip = 5;           // 169 errorCode
    static constexpr std::int32_t AlreadyClaimed = 6;   // 169 errorCode: the day's reward was taken
};

// The refusal codes of the points store, as the client reads them.
struct PointsRoadError {
    static constexpr std::int32_t OverLimit = 1;        // 2722: over the good's limit
    static constexpr std::int32_t NotEnoughPoints = 2;  // 2722
    static constexpr std::int32_t SpendFailed = 3;      // 2722: a good the tables lack, or no units
    static constexpr std::int32_t NotReached = 1;       // 2724: the tier is not claimable
    static constexpr std::int32_t AlreadyClaimed = 2;   // 2724
};

// The packages of the sample recharge table, in table order.
msg::SCRechargePackageList ShopPackages();
// The sample diamond gift bags, each unbought and on sale for two days.
msg::SCUserShopInfo ShopGiftBags();
// The avatar shop's offers: a featured head frame, then five avatar pictures and pins, for a week.
msg::SCAvatarGiftUpdate ShopAvatarOffers(std::int64_t nowMs);

// A settled order's transaction id is "1" for the player's first payment, then counts up. An order
// is settled by the test payment (2503) of its package, the oldest open order first; an order the
// store never paid stays open and grants nothing. The VIP reward of a period is taken once, by
// `nowMs`. A player kept in a file keeps the points event (its buys, its claimed tiers, the points
// left, its end) and the avatar shop's week across starts.
void TeachShop(loopserver::LoopServer& server, SamplePlayer& player, std::function<std::int64_t()> nowMs);

}  // namespace loginroad

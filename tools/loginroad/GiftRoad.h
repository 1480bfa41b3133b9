// The gift road of the loopback game server: a sample pack of every pop-up kind the client builds,
// pushed with the login's gift list (each with its end time, stock and rewards), and the buys that
// need no payment: a pack sold for gems takes its price, a free pack is claimed, and every buy
// pushes the pack's new bought count before its answer. A buy the server refuses gets the answer
// with its code and changes nothing. Real-money packs go through the shop road's orders.
#pragma once

#include <cstdint>
#include <functional>

#include "loopserver/LoopServer.h"
#include "protocol/schema/shop.pb.h"

namespace loginroad {

struct SamplePlayer;

// The refusal codes of the gift road (SCBuyNoRechargeGift errorCode).
struct GiftRoadError {
    static constexpr std::int32_t UnknownPack = 2501;   // not held, or no package of that sn
    static constexpr std::int32_t SoldOut = 2502;       // the pack's stock is spent
    static constexpr std::int32_t NotEnoughGems = 2503;
    static constexpr std::int32_t PaidWithMoney = 2504;  // a real-money pack is bought by order
};

// The sample packs of the pop-ups, in the order the login sends them, appended to `init`.
void AddGiftPacks(msg::SCGiftInit& init, std::int64_t nowMs);

// The server keeps its own copy of the held packs and the player's gems from `player`.
void TeachGifts(loopserver::LoopServer& server, const SamplePlayer& player);

}  // namespace loginroad

// The gift road of the loopback game server: a sample pack of every pop-up kind the client builds,
// pushed with the login's gift list (each with its end time, stock and rewards), and the buys that
// need no payment: a pack sold for gems takes its price, a free pack is claimed, and every buy
// pushes the pack's new bought count before its answer. A buy the server refuses gets the answer
// with its code and changes nothing. Real-money packs go through the shop road's orders.
//
// It also runs the activities: at each login it pushes a calendar of daily offers, a winter
// calendar, a seven-day gift, the lucky wheel's slots and state, and a tarot activity with its
// pools; it answers claims of today's calendar offer, spins (free spins first, then the earned
// ones) and the tarot's picks, start, card turns and reset from its own seeded random source,
// pushing the new state before each answer. A request the state does not allow is answered with
// its refusal code (`ret` or `result` false) and changes nothing.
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
    static constexpr std::int32_t DayNotOpen = 2506;     // a calendar day not open yet (the first
                                                         // recharge's before any recharge)
    static constexpr std::int32_t NoSpinLeft = 2601;     // wheel: not enough spins
    static constexpr std::int32_t TarotWrongState = 2701;
    static constexpr std::int32_t TarotBadPicks = 2702;  // not the groups' counts, or not in the pool
    static constexpr std::int32_t TarotBadCard = 2703;   // no such card, or already turned
    static constexpr std::int32_t TarotNoReset = 2704;
};

// The sample activities' ids.
inline constexpr std::int32_t kSampleTarotSn = 3100;
inline constexpr std::int32_t kSampleCalendarSn = 1100;

// A new player's packs at login, appended to `init`: the starter window's ended second offer and
// the growth fund, neither of which pops up.
void AddGiftPacks(msg::SCGiftInit& init, std::int64_t nowMs);

// The starter window's main offer, as the update that offers it after the first won battle.
msg::SCGiftUpdate StarterOffer(std::int64_t nowMs);

// A pack of every other pop-up kind, as a player is offered them after the first hour, appended
// to `init`. A new player holds none of them: each kind held pops up at the first visit home, as
// the device has never shown it.
void AddLaterGiftPacks(msg::SCGiftInit& init, std::int64_t nowMs);

// The server answers from `player`, which must outlive it: a purchase takes the purse's gems,
// gives the pack's drop and leaves the pack bought in the next login; a spin or a turned card gives
// what it shows. A player kept in a file gets the activities as the last start left them (the days
// claimed, the wheel's spins, the tarot's round, the draws to come) with the same ends, and keeps
// them there.
void TeachGifts(loopserver::LoopServer& server, SamplePlayer& player);

}  // namespace loginroad

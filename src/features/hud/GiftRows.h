#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/tables/ConfSell.h"
#include "features/gifts/GiftType.h"
#include "protocol/schema/records.pb.h"

// Which held packs the HUD's two gift rows show, as plain data the rows then apply to their
// buttons. The rows walk the packs by sell priority, highest first; a pack without a sell row
// takes no part (so the order is a strict one, ties kept in the model's order).
namespace GiftRows {

// One pack on its button: the first pack of a type fills it (`second` false), a later pack of the
// right row's type adds its second sn. `remaining` is empty for a pack without a disappear time,
// which shows no count-down.
struct Placement {
    GiftType type = kNoGift;
    msg::DGiftInfo pack;
    std::shared_ptr<const ConfSell> row;
    std::optional<std::int32_t> remaining;
    bool second = false;
};

// Seconds left of a pack by the server clock; empty without a disappear time.
std::optional<std::int32_t> Remaining(const msg::DGiftInfo& pack);

// The packs that have a sell row, stably sorted by priority, highest first.
std::vector<std::pair<msg::DGiftInfo, std::shared_ptr<const ConfSell>>> ByPriority(
    const std::vector<msg::DGiftInfo>& packs);

// The left row: the first live pack of each type but Christmas (801) and calendar (1101).
std::vector<Placement> Left(const std::vector<msg::DGiftInfo>& packs);
// The right row: at most three types take part (any number in test mode); further packs of a
// type already placed are its second packs.
std::vector<Placement> Right(const std::vector<msg::DGiftInfo>& packs, bool testMode);

// The count-down pass of every 30th frame: the first live pack of each type, in the model's
// order, with its seconds left (the left row leaves out 801 and 1101).
std::vector<std::pair<GiftType, std::int32_t>> CountDowns(const std::vector<msg::DGiftInfo>& packs, bool leftRow);

}  // namespace GiftRows

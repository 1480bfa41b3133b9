/*
 * Turns the held packs into plain lists of what each gift row should show. Left and Right walk the
 * packs in the order ByPriority gives, drop the expired ones and track the types already placed.
 * CountDowns applies similar filters but keeps the order it was given. Nothing is stored between
 * calls, so every result reflects the server clock at the time of the call.
 */
#include "features/hud/GiftRows.h"

#include <algorithm>

#include "features/viewparts/PanelWidgets.h"

namespace GiftRows {

namespace {
bool LeftRowSkips(GiftType type) { return type == GiftType::ChristmasGift || type == GiftType::CalendarGift; }

// A pack without a disappear time never expires, while one with exactly 0 seconds left already
// has.
bool Expired(const std::optional<std::int32_t>& remaining) { return remaining && *remaining <= 0; }

bool Has(const std::vector<GiftType>& types, GiftType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

std::optional<std::int32_t> Remaining(const msg::DGiftInfo& pack) {
    if (!pack.has_dispeartime()) return std::nullopt;
    return hud::SecondsUntil(pack.dispeartime());
}

std::vector<std::pair<msg::DGiftInfo, std::shared_ptr<const ConfSell>>> ByPriority(
    const std::vector<msg::DGiftInfo>& packs) {
    std::vector<std::pair<msg::DGiftInfo, std::shared_ptr<const ConfSell>>> out;
    // Packs are copied into the result, so it does not depend on the caller's vector afterwards.
    for (const msg::DGiftInfo& pack : packs)
        if (const auto& row = ConfSell::Get(pack.sn())) out.emplace_back(pack, row);
    // Priorities 5, 9, 5 come out as 9, then the two fives in the order they came in.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second->priority > b.second->priority; });
    return out;
}

std::vector<Placement> Left(const std::vector<msg::DGiftInfo>& packs) {
    std::vector<Placement> out;
    std::vector<GiftType> placed;
    for (const auto& [pack, row] : ByPriority(packs)) {
        const auto remaining = Remaining(pack);
        if (Expired(remaining)) continue;
        const auto type = static_cast<GiftType>(row->type);
        if (LeftRowSkips(type) || Has(placed, type)) continue;
        // The type is claimed only after the expiry check, so an expired pack does not block a
        // later live one of the same type.
        placed.push_back(type);
        out.push_back({type, pack, row, remaining, false});
    }
    return out;
}

std::vector<Placement> Right(const std::vector<msg::DGiftInfo>& packs, bool testMode) {
    std::vector<Placement> out;
    std::vector<GiftType> placed;
    for (const auto& [pack, row] : ByPriority(packs)) {
        // The check runs before each pack, so the walk ends at the first pack after the third type
        // is placed. Types A, A, B, C, A give four placements, and the last A is not reached.
        if (!testMode && placed.size() > 2) break;
        const auto remaining = Remaining(pack);
        if (Expired(remaining)) continue;
        const auto type = static_cast<GiftType>(row->type);
        // This must be read before the type is added below, or every pack would count as a second
        // one.
        const bool second = Has(placed, type);
        if (!second) placed.push_back(type);
        out.push_back({type, pack, row, remaining, second});
    }
    return out;
}

std::vector<std::pair<GiftType, std::int32_t>> CountDowns(const std::vector<msg::DGiftInfo>& packs, bool leftRow) {
    std::vector<std::pair<GiftType, std::int32_t>> out;
    std::vector<GiftType> placed;
    for (const msg::DGiftInfo& pack : packs) {
        const auto remaining = Remaining(pack);
        const auto& row = ConfSell::Get(pack.sn());
        // A pack without a disappear time is passed over and does not claim its type, so a later
        // timed pack of that type can still give the count-down.
        if (!remaining || *remaining <= 0 || !row) continue;
        const auto type = static_cast<GiftType>(row->type);
        if ((leftRow && LeftRowSkips(type)) || Has(placed, type)) continue;
        placed.push_back(type);
        out.emplace_back(type, *remaining);
    }
    return out;
}

}  // namespace GiftRows

#pragma once
// What the speed-up card windows share: the timer a card kind shortens, the use request, and the
// one-click choice of cards that covers a remaining time.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/home/models/BuildingTipModel.h"

class ItemData;

namespace speed_cards {

// Card use types: building work, forge work, camp work.
constexpr int kBuildingCard = 16, kForgeCard = 17, kCampCard = 18;

// The running timer of that kind on the building; null when there is none.
std::shared_ptr<BuildingTimeData> TimerOf(int useType, std::int32_t buildingId);
// The request's target: "id,-1" for a building's own work, "id" for a forge's or camp's.
std::string SpecialVal(int useType, std::int32_t buildingId);
void SendUse(std::int32_t itemSn, std::int32_t count, int useType, std::int32_t buildingId);

// A card's addNum that finishes the timer at once, however long it has left.
constexpr int kFinishesTimer = -1;
bool FinishesTimer(int addNum);
// The seconds `count` cards of `addNum` take off a timer with `remain` seconds left, in 64 bits:
// a finishing card takes all that is left; any other figure below 1 takes nothing.
std::int64_t CardSeconds(int addNum, std::int64_t count, std::int64_t remain);

struct Selection {
    // Cards with their counts, longest card first; a count may be 0.
    std::vector<std::pair<std::shared_ptr<ItemData>, int>> cards;
    int cardReduceTime = 0;
    bool Empty() const;
};
// The one-click choice over cards ascending by seconds, for `allTime` seconds left: the longest
// cards first, a rest within 59 s of a whole card covered by one more of it (the server refuses a
// count above what is held), and one shortest held card when each held card alone overshoots.
// Cards not held or of no time are passed over; a finishing card, the shortest in the ascending
// order, takes one card for whatever rest the longer ones leave.
Selection OneClicked(const std::vector<std::shared_ptr<ItemData>>& ascending, int allTime);

}  // namespace speed_cards

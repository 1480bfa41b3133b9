#include "features/home/windows/SpeedCards.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/TrainModel.h"
#include "net/Net.h"
#include "protocol/schema/item.pb.h"
#include "state/ItemData.h"

namespace speed_cards {

std::shared_ptr<BuildingTimeData> TimerOf(int useType, std::int32_t buildingId) {
    switch (useType) {
        case kBuildingCard: return BuildingTipModel::Instance().GetBuildingTimeData(buildingId);
        case kForgeCard: return CraftModel::Instance().GetBuildingTimeData(buildingId);
        case kCampCard: return TrainModel::Instance().GetBuildingTimeData(buildingId);
        default: return nullptr;
    }
}

std::string SpecialVal(int useType, std::int32_t buildingId) {
    return useType == kBuildingCard ? engine::Format("{0},{1}", buildingId, -1) : engine::Format("{0}", buildingId);
}

void SendUse(std::int32_t itemSn, std::int32_t count, int useType, std::int32_t buildingId) {
    msg::CSItemUseNew request;
    request.set_sn(itemSn);
    request.set_count(count);
    request.set_specialtype(1);
    request.set_specialval(SpecialVal(useType, buildingId));
    Functions::Net::Send(request, true);
}

bool FinishesTimer(int addNum) { return addNum == kFinishesTimer; }

std::int64_t CardSeconds(int addNum, std::int64_t count, std::int64_t remain) {
    if (count < 1) return 0;
    if (FinishesTimer(addNum)) return std::max<std::int64_t>(remain, 0);
    return addNum > 0 ? count * addNum : 0;
}

bool Selection::Empty() const {
    for (const auto& [card, count] : cards)
        if (count >= 1) return false;
    return true;
}

Selection OneClicked(const std::vector<std::shared_ptr<ItemData>>& ascending, int allTime) {
    Selection selection;
    const int remain = allTime;
    std::size_t zeros = 0;
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
        const auto& card = *it;
        if (!card || !card->ConfItem) continue;
        const int a = card->ConfItem->addNum;
        const int h = card->Num;
        if (h < 1) continue;
        if (FinishesTimer(a)) {
            // One is all a timer takes, and only for a rest the longer cards left.
            const int count = allTime >= 1 ? 1 : 0;
            selection.cardReduceTime = Clamp32(std::int64_t{selection.cardReduceTime} + CardSeconds(a, count, allTime));
            if (count == 0) ++zeros;
            allTime = 0;
            selection.cards.emplace_back(card, count);
            continue;
        }
        // A card of no time would take the rest for nothing and end the choice.
        if (a <= 0) continue;
        const int need = allTime / a;
        int count = 0;
        if (h < need) {
            count = h;
            allTime -= h * a;
        } else {
            count = need;
            allTime %= a;
            // A rest within a minute of a whole card takes one more, but only one that is held:
            // the server refuses a count above the bag.
            if (a - allTime <= 59 && count < h) {
                ++count;
                allTime = 0;
            }
        }
        // Held at the int's top: cards for a span near it would otherwise sum to a negative one.
        selection.cardReduceTime = Clamp32(std::int64_t{selection.cardReduceTime} + std::int64_t{count} * a);
        if (count == 0) ++zeros;
        selection.cards.emplace_back(card, count);
    }
    // Every held card overshoots alone: one of the shortest.
    if (!selection.cards.empty() && zeros == selection.cards.size()) {
        auto& shortest = selection.cards.back();
        shortest.second = 1;
        selection.cardReduceTime = Clamp32(CardSeconds(shortest.first->ConfItem->addNum, 1, remain));
    }
    return selection;
}

}  // namespace speed_cards

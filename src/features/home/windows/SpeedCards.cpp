#include "features/home/windows/SpeedCards.h"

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

bool Selection::Empty() const {
    for (const auto& [card, count] : cards)
        if (count >= 1) return false;
    return true;
}

Selection OneClicked(const std::vector<std::shared_ptr<ItemData>>& ascending, int allTime) {
    Selection selection;
    std::size_t zeros = 0;
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it) {
        const auto& card = *it;
        if (!card || !card->ConfItem) continue;
        const int a = card->ConfItem->addNum;
        const int h = card->Num;
        // A card of no time would take the rest for nothing and end the choice.
        if (h < 1 || a <= 0) continue;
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
        selection.cardReduceTime = shortest.first->ConfItem->addNum;
    }
    return selection;
}

}  // namespace speed_cards

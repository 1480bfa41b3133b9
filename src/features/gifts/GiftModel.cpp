#include "features/gifts/GiftModel.h"

#include "config/tables/ConfSell.h"

GiftModel& GiftModel::Instance() {
    static GiftModel model;
    return model;
}

std::vector<msg::DGiftInfo> GiftModel::atPosition(std::int32_t position) const {
    std::vector<msg::DGiftInfo> out;
    for (const msg::DGiftInfo& gift : gifts)
        if (const auto& row = ConfSell::Get(gift.sn()); row && row->position == position) out.push_back(gift);
    return out;
}

void GiftModel::Clear() {
    gifts.clear();
    MainUILeftGiftCount = 0;
}

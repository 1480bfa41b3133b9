/*
 * Builds item stacks from server records or from a config sn and count, and keeps the bag that
 * lists them. Both builders look up the config row through one logging helper and answer false
 * without it, and the bag's list query reads that row unchecked, so only successfully built items
 * belong in the store.
 */
#include "state/ItemData.h"

#include <algorithm>

#include "config/tables/ConfItem.h"
#include "engine/EngineLog.h"

namespace {
std::shared_ptr<const ConfItem> ItemRow(std::int32_t sn) {
    auto row = ConfItem::Get(sn);
    if (!row) engine::EngineLog::Error("ConfItem: no row " + std::to_string(sn) + ", item skipped");
    return row;
}
}  // namespace

bool ItemData::InitData(const msg::DItemInfo& info) {
    DItemInfo = info;
    ConfItem = ItemRow(info.sn());
    ID = info.sn();
    // A stack holds none or more: a negative count would show in the bag, the teams and the shops.
    Num = std::max(info.count(), 0);
    IsNew = info.isnew();
    // Needs Num set first, as its upper bound; a bound below zero would make the clamp undefined.
    // A count of 5 with 8 new gives 5, and a count of -2 gives 0 for both.
    NewAmount = std::clamp(info.newamount(), 0, Num);
    if (!ConfItem) return false;
    CanFittingNum = ConfItem->CarryCount(Num);
    return true;
}

bool ItemData::InitDataBySn(std::int32_t sn, std::int32_t num) {
    ConfItem = ItemRow(sn);
    Num = num;
    if (!ConfItem) return false;
    CanFittingNum = ConfItem->CarryCount(Num);
    return true;
}

ItemModel& ItemModel::Instance() {
    static ItemModel* instance = new ItemModel();
    return *instance;
}

const std::vector<std::shared_ptr<ItemData>>& ItemModel::GetItemForTypeAndStar(std::int32_t type, std::int32_t limitStar) {
    itemDatas.clear();
    // The star limit is inclusive.
    for (const auto& item : GetSYValue())
        if (item->ConfItem->star <= limitStar && item->ConfItem->type == type) itemDatas.push_back(item);
    // Higher stars come first, then higher order; full ties keep the store's sequence.
    std::stable_sort(itemDatas.begin(), itemDatas.end(), [](const auto& a, const auto& b) {
        if (a->ConfItem->star != b->ConfItem->star) return a->ConfItem->star > b->ConfItem->star;
        return a->ConfItem->order > b->ConfItem->order;
    });
    return itemDatas;
}

bool ItemModel::HasItemData(std::int32_t id) const {
    auto item = KeyChaData(id);
    // A stack that is present but empty counts as not owned.
    return item && item->Num > 0;
}

void ItemModel::ClearNewState() {
    for (const auto& item : GetSYValue()) item->ClearNewState();
}

/*
 * Applies the server's item messages to ItemModel and keeps the BEIBAO badge in step. The
 * constructor ties message ids to methods; an init push then loads the whole bag, while a change
 * push goes through its added, deleted and modified lists in that order. Badge corrections read
 * the stored record, so they have to run before that record is removed or updated.
 */
#include "state/SCItemHandler.h"

#include "protocol/MsgDef.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "state/StoreLoad.h"
#include "ui/HongDianType.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/ShellConstants.h"

namespace {
using D = msg::MsgDef;

bool BuildItem(ItemData& item, const msg::DItemInfo& d) {
    return item.InitData(d);
}

bool IsNew(const ItemData& item) {
    return item.NewAmount != 0 || item.IsNew;
}

// A serial number the bag does not hold counts as not new, so the badge is left alone for it.
bool StoredNew(std::int32_t sn) {
    auto stored = ItemModel::Instance().KeyChaData(sn);
    return stored && IsNew(*stored);
}
}  // namespace

SCItemHandler::SCItemHandler() {
    bind(D::SCItemInit, &SCItemHandler::OnSCItemInit);
    bind(D::SCItemChange, &SCItemHandler::OnSCItemChange);
    bind(D::SCItemUse, &SCItemHandler::OnSCItemUse);
    consume(D::SCTeamItemInit);
    consume(D::SCTeamItemEdit);
    consume(D::SCUseItemResChange);
}

void SCItemHandler::OnSCItemInit(const msg::SCItemInit& msg) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<ItemData>> items;
    BuildRecords<ItemData>(msg.items(), keys, items, BuildItem, [](const msg::DItemInfo&) { return true; });
    std::int32_t fresh = 0;
    for (const auto& item : items) fresh += IsNew(*item) ? 1 : 0;
    // Mode 0 replaces the badge value, so whatever had been added to BEIBAO before this push is
    // overwritten by the item count.
    StateHooks::SetDianShu(HongDianType::BEIBAO, fresh, 0);
    ItemModel::Instance().JiaZai(keys, items);
}

void SCItemHandler::OnSCItemChange(const msg::SCItemChange& msg) {
    ItemModel& bag = ItemModel::Instance();
    for (const msg::DItemInfo& d : msg.add()) {
        if (auto item = BuildRecord<ItemData>(d, BuildItem)) bag.Zengjia(item->ID, item);
        StateHooks::SetDianShu(HongDianType::BEIBAO, 1, 1);
    }
    for (std::int32_t sn : msg.del()) {
        if (StoredNew(sn)) StateHooks::SetDianShu(HongDianType::BEIBAO, 1, -1);
        bag.Shanchu(sn);
    }
    for (const msg::DItemInfo& d : msg.mod()) {
        // Takes the old record's mark off before the new one is judged. A stored new item arriving
        // with NewAmount 2 goes -1 then +1, net 0; arriving with NewAmount 0 and IsNew unset, it
        // nets -1.
        if (StoredNew(d.sn())) StateHooks::SetDianShu(HongDianType::BEIBAO, 1, -1);
        auto item = BuildRecord<ItemData>(d, BuildItem);
        if (!item) continue;
        bag.Gengxin1ShuJu(item->ID, item);
        if (item->NewAmount != 0) StateHooks::SetDianShu(HongDianType::BEIBAO, 1, 1);
    }
    NotificationManager::Instance().Notify("ApplicationCMD_SPEED_CARD_USE_OVER");
}

// A success says nothing more than the pushes that carry its effect; only a refusal needs telling.
void SCItemHandler::OnSCItemUse(const msg::SCItemUse& msg) {
    if (msg.result()) return;
    RefusalTip::Refused("SCItemUse");
    NotificationManager::Instance().NotifyImmediate(ApplicationCMD::ITEM_USE_REFUSED);
}

/*
 * Supplies the forge's part of the shared workshop code: the traits lead the templates to the
 * CraftModel singleton and send its notifications, while the model adds the item icon, the
 * research cancel and the collect choice.
 */
#include "features/home/models/CraftModel.h"

#include "config/tables/ConfItem.h"
#include "features/home/models/HomeWindowParams.h"
#include "net/Net.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"

WorkshopModel<CraftTraits>& CraftTraits::Model() { return CraftModel::Instance(); }

void CraftTraits::NotifyAdded(const std::shared_ptr<Record>& r, const Added&) {
    NotificationManager::Instance().Notify(kAdded, r);
}

void CraftTraits::NotifyCancelled(const std::shared_ptr<Record>& r, const Cancelled&) {
    NotificationManager::Instance().Notify(kCancelled, r);
}

void CraftTraits::ShowDrawn(const Drawn& m) {
    UITwoManager::ShowWindow(1705, Window_BuildCraftDoneParam{m.itemid(), m.num()});
}

std::string CraftModel::GetCraftItemIcon(int buildingId) const {
    RecordPtr record = GetRecord(buildingId);
    int key = 0;
    // Research takes precedence over production. With neither, the key is 0, and a formula missing
    // for it ends in the placeholder icon.
    if (record) key = record->researchid() >= 1 ? record->researchid() : record->buildid() >= 1 ? record->buildid() : 0;
    const auto& formula = ConfCraftFormula::Get(key);
    const auto& item = formula ? ConfItem::Get(formula->craftItem) : nullptr;
    return item ? std::string(item->icon) : std::string("xxx");
}

void CraftModel::CSCancelCraftResearch(int buildingId) const {
    msg::CSCancelCraftResearch request;
    request.set_buildingid(buildingId);
    Functions::Net::Send(request, true);
}

// Without a record nothing is sent. No end time is checked here: the research id alone decides
// which draw request goes out.
void CraftModel::CSCraftCollect(int buildingId) const {
    RecordPtr record = GetRecord(buildingId);
    if (!record) return;
    if (record->researchid() < 1) CSCraftDrawItem(buildingId);
    else CSCraftDrawResearchItem(buildingId);
}

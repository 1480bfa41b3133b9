#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/ShuJuZiDian.h"
#include "protocol/schema/records.pb.h"

class ConfItem;

// One stack of items in the bag, or an item shown as a reward or cost.
class ItemData {
public:
    std::optional<msg::DItemInfo> DItemInfo;
    std::shared_ptr<const ::ConfItem> ConfItem;
    std::int32_t ID = 0;
    std::int32_t Num = 0;
    std::int32_t CanFittingNum = 0;
    bool IsNew = false;
    std::int32_t NewAmount = 0;

    // False, with a log, when the item's config row is missing.
    bool InitData(const msg::DItemInfo& info);
    bool InitDataBySn(std::int32_t sn, std::int32_t num);
    void ClearNewState() {
        IsNew = false;
        NewAmount = 0;
    }
};

// The bag: one record per item config id.
class ItemModel : public ShuJuZiDian<std::int32_t, std::shared_ptr<ItemData>> {
public:
    static ItemModel& Instance();

    // The working list is refilled by every call: keep a copy to hold a result across calls.
    const std::vector<std::shared_ptr<ItemData>>& GetItemForTypeAndStar(std::int32_t type, std::int32_t limitStar);
    bool HasItemData(std::int32_t id) const;
    void ClearNewState();

private:
    std::vector<std::shared_ptr<ItemData>> itemDatas;
};

#pragma once
// The recharge-points event: the server's counters, claim states and purchase counts joined with the
// reward tiers and the goods of the tables. The server decides every amount and state; the model
// mirrors them, hands the views sorted lists of its own entries (so a later change shows through a
// list handed out earlier) and sends the buys and claims. Main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/managers/IconType.h"
#include "config/tables/ConfPointsReward.h"
#include "config/tables/ConfPointsStore.h"
#include "protocol/schema/calendar.pb.h"

// One reward tier; the views call it a gift.
class PointGiftInfo {
public:
    PointGiftInfo(std::int32_t type, std::int32_t group, std::int32_t points) : type(type), group(group), points(points) {}
    void AddRewardItem(ConfPointsReward::RowPtr row) { rewardInfo_List.push_back(std::move(row)); }

    std::int32_t type = 0;
    std::int32_t group = 0;
    std::int32_t points = 0;
    std::int32_t curState = 0;  // 0 not reached, 1 claimable, 2 claimed
    std::vector<ConfPointsReward::RowPtr> rewardInfo_List;
};

// One good of the points store.
class PointStoreInfo {
public:
    explicit PointStoreInfo(ConfPointsStore::RowPtr row) : itemInfo(std::move(row)) {}
    // Bought so far: none below zero.
    void SetCurNum(std::int32_t num) { curNum = num < 0 ? 0 : num; }

    std::int32_t curNum = 0;
    ConfPointsStore::RowPtr itemInfo;
};

class PointsStoreModel {
public:
    static PointsStoreModel& Instance();

    std::int32_t pointCount = 0;
    std::int32_t openType = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int32_t contDay = 0;
    std::int32_t getCount = 0;
    std::int32_t costCount = 0;
    std::int32_t todayCont = 0;
    IconType cur_Type{};
    std::int32_t cur_ItemNum = 0;
    std::string cur_IconName;
    std::int32_t cionID = 0;

    void SCRechargePointInit(const msg::SCRechargePointInit& msg);
    void SCRechargePointUpdate(const msg::SCRechargePointUpdate& msg);
    void SCPointStoreBuyResult(const msg::SCPointStoreBuyResult& msg);
    void SCReceiveRechargeRewardResult(const msg::SCReceiveRechargeRewardResult& msg);
    void CSPointStoreBuy(std::int32_t id, std::int32_t num, IconType type, const std::string& iconName);
    void CSReceiveRechargeReward(std::int32_t type, std::int32_t giftId);

    using Gifts = std::vector<std::shared_ptr<PointGiftInfo>>;
    using Goods = std::vector<std::shared_ptr<PointStoreInfo>>;
    Gifts GetContinueRechargeInfos() { return sortedTiers(m_ContinueGiftInfoDict); }
    Gifts GetDailyRechargeInfos() { return sortedTiers(m_DailyGiftInfoDict); }
    Gifts GetAddupRechargeInfos() { return sortedTiers(m_AddupGiftInfoDict); }
    Goods GetPointsShopInfos() const;

    // The bag count of the configured points item, 0 when the bag holds none.
    std::int32_t HeldPoints() const;

private:
    using GiftMap = std::optional<std::map<std::int32_t, std::shared_ptr<PointGiftInfo>>>;
    void InitGiftInfos();
    void ChangeGiftState(std::int32_t type, const msg::DPointStoreKV& giftInfo);
    void ChangeStoreNum(const msg::DPointStoreKV& storeInfo);
    void readCounters(const msg::DRechargePointInfo& info);
    template <class M>
    void applyRecords(const M& msg);
    static Gifts sortedTiers(GiftMap& map);

    GiftMap m_ContinueGiftInfoDict;
    GiftMap m_DailyGiftInfoDict;
    GiftMap m_AddupGiftInfoDict;
    std::optional<std::map<std::int32_t, std::shared_ptr<PointStoreInfo>>> m_PointShopGiftInfoDict;
};

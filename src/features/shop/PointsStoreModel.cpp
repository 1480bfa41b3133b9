/*
 * Keeps the points store's state: three sets of reward tiers, the goods on sale, the player's
 * counters and the held points. A snapshot message builds the dictionaries from the config tables
 * and applies the player's records to them; update messages then change those same entries and
 * notify the windows. Requests only go out from here, and their results are handled when the reply
 * message arrives. Windows read the state through sortedTiers and GetPointsShopInfos, which hand
 * out the shared entries themselves.
 */
#include "features/shop/PointsStoreModel.h"

#include <algorithm>
#include <any>

#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "features/shop/ShopWindowParams.h"
#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/RefusalTip.h"
#include "ui/UITwoManager.h"

namespace {
constexpr int kGetExchange = 1992;

// The server's words for a code, else the code itself; the player is told the request failed.
void LogRefusal(const char* reply, std::int32_t code, std::initializer_list<const char*> lines) {
    // The sign is tested before the cast, since a negative code would turn into a huge unsigned
    // number. With four lines, codes 0 to 3 pick a text and 4 goes on to the general refusal.
    if (code >= 0 && static_cast<std::size_t>(code) < lines.size()) {
        engine::EngineLog::Error(*(lines.begin() + code));
        return RefusalTip::Tell();
    }
    RefusalTip::Refused(reply, code);
}
}  // namespace

PointsStoreModel& PointsStoreModel::Instance() {
    // Created at first use and never deleted, so it stays valid for code that runs during
    // shutdown.
    static PointsStoreModel* instance = new PointsStoreModel();
    return *instance;
}

std::int32_t PointsStoreModel::HeldPoints() const { return DialogServices::ItemModelNum(cionID); }

// The tables are joined once a run, at the first snapshot; later snapshots only read the points item again.
void PointsStoreModel::InitGiftInfos() {
    // Has to be set before HeldPoints is called, which looks up the stock by this id.
    cionID = ConfConstants::RechargeActivityPointItemId();
    // The position in this array is the tier type: 0 continue, 1 daily, 2 add-up. ChangeGiftState
    // uses the same numbers, so the two must change together.
    GiftMap* maps[] = {&m_ContinueGiftInfoDict, &m_DailyGiftInfoDict, &m_AddupGiftInfoDict};
    for (std::int32_t type = 0; type < 3; ++type) {
        GiftMap& map = *maps[type];
        // A dictionary that exists is kept, along with the claim states already written into its
        // tiers.
        if (map) continue;
        map.emplace();
        for (const auto& rows : ConfPointsReward::Tiers(type)) {
            auto tier = std::make_shared<PointGiftInfo>(rows.type, rows.group, rows.threshold);
            for (const auto& row : rows.rewards) tier->AddRewardItem(row);
            (*map)[rows.group] = std::move(tier);
        }
    }
    if (!m_PointShopGiftInfoDict) {
        m_PointShopGiftInfoDict.emplace();
        for (const auto& row : ConfPointsStore::array) (*m_PointShopGiftInfoDict)[row->sn] = std::make_shared<PointStoreInfo>(row);
    }
}

void PointsStoreModel::readCounters(const msg::DRechargePointInfo& info) {
    // Day counts cannot be below none: read so, every window shows the same figure.
    contDay = NumHelper::Count32(info.contday());
    getCount = info.pointcount();
    costCount = info.costcount();
    todayCont = NumHelper::Count32(info.todaycount());
}

template <class M>
void PointsStoreModel::applyRecords(const M& msg) {
    // Both message types carry the same four record lists, hence the template. Records change
    // existing entries only, so the dictionaries must be built first.
    for (const auto& record : msg.buyrecords()) ChangeStoreNum(record);
    for (const auto& record : msg.contrecoreds()) ChangeGiftState(0, record);
    for (const auto& record : msg.everydayrecoreds()) ChangeGiftState(1, record);
    for (const auto& record : msg.totalrecoreds()) ChangeGiftState(2, record);
}

void PointsStoreModel::SCRechargePointInit(const msg::SCRechargePointInit& msg) {
    readCounters(msg.info());
    startTime = msg.starttime();
    endTime = msg.endtime();
    openType = msg.acttype();
    // The order matters here: this builds the entries and sets the points item, then HeldPoints
    // can count it, and applyRecords can find the entries it changes.
    InitGiftInfos();
    pointCount = HeldPoints();
    applyRecords(msg);
    MessageQueueManager::Instance().AddMessage(MessageQueueType::PointsStore, true);
}

void PointsStoreModel::SCRechargePointUpdate(const msg::SCRechargePointUpdate& msg) {
    readCounters(msg.info());
    pointCount = HeldPoints();
    applyRecords(msg);
    // Notified last, so listeners read counters, points and records that already belong together.
    auto& bus = NotificationManager::Instance();
    bus.Notify("ApplicationCMD_POINTSSTORE_GIFT_UPDATE");
    bus.Notify("ApplicationCMD_POINTSSTORE_INFO_UPDATE");
}

void PointsStoreModel::ChangeGiftState(std::int32_t type, const msg::DPointStoreKV& giftInfo) {
    GiftMap* map = type == 2 ? &m_AddupGiftInfoDict : type == 1 ? &m_DailyGiftInfoDict : type == 0 ? &m_ContinueGiftInfoDict : nullptr;
    // A type outside 0 to 2, a dictionary not yet built or an unknown group is passed over without
    // an error.
    if (!map || !*map) return;
    const auto tier = (*map)->find(giftInfo.sn());
    if (tier != (*map)->end()) tier->second->curState = giftInfo.num();
}

void PointsStoreModel::ChangeStoreNum(const msg::DPointStoreKV& storeInfo) {
    if (!m_PointShopGiftInfoDict) return;
    const auto good = m_PointShopGiftInfoDict->find(storeInfo.sn());
    if (good != m_PointShopGiftInfoDict->end()) good->second->SetCurNum(storeInfo.num());
}

void PointsStoreModel::CSPointStoreBuy(std::int32_t id, std::int32_t num, IconType type, const std::string& iconName) {
    // The reply handler takes only the result and error code from the message, so what the award
    // window will show is remembered here before sending.
    cur_Type = type;
    cur_ItemNum = num;
    cur_IconName = iconName;
    msg::CSPointStoreBuy request;
    request.set_sn(id);
    request.set_num(num);
    Functions::Net::Send(request, true);
}

void PointsStoreModel::SCPointStoreBuyResult(const msg::SCPointStoreBuyResult& msg) {
    // A refusal ends here, before the award window is built from the remembered item.
    if (!msg.result()) return LogRefusal("SCPointStoreBuyResult", msg.errorcode(), {"活动没开或已结束", "超过购买限制", "积分不足", "消耗积分失败"});
    shop_param::GetAward got{LanguageManager::Instance().GetLanguageText("points_title5"), cur_Type, cur_IconName,
                             NumHelper::ToBoxNumberString(cur_ItemNum), {}};
    UITwoManager::ShowWindow(kGetExchange, std::any(std::move(got)));
}

void PointsStoreModel::CSReceiveRechargeReward(std::int32_t type, std::int32_t giftId) {
    msg::CSReceiveRechargeReward request;
    request.set_tid(type);
    request.set_gid(giftId);
    Functions::Net::Send(request, true);
}

void PointsStoreModel::SCReceiveRechargeRewardResult(const msg::SCReceiveRechargeRewardResult& msg) {
    // Success needs no step of its own here; claim states change through ChangeGiftState when
    // records arrive.
    if (!msg.result()) LogRefusal("SCReceiveRechargeRewardResult", msg.errorcode(), {"活动没开或已结束", "未达标", "已领取"});
}

PointsStoreModel::Gifts PointsStoreModel::sortedTiers(GiftMap& map) {
    Gifts tiers;
    if (!map) return tiers;
    for (auto& [group, tier] : *map) {
        // Sorts the rewards inside the shared tier, by ascending Points; rewards with equal Points
        // keep their order. The returned pointers are the dictionary's own, so later state changes
        // show through them.
        std::stable_sort(tier->rewardInfo_List.begin(), tier->rewardInfo_List.end(),
                         [](const auto& a, const auto& b) { return a->Points < b->Points; });
        tiers.push_back(tier);
    }
    return tiers;  // the map's order is the groups' ascending order
}

PointsStoreModel::Goods PointsStoreModel::GetPointsShopInfos() const {
    Goods goods;
    // Before the first snapshot there are no goods, and the caller gets an empty list.
    if (!m_PointShopGiftInfoDict) return goods;
    for (const auto& [sn, good] : *m_PointShopGiftInfoDict) goods.push_back(good);
    return goods;
}

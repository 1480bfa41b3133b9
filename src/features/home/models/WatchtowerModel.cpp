/*
 * Estimates what the watchtower holds between server messages. A message sets the stored amounts
 * and the time they were valid at; reads then add the hourly rate times the seconds passed since,
 * and cap the sum at the building's capacity. Rates and capacities come from the building's config
 * row, reached through a record that is looked up by building id on first use and then cached, so
 * the building message has to arrive before the other methods give useful results. Completed
 * outposts feed into the rates by their count.
 */
#include "features/home/models/WatchtowerModel.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfOutpostsAdd.h"
#include "engine/EngineLog.h"
#include "features/home/models/HomeClock.h"
#include "features/home/models/HomeModel.h"
#include "protocol/schema/building.pb.h"
#include "state/PlayerInfoModel.h"
#include "ui/NotificationManager.h"

using home_models::Now;

WatchtowerModel::WatchtowerModel() {
    harvestIntervalTime = ConfConstants::GetInt("WATCHTOWER_COLLECT_RES_TIME", 3600, ConfConstants::Need::Optional);
}

// A failed lookup is tried again on the next call, while a found record is kept until Clear drops
// it.
std::shared_ptr<HomeBuildingData> WatchtowerModel::WatchtowerBuildingData() {
    if (!watchtowerBuildingData) watchtowerBuildingData = HomeModel::Instance().GetBuildingByBId(buildingId);
    return watchtowerBuildingData;
}

bool WatchtowerModel::WatchtowerValid() {
    auto record = WatchtowerBuildingData();
    return record && record->State != eBuildingState::Construct;
}

float WatchtowerModel::OutpostsAdd() const { return ConfOutpostsAdd::Factor(CompleteOutpostsCount()); }

// Food reads the row's first resource and iron its second, a pairing that the capacity lookups
// below must share. Without a record or config row the rate is 0.
std::int32_t WatchtowerModel::perHour(bool food) {
    auto record = WatchtowerBuildingData();
    if (!record || !record->config) return 0;
    const auto& row = *record->config;
    return ConfOutpostsAdd::WatchtowerYield(food ? row.resource1PerHour : row.resource2PerHour, CompleteOutpostsCount());
}

std::int32_t WatchtowerModel::FoodPerHour() { return perHour(true); }
std::int32_t WatchtowerModel::IronPerHour() { return perHour(false); }

std::int64_t WatchtowerModel::currentCollect(bool food) {
    auto record = WatchtowerBuildingData();
    if (!record || !record->config) {
        engine::EngineLog::Error(food ? "WatchtowerModel.CurrentCollectFood: no watchtower record"
                                         : "WatchtowerModel.CurrentCollectIron: no watchtower record");
        return 0;
    }
    // The rate is per second and the clock counts seconds. At 1800 an hour it is 0.5, so 100
    // seconds gather 50; with 20 stored the result is 70, or 60 if the capacity is 60.
    const float rate = static_cast<float>(perHour(food)) / 3600.0f;
    const std::int64_t gathered = TruncToInt(rate * static_cast<float>(Now() - lastCollectTime));
    const std::int64_t capacity = food ? AmountOrNone(record->config->maxStoredResource1) : AmountOrNone(record->config->maxStoredResource2);
    // The upper bound is held at 0 or more because std::clamp is undefined when its upper bound
    // lies below the lower one.
    return std::clamp<std::int64_t>((food ? collectFood : collectIron) + gathered, 0, std::max<std::int64_t>(capacity, 0));
}

std::int64_t WatchtowerModel::CurrentCollectFood() { return currentCollect(true); }
std::int64_t WatchtowerModel::CurrentCollectIron() { return currentCollect(false); }

// Both stores must reach 0.99 of their capacity; one full store is not enough. A building in any
// state but Idle never counts as full.
bool WatchtowerModel::IsResFull() {
    auto record = WatchtowerBuildingData();
    if (!record || !record->config || record->State != eBuildingState::Idle) return false;
    return StoreFill(CurrentCollectFood(), AmountOrNone(record->config->maxStoredResource1)) >= 0.99f &&
           StoreFill(CurrentCollectIron(), AmountOrNone(record->config->maxStoredResource2)) >= 0.99f;
}

// Takes the longer of the two waits, since IsResFull needs both stores filled. A result of 0 can
// also mean that the building is missing or not idle, so it does not prove that the stores are
// full.
float WatchtowerModel::ResourceFullRemainTime() {
    auto record = WatchtowerBuildingData();
    if (!record || !record->config || record->State != eBuildingState::Idle) return 0.0f;
    return std::max(SecondsUntilFull(CurrentCollectFood(), AmountOrNone(record->config->maxStoredResource1), FoodPerHour()),
                    SecondsUntilFull(CurrentCollectIron(), AmountOrNone(record->config->maxStoredResource2), IronPerHour()));
}

// In whole seconds, this turns true as soon as the clock reaches nextCollectTime.
bool WatchtowerModel::IsHarvest() const { return nextCollectTime - Now() < 1; }

// The list's size is the outpost count used for the rates, so levels of another type and repeated
// ids must stay out of it.
void WatchtowerModel::SetCompleteOutposts(std::int32_t levelId) {
    const auto& level = ConfLevelInfo::Get(levelId);
    if (!level || level->type != ConfOutpostsAdd::OUTPOST_LEVEL_TYPE) return;
    if (std::find(completeOutpostsList.begin(), completeOutpostsList.end(), levelId) == completeOutpostsList.end())
        completeOutpostsList.push_back(levelId);
}

void WatchtowerModel::SCBuildingWatchTower(const msg::SCBuildingWatchTower& message) {
    buildingId = message.building().buildingid();
    // The message's times are divided by 1000 to match the clock's seconds. A last player collect
    // time of 7200000 with an interval of 3600 gives 7200 + 3600 = 10800 as the next collect time.
    lastCollectTime = message.lastcollecttime() / 1000;
    nextCollectTime = harvestIntervalTime + message.lastplayercollecttime() / 1000;
    collectIron = message.collectiron();
    collectFood = message.collectfood();
}

void WatchtowerModel::SCBuildingCurrencyChanged(const msg::SCBuildingCurrencyChanged& message) {
    auto record = WatchtowerBuildingData();
    const auto currency = FromWireByte<eHarvestType>(message.currencyid());
    // Only a positive amount is announced as a harvest; the stored amount further down is updated
    // either way. Without a building record the capacity passed on for the icon count is 0.
    if (message.amount() > 0) {
        std::int64_t capacity = 0;
        if (record && record->config)
            capacity = currency == eHarvestType::Food ? AmountOrNone(record->config->maxStoredResource1) : AmountOrNone(record->config->maxStoredResource2);
        auto& bus = NotificationManager::Instance();
        bus.Notify("ApplicationCMD_RemoveRefreshTokenNotify");
        bus.Notify("ApplicationCMD_HARVEST_RES", currency, Clamp32(message.amount()), buildingId,
                   HarvestIconCount(message.amount(), capacity));
    }
    if (currency == eHarvestType::Iron) collectIron = message.remain();
    if (currency == eHarvestType::Food) collectFood = message.remain();
    lastCollectTime = Now();
    HomeModel::Instance().CheckResourceFullTip(currency, message.remain() > 0);
}

void WatchtowerModel::ClearAccount() {
    // The cached record has to go together with the building id, or WatchtowerBuildingData would
    // keep returning the former account's building. The harvest interval stays, as it comes from
    // the config and not from the player.
    Clear();
    completeOutpostsList.clear();
    buildingId = 0;
    collectFood = collectIron = 0;
    lastCollectTime = nextCollectTime = 0;
}

/*
 * Works out what the home base shows about one building from three sources: its last server
 * record, its config row and the server clock. SetBuilding and SetResource store the server's
 * values. The queries then derive the waiting yield, the harvest and full flags and the skip price
 * afresh on each call, so nothing here needs a tick. Without a config row they fall back to plain
 * defaults.
 */
#include "features/home/models/HomeBuildingData.h"

#include <algorithm>
#include <cmath>

#include "config/rules/RuleMath.h"
#include "features/home/models/HomeClock.h"
#include "protocol/schema/records.pb.h"
#include "state/PlayerInfoModel.h"
#include "ui/LanguageManager.h"

using home_models::Now;

float StoreFill(std::int64_t amount, std::int64_t capacity) {
    if (capacity <= 0) return amount > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(amount) / static_cast<float>(capacity), 0.0f, 1.0f);
}

std::int32_t HarvestIconCount(std::int64_t amount, std::int64_t capacity) {
    // A store holds at most its capacity: a larger collect flies a full store's icons, not millions.
    const float share = capacity > 0 ? std::clamp(static_cast<float>(amount) / static_cast<float>(capacity), 0.0f, 1.0f) : 1.0f;
    // 450 of 1000 is a share of 0.45, so 2 + 5 = 7 icons; a full store gives 10.
    return TruncToInt(share * 5.0f) + 5;
}

float SecondsUntilFull(std::int64_t amount, std::int64_t capacity, std::int64_t perHour) {
    if (perHour <= 0) return 0.0f;
    // 400 of 1000 at 1200 an hour: 600 / (1200 / 3600) = 1800 seconds.
    return static_cast<float>(capacity - amount) / (static_cast<float>(perHour) / 3600.0f);
}

std::string HomeBuildingData::name() const {
    return config ? LanguageManager::Instance().GetLanguageText(config->name) : std::string();
}

std::string HomeBuildingData::icon() const { return config ? std::string(config->buildingIcon) : std::string(); }

std::int32_t HomeBuildingData::JumpCDGem() const {
    if (!IsBusy() || !config) return 1;
    // A step of no time is as good as done: it costs the least, one gem.
    return ConfBuilding::SkipPrice(timerEndTime - Now(), timerTotalTime, config->skipCost);
}

bool HomeBuildingData::IsRelocate() const {
    return buildingType != eBuildingType::Stronghold && buildingType != eBuildingType::College &&
           buildingType != eBuildingType::Watchtower;
}

std::int64_t HomeBuildingData::CurrentCollect() const {
    if (!config) return collected;
    // `collected` is a snapshot taken at `resReapTime`; the row's rule gets the seconds passed
    // since then.
    return config->WaitingAmount(collected, Now() - resReapTime);
}

bool HomeBuildingData::IsHarvest() const {
    // For 20 seconds after a collect tap the harvest stays off, whatever waits in the store.
    if (State != eBuildingState::Idle || Now() - resClickReapTime <= 20 || !config) return false;
    return StoreFill(CurrentCollect(), AmountOrNone(config->maxStoredResource1)) >= 0.1f;
}

bool HomeBuildingData::IsShowCollectBtn() const { return State == eBuildingState::Idle && CurrentCollect() > 0; }

bool HomeBuildingData::IsResFull() const {
    return State == eBuildingState::Idle && config && StoreFill(CurrentCollect(), AmountOrNone(config->maxStoredResource1)) >= 0.99f;
}

float HomeBuildingData::ResourceFullRemainTime() const {
    if (!config) return 0.0f;
    return SecondsUntilFull(CurrentCollect(), AmountOrNone(config->maxStoredResource1), config->resource1PerHour);
}

void HomeBuildingData::SetBuilding(const msg::DCommonBuilding& building) {
    gridId = building.id();
    buildingId = building.buildingid();
    config = ConfBuilding::Get(building.confid());
    // With an unknown row the former type and level stay, while the ids and the state still
    // change.
    if (config) {
        buildingType = static_cast<eBuildingType>(config->buildingClass);
        level = config->level;
    }
    State = FromWireByte<eBuildingState>(building.status());
}

void HomeBuildingData::SetResource(std::int64_t amount) {
    collected = amount;
    // Amount and time must be set together: CurrentCollect counts the yield from this moment.
    resReapTime = Now();
}

void HomeBuildingData::SetClickReapTime() { resClickReapTime = Now(); }

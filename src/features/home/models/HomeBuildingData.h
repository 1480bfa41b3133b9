#pragma once
#include <cstdint>
#include <string>

#include "config/rules/eBuildingType.h"
#include "config/tables/ConfBuilding.h"

namespace msg {
class DCommonBuilding;
}

enum class eBuildingState : std::uint8_t { Idle = 0, Construct = 1, Upgrade = 2 };

// The operations a building offers in its ring menu (there is no 3).
enum class eBuildSelect : int {
    None = 0,
    Info = 1,
    Upgrade = 2,
    BuildingSpeedUp = 4,
    FunctionSpeedUp = 5,
    Collect = 6,
    Train = 7,
    Forge = 8,
    Watchtower = 9,
    Troops = 10,
    TalentBreakUp = 11,
    Talent = 12,
};

// The resource a collect, a store-full check or a harvest flight concerns.
enum class eHarvestType : std::uint8_t { None = 0, Food = 2, Iron = 3, Gem = 4, All = 100 };

// A server's int32 into one of these one-byte enumerations. A value past the byte reads as no
// member at all (0xFF): cast straight, 257 would pass for Construct and 258 for Food.
template <class E>
constexpr E FromWireByte(std::int32_t value) {
    return static_cast<E>(value >= 0 && value <= 0xFF ? value : 0xFF);
}

// How full a store is, in [0, 1]; a store of no size counts as full once anything waits in it.
float StoreFill(std::int64_t amount, std::int64_t capacity);
// The flying icons of a harvest: 5, plus the whole part of 5 x the share of the store collected; a
// store of no size counts as collected whole, and a collect above its size as a full store.
std::int32_t HarvestIconCount(std::int64_t amount, std::int64_t capacity);
// Seconds until `amount` reaches `capacity` at `perHour`; 0 when it never does (no yield).
float SecondsUntilFull(std::int64_t amount, std::int64_t capacity, std::int64_t perHour);

// One building as the server last described it, with what the server clock derives from it.
// Records are made by HomeModel::SetBuilding only and shared with every reader.
class HomeBuildingData {
public:
    std::int32_t gridId = 0;
    std::int32_t buildingId = 0;
    eBuildingType buildingType = eBuildingType::None;
    std::int32_t level = 0;
    ConfBuilding::RowPtr config;
    std::int64_t timerEndTime = 0;
    std::int32_t timerTotalTime = 0;
    std::int64_t collected = 0;
    std::int64_t resReapTime = 0;
    std::int64_t resClickReapTime = 0;
    eBuildingState State = eBuildingState::Idle;

    std::string name() const;
    std::string icon() const;
    bool IsBusy() const { return State == eBuildingState::Construct || State == eBuildingState::Upgrade; }
    std::int32_t JumpCDGem() const;
    bool IsRelocate() const;
    bool IsResBuilding() const { return buildingType == eBuildingType::Farm || buildingType == eBuildingType::Mine; }
    std::int64_t CurrentCollect() const;
    void SetCurrentCollect(std::int64_t amount) { SetResource(amount); }
    bool IsHarvest() const;
    bool IsShowCollectBtn() const;
    bool IsResFull() const;
    float ResourceFullRemainTime() const;

    void SetBuilding(const msg::DCommonBuilding& building);
    void SetResource(std::int64_t amount);
    void SetClickReapTime();
};

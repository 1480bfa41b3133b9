/*
 * Answers building counts and open map areas from the stronghold level rows, with a fallback where
 * no row fits.
 */
#include "config/tables/ConfStrongholdLimit.h"

namespace {

std::int32_t CountOf(const ConfStrongholdLimit::RowPtr& row, std::int32_t buildingType) {
    if (row == nullptr || buildingType < 1) return 0;
    // Types count from 1 and openNum from 0, so type 2 reads openNum[1].
    const auto index = static_cast<std::size_t>(buildingType - 1);
    return index < row->openNum.size() ? row->openNum[index] : 0;
}

}  // namespace

std::int32_t ConfStrongholdLimit::GetBuildingMaxCount(std::int32_t strongholdLevel, std::int32_t buildingType) {
    return CountOf(Get(strongholdLevel), buildingType);
}

std::int32_t ConfStrongholdLimit::GetMaxLevelBuildingMaxCount(std::int32_t buildingType) {
    // This finds the top level only while levels are numbered from 1 without gaps: 30 rows read
    // row 30.
    return CountOf(Get(static_cast<std::int32_t>(array.size())), buildingType);
}

std::optional<std::int32_t> ConfStrongholdLimit::OpenArea(std::int32_t strongholdLevel) {
    const RowPtr& row = Get(strongholdLevel);
    if (row == nullptr) return std::nullopt;
    return row->openArea;
}

std::int32_t ConfStrongholdLimit::GetNextAreaStrongholdLevel(std::int32_t area) {
    for (const auto& row : array)
        if (row->openArea >= area) return row->sn;
    return 1;
}

#pragma once
#include <cstdint>

#include "config/tables/ConfSummonGroups.h"

namespace param {

// The result show (2103): why it opens, the guide's hero, and the pool the draw came from.
struct Window_SummonShow {
    enum class OpenSummonShowType : std::int32_t { None = 0, FromSummon = 1, FromHeroAlbumInfo = 2, FromGuide = 3 };
    OpenSummonShowType OpenSummonShowType = OpenSummonShowType::None;
    std::int32_t HeroID = 0;
    ConfSummonGroups::RowPtr confSummonGroups;
};

}  // namespace param

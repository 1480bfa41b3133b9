#pragma once
#include <cstdint>

#include "state/PlayerInfoModel.h"

namespace home_models {

// The server's clock in whole seconds, against which every timer of the home base counts: the
// builders, the balloons, the yields, the forge and the camp.
inline std::int64_t Now() { return PlayerInfoModel::Instance().CurrentTimestamp64(); }

}  // namespace home_models

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfMazeInfo.h"

int ConfMazeInfo::LayerEnergyCost(int mazeSn, int layer, std::int64_t maxEnergy) {
    const ConfMazeInfo* maze = Get(mazeSn).get();
    // A layer the table has no cost for costs nothing (still shown as 1).
    const int percent = maze && layer >= 0 && static_cast<std::size_t>(layer) < maze->costEnergy.size()
                            ? maze->costEnergy[static_cast<std::size_t>(layer)]
                            : 0;
    // The product in 64 bits: a percent of a cap past 2^31 / 100 is still a cost, not a wrapped one.
    const std::int64_t product = std::int64_t{percent} * maxEnergy;
    const int e = Clamp32(TruncToInt64(static_cast<float>(product) * 0.01));
    return e < 1 ? 1 : e;
}

#include <algorithm>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfMazeInfo.h"

int ConfMazeInfo::LayerEnergyCost(int mazeSn, int layer, int maxEnergy) {
    const ConfMazeInfo* maze = Get(mazeSn).get();
    if (!maze) {
        RuleMiss::Log("ConfMazeInfo has no row " + std::to_string(mazeSn));
        return 1;
    }
    const int percent = RuleMiss::At(maze->costEnergy, layer, 0, "ConfMazeInfo.costEnergy", mazeSn);
    return static_cast<int>(std::max<std::int64_t>(1, static_cast<std::int64_t>(maxEnergy) * percent / 100));
}

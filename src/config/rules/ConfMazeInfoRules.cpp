#include <cstdint>

#include "config/tables/ConfMazeInfo.h"

int ConfMazeInfo::LayerEnergyCost(int mazeSn, int layer, std::int64_t maxEnergy) {
    const ConfMazeInfo* maze = Get(mazeSn).get();
    // A layer the table has no cost for costs nothing (still shown as 1).
    const int percent = maze && layer >= 0 && static_cast<std::size_t>(layer) < maze->costEnergy.size()
                            ? maze->costEnergy[static_cast<std::size_t>(layer)]
                            : 0;
    // floor(E x P / 100) in whole numbers: through a float the share rounds once past 2^24 (50 % of
    // 67,108,863 would cost 33,554,432). The product is held past 64 bits, so a cap of any size
    // gives its share, clamped to the int the cost is.
    const __int128 product = static_cast<__int128>(percent) * maxEnergy;
    if (product < 100) return 1;  // below one whole, or no cost
    const __int128 e = product / 100;
    return e > INT32_MAX ? INT32_MAX : static_cast<int>(e);
}

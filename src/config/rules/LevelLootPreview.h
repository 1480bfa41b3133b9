#pragma once
#include <functional>
#include <vector>

class ConfLevelInfo;

// The cells the level window shows as the level's possible loot. The picks are cosmetic and use
// the platform's unseeded source, never the battle stream.
class LevelLootPreview {
public:
    // A draw in [0, bound).
    using Draw = std::function<int(int bound)>;

    std::vector<int> ids;
    bool equipment = false;  // every cell shows as equipment

    // The drop row's loot preview (ConfDrops::DrawLootPreview) as cells: up to `showNum` distinct
    // item ids in the order picked; with an equipment drop, a draw of 0..9 above 4 swaps the last
    // cell for a random equipment. A level whose drop row is missing previews nothing.
    static LevelLootPreview Build(const ConfLevelInfo& level, const Draw& draw = {});
};

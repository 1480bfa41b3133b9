#include "config/rules/LevelLootPreview.h"

#include <algorithm>
#include <cstddef>

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfEquipDrop.h"
#include "config/tables/ConfItemDrop.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/EngineRandom.h"

LevelLootPreview LevelLootPreview::Build(const ConfLevelInfo& level, const Draw& given) {
    const Draw draw = given ? given : Draw([](int bound) { return engine::EngineRandom::Range(0, bound); });
    LevelLootPreview preview;
    const auto drop = ConfDrops::Get(level.dropID);
    if (!drop) return preview;

    std::vector<int> pool;
    for (int itemDrop : {drop->item1DropID, drop->item2DropID}) {
        if (const auto row = ConfItemDrop::Get(itemDrop)) {
            pool.insert(pool.end(), row->itemID.begin(), row->itemID.end());
        }
    }
    const std::size_t wanted = level.showNum > 0 ? static_cast<std::size_t>(level.showNum) : 0;
    while (preview.ids.size() < wanted && !pool.empty()) {
        // A bad draw from an injected source must not index outside the pool.
        const int at = std::clamp(draw(static_cast<int>(pool.size())), 0, static_cast<int>(pool.size()) - 1);
        preview.ids.push_back(pool[static_cast<std::size_t>(at)]);
        pool.erase(pool.begin() + at);
    }

    if (drop->equipDropID != 0 && draw(10) > 4) {
        const auto equip = ConfEquipDrop::Get(drop->equipDropID);
        if (equip && !equip->EquipID.empty() && !preview.ids.empty()) {
            const int n = static_cast<int>(equip->EquipID.size());
            const int at = std::clamp(draw(n), 0, n - 1);
            preview.ids.back() = equip->EquipID[static_cast<std::size_t>(at)];
            preview.equipment = true;
        }
    }
    return preview;
}

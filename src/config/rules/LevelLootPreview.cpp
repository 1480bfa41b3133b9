/*
 * Turns a level's drop row into preview cells: the drawn item ids come first, and a drawn
 * equipment id goes last and sets the flag for the whole preview.
 */
#include "config/rules/LevelLootPreview.h"

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfLevelInfo.h"

LevelLootPreview LevelLootPreview::Build(const ConfLevelInfo& level, const Draw& draw) {
    LevelLootPreview preview;
    const auto drop = ConfDrops::Get(level.dropID);
    if (!drop) return preview;
    const auto drawn = drop->DrawLootPreview(level.showNum, draw);
    preview.ids = drawn.items;
    if (drawn.equip) {
        preview.ids.push_back(*drawn.equip);
        preview.equipment = true;
    }
    return preview;
}

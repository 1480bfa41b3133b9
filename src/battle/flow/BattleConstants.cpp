/*
 * Fills a CommonLevelInfo from either kind of level row, taking LevelData by the row's battleData;
 * the ConfLevelInfo overload also sets SuperElement.
 */
#include "battle/flow/BattleConstants.h"

#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"

void CommonLevelInfo::Init(const ConfLevelInfo& level) {
    LevelData = ::ConfLevelData::Get(level.battleData);
    SuperElement = level.superElement;
}

void CommonLevelInfo::Init(const ConfActiveInfo& level) { LevelData = ::ConfLevelData::Get(level.battleData); }

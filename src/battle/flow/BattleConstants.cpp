#include "battle/flow/BattleConstants.h"

#include "battle/flow/BattleType.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Format.h"

std::string BattleType::ComboColumn(std::int32_t battleType) {
    return battleType == STAGE_LEVEL ? std::string("CombobonusRate") : engine::Format("ComboBRtype{0}", battleType);
}

void CommonLevelInfo::Init(const ConfLevelInfo& level) {
    LevelData = ::ConfLevelData::Get(level.battleData);
    SuperElement = level.superElement;
}

void CommonLevelInfo::Init(const ConfActiveInfo& level) { LevelData = ::ConfLevelData::Get(level.battleData); }

/*
 * Works out which monsters and which formation each wave of a level uses, with waves counted from
 * 1, and finds the titan of an alliance boss level. Gaps in the data are logged and answered with
 * an empty list, 0 or null.
 */
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfMonster.h"

std::vector<int> ConfLevelData::WaveMonsters(int wave) const {
    // Tested first so that the boss list takes precedence over a numbered column for the last
    // wave.
    if (IsBossWave(wave)) {
        return enemyListEnd;
    }
    // The field is looked up by its name at run time, so wave 2 reads "enemyList2" and renaming
    // that field would turn the wave into a logged miss.
    const std::string column = "enemyList" + std::to_string(wave);
    if (const ConfList<int>* list = ConfigUtil::GetFieldValue<const ConfList<int>*>(*this, column)) {
        return *list;
    }
    RuleMiss::Log("ConfLevelData " + std::to_string(sn) + " has no column " + column);
    return {};
}

bool ConfLevelData::IsBossWave(int wave) const {
    return wave == battleNum && !enemyListEnd.empty();
}

std::vector<int> ConfLevelData::Formations() const {
    std::vector<int> formations;
    if (!monsterArray.empty() && monsterArray.front() != 0) {
        formations = monsterArray;
    }
    // Appended in every case, so the list is never empty: {11, 12} with `endArray` 20 gives {11,
    // 12, 20}, and {0} gives just {20}.
    formations.push_back(endArray);
    return formations;
}

int ConfLevelData::WaveFormation(int wave) const {
    return RuleMiss::At(Formations(), static_cast<std::int64_t>(wave) - 1, 0,
                        "ConfLevelData " + std::to_string(sn) + " formation of a wave");
}

std::shared_ptr<const ConfMonster> ConfLevelData::Titan(int levelDataId) {
    const ConfLevelData* data = Get(levelDataId).get();
    if (!data) {
        ConfigUtil::LogError("ConfLevelData is not find levelDataId:" + std::to_string(levelDataId));
        return nullptr;
    }
    ConfMonster::RowPtr boss = ConfMonster::Get(data->boss1);
    // Only logs; the null pointer then goes back to the caller.
    if (!boss) {
        ConfigUtil::LogError("ConfMonster is not find bossId:" + std::to_string(data->boss1));
    }
    return boss;
}

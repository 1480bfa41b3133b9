#pragma once
// The packaged battle view templates read straight from the source tree.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/DamageUI.h"
#include "engine/Object.h"
#include "engine/ViewTemplate.h"

inline std::shared_ptr<engine::ViewTemplate> PackagedBattleView(const std::string& name) {
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/packaged/ViewTemplates/Battle/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::ViewTemplate::FromText(text.str(), "Battle/" + name);
}

// An open damage-number pool with nothing free: the numbers given back after it are the ones
// handed out next, in that order.
inline void EmptyDamageNumberPool() {
    BattlePreLoadRes::PreLoadDamageUI();
    for (std::size_t free = BattlePreLoadRes::FreeDamageUIs(); free > 0; --free)
        engine::Object::Destroy(BattlePreLoadRes::getFreeDamageUIItem(DamageUI::commonSkin));
}

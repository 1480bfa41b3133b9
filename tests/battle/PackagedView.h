#pragma once
// The packaged battle view templates read straight from the source tree.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/ViewTemplate.h"

inline std::shared_ptr<engine::ViewTemplate> PackagedBattleView(const std::string& name) {
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/data/packaged/ViewTemplates/Battle/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::ViewTemplate::FromText(text.str(), "Battle/" + name);
}

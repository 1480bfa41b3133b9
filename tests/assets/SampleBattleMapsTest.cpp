// Each battle map of the sample names its ground by an icon set the client knows, and that set
// holds the map's ground, sky and mission pictures: a map whose set is no IconType value shows
// no ground or sky.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/managers/IconType.h"

namespace {

std::filesystem::path SampleDir() {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "data" / "sample";
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    return cells;
}

// The sprite names an icon set of the sample lists.
std::set<std::string> SpritesOf(const std::string& set) {
    std::ifstream in(SampleDir() / "assets" / "TavoskAssets" / "IconObjectDictionary" / (set + ".prefab"));
    std::set<std::string> names;
    if (!in) return names;
    const auto prefab = nlohmann::json::parse(in);
    for (const auto& component : prefab.at("components"))
        if (component.value("type", "") == "ObjectDictionary")
            for (const auto& object : component.at("Objects")) names.insert(object.at("name").get<std::string>());
    return names;
}

TEST(SampleBattleMaps, EachGroundIsAnIconSetHoldingTheMapsPictures) {
    std::ifstream in(SampleDir() / "tables" / "BattleMap.txt");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = Cells(line);
    auto column = [&](const char* name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return i;
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    const std::size_t sn = column("sn"), ground = column("groundMap"), sky = column("skyMap"),
                      mission = column("missionBg");
    int maps = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = Cells(line);
        if (row.size() <= std::max({ground, sky, mission})) continue;
        ++maps;
        const std::string& set = row[ground];
        EXPECT_TRUE(IconTypeParse(set)) << "map " << row[sn] << ": " << set << " is no icon set";
        const std::set<std::string> sprites = SpritesOf(set);
        for (const std::string& picture : {set, row[sky], row[mission]})
            EXPECT_TRUE(sprites.count(picture)) << "map " << row[sn] << ": the set " << set << " lacks " << picture;
    }
    EXPECT_GE(maps, 3);
}

}  // namespace

// A feature folder includes its own files, the shared view parts, and of another feature only what
// its code reads or opens: a model or service, or a window or screen (the door another feature
// opens it by). Every other file of a feature is one of its view parts, and a view part a second
// feature needs moves to features/viewparts/ instead of being reached into.
//
// What counts as a model or service is read from the file's name, so a new model needs no entry
// here: a name ending in one of kModelEndings, or one of the few rule files in kRuleFiles whose
// names say what they compute rather than what they are. kExceptions names the reaches that stay,
// each with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShared = "viewparts";
constexpr std::array<std::string_view, 14> kModelEndings{
    "Model", "Models", "Data", "Params", "Modes", "Type", "Types", "Error", "Handler", "Feature",
    "Services", "Sources", "Manager", "Records"};
constexpr std::array<std::string_view, 3> kDoorPrefixes{"Window_", "Windows_", "Screen_"};
constexpr std::array<std::string_view, 8> kRuleFiles{
    "HeroListSort", "HeroBreakUp", "RankUpCosts", "TroopLevelWalk", "GrowthFund", "DeveloperBuild",
    "GuideMsgIntercept", "PersonPathExport"};
struct Exception {
    std::string_view from;  // the including feature
    std::string_view header;  // under features/
};
constexpr std::array<Exception, 1> kExceptions{{
    // The bag lights its forge row with the very material the home's buildings flicker with.
    {"teams", "home/scene/HomeBuilding.h"},
}};

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool Allowed(std::string_view from, std::string_view feature, std::string_view header) {
    if (feature == from || feature == kShared) return true;
    const std::string stem = fs::path(header).stem().string();
    const auto is = [&](auto list, auto test) {
        return std::any_of(list.begin(), list.end(), test);
    };
    if (is(kModelEndings, [&](std::string_view e) { return EndsWith(stem, e); })) return true;
    if (is(kDoorPrefixes, [&](std::string_view p) { return stem.starts_with(p); })) return true;
    if (is(kRuleFiles, [&](std::string_view r) { return stem == r; })) return true;
    const std::string path = std::string(feature) + "/" + std::string(header);
    return is(kExceptions, [&](const Exception& e) { return e.from == from && e.header == path; });
}

// "<file under features/>: <include>" for every include that reaches into another feature's view
// parts. Files directly under features/ assemble the layer and may include any feature.
std::vector<std::string> CrossFeatureReaches(const fs::path& features) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]features/([^/">]+)/([^">]+)[">])");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(features)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), features);
        if (std::distance(rel.begin(), rel.end()) < 2) continue;
        const std::string from = rel.begin()->string();
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, m, include) && !Allowed(from, m[1].str(), m[2].str()))
                found.push_back(rel.generic_string() + ": features/" + m[1].str() + "/" + m[2].str());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(FeatureIncludes, NoFeatureReachesIntoAnothersViewParts) {
    const auto found = CrossFeatureReaches(fs::path(GAME_TEST_SOURCE_DIR) / "src" / "features");
    std::string listed;
    for (const auto& f : found) listed += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "move these view parts to features/" << kShared
                               << " (or the model out of its view file):" << listed;
}

TEST(FeatureIncludes, TellsViewPartsFromModelsDoorsAndSharedParts) {
    const fs::path root = fs::path(GAME_TEST_BINARY_DIR) / "feature-includes-test";
    fs::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("gifts/Window_Gift.cpp",
          "#include \"features/gifts/GiftRows.h\"\n"           // its own
          "#include \"features/viewparts/RewardView.h\"\n"     // shared
          "#include \"features/shop/ShopModel.h\"\n"           // a model
          "#include \"features/teams/Window_EditTeam.h\"\n"    // a door
          "#include \"features/heroes/HeroListSort.h\"\n"      // a rule file
          "#include \"features/shop/GoodsCell.h\"\n"           // a view part
          "  #  include <features/home/scene/Balloon.h>\n");   // a view part, angled
    write("gifts/deep/Cell.h", "#include \"features/hud/BadgeRow.h\"\n");
    write("teams/BagRows.cpp",
          "#include \"features/home/scene/HomeBuilding.h\"\n"  // the one exception
          "#include \"features/home/scene/HomeGrid.h\"\n");
    write("viewparts/UIItem.cpp", "#include \"features/shop/ShopNetManager.h\"\n"
                                  "#include \"features/shop/GoodsCell.h\"\n");
    write("FeaturesLayer.cpp", "#include \"features/shop/GoodsCell.h\"\n");
    write("README.md", "#include \"features/shop/GoodsCell.h\"\n");

    EXPECT_EQ(CrossFeatureReaches(root), (std::vector<std::string>{
                                             "gifts/Window_Gift.cpp: features/home/scene/Balloon.h",
                                             "gifts/Window_Gift.cpp: features/shop/GoodsCell.h",
                                             "gifts/deep/Cell.h: features/hud/BadgeRow.h",
                                             "teams/BagRows.cpp: features/home/scene/HomeGrid.h",
                                             "viewparts/UIItem.cpp: features/shop/GoodsCell.h",
                                         }));
    fs::remove_all(root);
}

}  // namespace

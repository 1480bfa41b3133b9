// The player's stores pass 2^31 (the sample player holds 3,000,000,000 gems), so a read of one
// through 32 bits is a fault wherever it is compared, spent or shown: the low bits of a full store
// read as a debt. This reads the sources and lists every call of the low-32-bit accessors and every
// int cast of a store outside PlayerModel's own definitions, so that a new one is caught as it is
// written rather than by a player with a large store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "<file under the root>:<line>: <text>" for each read of a store through 32 bits.
std::vector<std::string> NarrowStoreReads(const fs::path& root) {
    static const std::regex call(R"(\bGetTokFor(Int|String)\s*\()");
    // A cast to a 32-bit or narrower int of a member named as a store, reached by . or ->.
    static const std::regex cast(
        R"((static_cast\s*<\s*(std::)?(u?int(8|16|32)_t|int|unsigned|short)\s*>\s*\(|\(\s*(std::)?(u?int(8|16|32)_t|int|unsigned|short)\s*\)\s*)[\w.:>()-]*(\.|->)\s*(Gem|Food|Mineral|PeopleNum)\b)");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        // The accessors' own definitions.
        if (rel == "state/PlayerModel.h" || rel == "state/PlayerModel.cpp") continue;
        std::ifstream in(entry.path());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            ++n;
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, call) || std::regex_search(code, cast))
                found.push_back(rel + ":" + std::to_string(n) + ": " + code);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(PlayerAmountReads, NoStoreIsReadThroughThirtyTwoBits) {
    const auto found = NarrowStoreReads(fs::path(GAME_TEST_SOURCE_DIR) / "src");
    std::string listed;
    for (const auto& f : found) listed += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "read these stores whole (GetTok, GetTokOfResource, or Clamp32 where 32 bits must hold one):"
                               << listed;
}

TEST(PlayerAmountReads, FindsCallsAndCastsButNotTheirNamesakes) {
    const fs::path root = fs::path(GAME_TEST_BINARY_DIR) / "player-amount-reads-test";
    fs::remove_all(root);
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("ui/Box.cpp",
          "if (pd.GetTokForInt(id) < need) return;\n"                          // a call
          "const int gems = player->GetTokForString (\"Gem\");\n"              // a call, blank before (
          "haveTok_ = static_cast<std::int32_t>(player.Food);\n"               // a cast
          "const auto g = (int)PlayerModel::Instance().Gem;\n"                 // a C cast
          "const bool food = type == static_cast<int>(eHarvestType::Food);\n"  // an enum, no store
          "x = DialogServices::PlayerModelGetTokForString(\"Gem\");\n"        // a hook of another name
          "const std::int64_t whole = player.Food;  // not GetTokForInt(2)\n"); // a comment
    write("state/PlayerModel.cpp", "std::int32_t PlayerModel::GetTokForInt(std::int32_t sn) const {\n");
    write("ui/Notes.md", "GetTokForInt(2)\n");

    EXPECT_EQ(NarrowStoreReads(root), (std::vector<std::string>{
                                          "ui/Box.cpp:1: if (pd.GetTokForInt(id) < need) return;",
                                          "ui/Box.cpp:2: const int gems = player->GetTokForString (\"Gem\");",
                                          "ui/Box.cpp:3: haveTok_ = static_cast<std::int32_t>(player.Food);",
                                          "ui/Box.cpp:4: const auto g = (int)PlayerModel::Instance().Gem;",
                                      }));
    fs::remove_all(root);
}

}  // namespace

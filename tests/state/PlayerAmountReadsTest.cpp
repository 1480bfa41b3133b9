// The player's stores pass 2^31 (the sample player holds 3,000,000,000 gems), so a read of one
// through 32 bits is a fault wherever it is compared, spent or shown: the low bits of a full store
// read as a debt. This reads the sources and lists every call of the low-32-bit accessors and every
// int cast of a store outside PlayerModel's own definitions, and has the tree's compiler list every
// implicit narrowing of a 64-bit integer in the files that read a store, so that a new one is caught
// as it is written rather than by a player with a large store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A member named as a store, reached by . or ->, or a call of a store accessor.
const std::regex& StoreRead() {
    static const std::regex read(R"((\.|->)\s*(Gem|Food|Mineral|PeopleNum)\b|\bGetTok(OfResource|ForInt|ForString)?\s*\()");
    return read;
}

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

// The compile command of a layer's units, from the tree's compile_commands.json, made a syntax
// check: the objects, dependency files, optimisation, sanitizers and warnings taken out.
std::string SyntaxCheckCommand(const fs::path& binaryDir, const std::string& layerTarget) {
    std::ifstream in(binaryDir / "compile_commands.json");
    const std::string needle = "/" + layerTarget + ".dir/";
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("\"command\": \"");
        // A unit's command, not a precompiled header's.
        if (at == std::string::npos || line.find(needle) == std::string::npos || line.find("c++-header") != std::string::npos)
            continue;
        std::string json = line.substr(at + 12, line.rfind('"') - at - 12), command;
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (json[i] == '\\' && i + 1 < json.size()) ++i;
            command += json[i];
        }
        std::istringstream words(command);
        std::string kept, word;
        for (bool skipNext = false; words >> word;) {
            if (skipNext) {
                skipNext = false;
                continue;
            }
            // The precompiled header is left out with the unit's other outputs: the check reads the headers.
            if (word == "-o" || word == "-c" || word == "-MT" || word == "-MF" || word == "-include" || word == "-Xclang") {
                skipNext = true;
                continue;
            }
            if (word == "-MD" || word.rfind("-O", 0) == 0 || word.rfind("-W", 0) == 0 || word.rfind("-fsanitize", 0) == 0 ||
                word.rfind("-fno-sanitize", 0) == 0)
                continue;
            kept += word + " ";
        }
        // clang names the 64-to-32 narrowing apart; gcc counts it under -Wconversion.
        const bool clang = kept.substr(0, kept.find(' ')).find("clang") != std::string::npos;
        return kept + "-fsyntax-only -Wconversion -Wno-sign-conversion" + (clang ? " -Wshorten-64-to-32" : "");
    }
    return {};
}

// A compiler's conversion warning that narrows a 64-bit integer to an integer of 32 bits or fewer
// (gcc: "conversion from 'long int' to 'int'", clang: "implicit conversion loses integer precision:
// 'int64_t' (aka 'long') to 'int'"); a float target or a 64-bit one is another matter.
bool NarrowsSixtyFourBits(const std::string& warning) {
    static const std::regex gcc(R"(conversion from '([^']*)'( \{aka '([^']*)'\})? to '([^']*)'( \{aka '([^']*)'\})?)");
    static const std::regex clang(R"(implicit conversion loses integer precision: '([^']*)'( \(aka '([^']*)'\))? to '([^']*)'( \(aka '([^']*)'\))?)");
    std::smatch m;
    if (!std::regex_search(warning, m, gcc) && !std::regex_search(warning, m, clang)) return false;
    const std::string from = m[3].matched ? m[3].str() : m[1].str(), to = m[6].matched ? m[6].str() : m[4].str();
    const auto wide = [](const std::string& t) { return t.find("long") != std::string::npos || t.find("int64") != std::string::npos; };
    const bool integral = to.find("float") == std::string::npos && to.find("double") == std::string::npos && to != "bool";
    return wide(from) && !wide(to) && integral;
}

// "<file under the root>:<line>: <text>" for each implicit narrowing of a 64-bit integer that the
// compiler reports in a source that reads a store, each checked with its command (only the file's
// own lines: a header is checked with the files that read a store through it).
using SourceCommand = std::pair<std::string, std::string>;  // under the root, syntax-check command
std::vector<std::string> ImplicitNarrowings(const fs::path& root, const std::vector<SourceCommand>& files) {
    const auto check = [&](const std::string& rel, const std::string& command) {
        std::vector<std::string> found;
        const fs::path source = root / rel;
        std::ifstream in(source);
        std::vector<std::string> lines;
        bool reads = false;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
            reads = reads || std::regex_search(line.substr(0, line.find("//")), StoreRead());
        }
        if (!reads) return found;
        FILE* pipe = popen(("LC_ALL=C " + command + " '" + source.string() + "' 2>&1").c_str(), "r");
        if (!pipe) return std::vector<std::string>{rel + ": the compiler did not start"};
        std::string out;
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int status = pclose(pipe);
        const std::string prefix = source.string() + ":";
        std::istringstream diagnostics(out);
        for (std::string d; std::getline(diagnostics, d);) {
            if (d.rfind(prefix, 0) != 0 || !NarrowsSixtyFourBits(d)) continue;
            const int line = std::atoi(d.c_str() + prefix.size());
            const std::string text = line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : "";
            const std::string entry = rel + ":" + std::to_string(line) + ": " + text;
            if (std::find(found.begin(), found.end(), entry) == found.end()) found.push_back(entry);
        }
        if (status != 0) found.push_back(rel + ": does not compile:\n" + out.substr(0, 2000));
        return found;
    };
    // A few compilers at once: the pass reads every header of each file again.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 4, 1, 4);
    std::vector<std::string> found;
    for (std::size_t first = 0; first < files.size(); first += workers) {
        std::vector<std::future<std::vector<std::string>>> running;
        for (std::size_t i = first; i < std::min(files.size(), first + workers); ++i)
            running.push_back(std::async(std::launch::async, check, files[i].first, files[i].second));
        for (auto& r : running)
            for (auto& f : r.get()) found.push_back(std::move(f));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The findings one a line, for a failure's message.
std::string Listed(const std::vector<std::string>& found) {
    std::string listed;
    for (const auto& f : found) listed += "\n  " + f;
    return listed;
}

TEST(PlayerAmountReads, NoStoreIsReadThroughThirtyTwoBits) {
    const auto found = NarrowStoreReads(fs::path(GAME_TEST_SOURCE_DIR) / "src");
    EXPECT_TRUE(found.empty()) << "read these stores whole (GetTok, GetTokOfResource, or Clamp32 where 32 bits must hold one):"
                               << Listed(found);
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

TEST(PlayerAmountReads, NoFileThatReadsAStoreNarrowsSixtyFourBitsImplicitly) {
    const fs::path src = fs::path(GAME_TEST_SOURCE_DIR) / "src";
    std::vector<SourceCommand> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        // The layer's library, or the program of a folder of src/app.
        const std::string top = rel.substr(0, rel.find('/'));
        std::string target = "game_" + top;
        if (top == "app") {
            const std::string rest = rel.substr(4);
            target = "app_" + rest.substr(0, rest.find('/'));
        }
        const std::string command = SyntaxCheckCommand(GAME_TEST_BINARY_DIR, target);
        ASSERT_FALSE(command.empty()) << "no compile command of " << target << " for " << rel;
        files.emplace_back(rel, command);
    }
    const auto found = ImplicitNarrowings(src, files);
    EXPECT_TRUE(found.empty()) << "keep these in 64 bits, or narrow them where shown (Clamp32) so that a reader sees it:"
                               << Listed(found);
}

// Eight ways a held amount reaches 32 bits: the casts and the accessor calls are read from the
// source, the implicit forms come from the compiler; the wide reads beside them stay quiet.
TEST(PlayerAmountReads, TheImplicitNarrowingsOfAStoreAreFoundByTheCompiler) {
    const fs::path root = fs::path(GAME_TEST_BINARY_DIR) / "player-amount-narrowing-test";
    fs::remove_all(root);
    fs::create_directories(root / "ui");
    fs::create_directories(root / "state");
    // The accessor's declaration stands where the source scan leaves it out.
    std::ofstream(root / "state/PlayerModel.h") << R"(#include <cstdint>
struct Player { std::int64_t Gem = 0, Food = 0, Mineral = 0, PeopleNum = 0; std::int32_t GetTokForInt(int) const; };
)";
    std::ofstream(root / "ui/Shop.cpp") << R"(#include "../state/PlayerModel.h"
#include <cstdint>
void Take(std::int32_t);
std::int32_t shown = 0;
std::int32_t Read(const Player& p, const Player* q, bool flag) {
    std::int32_t gems = p.Gem;
    shown = q->Food;
    Take(p.Mineral);
    shown += p.Gem;
    const int either = flag ? p.Food : 0;
    const int cast = static_cast<int>(p.Mineral);
    const int low = p.GetTokForInt(2);
    const std::int64_t whole = p.Gem + q->Food;
    Take(static_cast<std::int32_t>(whole > 5 ? 5 : 0));
    return p.PeopleNum + gems + either + cast + low;
}
)";
    const std::string command = SyntaxCheckCommand(GAME_TEST_BINARY_DIR, "game_state");
    ASSERT_FALSE(command.empty());
    std::vector<std::string> found = ImplicitNarrowings(root, {{"ui/Shop.cpp", command}});
    for (std::string& f : NarrowStoreReads(root)) found.push_back(std::move(f));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "ui/Shop.cpp:10:     const int either = flag ? p.Food : 0;",
                         "ui/Shop.cpp:11:     const int cast = static_cast<int>(p.Mineral);",
                         "ui/Shop.cpp:12:     const int low = p.GetTokForInt(2);",
                         "ui/Shop.cpp:15:     return p.PeopleNum + gems + either + cast + low;",
                         "ui/Shop.cpp:6:     std::int32_t gems = p.Gem;",
                         "ui/Shop.cpp:7:     shown = q->Food;",
                         "ui/Shop.cpp:8:     Take(p.Mineral);",
                         "ui/Shop.cpp:9:     shown += p.Gem;",
                     }));
    fs::remove_all(root);
}

}  // namespace

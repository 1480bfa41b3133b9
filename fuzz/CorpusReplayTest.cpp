// Every input kept in a fuzz target's corpus is replayed under the sanitizers, so that a fixed
// finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "FuzzTarget.h"

namespace {

const std::filesystem::path kCorpora = GAME_FUZZ_CORPUS_DIR;

std::vector<const fuzz::Target*> AllTargets() {
    std::vector<const fuzz::Target*> out;
    for (const fuzz::Target& t : fuzz::Targets()) out.push_back(&t);
    return out;
}

class CorpusReplay : public testing::TestWithParam<const fuzz::Target*> {};

TEST_P(CorpusReplay, EveryKeptInputIsSound) {
    const fuzz::Target& target = *GetParam();
    target.setUp();
    std::size_t replayed = 0;
    for (const auto& file : std::filesystem::directory_iterator(kCorpora / target.name)) {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(target.run(bytes)) << file.path();
        ++replayed;
    }
    EXPECT_GT(replayed, 0u) << "the seed corpus of " << target.name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, testing::ValuesIn(AllTargets()),
                         [](const testing::TestParamInfo<const fuzz::Target*>& info) { return std::string(info.param->name); });

// A corpus without its target would never be replayed, a target without a corpus never seeded.
TEST(CorpusReplayFolders, EveryCorpusHasItsTarget) {
    std::set<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(kCorpora))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    std::set<std::string> targets;
    for (const fuzz::Target& t : fuzz::Targets()) targets.emplace(t.name);
    EXPECT_EQ(folders, targets);
}

}  // namespace

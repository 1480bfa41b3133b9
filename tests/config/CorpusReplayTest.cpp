#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/fuzz/DecodeOne.h"

// Every input the fuzzer kept decodes without a crash, a sanitizer report or a half-filled table.
TEST(DecoderCorpus, ReplaysCleanly) {
    std::size_t n = 0;
    for (const auto& f : std::filesystem::directory_iterator(GAME_CONFIG_CORPUS)) {
        std::ifstream in(f.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(fuzzconf::DecodeOne(bytes.data(), bytes.size())) << f.path();
        ++n;
    }
    EXPECT_GT(n, 0u);
}

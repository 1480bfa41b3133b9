#include "foundation/GlobalConstants.h"
#include "foundation/OrbexUtil.h"

#include <gtest/gtest.h>

#include <numeric>

TEST(OrbexUtilEncypt, KeyRepeatsEveryFourBytesAndTwiceRestores) {
    const OrbexUtil::ScrambleKey key{0x01, 0x02, 0x04, 0x08};
    std::vector<std::uint8_t> data{0, 0, 0, 0, 0xF0};
    OrbexUtil::Encypt(data, key);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x01, 0x02, 0x04, 0x08, 0xF1}));  // fifth byte uses key byte 0
    OrbexUtil::Encypt(data, key);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0, 0, 0, 0, 0xF0}));
}

TEST(OrbexUtilEncypt, DefaultFormUsesTheConfiguredKey) {
    std::vector<std::uint8_t> data(11);
    std::iota(data.begin(), data.end(), 0);
    auto expected = data;
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] ^= GlobalConstants::Cool_key[i % 4];
    OrbexUtil::Encypt(data);
    EXPECT_EQ(data, expected);
    std::vector<std::uint8_t> empty;
    OrbexUtil::Encypt(empty);
    EXPECT_TRUE(empty.empty());
}

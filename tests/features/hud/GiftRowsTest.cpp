// The two gift rows' choice of packs on a fixture of sell rows: priority order, the skips, the
// first pack of each type and the right row's three types.
#include <gtest/gtest.h>
#include <vector>

#include "config/NamedRows.h"
#include "config/tables/ConfSell.h"
#include "features/hud/GiftRows.h"
#include "state/PlayerInfoModel.h"

namespace {

constexpr std::int64_t kNowMs = 1'000'000'000'000;

class GiftRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        PlayerInfoModel::Instance().LoadServerTime(kNowMs);
        // sn, type, position, priority
        Load({row(1, 901, 1, 5),
              row(2, 901, 1, 9),    // the higher priority of two New Year packs
              row(3, 602, 1, 7),
              row(4, 801, 1, 20),   // Christmas: never a pack button of the left row
              row(5, 1101, 1, 20),  // calendar: shown from its activity, not from packs
              row(11, 1, 2, 10), row(12, 301, 2, 8), row(13, 702, 2, 6), row(14, 305, 2, 4),
              row(15, 1, 2, 3),     // a second newbie pack
              row(16, 1, 2, 9)});   // and one that comes before the third type
    }
    static void Load(std::vector<table_fixture::NamedRow> rows) { table_fixture::LoadNamed<ConfSell>(rows); }
    void TearDown() override {
        table_fixture::LoadSample<ConfSell>();  // later suites read the sample's packs
        PlayerInfoModel::RealtimeClock = nullptr;
    }
    static table_fixture::NamedRow row(int sn, int type, int position, int priority) {
        return {{"sn", std::to_string(sn)}, {"type", std::to_string(type)}, {"position", std::to_string(position)},
                {"priority", std::to_string(priority)}};
    }
    static msg::DGiftInfo pack(int sn, std::int64_t leftSeconds = 3600, bool disappears = true) {
        msg::DGiftInfo p;
        p.set_sn(sn);
        p.set_buyedamount(0);
        if (disappears) p.set_dispeartime(kNowMs + leftSeconds * 1000);
        return p;
    }
    static std::vector<int> sns(const std::vector<GiftRows::Placement>& placed) {
        std::vector<int> out;
        for (const auto& p : placed) out.push_back(p.pack.sn());
        return out;
    }
};

TEST_F(GiftRowsTest, LeftRowTakesTheFirstLivePackOfEachTypeByPriority) {
    const std::vector<msg::DGiftInfo> packs{pack(1), pack(99), pack(2), pack(3, 0), pack(4), pack(5), pack(3, 60)};
    // 99 has no sell row, the first 3 has expired, 801 and 1101 are the left row's own.
    EXPECT_EQ(sns(GiftRows::Left(packs)), (std::vector<int>{2, 3}));
}

TEST_F(GiftRowsTest, APackWithoutDisappearTimeShowsNoCountDown) {
    const auto placed = GiftRows::Left({pack(3, 0, false)});
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FALSE(placed[0].remaining.has_value());
    EXPECT_TRUE(GiftRows::CountDowns({pack(3, 0, false)}, true).empty());
}

TEST_F(GiftRowsTest, RightRowStopsAfterThreeTypesOutsideTestMode) {
    const std::vector<msg::DGiftInfo> packs{pack(14), pack(13), pack(12), pack(11), pack(15)};
    const auto three = GiftRows::Right(packs, false);
    EXPECT_EQ(sns(three), (std::vector<int>{11, 12, 13}));
    const auto all = GiftRows::Right(packs, true);
    EXPECT_EQ(sns(all), (std::vector<int>{11, 12, 13, 14, 15}));
    EXPECT_TRUE(all.back().second);  // the second newbie pack adds to the first one's button
    EXPECT_FALSE(all.front().second);
}

// A later pack of a type already met adds to its button while fewer than three types are met; once
// three are, the walk has stopped and a later pack of the first type adds nothing.
TEST_F(GiftRowsTest, RightRowPairsLaterPacksOnlyBeforeItsThirdType) {
    const auto placed = GiftRows::Right({pack(15), pack(13), pack(16), pack(12), pack(11)}, false);
    EXPECT_EQ(sns(placed), (std::vector<int>{11, 16, 12, 13}));
    EXPECT_TRUE(placed[1].second);
    EXPECT_FALSE(placed[3].second);
}

TEST_F(GiftRowsTest, EqualPrioritiesKeepTheModelsOrder) {
    Load({row(14, 305, 2, 4), row(21, 306, 2, 4)});
    const auto placed = GiftRows::Right({pack(21), pack(14)}, true);
    EXPECT_EQ(sns(placed), (std::vector<int>{21, 14}));
}

TEST_F(GiftRowsTest, CountDownPassWalksTheModelsOrder) {
    const auto left = GiftRows::CountDowns({pack(1, 100), pack(2, 200), pack(3, 300)}, true);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], (std::pair<GiftType, std::int32_t>{GiftType::NewYearsGift, 100}));
    EXPECT_EQ(left[1], (std::pair<GiftType, std::int32_t>{GiftType::SpringFestivalGift, 300}));
}

}  // namespace

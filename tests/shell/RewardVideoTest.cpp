/*
 * Checks the reward-video helpers by direct calls: the harvest text, the countdown, the use count
 * per ad type and the source passed with a claim. Only the text test needs the shell fixture, for
 * its language key; AdModel is a singleton, so its dictionary is emptied first.
 */
#include <gtest/gtest.h>

#include "foundation/LogCapture.h"
#include "protocol/schema/account.pb.h"
#include "shell/RewardVideoWindows.h"
#include "shell/ShellFixture.h"

namespace {

class RewardVideoText : public ShellTest {};

TEST_F(RewardVideoText, TheHarvestShowsTheMultipliedAmountUpToItsLimit) {
    Keys({{"tower_add_number_txt_001", "+{0}"}});
    // 50000 doubled is 100000, above the limit, so 90000 is shown; 40000 doubled stays below it.
    EXPECT_EQ(Window_WatchTowerAd::HarvestText(50000, 2, 90000), "50000 +90000");
    EXPECT_EQ(Window_WatchTowerAd::HarvestText(40000, 2, 90000), "40000 +80000");
    // Doubling this amount passes INT64_MAX, so the limit must apply without a wrapped product.
    EXPECT_EQ(Window_WatchTowerAd::HarvestText(INT64_MAX / 2 + 1, 2, 90000), std::to_string(INT64_MAX / 2 + 1) + " +90000");
}

TEST(RewardVideo, TheBalloonCountsDownFromTheLastVideoByTheServerClock) {
    // The second argument is in milliseconds, the third in seconds.
    EXPECT_EQ(HomeAdvert::SecondsLeft(3600, 1'000'000'000'000, 1'000'000'000 + 1), 3599);
    // The extra 999 ms are dropped, so 3600 elapsed seconds leave 0, not 1.
    EXPECT_EQ(HomeAdvert::SecondsLeft(3600, 1'000'000'000'999, 1'000'000'000 + 3600), 0);
}

TEST(RewardVideo, TheAdCountsKeepTheLaterEntryOfATypeAndANullUpdateChangesNothing) {
    AdModel& model = AdModel::Instance();
    model.adDic.clear();
    msg::SCHumanAdinfoUpdate update;
    // Type 1 comes twice: the later 4 replaces the 2 and is not added to it.
    for (auto [type, used] : {std::pair{1, 2}, std::pair{2, 5}, std::pair{1, 4}}) {
        auto* info = update.add_adinfo();
        info->set_adtype(type);
        info->set_usenum(used);
    }
    model.SCHumanAdinfoUpdate(&update);
    EXPECT_EQ(model.UseCount(1), 4);
    EXPECT_EQ(model.UseCount(2), 5);
    EXPECT_EQ(model.UseCount(3), 0);
    LogCapture log;
    model.SCHumanAdinfoUpdate(nullptr);
    EXPECT_EQ(model.adDic.size(), 2u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "SCHumanAdinfoUpdate error null");
    // The host's finished-video callback carries no value: the claim's source is 1.
    EXPECT_EQ(RewardVideoSource(std::any{}), 1);
    EXPECT_EQ(RewardVideoSource(std::any{3}), 3);
}

}  // namespace

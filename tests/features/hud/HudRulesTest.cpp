// The HUD's rules that hold without a view: the skip price, the update button's versions, the
// season download's progress, the pre-warm's count and the name on the head.
#include <gtest/gtest.h>
#include <tuple>

#include "features/hud/MainUI_LeftUpper.h"
#include "config/tables/ConfBoxTask.h"
#include "features/hud/MainUI_RightUpper.h"
#include "features/hud/Windows_MainUIScript.h"
#include "ui/CommonUtil.h"

TEST(HudRules, SkipPriceIsTheLeftShareOfTheBoxCostRoundedUp) {
    const std::tuple<int, int, int, int> cases[] = {
        {5400, 2, 100, 75},  // three quarters of a two-hour box
        {1, 2, 100, 1},      // any time left costs a gem
        {7200, 2, 100, 100},
        {3600, 4, 60, 15},
        {100, 0, 60, 60},    // a row without a length asks the whole cost instead of dividing by zero
        {100, 2, 0, 1},      // nor is a box of no cost skipped for nothing
        {0, 2, 100, 1},
        {2000000000, 1, 2000000000, 2147483647},  // held at the int32 end
    };
    for (const auto& [left, hours, cost, price] : cases)
        EXPECT_EQ(ConfBoxTask::SkipPrice(left, hours, cost), price) << left << "s of " << hours << "h";
}

TEST(HudRules, UpdateButtonComparesVersionsThreeDigitsAPart) {
    EXPECT_EQ(CommonUtil::GetClientVersion("1.2.3"), 1002003);
    EXPECT_EQ(CommonUtil::GetClientVersion("1.10.0"), 1010000);
    const std::tuple<const char*, const char*, int, bool> cases[] = {
        {"1.2.3", "1.2.3", 0, true},    // the same version offers the update
        {"1.2.4", "1.2.3", 0, true},
        {"1.2.2", "1.2.3", 0, false},   // an older store version hides it
        {"0", "1.2.3", 0, false},       // no switch: "0"
        {"1.10.0", "1.9.9", 0, true},   // parts compare as numbers, not as text
        {"1.2.4", "1.2.3", 3, false},   // three left gift buttons leave no room
        {"1.2.4", "1.2.3", 2, true},
        {"1.x.4", "1.2.3", 0, false},   // a malformed switch hides it instead of failing
    };
    for (const auto& [store, client, gifts, shown] : cases)
        EXPECT_EQ(MainUI_LeftUpper::UpdateButtonShown(store, client, gifts), shown) << store << " vs " << client;
}

TEST(HudRules, DownloadProgressCountsFinishedFilesAndTheNextOnesShare) {
    EXPECT_FLOAT_EQ(MainUI_Season::Progress(4, 3, 0.5f), 0.375f);  // 1 of 4 done, the second half way
    EXPECT_FLOAT_EQ(MainUI_Season::Progress(4, 4, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(MainUI_Season::Progress(4, 1, 1.0f), 1.0f);
    EXPECT_EQ(MainUI_Season::Progress(0, 0, 0.5f), 0.0f);  // nothing to fetch: 0, not NaN
}

TEST(HudRules, PrewarmMakesUpToThirtyRows) {
    EXPECT_EQ(Windows_MainUIScript::PrewarmCount(0, 0), 0);
    EXPECT_EQ(Windows_MainUIScript::PrewarmCount(45, 20), 30);
    EXPECT_EQ(Windows_MainUIScript::PrewarmCount(5, 12), 12);
    EXPECT_EQ(Windows_MainUIScript::PrewarmCount(14, 12), 14);
}

TEST(HudRules, HeadShowsTenCharactersOfALongName) {
    EXPECT_EQ(MainUI_LeftUpper::ShortName("Abcdefghij"), "Abcdefghij");
    EXPECT_EQ(MainUI_LeftUpper::ShortName("Abcdefghijk"), "Abcdefghij...");
    EXPECT_EQ(MainUI_LeftUpper::ShortName("ÄÖÜäöüßéèê"), "ÄÖÜäöüßéèê");  // characters, not bytes
}

/*
 * Checks how rows of the constants table are parsed, what each reader answers for a missing or
 * malformed row, and which log lines go with the answer. The tests load small tables made up on
 * the spot, call the static readers of ConfConstants and compare both the answer and what a
 * LogCapture gathered. The table is static and shared, so an answer depends on the load that came
 * last. The final test reads the sample table instead, to show that its rows pass the same readers
 * without a complaint.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/LogCapture.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfConstants.h"

namespace {

using Need = ConfConstants::Need;

// The decimal form of the table: digits with at most one point, nothing else.
TEST(ConfConstants, DecimalRowsTakeDigitsAndOnePointOnly) {
    // The second figure is what GetDecimal must answer, and -1 is the fallback handed to it, so -1
    // marks a refused text. No accepted row can give -1 itself, because a sign is refused: "-0.5"
    // yields the fallback, not -0.5.
    const std::pair<const char*, float> cases[] = {
        {"0.5", 0.5f},  {"20", 20.0f},  {".5", 0.5f},   {"3.", 3.0f},    {"-0.5", -1.0f}, {" 0.5", -1.0f},
        {"0.5 ", -1.0f}, {"+1", -1.0f}, {"1e2", -1.0f}, {"1.2.3", -1.0f}, {"1,5", -1.0f}, {".", -1.0f},
        {"", -1.0f},
    };
    for (auto [text, value] : cases) {
        table_fixture::Load<ConfConstants>({{"DROP_ITEM_TIME_NORMAL", text}});
        LogCapture log;
        EXPECT_EQ(ConfConstants::GetDecimal("DROP_ITEM_TIME_NORMAL", -1.0f), value) << '"' << text << '"';
    }
}

// One bad part refuses the whole list. "1,,2" and "1," fail on an empty part instead of skipping
// it, and "1,99999999999" fails because the second part is above 2147483647, the largest 32-bit
// value.
TEST(ConfConstants, IntListSplitsAtEveryCommaWithoutTrimming) {
    using List = std::vector<std::int32_t>;
    EXPECT_EQ(ConfConstants::ParseIntList("10,20,-30"), List({10, 20, -30}));
    EXPECT_EQ(ConfConstants::ParseIntList("7"), List({7}));
    for (const char* bad : {"1, 2", "1,,2", "1,", "", " 1", "a,1", "1,99999999999"})
        EXPECT_FALSE(ConfConstants::ParseIntList(bad)) << '"' << bad << '"';
}

// Reloads one mixed table before each test: sound rows, malformed rows, and gaps such as
// NO_SUCH_ROW that stand for missing ones. Adding a row that a test expects to be absent changes
// that test's fallback and log.
class ConstantsPolicy : public ::testing::Test {
protected:
    void SetUp() override {
        table_fixture::Load<ConfConstants>({
            {"DROP_ITEM_TIME_NORMAL", "0.5"},
            {"DROP_ITEM_TIME_3_STAR", "-0.5"},
            {"DROP_ITEM_TIME_4_STAR", " 0.5"},
            {"INT_SPACED", " 12 "},
            {"INT_BAD", "1.5"},
            {"WATCHTOWER_COLLECT_RES_TIME", "soon"},
            {"VIP_GET_REWARD_TIME", "86400"},
            {"BATTLE_RELIVE_COST", "10,20,30,40,50"},
            {"ALLIANCE_WAR_CHEST_ADD_NUMBER", "1,2,3"},
            {"PLAYER_NAME_CHARACTER_NUMBER", "3, 12"},
            {"INIT_PVP_BUFF_ROUND_NUM", "10"},
            {"INIT_PVP_BUFF_VALUE", "0.1"},
            {"MONTH_QUEST_END_SHOW_TIME", "100"},
            {"MONTH_QUEST_REWARD_DELAY_TIME", "50"},
        });
    }
};

// Each form's answer and whether it complains, for present, malformed and missing rows.
TEST_F(ConstantsPolicy, OnePolicyForMissingAndMalformedRows) {
    // The readers return ints, decimals and lists, so each case wraps its call to give a float;
    // the ints used here are small enough to convert exactly.
    struct Case {
        const char* what;
        std::function<float()> read;
        float expected;
        bool logs;
    };
    // The fallbacks 9, -1 and 7 differ from what the rows hold, so they show which path answered.
    // GetIntOr0 stays silent on the text "soon", where GetInt complains about "1.5". The last case
    // asks for two parts of "86400", which has one, and gets an empty list instead of a short one.
    const Case cases[] = {
        {"decimal 0.5", [] { return ConfConstants::GetDecimal("DROP_ITEM_TIME_NORMAL", 9.0f); }, 0.5f, false},
        {"decimal -0.5", [] { return ConfConstants::GetDecimal("DROP_ITEM_TIME_3_STAR", 9.0f); }, 9.0f, true},
        {"decimal ' 0.5'", [] { return ConfConstants::GetDecimal("DROP_ITEM_TIME_4_STAR", 9.0f); }, 9.0f, true},
        {"int with spaces", [] { return float(ConfConstants::GetInt("INT_SPACED", -1)); }, 12.0f, false},
        {"int malformed", [] { return float(ConfConstants::GetInt("INT_BAD", -1)); }, -1.0f, true},
        {"int or 0 malformed", [] { return float(ConfConstants::GetIntOr0("WATCHTOWER_COLLECT_RES_TIME")); }, 0.0f,
         false},
        {"required missing", [] { return float(ConfConstants::GetInt("NO_SUCH_ROW", 7)); }, 7.0f, true},
        {"optional missing", [] { return float(ConfConstants::GetInt("NO_SUCH_ROW", 7, Need::Optional)); }, 7.0f,
         false},
        {"list too short", [] { return float(ConfConstants::GetIntList("VIP_GET_REWARD_TIME", 2).size()); }, 0.0f,
         true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.read(), c.expected) << c.what;
        EXPECT_EQ(!log.Entries().empty(), c.logs) << c.what;
    }
    LogCapture log;
    ConfConstants::GetDecimal("DROP_ITEM_TIME_3_STAR");
    ConfConstants::GetInt("NO_SUCH_ROW");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"ConfConstants: DROP_ITEM_TIME_3_STAR is not a decimal: '-0.5'",
                                                        "ConfConstants: no row NO_SUCH_ROW"}));
}

TEST_F(ConstantsPolicy, NamedRowsApplyTheirRules) {
    // Opened before the first read, so the check at the end covers the whole test: the refused
    // name row logs one line, and the rows left out of the table log none.
    LogCapture log;
    // Revive costs by revives made: the fifth entry serves every later revive.
    const std::pair<int, int> revives[] = {{0, 10}, {3, 40}, {4, 50}, {9, 50}};
    for (auto [made, cost] : revives) EXPECT_EQ(ConfConstants::ReliveCost(made), cost) << made;

    EXPECT_EQ(ConfConstants::PvpDamageStep(), 0.1f);
    // The reward row is 86400 seconds and a started period counts as a full one: 90000 seconds
    // give 2, exactly 86400 give 1. The next reward is then the remainder away, 90000 - 86400 =
    // 3600.
    EXPECT_EQ(ConfConstants::VipDaysLeft(90000), 2);
    EXPECT_EQ(ConfConstants::VipDaysLeft(86400), 1);
    EXPECT_EQ(ConfConstants::VipSecondsToNextReward(90000), 3600);
    // The row is "1,2,3"; the last two values change places on the way to the text.
    EXPECT_EQ(ConfConstants::AllianceWarChestTextArgs(), (std::array<std::int32_t, 3>{1, 3, 2}));
    // "3, 12" has a blank inside a part: refused, not trimmed.
    EXPECT_EQ(ConfConstants::MinMax("PLAYER_NAME_CHARACTER_NUMBER"), std::nullopt);

    // Rows the table leaves out give the fallbacks their readers name.
    EXPECT_EQ(ConfConstants::AdRewardEnergyDailyLimit(), 3);
    EXPECT_EQ(ConfConstants::AdRewardEnergy(), 6);
    EXPECT_EQ(ConfConstants::AdReturnEnergyDailyLimit(), 10);
    EXPECT_EQ(ConfConstants::InviteOpenLevel(), 10);
    EXPECT_EQ(ConfConstants::BeInvitedLevelLimit(), 5);
    EXPECT_EQ(ConfConstants::AdWatcherBoxCount(), 20.0f);
    EXPECT_EQ(ConfConstants::BattleKeepAliveSeconds(), 60);
    EXPECT_EQ(ConfConstants::GetDropAniTime(5), 0.5f);
    EXPECT_EQ(ConfConstants::GetDropAniTime(2), 0.0f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{
                                  "ConfConstants: PLAYER_NAME_CHARACTER_NUMBER is not an int list of 2 parts: '3, 12'"});
}

TEST_F(ConstantsPolicy, PvpBuffValueMalformedLogsItsOwnLineAndCountsZero) {
    // Not a decimal with a point and no sign, or a share whose percent no int holds.
    for (const char* value : {"-0.1", "+0.1", "nan", "inf", "1e30", "21474837", "0.1x",
                              "1000000000000000000000000000000000000000000000"}) {
        // Replaces the fixture's table, so its good value of 0.1 cannot answer for the bad one.
        // 21474837 is refused because its percent, 2147483700, passes the largest int.
        table_fixture::Load<ConfConstants>({{"INIT_PVP_BUFF_ROUND_NUM", "10"}, {"INIT_PVP_BUFF_VALUE", value}});
        LogCapture log;
        EXPECT_EQ(ConfConstants::PvpDamageStep(), 0.0f) << value;
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"INIT_PVP_BUFF_VALUE  Covert fail"})) << value;
    }
    // A large share is still accepted as long as its percent fits: 1000 gives 100000.
    table_fixture::Load<ConfConstants>({{"INIT_PVP_BUFF_ROUND_NUM", "10"}, {"INIT_PVP_BUFF_VALUE", "1000"}});
    EXPECT_EQ(ConfConstants::PvpDamageStep(), 1000.0f);
}

TEST_F(ConstantsPolicy, MonthRaceStateByServerClock) {
    using S = ConfConstants::MonthRaceState;
    const std::int64_t start = 1000, end = 2000;  // seconds; the race arrives in milliseconds
    // With the fixture's 50 and 100 seconds, waiting for the award lasts from 2000 to 2049 and the
    // closing state from 2050 to 2100. The bounds differ: 2000 and 2050 already belong to the next
    // state, while 2100 still belongs to the old one.
    const std::pair<std::int64_t, S> cases[] = {
        {999, S::Ready},      {1000, S::Open},       {1999, S::Open},  {2000, S::WaitAward},
        {2049, S::WaitAward}, {2050, S::EndWait},    {2100, S::EndWait}, {2101, S::End},
    };
    for (auto [now, state] : cases)
        EXPECT_EQ(ConfConstants::MonthRaceStateAt(now, start * 1000, end * 1000), state) << now;
}

TEST(ConfConstantsSample, SampleRowsReadInTheirForms) {
    table_fixture::LoadSample<ConfConstants>();
    LogCapture log;
    const auto costs = ConfConstants::GetIntList("BATTLE_RELIVE_COST", 5);
    // Stops the test on a wrong size, since costs[0] and costs[4] are read next.
    ASSERT_EQ(costs.size(), 5u);
    EXPECT_EQ(ConfConstants::ReliveCost(0), costs[0]);
    EXPECT_EQ(ConfConstants::ReliveCost(7), costs[4]);
    EXPECT_FALSE(ConfConstants::GetIntList("BATTLE_IMPACT_DAMAGE").empty());
    EXPECT_EQ(ConfConstants::MinMax("PLAYER_NAME_CHARACTER_NUMBER")->first, 3);
    EXPECT_GT(ConfConstants::GetDecimal("DROP_ITEM_TIME_NORMAL"), 0.0f);
    EXPECT_EQ(ConfConstants::PvpDamageStep(), 0.1f);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include "config/SampleTableFixture.h"
#include "config/tables/ConfGuideClient.h"
#include "config/tables/ConfGuideSever.h"

namespace {

// Columns: sn, nextId, returnId, signId1, skipId, dataDotEnd, dataDotStart, dedivaDataDotEnd, type,
// then the rest by position up to msg (24) and specialId (32).
std::vector<std::string> Step(std::string sn, std::string next, std::string ret, std::string sign, std::string skip,
                              std::string end, std::string start, std::string deviaEnd, std::string type = "1",
                              std::string msg = "guide_txt", std::string special = "") {
    std::vector<std::string> row(32);
    row[0] = sn, row[1] = next, row[2] = ret, row[3] = sign, row[4] = skip, row[5] = end, row[6] = start;
    row[7] = deviaEnd, row[8] = type, row[23] = msg, row[31] = special;
    return row;
}

class GuideChain : public ::testing::Test {
protected:
    void SetUp() override {
        // A main guide 100 -> 101 -> 102 -> 103 (end), skippable from 100 to 103; 101 is resumed
        // at 100; a function guide 1000001 -> 1000002 with sign ids.
        table_fixture::Load<ConfGuideClient>({
            Step("100", "101", "100", "0", "103", "1", "2", "", "1", "guide_txt", "7"),
            Step("101", "102", "100", "0", "0", "11", "12|13", ""),
            Step("102", "103", "102", "0", "1", "21", "22", ""),
            Step("103", "0", "103", "0", "0", "31", "32", "39", "1", "guide_txt", "8"),
            Step("1000001", "1000002", "1000001", "55", "1", "", "", ""),
            Step("1000002", "0", "1000002", "0", "0", "", "", "66"),
            Step("200", "201", "200", "0", "1", "", "", ""),
            Step("201", "200", "201", "0", "0", "5", "6", ""),  // loops back to 200
        });
    }
};

TEST_F(GuideChain, ResumeAtTheReturnStep) {
    EXPECT_EQ(ConfGuideClient::ResumeAt(101), 100);
    EXPECT_EQ(ConfGuideClient::ResumeAt(102), 102);
    EXPECT_EQ(ConfGuideClient::ResumeAt(4242), 4242);
}

TEST(ConfGuideClient, StepKindsReadTheirColumns) {
    using T = ConfGuideClient::eGuideType;
    auto kind = [](T t) { return std::to_string(static_cast<int>(t)); };
    std::vector<std::string> silentDialog = Step("10", "11", "10", "0", "0", "", "", "", kind(T::Dialog), "");
    std::vector<std::string> boardMove = Step("11", "12", "11", "0", "0", "", "", "", kind(T::BattleOperate));
    std::vector<std::string> rewardHero = Step("12", "0", "12", "0", "0", "", "", "", kind(T::RewardHero), "", "3");
    silentDialog[11] = "1";  // maskType
    rewardHero[11] = "2";
    table_fixture::Load<ConfGuideClient>({silentDialog, boardMove, rewardHero});
    table_fixture::Load<ConfGuideSever>({{"3", "10501|10502"}});

    EXPECT_TRUE(ConfGuideClient::Get(10)->PassesAtOnce());  // a dialog without text
    EXPECT_FALSE(ConfGuideClient::Get(12)->PassesAtOnce());  // not a dialog
    EXPECT_EQ(ConfGuideClient::Get(10)->BlackFadeSeconds(), 0.1f);
    EXPECT_EQ(ConfGuideClient::Get(12)->BlackFadeSeconds(), 0.5f);
    EXPECT_EQ(ConfGuideClient::Get(12)->RewardHeroId(), 10501);
    EXPECT_EQ(ConfGuideClient::Get(11)->RewardHeroId(), std::nullopt);
    // The board move counts while the current or the next step is a battle step, in the tutorial battle.
    EXPECT_TRUE(ConfGuideClient::IsBattleStep(10, true));
    EXPECT_TRUE(ConfGuideClient::IsBattleStep(11, true));
    EXPECT_FALSE(ConfGuideClient::IsBattleStep(12, true));
    EXPECT_FALSE(ConfGuideClient::IsBattleStep(11, false));
}

TEST(ConfGuideClientSample, SampleGuideWalksToItsEnd) {
    table_fixture::LoadSample<ConfGuideClient>();
    ASSERT_FALSE(ConfGuideClient::array.empty());
    // The table's first chain, and a new player's from step 10000.
    for (const std::int32_t first : {ConfGuideClient::array.front()->sn, 10000}) {
        std::int32_t step = first;
        for (int guard = 0; step != 0 && guard < 100; ++guard) {
            const auto& row = ConfGuideClient::Get(step);
            ASSERT_TRUE(row) << step;
            step = row->nextId;
        }
        EXPECT_EQ(step, 0) << first;
    }
}

}  // namespace

/*
 * Checks the mission rules on small ConfTask tables: what a progress number means, what a claim
 * shows, and how the main, daily, chest and seven-day pages choose and order their missions. Each
 * test loads its rows first, because the lookups and pages read the shared table. It then passes
 * progress records as pairs of serial number and progress and mostly compares the serial numbers
 * that come back, in order.
 */
#include <gtest/gtest.h>

#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "config/rules/MissionPages.h"

namespace {

using Ids = std::vector<std::int32_t>;
using Records = std::vector<MissionRecord>;

// The condition is the mission's kind, which decides the page it belongs to; the target is the
// progress at which it can be claimed.
table_fixture::NamedRow Task(int sn, int condition, int group, int target, int unlock = 0) {
    return {{"sn", std::to_string(sn)}, {"taskConditon", std::to_string(condition)}, {"taskGroup", std::to_string(group)},
            {"targetNum", std::to_string(target)}, {"unlock", std::to_string(unlock)}, {"level", "5"}};
}

Ids SnsOf(const std::vector<MissionData>& list) {
    Ids out;
    for (const auto& m : list) out.push_back(m.MissionSn);
    return out;
}

TEST(MissionRules, ClaimableAndClaimedFromProgress) {
    table_fixture::LoadNamed<ConfTask>({Task(1, 5, 1, 3)});
    struct Case { std::int32_t progress; bool canGet; bool geted; };
    // The target is 3, so 2 falls short while 3 and 9 can be claimed. Progress -1 marks a mission
    // already claimed, not one below its target.
    for (const Case& c : {Case{-1, false, true}, Case{2, false, false}, Case{3, true, false}, Case{9, true, false}}) {
        const auto m = MissionData::FromRecord(1, c.progress);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->IsCanGet(), c.canGet) << c.progress;
        EXPECT_EQ(m->IsGeted(), c.geted) << c.progress;
    }
    EXPECT_EQ(MissionData::FromRecord(2, 0), std::nullopt);
    // Built from the row alone, without a progress record, the mission is neither open, claimable
    // nor claimed.
    const auto unsent = MissionData::FromRow(ConfTask::Get(1));
    EXPECT_FALSE(unsent.Open || unsent.IsCanGet() || unsent.IsGeted());
}

TEST(MissionRules, ClaimAnswersFollowTheMissionsKind) {
    table_fixture::LoadNamed<ConfTask>({Task(1, 5, 1, 1), Task(2, 1001, 1, 1), Task(3, 2000, 1, 1), Task(4, 2500, 1, 1),
                                        Task(5, 3000, 1, 1), Task(6, 3001, 1, 1)});
    using Show = ConfTask::ClaimShow;
    const ConfTask::ClaimAnswer tip{Show::Tip, {}};
    struct Case { std::int32_t sn; ConfTask::ClaimAnswer answer; };
    // Kinds 2000 and 3000 open a reward window, each with its own title key, and 2500 shows
    // nothing. The neighbours 1001 and 3001 get the plain tip, and so does 99, which has no row.
    const Case cases[] = {{1, tip}, {2, tip}, {3, {Show::RewardWindow, "tga_quest_daily"}}, {4, {Show::Nothing, {}}},
                          {5, {Show::RewardWindow, "tga_quest_seven_day"}}, {6, tip}, {99, tip}};
    for (const Case& c : cases) EXPECT_EQ(ConfTask::OnClaimAnswer(c.sn), c.answer) << c.sn;
}

TEST(MissionRules, MainPagePutsKindsTwoAndTwentySixFirst) {
    table_fixture::LoadNamed<ConfTask>({Task(1, 26, 1, 1), Task(2, 2, 9, 1), Task(3, 5, 2, 3), Task(4, 5, 1, 3),
                                        Task(5, 7, 0, 1), Task(6, 1001, 0, 1)});
    const Records records{{1, 0}, {3, 5}, {4, 0}, {2, 0}, {5, 0}, {6, 1}, {77, 1}};
    // Mission 2 is of kind 2 and 1 of kind 26, so they lead in that order despite groups 9 and 1.
    // Next comes 3, claimable with 5 of 3, then the open ones by group: 5 in group 0, 4 in group
    // 1. Mission 6 is of a daily kind and 77 has no row, so both drop out.
    EXPECT_EQ(SnsOf(MissionPages::MainPage(records)), (Ids{2, 1, 3, 5, 4}));
    EXPECT_EQ(MissionPages::Badge(MissionPages::MainPage(records)), 1);
    // Taken missions leave the page, whatever their kind sorts them to.
    const Records taken{{1, -1}, {3, -1}, {4, 0}, {2, -1}, {5, 1}};
    EXPECT_EQ(SnsOf(MissionPages::MainPage(taken)), (Ids{5, 4}));
}

TEST(MissionRules, DailyPageListsUnsentRowsBeforeClaimedOnes) {
    table_fixture::LoadNamed<ConfTask>({Task(11, 1001, 3, 2), Task(12, 1002, 1, 2), Task(13, 1003, 2, 2),
                                        Task(14, 1004, 0, 2), Task(15, 1005, 5, 2)});
    const Records records{{11, 2}, {12, -1}, {13, 0}, {15, 1}};
    // Claimable 11; open 15 and 13 by group; the unsent 14; claimed 12.
    EXPECT_EQ(SnsOf(MissionPages::DailyPage(records)), (Ids{11, 13, 15, 14, 12}));
    EXPECT_EQ(ConfTask::Get(14)->RequiredLevel(), 5);
}

TEST(MissionRules, DailyChestBarFillsByFifths) {
    table_fixture::LoadNamed<ConfTask>({Task(21, 2000, 0, 60), Task(22, 2000, 0, 20), Task(23, 2000, 0, 100),
                                        Task(24, 2000, 0, 40), Task(25, 2000, 0, 80)});
    // Claimed chests carry -1, so the activity of 50 comes from the unclaimed ones. It passes the
    // steps at 20 and 40 and half of the one to 60, which in fifths is 2.5 / 5 = 0.5. The chests
    // are loaded and sent out of order to show that they are sorted by target.
    const auto bar = MissionPages::DailyChestBar({{21, 50}, {22, -1}, {23, 50}, {24, -1}, {25, 50}});
    EXPECT_EQ(SnsOf(bar.chests), (Ids{22, 24, 21, 25, 23}));
    EXPECT_EQ(bar.targets, (Ids{20, 40, 60, 80, 100}));
    EXPECT_FLOAT_EQ(bar.bar, 0.5f);
    EXPECT_EQ(bar.activity, 50);

    const auto first = MissionPages::DailyChestBar({{22, 10}});
    EXPECT_FLOAT_EQ(first.bar, 0.1f);
    // Chests without a record leave their targets at 100, so there are five entries even when one
    // chest was sent.
    EXPECT_EQ(first.targets, (Ids{20, 100, 100, 100, 100}));
    const auto done = MissionPages::DailyChestBar({{22, -1}, {24, 40}});
    EXPECT_FLOAT_EQ(done.bar, 0.4f);
    EXPECT_EQ(done.activity, 40);
    // There is no activity figure once the last chest is claimed, nor when progress has reached
    // the full 100.
    EXPECT_EQ(MissionPages::DailyChestBar({{23, -1}}).activity, std::nullopt);
    EXPECT_EQ(MissionPages::DailyChestBar({{23, 100}}).activity, std::nullopt);
}

TEST(MissionRules, SevenDayPageFollowsTheServersDayChest) {
    std::vector<table_fixture::NamedRow> rows;
    // The day chests are of kind 3000 with the day as their group, loaded from day 7 down so that
    // the page has to order them itself.
    for (int day = 7; day >= 1; --day) rows.push_back(Task(300 + day, 3000, day, 2, day * 10));
    rows.push_back(Task(402, 2001, 5, 3, 20));
    rows.push_back(Task(401, 2001, 9, 3, 10));
    rows.push_back(Task(403, 2002, 1, 3, 10));
    table_fixture::LoadNamed<ConfTask>(rows);

    const auto table = MissionPages::SevenDayPage({});
    ASSERT_EQ(table.size(), 7u);
    // Missions join the day whose chest has the same unlock value: 401 and 403 have 10, like chest
    // 301. The chest leads its day and the rest follow by group, so 403 in group 1 precedes 401 in
    // group 9.
    EXPECT_EQ(SnsOf(table[0].missions), (Ids{301, 403, 401}));
    EXPECT_EQ(SnsOf(table[1].missions), (Ids{302, 402}));
    EXPECT_EQ(table[3].mark, MissionPages::DayMark::Claimed);

    // The chest record for 302 makes day 2 the current one, even though that chest is claimed.
    // Earlier days then count as claimed, day 3 is about to open and day 4 is closed. Record 404
    // has no row and adds nothing.
    const auto page = MissionPages::SevenDayPage({{302, -1}, {402, 3}, {404, 1}});
    EXPECT_EQ(page[0].mark, MissionPages::DayMark::Claimed);
    EXPECT_EQ(page[1].mark, MissionPages::DayMark::Current);
    EXPECT_EQ(page[2].mark, MissionPages::DayMark::AboutToOpen);
    EXPECT_EQ(page[3].mark, MissionPages::DayMark::NotOpen);
    EXPECT_EQ(SnsOf(page[1].missions), (Ids{302, 402}));
    EXPECT_TRUE(page[1].missions[1].IsCanGet());
}

TEST(MissionRules, JumpArgumentsPassOnlyOneOrTwo) {
    auto row = [](int sn, std::string panam) {
        auto r = Task(sn, 5, 0, 1);
        r["taskPanam"] = std::move(panam);
        return r;
    };
    table_fixture::LoadNamed<ConfTask>({row(1, ""), row(2, "4"), row(3, "1|3"), row(4, "1|3|5")});
    EXPECT_EQ(ConfTask::Get(1)->JumpArgs(), Ids{});
    EXPECT_EQ(ConfTask::Get(2)->JumpArgs(), Ids{4});
    EXPECT_EQ(ConfTask::Get(3)->JumpArgs(), (Ids{1, 3}));
    // Three arguments are dropped as a whole, not cut down to the first two.
    EXPECT_EQ(ConfTask::Get(4)->JumpArgs(), Ids{});
}

}  // namespace

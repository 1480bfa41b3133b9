/*
 * Checks the rules of the world map: how chapters and their levels are ordered, which are locked,
 * open or passed, and how quest levels, quest looks and timed boxes follow from their rows. Tests
 * load rows into static tables and pass the player's progress in as lists of passed or received
 * numbers, so the rules themselves keep no progress. The order of rows matters, since several
 * answers depend on it. Loaded rows stay until replaced or cleared, so each test loads the tables
 * it reads, and one that changes a global switch sets it back.
 */
#include <gtest/gtest.h>

#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "config/SampleTableFixture.h"
#include "config/SettingsFixture.h"
#include "config/rules/RowColor.h"
#include "config/tables/ConfActiveCoordinate.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfActiveList.h"
#include "config/tables/ConfBoxTask.h"
#include "config/tables/ConfChapterList.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfMonthShow.h"
#include "engine/DateTime.h"
#include "foundation/GameConfigManager.h"

namespace {

using State = ConfChapterList::ChapterState;
using BoxState = ConfChapterList::ChapterBoxState;
using Ids = std::vector<std::int32_t>;

// sn, isFormal, name, number, unlock, mask, side, mapX, mapY, iconX, iconY, scale, mapScale, coin,
// coins, boxUnlock, boxDrop, open
void LoadChapters() {
    // Cells are matched by position, so a new column shifts all that follow; row 90 stops early
    // and leaves the rest unset. The second cell picks the map: 1 or 2, and 0 for neither. Rows of
    // the two maps are mixed so that numbering by plain row position would be caught.
    table_fixture::Load<ConfChapterList>({
        {"11", "1", "", "", "0", "", "", "300", "-120", "260", "-100", "1", "1.5", "0", "50", "105", "1001", ""},
        {"21", "2", "", "", "105", "", "", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0", ""},
        {"12", "1", "", "", "105", "", "", "0", "0", "0", "0", "1", "1", "0", "0", "0", "0", "2030-01-01 00:00:00"},
        {"90", "0", "", "", "0"},
    });
}

TEST(ChapterRules, ChaptersAreNumberedPerMapInFileOrder) {
    LoadChapters();
    const auto maps = ConfChapterList::BuildWorldMaps();
    EXPECT_EQ(maps.map1, (Ids{11, 12}));
    EXPECT_EQ(maps.map2, (Ids{21}));
    EXPECT_EQ(maps.numberOf.at(11), 1);
    EXPECT_EQ(maps.numberOf.at(21), 1);
    // Chapter 12 is the third row but the second of its map, because 21 is counted on the other
    // one.
    EXPECT_EQ(maps.numberOf.at(12), 2);
    // A chapter of no map is known but stands on neither list and has no number.
    EXPECT_EQ(maps.mapOf.at(90), 0);
    EXPECT_FALSE(maps.numberOf.contains(90));
    EXPECT_EQ(maps.Chapters(0), nullptr);
}

TEST(ChapterRules, StatesTakeOpenTimeThenPassThenUnlock) {
    LoadChapters();
    const auto& first = *ConfChapterList::Get(11);
    const auto& second = *ConfChapterList::Get(12);
    // openTime is the time left until the chapter opens, 0 once it is open, and lastNormal is the
    // level whose passing completes the chapter.
    struct Case {
        const ConfChapterList* chapter;
        std::int64_t openTime;
        Ids passed;
        std::int32_t lastNormal;
        State want;
    };
    // Chapter 12 waits for level 105: with nothing passed it is locked, and with 105 passed it is
    // unlocked. Its own last level 205 is not in the list, so it does not count as passed.
    const Case cases[] = {
        {&first, 0, {}, 105, State::Unlock},          // unlock 0: open from the start
        {&first, 0, {101, 105}, 105, State::Pass},
        {&first, 30, {101, 105}, 105, State::NotOpen},  // a future opening beats the levels
        {&second, 0, {}, 205, State::Lock},
        {&second, 0, {105}, 205, State::Unlock},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.chapter->State(c.openTime, c.passed, c.lastNormal), c.want) << c.chapter->sn << " " << c.openTime;
    }
    EXPECT_FALSE(ConfChapterList::CanEnter(State::NotOpen));
    EXPECT_FALSE(ConfChapterList::CanEnter(State::Lock));
    EXPECT_TRUE(ConfChapterList::CanEnter(State::Pass));
}

TEST(ChapterRules, CurrentChapterIsTheLastUnlockedElseTheLastPassed) {
    using Map = std::vector<std::pair<std::int32_t, State>>;
    // The locked chapter 4 comes later in the list but cannot be current, and an unlocked chapter
    // goes before passed ones.
    EXPECT_EQ(ConfChapterList::CurrentChapter(Map{{1, State::Pass}, {2, State::Pass}, {3, State::Unlock}, {4, State::Lock}}), 3);
    EXPECT_EQ(ConfChapterList::CurrentChapter(Map{{1, State::Pass}, {2, State::Pass}}), 2);
    EXPECT_EQ(ConfChapterList::CurrentChapter(Map{{1, State::NotOpen}}), std::nullopt);
}

TEST(ChapterRules, OpenTimeCountsFromTheUtcDateUnlessTheDeveloperKeyIsSet) {
    ScratchSettings settings;
    // The test relies on test mode being off after this empty config is read: the first check with
    // the key set still expects the full wait.
    GameConfigManager::ReadText(std::string("{}"));
    LoadChapters();
    const auto& coming = *ConfChapterList::Get(12);
    // Milliseconds are divided by 1000 because OpenTime works in seconds; asking 90 seconds before
    // the opening must give 90.
    const std::int64_t opens = engine::DateTime(2030, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).ToMillisecondsSince1970() / 1000;
    EXPECT_EQ(coming.OpenTime(opens - 90, 7), 90);
    EXPECT_EQ(ConfChapterList::Get(11)->OpenTime(opens, 7), 0);

    // The key ends in the player's number, 7 here, so it has no effect when player 8 is asked for
    // below.
    engine::SettingsStore::SetInt("WorldMapUnlock7", 1);
    EXPECT_EQ(coming.OpenTime(opens - 90, 7), 90);  // the key counts only in test mode
    GameConfigManager::Instance().TestPattern = true;
    EXPECT_EQ(coming.OpenTime(opens - 90, 7), 0);
    EXPECT_EQ(coming.OpenTime(opens - 90, 8), 90);  // another player's key
    // The manager is a single shared instance, so test mode left on would reach later tests. The
    // EXPECT checks above do not stop the test when they fail, so this line is still reached.
    GameConfigManager::Instance().TestPattern = false;
}

TEST(ChapterRules, BoxIsReceivedThenUnlockedByItsLevel) {
    LoadChapters();
    const auto& boxed = *ConfChapterList::Get(11);
    // The first list holds chapters whose box was taken, the second holds passed levels. The first
    // is looked at first, so a taken box stays taken although its level 105 is passed too.
    EXPECT_EQ(boxed.BoxState({}, {}), BoxState::Lock);
    EXPECT_EQ(boxed.BoxState({}, {105}), BoxState::Unlock);
    EXPECT_EQ(boxed.BoxState({11}, {105}), BoxState::Receive);
    EXPECT_TRUE(boxed.ShowsBoxOnLastLevel(BoxState::Unlock));
    EXPECT_FALSE(boxed.ShowsBoxOnLastLevel(BoxState::Receive));
    // Without a box level the box never unlocks and never shows.
    const auto& plain = *ConfChapterList::Get(21);
    // The passed list holds a 0 on purpose: a box level of 0 means there is no box, and must not
    // match that entry.
    EXPECT_EQ(plain.BoxState({}, {0, 105}), BoxState::Lock);
    EXPECT_FALSE(plain.ShowsBoxOnLastLevel(BoxState::Lock));
}

TEST(ChapterRules, MapPointsFollowTheZoom) {
    LoadChapters();
    const auto& chapter = *ConfChapterList::Get(11);
    // The map moves opposite to the point it should show, so both signs flip: (300, -120) becomes
    // (-300, 120).
    EXPECT_EQ(chapter.MapPoint(), (std::pair<float, float>{-300.0f, 120.0f}));
    // The icon's place is also multiplied by the map scale 1.5: 260 gives -390 and -100 gives 150.
    // ItemPoint does the same with the point passed in.
    EXPECT_EQ(chapter.EntryPoint(), (std::pair<float, float>{-390.0f, 150.0f}));
    EXPECT_EQ(chapter.ItemPoint(10.0f, -4.0f), (std::pair<float, float>{-15.0f, 6.0f}));
}

// Levels of chapters 11 and 21 and of a chapter without a row: normal stages 1 to 4 of chapter 11
// (stage 2 written twice), two hard ones, and the stories on its first normal level.
void LoadChapterLevels() {
    // Chapters must be loaded before the levels are filed, because a level is kept just when its
    // chapter has a row.
    LoadChapters();
    auto level = [](int sn, int chapter, int difficult, int stage, std::string unlock) {
        return table_fixture::NamedRow{{"sn", std::to_string(sn)}, {"chapter", std::to_string(chapter)},
                                       {"difficult", std::to_string(difficult)}, {"stage", std::to_string(stage)},
                                       {"unlock", std::move(unlock)}};
    };
    // Built apart from the others because the story fields are read from the first normal level
    // and need adding to this row alone.
    auto first = level(1101, 11, 1, 1, "");
    first["startDrama"] = "700";
    first["storyDownload"] = "710|720";
    // File order is part of the test: 1109 repeats stage 2 after 1103, the hard levels stand
    // between normal ones, and 9901 belongs to chapter 77, which has no row.
    table_fixture::LoadNamed<ConfLevelInfo>({first, level(1102, 11, 1, 2, "1101"), level(1201, 11, 2, 1, "1101"),
                                             level(1103, 11, 1, 3, "1102"), level(1109, 11, 1, 2, "1101"),
                                             level(1104, 11, 1, 4, "1103"), level(1202, 11, 3, 2, "1201"),
                                             level(2101, 21, 1, 1, ""), level(9901, 77, 1, 1, "")});
}

TEST(ChapterRules, LevelsAreFiledByChapterModeAndStage) {
    LoadChapterLevels();
    const auto chapters = ConfChapterList::BuildChapterLevels();
    EXPECT_FALSE(chapters.contains(77));  // a level whose chapter has no row is filed nowhere
    // Chapter 90 has a row but no levels, so it is present with empty lists, unlike 77, which is
    // absent.
    EXPECT_TRUE(chapters.at(90).normal.empty());
    const auto& c = chapters.at(11);
    EXPECT_EQ(c.normal, (Ids{1101, 1102, 1103, 1109, 1104}));
    EXPECT_EQ(c.hard, (Ids{1201, 1202}));  // any difficulty but 1 is hard
    EXPECT_EQ(c.StageLevel(2, false), 1109);  // the later row of a stage replaces the earlier
    // Stages are kept apart by mode, so hard stage 2 is 1202 and does not collide with the normal
    // 1109.
    EXPECT_EQ(c.StageLevel(2, true), 1202);
    EXPECT_EQ(c.StageLevel(3, true), std::nullopt);
    EXPECT_EQ(c.FirstLevel(), 1101);
    EXPECT_EQ(c.LastLevel(), 1104);
    EXPECT_TRUE(c.IsLastStage(4));
    EXPECT_FALSE(c.IsLastStage(3));
    EXPECT_EQ(chapters.at(21).normal, (Ids{2101}));
    EXPECT_EQ(chapters.at(90).FirstLevel(), std::nullopt);
    // A chapter without levels has no last stage, and 0 must not be taken for one.
    EXPECT_FALSE(chapters.at(90).IsLastStage(0));
}

TEST(ChapterRules, CurrentLevelAndStoriesFollowThePassedLevels) {
    LoadChapterLevels();
    const auto chapters = ConfChapterList::BuildChapterLevels();
    const auto& c = chapters.at(11);
    struct Case {
        Ids passed;
        std::int32_t current;
        Ids downloads;
    };
    // 1109 (stage 2) opens with 1101 and stands after 1103 in file order; stories load from stage 4.
    for (const Case& k : {Case{{}, 1101, {}}, Case{{1101}, 1109, {}}, Case{{1101, 1102, 1109}, 1103, {}},
                          Case{{1101, 1102, 1103, 1109}, 1104, {710, 720}},
                          Case{{1101, 1102, 1103, 1109, 1104}, 1104, {710, 720}}}) {
        // Names the failing case by how many levels it has passed, since the checks sit in a loop.
        SCOPED_TRACE(k.passed.size());
        EXPECT_EQ(c.CurrentLevel(k.passed), k.current);
        EXPECT_EQ(c.StoryDownloads(k.passed), k.downloads);
    }
    // Comes from level 1101. Chapter 21's first level sets no drama, so it gives 0.
    EXPECT_EQ(c.StartDrama(), 700);
    EXPECT_EQ(chapters.at(21).StartDrama(), 0);
    EXPECT_EQ(chapters.at(90).CurrentLevel({}), std::nullopt);
    EXPECT_TRUE(chapters.at(90).StoryDownloads({}).empty());
}

TEST(ChapterRules, TheTutorialTeamComesFromHeroTeamWithItsColoursTroop) {
    table_fixture::LoadNamed<ConfHero>({{{"sn", "10001"}, {"relation", "501"}}, {{"sn", "10002"}, {"relation", "502"}}});
    // The team names hero 4242, which has no row, between two that do, and level 102 has no team
    // at all.
    table_fixture::LoadNamed<ConfLevelInfo>({{{"sn", "101"}, {"heroTeam", "10002|4242|10001"}}, {{"sn", "102"}}});
    // Must be created before the call below so that the message about the missing hero is caught.
    LogCapture log;
    using Hero = ConfLevelInfo::TutorialHero;
    // The first number is the place in the written team: hero 10001 keeps place 3, as the gap left
    // by 4242 is not closed. The 502 and 501 come from each hero's relation.
    EXPECT_EQ(ConfLevelInfo::Get(101)->TutorialTeam(true),
              (std::vector<Hero>{{1, 10002, 1, 1, 1, 502, 1}, {3, 10001, 1, 1, 1, 501, 1}}));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConfLevelInfo 101: tutorial hero 4242 has no ConfHero row"});
    EXPECT_TRUE(ConfLevelInfo::Get(101)->TutorialTeam(false).empty());  // outside the local battle
    EXPECT_TRUE(ConfLevelInfo::Get(102)->TutorialTeam(true).empty());  // no fixed team: the player's own
    // Clears both tables so these few rows do not stay behind for tests that run later.
    ConfHero::Clear();
    ConfLevelInfo::Clear();
}

TEST(QuestMapRules, LevelStatesAndRewardSlots) {
    // sn, main, type, need, team, special, difficult, stage, next, unlock, score, time, name, x, y,
    // power, energy, showType, showID, showNumber
    table_fixture::Load<ConfActiveInfo>({
        {"1", "1", "1", "0", "0", "0", "1", "1", "2", "0", "0", "0", "", "0", "0", "0", "0", "3|0|5", "7", ""},
        {"2", "1", "1", "0", "0", "0", "1", "2", "0", "1"},
    });
    // Level 2 unlocks by level 1 and has 0 as its next level, which marks the end of its tier. Its
    // row stops after the unlock cell.
    const auto& first = *ConfActiveInfo::Get(1);
    const auto& second = *ConfActiveInfo::Get(2);
    using QState = ConfActiveInfo::QuestLevelState;
    EXPECT_EQ(first.State({}), QState::Unlock);
    EXPECT_EQ(second.State({}), QState::Lock);
    EXPECT_EQ(second.State({1}), QState::Unlock);
    // Being passed is decided before the unlock condition: level 1 is not in this list, yet level
    // 2 reads as passed.
    EXPECT_EQ(second.State({2}), QState::Pass);
    EXPECT_TRUE(second.IsLastOfTier());

    using Slot = ConfActiveInfo::RewardSlot;
    // Types 3|0|5 are matched by place with the ids, of which just 7 is written. Type 0 gives an
    // empty slot that still holds its place, and type 5 finds no id and gets 0.
    const std::vector<std::optional<Slot>> want{Slot{3, 7, 0}, std::nullopt, Slot{5, 0, 0}};
    EXPECT_EQ(first.RewardPreview(3), want);
}

TEST(QuestMapRules, TiersCompleteOnTheirLastPassedLevel) {
    // sn, main, type, need, team, special, difficult, stage, next; two tiers of quest 3 written
    // interleaved, and a level of another quest.
    table_fixture::Load<ConfActiveInfo>({
        {"31", "1", "3", "0", "0", "0", "2", "1", "32"},
        {"11", "1", "3", "0", "0", "0", "1", "1", "12"},
        {"32", "1", "3", "0", "0", "0", "2", "2", "0"},
        {"12", "1", "3", "0", "0", "0", "1", "2", "-1"},
        {"90", "1", "9", "0", "0", "0", "1", "1", "0"},
    });
    // Tiers come sorted by difficulty although the file starts with tier 2; within a tier the
    // levels keep their order.
    const auto tiers = ConfActiveInfo::LevelsByTier(3);
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0].first, 1);
    EXPECT_EQ(tiers[0].second.size(), 2u);
    EXPECT_EQ(tiers[0].second[1]->sn, 12);
    EXPECT_EQ(tiers[1].first, 2);
    EXPECT_EQ(tiers[1].second.front()->sn, 31);

    // Only levels that end their tier are kept, each once.
    Ids passedLast;
    // Levels 11 and 31 lead on to another level and are dropped, the second 12 is a repeat, and
    // 404 has no row. Level 12 stays: its next level of -1 ends the tier just as 0 does.
    for (std::int32_t level : {11, 12, 12, 31, 404}) ConfActiveInfo::KeepPassedLast(passedLast, level);
    EXPECT_EQ(passedLast, Ids{12});
    EXPECT_TRUE(ConfActiveInfo::CompletedAt(passedLast, 1));
    // Tier 2 ends with level 32, which was never passed; passing 31 is not enough.
    EXPECT_FALSE(ConfActiveInfo::CompletedAt(passedLast, 2));
    EXPECT_FALSE(ConfActiveInfo::CompletedAt(passedLast, 0));

    EXPECT_EQ(ConfActiveInfo::ScrollStage(3, 2, {31}), 1);
    // The list names 12 before 11, but the answer follows the table, where 12 stands later and has
    // stage 2.
    EXPECT_EQ(ConfActiveInfo::ScrollStage(3, 1, {12, 11}), 2);  // the last passed in file order
    // Level 11 is of tier 1 and level 90 of another quest, so nothing passed in this tier gives a
    // stage to scroll to.
    EXPECT_EQ(ConfActiveInfo::ScrollStage(3, 2, {11, 90}), std::nullopt);
}

TEST(QuestMapRules, LookComesFromTheMainTypesTable) {
    table_fixture::Load<ConfActiveList>({{"4", "icon_q", "0", "bg", "frame", "btn", "quest_4", "#zz", "3", "5", "Effect_Glow"},
                                         {"5", "icon_r", "0", "", "", "", "quest_5", "", "0", "0", "../../secret"}});
    table_fixture::Load<ConfMonthShow>({{"9", "month_icon", "month_bg", "month_name", "", "", "", "#102030", "6", "7"}});
    // The first argument picks the table: 1 and 3 read ConfActiveList by the second argument, 2
    // reads ConfMonthShow by the third.
    const auto activity = ConfActiveList::LookOf(1, 4, 9);
    EXPECT_EQ(activity.icon, "icon_q");
    EXPECT_EQ(activity.effect, "Effect_Glow");
    EXPECT_EQ(activity.storyEnd, 5);
    EXPECT_FALSE(activity.fromMonthShow);

    const auto race = ConfActiveList::LookOf(2, 4, 9);
    EXPECT_EQ(race.name, "month_name");
    // The month row leaves its frame cell empty and has no effect, so both stay empty instead of
    // being filled from activity 4.
    EXPECT_EQ(race.iconFrame, "");
    EXPECT_EQ(race.effect, "");
    EXPECT_TRUE(race.fromMonthShow);

    using Sets = std::vector<std::string_view>;
    EXPECT_EQ(activity.IconSets().size(), 7u);
    EXPECT_EQ(activity.BackgroundSets(), (Sets{"Public", "Talent"}));
    EXPECT_EQ(race.IconSets(), Sets{"MonthlyBg"});
    EXPECT_EQ(race.BackgroundSets(), Sets{"MonthlyBg"});

    // A type that belongs to neither table and a number without a row both give the same default
    // look.
    EXPECT_EQ(ConfActiveList::LookOf(0, 4, 9), ConfActiveList::QuestLook{});
    EXPECT_EQ(ConfActiveList::LookOf(3, 99, 9), ConfActiveList::QuestLook{});

    // Started here so that the count below covers one LookOf call. Activity 5 is asked for again
    // further down, so the count has to be checked before that.
    LogCapture log;
    EXPECT_EQ(ConfActiveList::LookOf(3, 5, 0).effect, "");  // an effect name may not climb out of its folder
    EXPECT_EQ(log.Messages().size(), 1u);

    // Title backgrounds: a text that is not a colour, an empty one or a missing row leave it white.
    const engine::Color white = engine::Color::white();
    EXPECT_EQ(RowColor::FromHtml(activity.backColor), white);
    EXPECT_EQ(RowColor::FromHtml(ConfActiveList::LookOf(1, 5, 9).backColor), white);
    EXPECT_EQ(RowColor::FromHtml(ConfActiveList::LookOf(1, 99, 9).backColor), white);
    // Pairs of hex digits become parts of 255: 10, 20 and 30 are 16, 32 and 48. Without a fourth
    // pair the colour is opaque.
    EXPECT_EQ(RowColor::FromHtml(race.backColor), (engine::Color{16.0f / 255.0f, 32.0f / 255.0f, 48.0f / 255.0f, 1.0f}));
    EXPECT_EQ(RowColor::FromDigits("102030"), RowColor::FromHtml("#102030"));
}

TEST(QuestMapRules, NodeWithoutCoordinatesStandsAtTheOrigin) {
    table_fixture::Load<ConfActiveCoordinate>({{"1", "-220", "140"}});
    EXPECT_EQ(ConfActiveCoordinate::NodePosition(1), (std::pair<std::int32_t, std::int32_t>{-220, 140}));
    EXPECT_EQ(ConfActiveCoordinate::NodePosition(2), (std::pair<std::int32_t, std::int32_t>{0, 0}));
    // The entry point is the node's position times -2: -220 gives 440 and 140 gives -280.
    EXPECT_EQ(ConfActiveCoordinate::EnterPosition(1), (std::pair<float, float>{440.0f, -280.0f}));
}

TEST(BoxTaskRules, ClaimsSkipPricesAndLooks) {
    // sn, group, time, rate, addRate, bar, caption, icon, rare, type, p1, p2, p3, target, title,
    // rewardsTitle, list, list2, dropID, skipCost
    table_fixture::Load<ConfBoxTask>({
        {"1", "1", "4", "0", "0", "bar_1", "", "icon_wood", "0", "0", "0", "0", "0", "10", "", "", "", "", "", "60"},
        {"2", "4", "0", "0", "0", "bar_2", "", "icon_titan", "1", "0", "0", "0", "0", "3", "", "", "", "", "2002|7", "120"},
    });
    using Phase = ConfBoxTask::BoxPhase;
    const auto& plain = *ConfBoxTask::Get(1);
    const auto& rare = *ConfBoxTask::Get(2);
    // The rare box can be claimed during the cool-down once its target of 3 is met; the plain box
    // has met its target of 10 too but has to wait for the open phase.
    EXPECT_TRUE(rare.CanClaim(Phase::CoolingDown, 3));
    EXPECT_FALSE(plain.CanClaim(Phase::CoolingDown, 10));
    EXPECT_TRUE(plain.CanClaim(Phase::Open, 10));
    EXPECT_FALSE(plain.CanClaim(Phase::Open, 9));
    // A met target is not enough while the box is running, even for a rare one.
    EXPECT_FALSE(rare.CanClaim(Phase::Running, 3));

    // The row's time is in hours and the argument in seconds. The price is the share of time left,
    // rounded up: all 14400 seconds cost 60 and 3600 cost a quarter, 15.
    EXPECT_EQ(plain.SkipCost(4 * 3600), 60);
    EXPECT_EQ(plain.SkipCost(1), 1);          // any time left costs a gem
    EXPECT_EQ(plain.SkipCost(3600), 15);
    // The length is 0 here, so a share of it would mean dividing by zero.
    EXPECT_EQ(rare.SkipCost(3600), 120);      // a row without a timer length asks the whole cost

    // While waiting, a plain box shows a common icon in place of its own icon_wood, and the rare
    // box shows the one from its row.
    EXPECT_EQ(plain.WaitingIcon(), "icon_box_normal");
    EXPECT_EQ(rare.WaitingIcon(), "icon_titan");
    // The row's own bar appears in the open phase; a running box gets a common one.
    EXPECT_EQ(plain.BackgroundBar(Phase::Running), "Ui_common_frame_075");
    EXPECT_EQ(plain.BackgroundBar(Phase::Open), "bar_1");
    // The first number of 2002|7 is the drop. An empty cell gives 0.
    EXPECT_EQ(rare.RewardDropId(), 2002);
    EXPECT_EQ(plain.RewardDropId(), 0);
}

}  // namespace

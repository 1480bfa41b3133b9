// The campaign's derived states on the sample chapters: chapters, levels and boxes by first match,
// the current chapter and level, coins, the login push replacing progress, an opening date read as
// UTC against the server clock, and the chapter box reply.
#include "WorldMapFixture.h"
#include "config/tables/ConfChapterList.h"

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfLevelInfo.h"
#include "features/social/profile/Window_SetNameAndHeadScript.h"
#include "protocol/schema/battle.pb.h"
#include "ui/LanguageManager.h"

namespace {
WorldMapModel& Campaign() { return WorldMapModel::Instance(); }
ChapterState Chapter(int id) { return Campaign().GetChapterInfo(id)->ChapterState(); }
LevelState Level(int id) { return Campaign().GetLevelInfo(id)->LevelState(); }
}  // namespace

class CampaignModel : public WorldMapTest {};

TEST_F(CampaignModel, StatesFollowThePassedLevels) {
    struct Case {
        std::vector<int> passed;
        ChapterState ch1, ch2;
        ChapterBoxState box1;
        LevelState l10101, l10102, l10201;
        int curChapter, curLevel;
    };
    const Case cases[] = {
        // Nothing passed: the first chapter is open with its first level.
        {{}, ChapterState::Unlock, ChapterState::Lock, ChapterBoxState::Lock, LevelState::Unlock, LevelState::Lock,
         LevelState::Lock, 1, 10101},
        {{10101, 10102}, ChapterState::Unlock, ChapterState::Lock, ChapterBoxState::Lock, LevelState::Pass,
         LevelState::Pass, LevelState::Lock, 1, 10103},
        // The chapter's last normal level passes it, opens its box and the next chapter.
        {{10101, 10102, 10103, 10104, 10105}, ChapterState::Pass, ChapterState::Unlock, ChapterBoxState::Unlock,
         LevelState::Pass, LevelState::Pass, LevelState::Unlock, 2, 10201},
        // Chapter 2 passed, the outpost too: map 1's third chapter (row 4, after the second season's
        // row 3) opens at its first level.
        {{10101, 10102, 10103, 10104, 10105, 10201, 10202, 10206, 10203, 10204, 10205}, ChapterState::Pass, ChapterState::Pass,
         ChapterBoxState::Unlock, LevelState::Pass, LevelState::Pass, LevelState::Pass, 4, 10401},
    };
    for (const Case& c : cases) {
        std::vector<int> passed = c.passed;
        msg::SCStageLevelInfoInit push;
        for (int id : passed) push.add_stagelevels()->set_levelid(id);
        Campaign().SCStageLevelInfoInit(&push);
        SCOPED_TRACE(::testing::PrintToString(passed));
        EXPECT_EQ(Chapter(1), c.ch1);
        EXPECT_EQ(Chapter(2), c.ch2);
        EXPECT_EQ(Campaign().GetChapterInfo(1)->ChapterBoxState(), c.box1);
        EXPECT_EQ(Level(10101), c.l10101);
        EXPECT_EQ(Level(10102), c.l10102);
        EXPECT_EQ(Level(10201), c.l10201);
        EXPECT_EQ(Campaign().CurChapterId(), c.curChapter);
        EXPECT_EQ(Campaign().CurLevelId(), c.curLevel);
    }
}

TEST_F(CampaignModel, PassesAreKeptOnceAndTheLoginPushReplacesThem) {
    Campaign().SetPassLevel(10101);
    Campaign().SetPassLevel(10101);
    Campaign().SetPassLevel(99999);  // no level of the tables
    EXPECT_EQ(Campaign().PassLevelList(), (std::vector<int>{10101, 99999}));
    EXPECT_EQ(Campaign().PassNomalLevelIds(), std::vector<int>{10101});
    EXPECT_TRUE(Campaign().IsPassLevel(99999));

    msg::SCStageLevelInfoInit push;
    push.add_stagelevels()->set_levelid(10102);
    push.add_chapterboxrewards(1);
    push.add_chapterboxrewards(1);
    Campaign().SCStageLevelInfoInit(&push);
    EXPECT_FALSE(Campaign().IsPassLevel(10101));
    EXPECT_EQ(Campaign().PassLevelList(), std::vector<int>{10102});
    EXPECT_EQ(Campaign().ReceiveChapterBoxList(), std::vector<int>{1});
    EXPECT_EQ(Campaign().GetChapterInfo(1)->ChapterBoxState(), ChapterBoxState::Receive);
}

// A chapter's count is of the coins its levels give: with every level passed it reads full, not
// past its whole.
TEST_F(CampaignModel, EverySampleChapterCountsTheCoinsOfItsLevels) {
    msg::SCStageLevelInfoInit push;
    for (const auto& level : ConfLevelInfo::array) push.add_stagelevels()->set_levelid(level->sn);
    Campaign().SCStageLevelInfoInit(&push);
    int chapters = 0;
    for (const auto& row : ConfChapterList::array) {
        const ChapterInfo* chapter = Campaign().GetChapterInfo(row->sn);
        if (!chapter || chapter->MaxCoin() == 0) continue;
        ++chapters;
        EXPECT_EQ(chapter->CurCoin(), chapter->MaxCoin()) << "chapter " << row->sn;
    }
    EXPECT_GT(chapters, 1);
}

// The profile tells the campaign's place as the map numbers it: past the first season's fourth
// chapter (the table's chapter 5; chapter 3 is the other season's) the next stage is 5-1.
TEST_F(CampaignModel, TheProfilesPlaceIsTheMapsChapterAndStage) {
    msg::SCStageLevelInfoInit push;
    for (const auto& level : ConfLevelInfo::array)
        if (level->chapter >= 1 && level->chapter <= 5) push.add_stagelevels()->set_levelid(level->sn);
    Campaign().SCStageLevelInfoInit(&push);
    const ChapterInfo* next = Campaign().CurChapterInfo();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next->Id, next->Index) << "the sample numbers this chapter apart from its id";
    const LevelInfo* stage = Campaign().CurLevelInfo();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(Window_SetNameAndHeadScript::RecordTexts().at(0),
              LanguageManager::Instance().GetLanguageText("human_attribute_desc_001", next->Index, stage->Index()));
}

TEST_F(CampaignModel, CoinsAndPlacesComeFromTheRows) {
    Pass({10101, 10102});
    const ChapterInfo& chapter = *Campaign().GetChapterInfo(1);
    EXPECT_EQ(chapter.CurCoin(), 20);
    EXPECT_EQ(chapter.MaxCoin(), 50);
    int cur = -1, max = -1;
    chapter.GetLevelCoinNum(2, cur, max);
    EXPECT_EQ(std::pair(cur, max), std::pair(10, 10));
    chapter.GetLevelCoinNum(9, cur, max);
    EXPECT_EQ(std::pair(cur, max), std::pair(0, 0));
    EXPECT_EQ(chapter.Pos().x, -220.0f);
    EXPECT_EQ(chapter.Pos().y, -121.0f);
    EXPECT_EQ(chapter.ScalePos().x, 1.5f * -220.0f);
    const LevelInfo& first = *Campaign().GetLevelInfo(10101);
    EXPECT_EQ(first.PointPos1().x, 60.0f);
    EXPECT_EQ(first.PointPos3().y, -663.0f);
    // A path dot with fewer than two numbers stands at the origin.
    EXPECT_EQ(ConfLevelInfo::PathDot({}), std::pair(0, 0));
    EXPECT_EQ(ConfLevelInfo::PathDot({40}), std::pair(0, 0));
    EXPECT_TRUE(chapter.IsLastLevel(5));
    EXPECT_FALSE(chapter.IsLastLevel(4));
    EXPECT_EQ(Campaign().GetChapterInfo(3)->Index, 1);  // map 2 numbers its own chapters
}

// An opening date is read as UTC: one second before it, the chapter is not open whatever was
// passed; at the instant the other rules decide, with no message. The sample's own map-2 chapter
// stays locked on every date.
TEST_F(CampaignModel, AnOpeningDateIsReadAsUtcAgainstTheServerClock) {
    const ChapterInfo late = DatedChapter();
    Pass({10205});
    SetClock((kOpensAt - 1) * 1000);
    EXPECT_EQ(late.OpenTime(), 1);
    EXPECT_EQ(late.ChapterState(), ChapterState::NotOpen);
    SetClock(kOpensAt * 1000);
    EXPECT_EQ(late.OpenTime(), 0);
    EXPECT_EQ(late.ChapterState(), ChapterState::Unlock);
    EXPECT_EQ(Chapter(3), ChapterState::Lock);
    EXPECT_EQ(Campaign().GetCurChapterInfo(2), nullptr) << "no empty chapter opens on map 2";
    EXPECT_EQ(Campaign().CurChapterId(), 4);  // the current chapter is always map 1's: its third, opened by 10205

    // Past 2^31 s (2038-01-19 03:14:08 UTC) the clock reads on in 64 bits instead of wrapping
    // before every opening date.
    constexpr std::int64_t past2038 = (std::int64_t{1} << 31) + 100;
    SetClock(past2038 * 1000);
    EXPECT_EQ(PlayerInfoModel::Instance().CurrentTimestamp64(), past2038);
    EXPECT_LT(late.OpenTime(), 0) << "opened long ago";
    EXPECT_NE(late.ChapterState(), ChapterState::NotOpen);
}

TEST_F(CampaignModel, AChapterBoxIsReceivedOnlyWithAGrantedDrop) {
    Window(1304, 2);
    Pass({10101, 10102, 10103, 10104, 10105});
    msg::SCObtainChapterBoxReward reply;
    reply.set_result(true);
    reply.set_chapterid(1);
    Campaign().SCObtainChapterBoxReward(&reply);  // granted, but nothing in it
    reply.set_result(false);
    reply.mutable_dropinfo()->set_diamond(50);
    Campaign().SCObtainChapterBoxReward(&reply);  // refused
    EXPECT_FALSE(Campaign().IsReceiveChapterBox(1));
    EXPECT_FALSE(UITwoManager::IsOpen(1304));

    reply.set_result(true);
    Campaign().SCObtainChapterBoxReward(&reply);
    CompleteLoads();
    EXPECT_TRUE(Campaign().IsReceiveChapterBox(1));
    EXPECT_EQ(Campaign().GetChapterInfo(1)->ChapterBoxState(), ChapterBoxState::Receive);
    ASSERT_TRUE(UITwoManager::IsOpen(1304));
    const auto* record = std::any_cast<param::Window_ChapterBoxGetRewardScript>(&UITwoManager::GetWindow(1304)->Data());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FromType, 1);
    EXPECT_EQ(record->DDropInfo->diamond(), 50);
}

// The sample world's first six chapters of map 1, played level by level in file order: each level
// is open when its turn comes and is fought against its waves for a reward, each chapter has its
// boss (and from the second on its outpost), and its last level passes it, opens its box and the
// next chapter.
TEST_F(CampaignModel, TheFirstSixChaptersOfMapOneArePlayedInOrder) {
    const std::vector<int>& chapters = Campaign().GetWorldMapData(1)->ChapterIds();
    ASSERT_GE(chapters.size(), 7u);
    SetClock(kNowMs);
    msg::SCStageLevelInfoInit none;
    Campaign().SCStageLevelInfoInit(&none);
    for (std::size_t n = 0; n < 6; ++n) {
        const ChapterInfo& chapter = *Campaign().GetChapterInfo(chapters[n]);
        SCOPED_TRACE("chapter " + std::to_string(n + 1) + " (row " + std::to_string(chapters[n]) + ")");
        EXPECT_EQ(chapter.ChapterState(), ChapterState::Unlock);
        const auto levels = chapter.GetNomalLevelInfoList();
        ASSERT_GE(levels.size(), 5u);
        if (n == 0) {
            EXPECT_EQ(levels.front()->Id, 10101);
        }
        bool boss = false, outpost = false;
        for (const LevelInfo* level : levels) {
            SCOPED_TRACE(level->Id);
            EXPECT_EQ(level->LevelState(), LevelState::Unlock);
            const ConfLevelInfo& row = level->ConfLevelInfo();
            boss |= level->LevelType() == LevelType::Boss;
            outpost |= level->LevelType() == LevelType::Pvp;
            if (level->LevelType() != LevelType::Pvp) {
                EXPECT_FALSE(row.enemyList.empty());
                EXPECT_NE(ConfLevelData::Get(row.battleData), nullptr) << "its waves";
                if (level->Id != 10101) {
                    EXPECT_NE(ConfDrops::Get(row.dropID), nullptr) << "its reward";
                }
            }
            Campaign().SetPassLevel(level->Id);
        }
        EXPECT_TRUE(boss);
        EXPECT_EQ(outpost, n > 0);
        EXPECT_EQ(chapter.ChapterState(), ChapterState::Pass);
        EXPECT_EQ(chapter.ChapterBoxState(), ChapterBoxState::Unlock);
        EXPECT_NE(ConfDrops::Get(chapter.ConfChapterList().chapterBoxDropID), nullptr) << "its box";
    }
    // The sample gives the seventh chapter no levels: it waits on levels beyond the sample rather
    // than opening as an empty place.
    EXPECT_EQ(Chapter(chapters[6]), ChapterState::Lock) << "the seventh chapter has nothing to play";
}

// Coins are the table's 32-bit figures: a chapter's sums rest at the top of that range instead of
// wrapping below 0. The sample has no hard levels: its second level stands as stage 1's hard one.
TEST_F(CampaignModel, CoinSumsPastTheRangeRestAtItsTop) {
    const std::string top = std::to_string(INT32_MAX);
    table_fixture::LoadNamed<ConfLevelInfo>({{{"sn", "10101"}, {"isFormal", "1"}, {"chapter", "1"}, {"stage", "1"}, {"coinNum", top}},
                                             {{"sn", "10102"}, {"isFormal", "1"}, {"chapter", "1"}, {"stage", "1"}, {"coinNum", top}}});
    // The model keeps the rows it was built with: its levels take the rows packed here.
    const auto give = [] {
        for (int id : {10101, 10102}) const_cast<LevelInfo*>(Campaign().GetLevelInfo(id))->SetLevelInfo(ConfLevelInfo::Get(id));
    };
    give();
    Pass({10101, 10102});
    ChapterInfo chapter = *Campaign().GetChapterInfo(1);
    chapter.SetLevels({{10101}, {10102}, {{1, 10101}}, {{1, 10102}}});
    const int curCoin = chapter.CurCoin();
    int cur = -1, max = -1;
    chapter.GetLevelCoinNum(1, cur, max);
    table_fixture::LoadSample<ConfLevelInfo>();
    give();
    EXPECT_EQ(curCoin, INT32_MAX);
    EXPECT_EQ(std::pair(cur, max), std::pair(INT32_MAX, INT32_MAX));
}

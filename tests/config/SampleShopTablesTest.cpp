// The sample rewards, offers, shops, summons, quests and missions must fit the sample campaign:
// every level, hero, item, drop and row they name exists, and the rules built on them come out whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include <set>
#include <type_traits>

#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "config/LanguageTexts.h"
#include "config/rules/MissionPages.h"
#include "engine/HtmlColor.h"
#include "engine/Number.h"
#include "config/tables/AllConfTables.h"

namespace {

// The checks shared by the tests are static and read only the loaded tables, so no test depends on
// another having run first.
class SampleShopTables : public ::testing::Test {
protected:
    // Loaded once for the suite; checked in every test so a load failure fails, not skips.
    void SetUp() override {
        static const bool loaded = [] {
            const char* build = std::getenv("GAME_BINARY_DIR");
            const auto none = std::filesystem::temp_directory_path() / "sample_shop_no_downloads";
            // Without GAME_BINARY_DIR the data folder is looked for under the working directory.
            // The null check comes first because a std::string must not be built from a null
            // pointer.
            CPathManager::Instance().InitPath(none.string(), std::string(build ? build : ".") + "/data");
            Game::ConfFact::ReloadConfig();
            return Game::ConfFact::ResLoaded();
        }();
        ASSERT_TRUE(loaded);
    }
    // Zero passes without a row, since a cell of 0 names no level; any other number must be found
    // in the level table.
    static bool IsLevel(std::int32_t sn) { return sn == 0 || ConfLevelInfo::Get(sn) != nullptr; }
    // The assertion in here returns from this helper only: after a missing drop the calling loop
    // goes on to its next row, so one run reports every bad drop.
    static void ExpectDropNamesRows(std::int32_t dropSn) {
        const auto& drop = ConfDrops::Get(dropSn);
        ASSERT_NE(drop, nullptr) << dropSn;
        for (std::int32_t hero : drop->sureHero) EXPECT_NE(ConfHero::Get(hero), nullptr) << dropSn;
        for (std::int32_t item : drop->sureItem) EXPECT_NE(ConfItem::Get(item), nullptr) << dropSn;
        // Compares the two lists by length alone: an entry that one reading of the drop leaves out
        // shows up here, a differing order or amount does not.
        EXPECT_EQ(drop->FixedEntries().size(), drop->ChapterBoxEntries().size()) << dropSn;
    }
};

TEST_F(SampleShopTables, EveryTableOfTheShopAndRewardsHasRows) {
    const std::vector<std::size_t> sizes{
        ConfActiveInfo::array.size(), ConfActiveList::array.size(), ConfActiveCoordinate::array.size(),
        ConfActiveRefresh::array.size(), ConfBattlepassLevel::array.size(), ConfBattlepassQuest::array.size(),
        ConfBattlepassTemplate::array.size(), ConfBoxTask::array.size(), ConfChapterList::array.size(),
        ConfGiftBag::array.size(), ConfGiftDrop::array.size(), ConfDailyQuestSchedule::array.size(), ConfDrops::array.size(),
        ConfDropGroups::array.size(), ConfDropHeros::array.size(), ConfDropTroopGroups::array.size(),
        ConfDropTroops::array.size(), ConfSell::array.size(), ConfSellTime::array.size(), ConfShop::array.size(),
        ConfVIP::array.size(), ConfRechargePackage::array.size(), ConfRechargePrice::array.size(),
        ConfSignPackage::array.size(), ConfPointsReward::array.size(), ConfPointsStore::array.size(),
        ConfSummonGroups::array.size(), ConfSummonItemEffList::array.size(), ConfMonthHero::array.size(),
        ConfMonthShow::array.size(), ConfTarotGroupCount::array.size(), ConfTarotPrice::array.size(),
        ConfTarotRewardPool::array.size(), ConfTask::array.size()};
    // The number printed on failure is the place in the list above, counted from 0: a 3 means
    // ConfActiveRefresh.
    for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_GT(sizes[i], 0u) << i;
    // A fractional cell on purpose: a column read as whole numbers would lose the half.
    EXPECT_FLOAT_EQ(ConfBattlepassLevel::array.front()->reqGemsPerExp, 0.5f);
}

TEST_F(SampleShopTables, ChaptersStandOnTheCampaign) {
    const auto maps = ConfChapterList::BuildWorldMaps();
    // Each season map fills its 24 places; the campaign's own chapters come first.
    ASSERT_EQ(maps.map1.size(), 24u);
    ASSERT_EQ(maps.map2.size(), 24u);
    // The size assertions above must come first, because taking the first two places and the front
    // of the second map needs them filled.
    EXPECT_EQ((std::vector<std::int32_t>(maps.map1.begin(), maps.map1.begin() + 2)), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(maps.map2.front(), 3);
    const auto levels = ConfChapterList::BuildChapterLevels();
    // Every level of the campaign, handed to State below as if the player had passed them all.
    std::vector<std::int32_t> everyLevel;
    for (const auto& level : ConfLevelInfo::array) everyLevel.push_back(level->sn);
    for (const auto& chapter : ConfChapterList::array) {
        // A chapter with levels opens at a level the campaign has. A place the sample gives no
        // levels waits on levels beyond it with no opening date: neither passing every level nor
        // the real clock reaching a date may open it empty.
        if (!levels.at(chapter->sn).normal.empty()) {
            EXPECT_TRUE(IsLevel(chapter->unlock)) << chapter->sn;
        } else {
            EXPECT_EQ(chapter->chapterOpen, "") << chapter->sn;
            // The hardest case for a chapter without levels: even with the whole campaign passed
            // it must stay locked.
            EXPECT_EQ(chapter->State(0, everyLevel, 0), ConfChapterList::ChapterState::Lock) << chapter->sn;
        }
        EXPECT_TRUE(IsLevel(chapter->chapterBoxUnlock)) << chapter->sn;
        // A drop of 0 means the chapter has no box contents to follow.
        if (chapter->chapterBoxDropID != 0) ExpectDropNamesRows(chapter->chapterBoxDropID);
    }
    using State = ConfChapterList::ChapterState;
    // The first chapter must be open with no level passed at all, or a new player could not start;
    // the second opens once the two listed levels of the first are passed.
    EXPECT_EQ(ConfChapterList::Get(1)->State(0, {}, 10105), State::Unlock);
    EXPECT_EQ(ConfChapterList::Get(2)->State(0, {10101, 10105}, 10205), State::Unlock);
}

TEST_F(SampleShopTables, QuestLevelsFightCampaignBattles) {
    for (const auto& level : ConfActiveInfo::array) {
        EXPECT_NE(ConfLevelData::Get(level->battleData), nullptr) << level->sn;
        EXPECT_NE(ConfBattleMap::Get(level->battlefield), nullptr) << level->sn;
        EXPECT_NE(ConfSpecialAttack::Get(level->specialAttackId), nullptr) << level->sn;
        // Zero or less ends the chain of levels or sets no condition, so only positive numbers are
        // followed.
        if (level->nextSn > 0) { EXPECT_NE(ConfActiveInfo::Get(level->nextSn), nullptr) << level->sn; }
        if (level->unlock > 0) { EXPECT_NE(ConfActiveInfo::Get(level->unlock), nullptr) << level->sn; }
        // The main type decides which of two tables the entry number belongs to. Looking in the
        // wrong one could find an unrelated row of the same number, or none.
        const bool race = level->activeMainType == 2;
        EXPECT_TRUE(race ? ConfEnterEQuestData::Get(level->enterQuestData) != nullptr
                         : ConfEnterQuestData::Get(level->enterQuestData) != nullptr)
            << level->sn;
        // A preview slot may be empty, so it is tested before it is read. The id is a hero's only
        // where the type is 3.
        for (const auto& slot : level->RewardPreview(3)) {
            if (slot && slot->type == 3) { EXPECT_NE(ConfHero::Get(slot->id), nullptr) << level->sn; }
        }
    }
    for (const auto& quest : ConfActiveRefresh::array) {
        // A tier of 0 is one the quest does not offer.
        for (std::int32_t tier : {quest->normalActiveId, quest->hardActiveId, quest->legendaryActiveId}) {
            if (tier != 0) { EXPECT_NE(ConfActiveInfo::Get(tier), nullptr) << quest->sn; }
        }
        EXPECT_NE(ConfActiveCoordinate::Get(quest->coordinateID), nullptr) << quest->sn;
        EXPECT_FALSE(ConfActiveList::LookOf(quest->activeMainType, quest->activeType, quest->monthShowSn).name.empty());
    }
}

TEST_F(SampleShopTables, QuestTiersCanBeCompletedAndTheirStoriesExist) {
    for (const auto& quest : ConfActiveRefresh::array) {
        // Starts empty for each quest but is carried from tier to tier, as for a player who clears
        // them one after another.
        std::vector<std::int32_t> passedLast;
        for (const auto& [tier, levels] : ConfActiveInfo::LevelsByTier(quest->activeType)) {
            // Feeds in every level of the tier in list order; only then is the tier asked whether
            // it is complete. Levels that do not link up to the tier's end would make a tier
            // nobody can finish.
            for (const auto& level : levels) ConfActiveInfo::KeepPassedLast(passedLast, level->sn);
            EXPECT_TRUE(ConfActiveInfo::CompletedAt(passedLast, tier)) << quest->sn << " tier " << tier;
        }
    }
    // Step 0 stands for no story; any other number must be a row of the guide table, for the start
    // and the end alike.
    const auto isStory = [](std::int32_t step) { return step == 0 || ConfGuideClient::Get(step) != nullptr; };
    for (const auto& look : ConfActiveList::array) EXPECT_TRUE(isStory(look->storyStart) && isStory(look->storyEnd)) << look->sn;
    for (const auto& look : ConfMonthShow::array) EXPECT_TRUE(isStory(look->storyStart) && isStory(look->storyEnd)) << look->sn;
}

// Every colour cell that holds a text reads as a colour, so no widget falls back to white by mistake.
template <class Table>
void ExpectColoursParse() {
    for (const auto& row : Table::array) {
        // The visitor is called with a column's name and its member pointer, so a colour column
        // added to a table later is checked without a change here.
        Table::VisitColumns([&](std::string_view name, auto member) {
            // Decided at compile time, since the body would not compile for a number column. The
            // reference must be stripped first: the dereferenced member is an lvalue, and its type
            // would never equal plain std::string.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype((*row).*member)>, std::string>) {
                const std::string& text = (*row).*member;
                // Columns are picked by the word "Color" in their name, with that exact case. An
                // empty cell is allowed, as it sets no colour.
                if (name.find("Color") != std::string_view::npos && !text.empty()) {
                    EXPECT_TRUE(engine::HtmlColor::Parse(text)) << Table::TableName << " " << row->sn << " " << name;
                }
            }
            return false;
        });
    }
}

TEST_F(SampleShopTables, ColourCellsAreHtmlColours) {
    ExpectColoursParse<ConfActiveList>();
    ExpectColoursParse<ConfMonthShow>();
    ExpectColoursParse<ConfSell>();
    ExpectColoursParse<ConfGiftBag>();
    // These two tables hold the digits without the leading sign, so it is added before parsing.
    // Unlike the tables above, an empty cell is not passed over here.
    for (const auto& pool : ConfSummonGroups::array) EXPECT_TRUE(engine::HtmlColor::Parse("#" + pool->fontColor)) << pool->sn;
    for (const auto& hero : ConfMonthHero::array) EXPECT_TRUE(engine::HtmlColor::Parse("#" + hero->describeColor)) << hero->sn;
}

TEST_F(SampleShopTables, RewardsNameRowsThatExist) {
    // No zero is let through for tasks and boxes: each must lead to a drop row, while an offer may
    // have none.
    for (const auto& task : ConfTask::array) ExpectDropNamesRows(task->dropID);
    for (const auto& box : ConfBoxTask::array) ExpectDropNamesRows(box->RewardDropId());
    for (const auto& offer : ConfSell::array) {
        if (offer->dropId != 0) ExpectDropNamesRows(offer->dropId);
    }
    // Checked by its number, whether or not a row of the tables looped over here points at it.
    ExpectDropNamesRows(99);
    for (const auto& bag : ConfGiftBag::array) {
        const auto contents = bag->Contents();
        ASSERT_NE(contents, nullptr) << bag->sn;
        for (const auto& entry : contents->Entries()) {
            if (entry.type == 3) { EXPECT_NE(ConfHero::Get(entry.id), nullptr) << bag->sn; }
        }
    }
    for (const auto& reward : ConfPointsReward::array) EXPECT_NE(ConfItem::Get(reward->ItmeSn), nullptr) << reward->sn;
    for (const auto& entry : ConfPointsStore::array) EXPECT_NE(ConfItem::Get(entry->ItmeSn), nullptr) << entry->sn;
    for (const auto& goods : ConfShop::array) {
        // The value is an item's number only in item rows; in other rows it is not looked up.
        if (goods->IsItemRow()) { EXPECT_NE(ConfItem::Get(goods->value), nullptr) << goods->sn; }
    }
    EXPECT_NE(ConfShop::Get(ConfShop::kMazeReviveGoods), nullptr);
    // A VIP row and its recharge package are tied by carrying the same number, not by a column.
    for (const auto& vip : ConfVIP::array) EXPECT_NE(ConfRechargePackage::Get(vip->sn), nullptr) << vip->sn;
    EXPECT_NE(ConfRechargePackage::Get(ConfRechargePackage::kShopVipItem), nullptr);
    // A package sold for real money names the store product it is bought as.
    for (const auto& package : ConfRechargePackage::array) {
        if (package->sellType != 1) continue;
        // The product is held as text, so it must parse as a number before it can be looked up; a
        // cell that does not parse fails the row as a missing product does.
        const auto price = engine::TryParseInt(package->priceId);
        EXPECT_TRUE(price && ConfRechargePrice::Get(*price)) << package->sn;
    }
    LanguageTexts texts;
    for (const auto& offer : ConfSell::array) {
        if (offer->type != static_cast<std::int32_t>(ConfSell::GiftType::SenvenDaysGift)) continue;
        const auto& drop = ConfDrops::Get(offer->dropId);
        // The text is asked for in the form that fits the drop, with a day hero or without one,
        // and must not come out blank in either.
        EXPECT_FALSE(drop->SevenDaysRewardText(drop->DayHero().has_value()).empty()) << offer->sn;
    }
    EXPECT_NE(ConfSell::CalendarCellRow(11011, std::nullopt), nullptr);
    const auto stages = ConfSell::GrowthFundStages();
    EXPECT_EQ(stages.size(), 7u);
    // Each of the fund's rows is titled by what it asks for: no two may read alike.
    std::set<std::pair<std::string_view, std::int32_t>> asks;
    for (const auto& stage : stages) {
        EXPECT_GT(stage.chapter, 0) << stage.sn;
        // The chapter is part of the wording for every key but the one replaced by 0 here. Two
        // rows with that key at chapters 5 and 9 both become the pair with 0, so the second insert
        // fails; with another shared key, 5 and 9 stay apart.
        EXPECT_TRUE(asks.insert({stage.textKey, stage.textKey == "ChapterGrowthFund_desc_14" ? 0 : stage.chapter}).second) << stage.sn;
    }
}

TEST_F(SampleShopTables, SummonPoolsRollSampleHeroes) {
    const auto heroLists = ConfDropGroups::BuildHeroLists();
    for (const auto& pool : ConfSummonGroups::array) {
        for (std::int32_t hero : pool->featureHeroId) EXPECT_NE(ConfHero::Get(hero), nullptr) << pool->sn;
        if (pool->recommendHero > 0) { EXPECT_NE(ConfHero::Get(pool->recommendHero), nullptr) << pool->sn; }
        // Such pools are left out of the display check only. The skip stands after the featured
        // and recommended heroes, so those are still checked for every pool.
        if (pool->mutex == 2) continue;
        // A pool whose group has no hero list makes at() throw, which also fails the test.
        const auto display = pool->DisplayList(heroLists.at(pool->groupId));
        // Must stop the test, as the loop below dereferences the list; a missing list and an empty
        // one are both refused.
        ASSERT_TRUE(display && !display->empty()) << pool->sn;
        for (std::int32_t hero : *display) EXPECT_NE(ConfHero::Get(hero), nullptr) << pool->sn;
    }
    EXPECT_FALSE(ConfDropTroopGroups::BuildTroopLists().at(1).empty());
    for (const auto& hero : ConfMonthHero::array) EXPECT_NE(ConfHero::Get(hero->heroId), nullptr);
    for (std::int32_t colour = 1; colour <= 5; ++colour) EXPECT_FALSE(ConfSummonItemEffList::EffectFor(colour).empty());
}

TEST_F(SampleShopTables, MissionPagesFillFromTheTable) {
    // With no progress given the page must still show all seven entries, not only those the player
    // has begun.
    EXPECT_EQ(MissionPages::SevenDayPage({}).size(), 7u);
    // Five chests with no progress: the targets must come from the table alone and rise in steps
    // of 20 up to 100.
    EXPECT_EQ(MissionPages::DailyChestBar({{2001, 0}, {2002, 0}, {2003, 0}, {2004, 0}, {2005, 0}}).targets,
              (std::vector<std::int32_t>{20, 40, 60, 80, 100}));
    for (const auto& task : ConfTask::array) {
        if (task->Kind() == ConfTask::TaskKind::Daily) { EXPECT_TRUE(task->RequiredLevel()) << task->sn; }
    }
}

}  // namespace

namespace {

// The fund's pop-up scan stops at the first milestone below the current chapter, so its milestones
// rise in table order, and the last one, worded "Clear the campaign", stands in the campaign's last chapter.
TEST_F(SampleShopTables, GrowthFundMilestonesRiseToTheCampaignsLastChapter) {
    const auto stages = ConfSell::GrowthFundStages();
    ASSERT_EQ(stages.size(), 7u);
    for (std::size_t i = 1; i < stages.size(); ++i) {
        // Two neighbours may share a chapter, for they can differ in what they ask: 5, 5, 9 passes
        // and 9, 5 fails.
        EXPECT_GE(stages[i].chapter, stages[i - 1].chapter) << stages[i].sn;
    }
    std::int32_t lastChapter = 0;
    for (const auto& level : ConfLevelInfo::array) {
        // Only rows marked 1 count as campaign levels here, so a higher chapter number on any
        // other row does not move the end of the campaign.
        if (level->isFormal == 1) lastChapter = std::max(lastChapter, level->chapter);
    }
    EXPECT_EQ(stages.back().textKey, "ChapterGrowthFund_desc_14");
    // Adding a chapter to the campaign therefore means moving the last milestone with it.
    EXPECT_EQ(stages.back().chapter, lastChapter);
}

// Packs shown side by side as one offer's slots (the gem ladder, the festival and collection slots,
// the two-pack offer) hold more for a higher price: never the same contents at two prices.
TEST_F(SampleShopTables, DearerPacksOfOneOfferHoldMore) {
    // Types 301 to 304 fold into 300, so packs of these types are compared as one ladder; any
    // other type is a family of its own.
    const auto family = [](std::int32_t type) { return type >= 301 && type <= 304 ? 300 : type; };
    // Adds up gems, food and iron only; heroes and items are not weighed. The first term is
    // widened to 64 bits, which makes the whole sum 64-bit and keeps large amounts from
    // overflowing.
    const auto worth = [](const ConfDrops& d) { return std::int64_t{d.gemMax} + d.foodMax + d.ironMax; };
    std::map<std::int32_t, std::vector<std::pair<double, const ConfDrops*>>> offers;
    for (const auto& pack : ConfRechargePackage::array) {
        const auto& sell = ConfSell::Get(pack->sn);
        // The order of the tests matters: the sell row must be known to exist before its type is
        // read. Packs not sold for real money, without a sell row of the same number or outside
        // the five families are left out.
        if (pack->sellType != 1 || !sell || !std::set<std::int32_t>{300, 601, 602, 901, 1001}.count(family(sell->type))) continue;
        const auto& drop = ConfDrops::Get(sell->dropId);
        ASSERT_NE(drop, nullptr) << pack->sn;
        // The drop is kept as a plain pointer to the table's own row, which is what lets the check
        // below tell one shared row from two equal ones. The shown price must begin with a number,
        // or stod throws.
        offers[family(sell->type)].emplace_back(std::stod(std::string(pack->showPrice)), drop.get());
    }
    for (auto& [kind, packs] : offers) {
        // Sorts by price alone, so packs of equal price come in no fixed order.
        std::sort(packs.begin(), packs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 1; i < packs.size(); ++i) {
            // Equal prices set no rule between two packs. For 4.99, 4.99 and 9.99 only the last
            // step is checked, against the neighbour just before it.
            if (packs[i].first == packs[i - 1].first) continue;
            // Needed beside the comparison of worth: one drop row sold at two prices is worth as
            // much as itself and would pass that check.
            EXPECT_NE(packs[i].second, packs[i - 1].second) << kind << " at " << packs[i].first;
            // Equal worth is accepted, since the dearer pack may differ in heroes or items, which
            // the sum does not count.
            EXPECT_GE(worth(*packs[i].second), worth(*packs[i - 1].second)) << kind << " at " << packs[i].first;
        }
    }
}

}  // namespace

/*
 * Covers the rules of the summon screens: which pool is recommended, what the rolling hero lists
 * show, chests, tokens and badges, tip texts, picture sets and the period of the monthly hero.
 * Tests describe pools as named cells, load them into the shared table and then ask the rows or
 * the static rules. Display lists are shuffled, so the fixture seeds the engine's random
 * generator, and those tests check membership and fixed positions rather than a full order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "config/LanguageTexts.h"
#include "foundation/LogCapture.h"
#include "config/NamedRows.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfSummonGroups.h"
#include "config/tables/ConfSummonItemEffList.h"
#include "engine/DateTime.h"
#include "engine/EngineRandom.h"

namespace {

using Ids = std::vector<std::int32_t>;

// Builds a pool row by column name with a chest size of 10 and a token cost of 1; a test changes
// single cells before loading. Feature lists are hero ids split at "|".
table_fixture::NamedRow Pool(int sn, int mutex, int priority, std::string feature = "", std::string other = "") {
    return {{"sn", std::to_string(sn)}, {"mutex", std::to_string(mutex)}, {"priority", std::to_string(priority)},
            {"featureHeroId", std::move(feature)}, {"otherFeatureHeroId", std::move(other)}, {"getGiftNum", "10"},
            {"tokenCnt", "1"}};
}

Ids Sorted(Ids ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

class SummonRules : public ::testing::Test {
protected:
    // The generator is shared by the whole process: a fixed seed makes the shuffles repeatable,
    // and TearDown takes it out again for later tests.
    void SetUp() override { engine::EngineRandom::Seed(11); }
    void TearDown() override { engine::EngineRandom::Replace(nullptr); }
};

// The pools in the model's order (its own tests hold the sort and the free pool).
std::vector<ConfSummonGroups::RowPtr> Order(const Ids& sns) {
    std::vector<ConfSummonGroups::RowPtr> rows;
    // An sn without a row stays in the list as a null entry, and the recommendation test relies on
    // that.
    for (std::int32_t sn : sns) rows.push_back(ConfSummonGroups::Get(sn));
    return rows;
}

TEST_F(SummonRules, TheRecommendationPopUpTakesTheFirstPoolAboveMutexTwo) {
    table_fixture::LoadNamed<ConfSummonGroups>({Pool(1, 1, 1), Pool(2, 1, 3), Pool(3, 1, 1), Pool(4, 3, 2)});
    // Pool 2 stands first but has mutex 1; pool 4, with mutex 3, is the first one above 2.
    EXPECT_EQ(ConfSummonGroups::RecommendPool(Order({2, 4, 1, 3}))->sn, 4);
    EXPECT_EQ(ConfSummonGroups::RecommendPool(Order({2, 1}))->sn, 1);  // none above mutex 2: the last pool
    EXPECT_EQ(ConfSummonGroups::RecommendPool({}), nullptr);
    // A pool the table lacks (9) is passed over; as the last pool it leaves nothing to show.
    EXPECT_EQ(ConfSummonGroups::RecommendPool(Order({9, 4}))->sn, 4);
    EXPECT_EQ(ConfSummonGroups::RecommendPool(Order({2, 9})), nullptr);
}

TEST_F(SummonRules, RecommendationWindowPrefersTheFeaturedEpicPoolInSecondPlace) {
    auto epic = Pool(2, 3, 4);
    epic["recommendHero"] = "10010";
    table_fixture::LoadNamed<ConfSummonGroups>({Pool(1, 1, 5), epic, Pool(3, 3, 3)});
    // Pool 2 in second place overtakes pool 1. Pool 3 has the same mutex but a lower priority and
    // no recommended hero, so with it the first pool stays.
    EXPECT_EQ(ConfSummonGroups::FirstWindowPool(Order({1, 2}))->sn, 2);
    EXPECT_EQ(ConfSummonGroups::FirstWindowPool(Order({1, 3}))->sn, 1);
    EXPECT_EQ(ConfSummonGroups::FirstWindowPool({}), nullptr);
    // The argument is a fallback: the row's own hero 10010 wins, and a row with an empty cell
    // returns the 7 passed in.
    EXPECT_EQ(ConfSummonGroups::Get(2)->RecommendedHero(7), 10010);
    EXPECT_EQ(ConfSummonGroups::Get(1)->RecommendedHero(7), 7);
}

TEST_F(SummonRules, DisplayListsByPoolKind) {
    // Mutex and priority together decide the layout. Pool 1 puts its other featured heroes 12 and
    // 20 at the end in cell order and shuffles the rest, 11 and 13, in front of them. Pool 2
    // merges its featured 12 and 30 into the heroes without doubling 12. Pools 5 and 6 keep their
    // other featured hero last.
    table_fixture::LoadNamed<ConfSummonGroups>({Pool(1, 5, 1, "", "12|20"), Pool(2, 4, 3, "12|30"), Pool(3, 2, 1),
                                                Pool(4, 1, 1), Pool(5, 3, 4, "", "13"), Pool(6, 4, 6, "", "11")});
    const Ids heroes{11, 12, 13};
    // One shuffle could match by luck, so the layouts are checked over twenty openings.
    for (int opening = 0; opening < 20; ++opening) {
        const auto atlantis = *ConfSummonGroups::Get(1)->DisplayList(heroes);
        // The size is asserted because the next lines index up to position 3.
        ASSERT_EQ(atlantis.size(), 4u);
        EXPECT_EQ(Sorted({atlantis[0], atlantis[1]}), (Ids{11, 13}));
        EXPECT_EQ((Ids{atlantis[2], atlantis[3]}), (Ids{12, 20}));

        EXPECT_EQ(Sorted(*ConfSummonGroups::Get(2)->DisplayList({11, 12})), (Ids{11, 12, 30}));
        EXPECT_EQ(Sorted(*ConfSummonGroups::Get(4)->DisplayList(heroes)), heroes);
        const auto epic = *ConfSummonGroups::Get(5)->DisplayList(heroes);
        EXPECT_EQ(epic.back(), 13);
        EXPECT_EQ(ConfSummonGroups::Get(6)->DisplayList(heroes)->back(), 11);
    }
    // This kind of pool has no display list at all, which is distinct from an empty one.
    EXPECT_EQ(ConfSummonGroups::Get(3)->DisplayList(heroes), std::nullopt);
}

TEST_F(SummonRules, RollingListsReadCyclicallyAndWhereTheyOpen) {
    table_fixture::LoadNamed<ConfSummonGroups>({Pool(3, 4, 3, "12"), Pool(4, 1, 5, "12")});
    const Ids display{11, 12, 13};
    EXPECT_EQ(ConfSummonGroups::EntryAt(display, 4), 12);
    // A negative position is read by its magnitude: 4 mod 3 is 1, hero 12. Wrapping backwards
    // would give index 2, hero 13.
    EXPECT_EQ(ConfSummonGroups::EntryAt(display, -4), 12);
    // An empty list has no entry, and the modulo by its size must not be reached.
    EXPECT_EQ(ConfSummonGroups::EntryAt({}, 4), std::nullopt);
    // 5,000,000 mod 3 is 2: the featured hero 12 first shows two positions later.
    EXPECT_EQ(ConfSummonGroups::Get(3)->OpenPosition(display), 5'000'002);
    // The featured hero 12 is not in this list, so the start position is left as it is.
    EXPECT_EQ(ConfSummonGroups::Get(3)->OpenPosition({11, 13}), 5'000'000);
    EXPECT_EQ(ConfSummonGroups::Get(4)->OpenPosition(display), 5'000'000);  // not a featured layout
}

TEST_F(SummonRules, ChestsTokensAndAnalytics) {
    auto noChest = Pool(4, 3, 3);
    noChest["getGiftNum"] = "0";
    noChest["tokenCnt"] = "0";
    table_fixture::LoadNamed<ConfSummonGroups>({Pool(1, 3, 3), Pool(2, 1, 1), Pool(3, 2, 2), noChest, Pool(5, 3, 8)});
    const auto& pool = *ConfSummonGroups::Get(1);
    // 23 draws at 10 per chest are 2 full chests and 3 draws towards the next.
    EXPECT_EQ(pool.ChestOf(23), (ConfSummonGroups::Chest{2, 3, 10}));
    // A negative count from the wire shows an empty chest, not "-7/10".
    EXPECT_EQ(pool.ChestOf(-7), (ConfSummonGroups::Chest{0, 0, 10}));
    // Pools 2 and 3, with mutex 1 and 2, have no chest although their chest size is 10.
    EXPECT_EQ(ConfSummonGroups::Get(2)->ChestOf(23), std::nullopt);
    EXPECT_EQ(ConfSummonGroups::Get(3)->ChestOf(23), std::nullopt);
    EXPECT_EQ(ConfSummonGroups::Get(4)->ChestOf(23), std::nullopt);  // no chest size: no chest, no division

    // Ten draws at one token each need 10 tokens: 25 suffice, 9 do not.
    EXPECT_TRUE(pool.CanDrawWithTokens(25, 10));
    EXPECT_FALSE(pool.CanDrawWithTokens(9, 10));
    EXPECT_EQ(pool.TokenBadge(25), 25);
    // A token cost of 0 means the pool takes no tokens, so the badge is 0 and nothing is divided
    // by the cost.
    EXPECT_EQ(ConfSummonGroups::Get(4)->TokenBadge(25), 0);
    EXPECT_FALSE(ConfSummonGroups::Get(4)->CanDrawWithTokens(25));

    EXPECT_EQ(pool.AnalyticsId(), 80301);
    EXPECT_EQ(ConfSummonGroups::Get(2)->AnalyticsId(), 80101);
    // Pools 1 and 5 share mutex 3, so it is the priority, 3 against 8, that leaves pool 5 without
    // an id and without free or token draws.
    EXPECT_EQ(ConfSummonGroups::Get(5)->AnalyticsId(), std::nullopt);
    EXPECT_TRUE(pool.OffersFreeAndTokenDraws());
    EXPECT_FALSE(ConfSummonGroups::Get(5)->OffersFreeAndTokenDraws());
}

TEST_F(SummonRules, BadgeCountsTokenDrawsAndTheDueFreeDraw) {
    auto cheap = Pool(1, 3, 3);
    cheap["tokenSn"] = "501";
    auto dear = Pool(2, 4, 5);
    dear["tokenSn"] = "502";
    dear["tokenCnt"] = "10";
    table_fixture::LoadNamed<ConfSummonGroups>({cheap, dear});
    const auto pools = Order({1, 2});
    // The player holds 25 of item 501 and 9 of the other. The cheap pool pays 25 draws and the
    // dear one, at 10 tokens a draw, none, so the badge starts at 25 and grows by one for each
    // free draw.
    const auto held = [](std::int32_t item) -> std::int64_t { return item == 501 ? 25 : 9; };
    struct Case { std::int32_t freeDraws, badge; };
    for (const Case& c : {Case{0, 25}, Case{1, 26}, Case{2, 27}}) {
        EXPECT_EQ(ConfSummonGroups::SummonBadge(pools, held, c.freeDraws), c.badge) << c.freeDraws;
    }
    // Ten tokens of the dear pool pay one draw.
    EXPECT_EQ(ConfSummonGroups::SummonBadge(pools, [](std::int32_t) -> std::int64_t { return 10; }, 0), 11);
}

TEST_F(SummonRules, TipsFillTheirTextsAndTheRateTipAddsTheMonthPart) {
    auto rates = [](int sn, int mutex) {
        auto row = Pool(sn, mutex, 3);
        row["rateTipsTitle"] = "Rates";
        row["rateTipsDesc"] = "epic {0}, rare {1}";
        row["rateTipsValue"] = "2.5%|20%";
        row["monthRateTitle"] = "Month";
        row["monthRateDesc"] = "hero {0}";
        row["monthRateValue"] = "1%";
        return row;
    };
    table_fixture::LoadNamed<ConfSummonGroups>({rates(1, 3), rates(2, 1), Pool(3, 5, 3)});
    table_fixture::Load<ConfConstants>({{"EPIC_CHEST_BOX_NUMBER", "5-10"}});
    {
        // Renders the key with its arguments instead of a real text, so the checks see which text
        // was asked for and in what order it is filled. The inner block ends this replacement
        // before the plain LanguageTexts below takes over.
        LanguageTexts keyAndArguments([](const std::string& key, const std::vector<engine::FormatArg>& args) {
            return key + ":" + engine::FormatArgs(args.size() == 2 ? "{0},{1}" : "{0},{1},{2}", args);
        });
        // The mutex 3 pool uses the text with three values: chest size, the constant's range and
        // the count passed in. The mutex 5 pool uses the one with two and does not read the
        // constant.
        EXPECT_EQ(ConfSummonGroups::Get(1)->ChestTip(2), "summon_item_chest_tips_desc_002:10,5-10,2");
        EXPECT_EQ(ConfSummonGroups::Get(3)->ChestTip(2), "summon_item_chest_tips_desc_001:10,2");
        // With the constant gone the tip still appears, its middle value empty, and the missing
        // row is logged once.
        ConfConstants::Clear();
        LogCapture log;
        EXPECT_EQ(ConfSummonGroups::Get(1)->ChestTip(2), "summon_item_chest_tips_desc_002:10,,2");
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"ConfConstants: no row EPIC_CHEST_BOX_NUMBER"});
    }
    LanguageTexts texts;
    const auto tip = ConfSummonGroups::Get(1)->RateTipText(false, true);
    EXPECT_EQ(tip.title, "Rates");
    // The values "2.5%|20%" are split and fill the placeholders by position.
    EXPECT_EQ(tip.text, "epic 2.5%, rare 20%");
    EXPECT_EQ(tip.month, (std::pair<std::string, std::string>{"Month", "hero 1%"}));
    struct Case { int pool; bool atlantis, monthOpen, month; };
    // Pool 1, which showed its month part above, loses it when the month is closed. Pool 2, with
    // mutex 1, has none even in an open month, yet the atlantis flag adds it with the month
    // closed.
    for (const Case& c : {Case{1, false, false, false}, Case{2, false, true, false}, Case{2, true, false, true}}) {
        EXPECT_EQ(ConfSummonGroups::Get(c.pool)->RateTipText(c.atlantis, c.monthOpen).month.has_value(), c.month) << c.pool;
    }
}

TEST(SummonIconSets, EventPicturesComeFromTheirNumberedSets) {
    auto pool = [](int sn, std::string cardBg, std::string bgImage) {
        return table_fixture::NamedRow{{"sn", std::to_string(sn)}, {"cardBg", std::move(cardBg)}, {"bgImage", std::move(bgImage)}};
    };
    // Suffix 003 gives set 3 and 009 gives set 9. The suffixes 002 and 011 and the non-numeric 00a
    // fall back to the common "Summon" set.
    table_fixture::LoadNamed<ConfSummonGroups>({pool(1, "Ui_summon_list_event_bg_003", "Ui_summon_bg_event_009"),
                                                pool(2, "Ui_summon_list_event_bg_002", "Ui_summon_bg_event_011"),
                                                pool(3, "Ui_summon_list_event_bg_00a", "Ui_summon_bg_event_010")});
    EXPECT_EQ(ConfSummonGroups::Get(1)->CardBgSet(), "SummonMonthAddEvent_3");
    EXPECT_EQ(ConfSummonGroups::Get(1)->BgImageSet(), "SummonMonthAddEvent_9");
    EXPECT_EQ(ConfSummonGroups::Get(2)->CardBgSet(), "Summon");
    EXPECT_EQ(ConfSummonGroups::Get(2)->BgImageSet(), "Summon");
    EXPECT_EQ(ConfSummonGroups::Get(3)->CardBgSet(), "Summon");
    EXPECT_EQ(ConfSummonGroups::Get(3)->BgImageSet(), "SummonMonthAddEvent_0");  // a set the data must not need

    // The hero id chooses the set: 5105 uses the common one, 5402 the shared month set, and 10010
    // a set named after itself.
    table_fixture::Load<ConfMonthHero>({{"1", "5105"}, {"2", "5402"}, {"3", "10010"}});
    EXPECT_EQ(ConfMonthHero::Get(1)->CardBgSet(), "Summon");
    EXPECT_EQ(ConfMonthHero::Get(2)->CardBgSet(), "SummonMonthAdd");
    EXPECT_EQ(ConfMonthHero::Get(3)->CardBgSet(), "SummonMonthAdd_10010");
}

TEST(MonthHeroRules, OpenOnlyWithinItsPeriod) {
    table_fixture::Load<ConfMonthHero>({{"1", "10010", "", "", "", "2026-12-01 00:00:00", "2026-12-31 23:59:59"},
                                        {"2", "10009", "", "", "", "soon", "2026-12-31"}});
    const auto at = [](int month, int day) { return engine::DateTime(2026, month, day, 12, 0, 0).Ticks(); };
    EXPECT_NE(ConfMonthHero::OpenHero(1, at(12, 15)), nullptr);
    EXPECT_EQ(ConfMonthHero::OpenHero(1, at(11, 30)), nullptr);
    // Neither 0 nor 9 has a row, and both give no hero rather than an error.
    EXPECT_EQ(ConfMonthHero::OpenHero(0, at(12, 15)), nullptr);
    EXPECT_EQ(ConfMonthHero::OpenHero(9, at(12, 15)), nullptr);
    LogCapture log;
    // The start "soon" cannot be read as a time, so the hero stays closed although the moment lies
    // before the end.
    EXPECT_EQ(ConfMonthHero::OpenHero(2, at(12, 15)), nullptr);
}

TEST(SummonEffectRules, EffectsFollowFilePosition) {
    table_fixture::Load<ConfSummonItemEffList>({{"7", "A"}, {"3", "B"}, {"9", "C"}});
    // The argument is a position counted from 1, not an sn: 2 is the second row, "B", whose sn is
    // 3. Positions 0 and 4 lie outside the three rows and give an empty text.
    EXPECT_EQ(ConfSummonItemEffList::EffectFor(2), "B");
    EXPECT_EQ(ConfSummonItemEffList::EffectFor(4), "");
    EXPECT_EQ(ConfSummonItemEffList::EffectFor(0), "");
}

}  // namespace

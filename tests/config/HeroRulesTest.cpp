#include <gtest/gtest.h>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "config/tables/ConfHeroUpgrade.h"

namespace {

TEST(HeroRulesTest, StatsSumInSinglePrecisionAndTruncateOnce) {
    struct Case {
        int base;
        float upLv, upgrade;
        std::vector<int> titleLv;
        int rank, level, expected;
    };
    const std::vector<Case> cases{
        {100, 2.5f, 7.0f, {10, 20, 30}, 1, 1, 100},   // the base column exactly
        {100, 2.5f, 7.0f, {10, 20, 30}, 3, 5, 199},   // 25 + 50 + (10 + 100) + 14
        {100, 0.5f, 0.5f, {3}, 2, 2, 102},            // 1.5 + 100.5 + 0.5: truncating each term gives 101
        {100, 3.3f, 1.7f, {10}, 2, 22, 203},          // 203.99998 in single precision; double would give 204
        {1250, 40.0f, 300.0f, {10, 20, 30}, 3, 30, 4210},
        {-50, 0.9f, 0.0f, {}, 1, 2, -49},             // toward zero: -49.1 -> -49
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConfHero::BaseStat(c.base, c.upLv, c.upgrade, c.titleLv, c.rank, c.level), c.expected)
            << "base " << c.base << " rank " << c.rank << " level " << c.level;
    }
}

TEST(HeroRulesTest, ARankBeyondTheCapListCountsOnlyTheListedCaps) {
    // rank 4 with caps for three ranks: the missing fourth cap adds nothing (and nothing is read past the list)
    EXPECT_EQ(ConfHero::BaseStat(100, 1.0f, 0.0f, {10, 20}, 4, 1), 130);
    EXPECT_EQ(ConfHero::BaseStat(100, 1.0f, 0.0f, {}, 1000000, 1), 100);
}

TEST(HeroRulesTest, DigitKeysAreWrittenAsThePartsAndMissWhenTheyDoNotFit) {
    using K = std::optional<int>;
    EXPECT_EQ(ConfHeroUpLevel::Key(3, 2, 5), K(32005));
    EXPECT_EQ(ConfHeroUpLevel::Key(3, 2, 15), K(32015));
    EXPECT_EQ(ConfHeroUpLevel::Key(5, 3, 100), K(530100));
    EXPECT_EQ(ConfHeroUpgrade::Key(1, 3, 1, 10), K(131010));
    EXPECT_EQ(ConfHeroUpgrade::Key(2, 4, 2, 5), K(24205));
    EXPECT_EQ(ConfHero::TalentRelationKey(3, 4), K(304));
    EXPECT_EQ(ConfHero::TalentRelationKey(12, 5), K(1205));
    // ten digits, or a wrapped product, would not be an int key: a miss
    EXPECT_EQ(ConfHeroUpLevel::Key(999999, 1, 1), std::nullopt);
    EXPECT_EQ(ConfHeroUpgrade::Key(9, 9, 9, 999999), std::nullopt);
    EXPECT_EQ(ConfHero::TalentRelationKey(2147483647, 1), std::nullopt);
    EXPECT_EQ(ConfHeroUpLevel::Key(3, -1, 5), std::nullopt);
    EXPECT_EQ(DigitKey::Compose({{2147483647}}, "max"), K(2147483647));
    EXPECT_EQ(DigitKey::Compose({{2147483648LL}}, "max + 1"), std::nullopt);
}

TEST(HeroRulesTest, TroopBonusKeysAgreeBelowLevelOneHundred) {
    using K = std::optional<int>;
    EXPECT_EQ(ConfBuffUp::Key(7, 5), K(705));
    EXPECT_EQ(ConfBuffUp::TextKey(7, 5), K(705));
    EXPECT_EQ(ConfBuffUp::Key(12, 0), K(1200));
    EXPECT_EQ(ConfBuffUp::TextKey(12, 0), K(1200));
    EXPECT_EQ(ConfBuffUp::Key(7, 99), ConfBuffUp::TextKey(7, 99));
    // at level 100 the text form is another number
    EXPECT_EQ(ConfBuffUp::Key(7, 100), K(800));
    EXPECT_EQ(ConfBuffUp::TextKey(7, 100), K(7100));
    EXPECT_EQ(ConfBuffUp::Key(30000000, 1), std::nullopt);
    EXPECT_EQ(ConfBuffUp::TextKey(30000000, 1), std::nullopt);
}

}  // namespace

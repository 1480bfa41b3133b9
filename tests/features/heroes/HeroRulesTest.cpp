// The hero windows' rules that need no window: the list orders, names in culture order, the impact
// line values and the talent reset price.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/rules/TalentResetPrice.h"
#include "config/tables/ConfHero.h"
#include "features/heroes/HeroInfoSkillHandle.h"
#include "features/heroes/HeroListSort.h"
#include "state/HeroData.h"

namespace {

// A hero of a sample row with the keys the orders read.
std::shared_ptr<HeroData> Hero(std::int32_t id, std::int32_t sn, std::int32_t power, const std::string& name) {
    auto h = std::make_shared<HeroData>();
    EXPECT_TRUE(h->InitDataBySn(sn, 1, 1));
    h->ID = id;
    h->FightNum = power;
    h->Name = name;
    return h;
}

std::vector<std::int32_t> Ids(const HeroListSort::Heroes& heroes) {
    std::vector<std::int32_t> ids;
    for (const auto& h : heroes) ids.push_back(h->ID);
    return ids;
}

class HeroRules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    // Sample rows 10001/10002 are red (1), 10003 green (2), 10005 blue (3).
    HeroListSort::Heroes heroes() {
        return {Hero(1, 10003, 500, "Grove"), Hero(2, 10001, 700, "ember"), Hero(3, 10005, 500, "Tide"),
                Hero(4, 10002, 700, "Ember"), Hero(5, 10001, 500, "Ash")};
    }
};

TEST_F(HeroRules, EachOrderSortsByItsKeysAndKeepsTiesInTheirOrder) {
    struct Case {
        const char* name;
        void (*sort)(HeroListSort::Heroes&);
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        // power down, element up, name up: 2 "ember" and 4 "Ember" tie on power and element, lower case first
        {"power", &HeroListSort::HeroByPower, {2, 4, 5, 1, 3}},
        // element up, power down, name up
        {"element", &HeroListSort::HeroByElement, {2, 4, 5, 1, 3}},
        // name up (case-free first), power down
        {"name", &HeroListSort::HeroByName, {5, 2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        auto list = heroes();
        c.sort(list);
        EXPECT_EQ(Ids(list), c.ids) << c.name;
    }
    // Equal on every key: the order they came in.
    HeroListSort::Heroes twins = {Hero(9, 10001, 100, "Same"), Hero(7, 10001, 100, "Same"), Hero(8, 10001, 100, "Same")};
    HeroListSort::HeroByName(twins);
    EXPECT_EQ(Ids(twins), (std::vector<std::int32_t>{9, 7, 8}));
}

TEST_F(HeroRules, TheGuideHeroComesFirstOnlyInTheGuideOrder) {
    auto list = heroes();
    HeroListSort::HeroGuide(list, 10005);
    EXPECT_EQ(Ids(list).front(), 3);
    // Then power down, element up, id up.
    EXPECT_EQ(Ids(list), (std::vector<std::int32_t>{3, 2, 4, 5, 1}));
    auto plain = heroes();
    HeroListSort::HeroByPower(plain);
    EXPECT_NE(Ids(plain).front(), 3);
}

// Names compare by their letters with accent and case taken off, then lower case first, then the
// plain letter before its accented forms.
TEST(HeroNames, CompareByLettersThenCaseThenAccent) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    const Case cases[] = {
        {"apple", "Banana", -1}, {"Banana", "apple", 1}, {"ember", "Ember", -1}, {"Ember", "ember", 1},
        {"Ash", "Ash", 0},       {"Ash", "Ashen", -1},
        {"\xC3\xA9lan", "\xC3\x89lan", -1},    // élan before Élan
        {"\xC3\x89mile", "Emma", -1},           // Émile: i before m, whatever the accent
        {"\xC3\x89mile", "Zed", -1},
        {"\xC3\xA9lan", "Zed", -1},
        {"Emile", "\xC3\x89mile", -1},           // the plain letter before its accented form
        {"\xC3\xA9mile", "Emile", -1},           // case before accent: é before E
        {"\xC5\x81ukasz", "Luna", -1},           // Ł folds to l (Extended-A)
        {"\xC5\xBDofia", "zora", -1},            // Ž folds to z
        {"\xC3\xA6sir", "Aesir", -1},            // æ stands for "ae": lower case first
        {"\xC3\xA6sir", "aesir", 1},             // then the plain letters first
        {"\xC3\x9F" "a", "ssa", 1},             // ß stands for "ss"
        {"Ab", "A\xC3\x97", -1},                 // × is no letter: after the Latin letters
    };
    for (const Case& c : cases) {
        const int got = HeroListSort::CompareName(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
        const int back = HeroListSort::CompareName(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(ImpactLines, ValuesFollowTheLevelTheRoundsAndTheAttack) {
    const std::vector<std::int32_t> zero{0}, rate{50, 60}, none{}, fixed{7, 9};
    auto numbers = [](int type, int buffTime, const std::vector<std::int32_t>& num, const std::vector<std::int32_t>& r,
                      const std::vector<std::int32_t>& t = {}) {
        return HeroInfoSkillHandle::ImpactNumbers{type, buffTime, {num.data(), num.size()}, {r.data(), r.size()},
                                                  {t.data(), t.size()}};
    };
    const std::vector<std::int32_t> negative{-40, -45}, talent{5, 8};
    struct Case {
        const char* what;
        HeroInfoSkillHandle::ImpactNumbers impact;
        int level;
        bool talentTab;
        int expected;
    };
    const Case cases[] = {
        {"lasting damage, 3 rounds, level 2, attack 1000", numbers(2, 3, zero, rate), 2, false, 1800},
        {"the same without rounds", numbers(2, 0, zero, rate), 2, false, 600},
        {"lasting heal: no attack scaling", numbers(4, 3, zero, rate), 2, false, 180},
        {"level 0 shows level 1", numbers(4, 1, zero, rate), 0, false, 50},
        {"a fixed number wins on the skill tab", numbers(1, 1, fixed, rate), 2, false, 9},
        {"the talent tab reads its own rates", numbers(1, 1, fixed, rate, talent), 2, true, 8},
        {"a level past the table shows 0", numbers(1, 1, zero, rate), 5, false, 0},
        {"an empty number list reads the rates", numbers(1, 1, none, rate), 1, false, 50},
        {"no sign", numbers(1, 1, zero, negative), 1, false, 40},
        {"an extra lasting damage counts its rounds", numbers(53, 2, zero, rate), 1, false, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeroInfoSkillHandle::ImpactValue(c.impact, c.level, c.talentTab, 1000), c.expected) << c.what;
}

TEST(ImpactLines, ManaTextsPickTheirFontSizeByLength) {
    EXPECT_EQ(HeroInfoSkillHandle::ManaFontSize(20 + 10), 25);
    EXPECT_EQ(HeroInfoSkillHandle::ManaFontSize(20 + 16), 26);
    EXPECT_EQ(HeroInfoSkillHandle::ManaFontSize(10 + 10), 28);
}

TEST_F(HeroRules, TalentResetGivesBackAShareAndPricesItInGems) {
    // Sample nodes: 1010 costs 1 item, 1021 and 1022 cost 2, 1030 costs 3. Rates in ten-thousandths.
    struct Case {
        const char* what;
        std::int64_t returnRate, costRate;
        std::vector<std::int32_t> grids;
        int back, gems;
    };
    const Case cases[] = {
        {"3 and 4 items at half: 3 back, 6 gems at 2 a piece", 5000, 20000, {1030, 1021, 1022}, 3, 6},
        {"rates of 0: one item back, free", 0, 0, {1030}, 1, 0},
        {"below one item back: still one, its gems rounded up", 1000, 500, {1010}, 1, 1},
        {"a node without a row costs nothing", 10000, 10000, {1030, 999999}, 3, 3},
        {"3 back at 2 a piece", 10000, 20000, {1030}, 3, 6},
    };
    for (const Case& c : cases) {
        TalentResetPrice price;
        price.emblemReturnRate = c.returnRate;
        price.costGemRate = c.costRate;
        const int back = price.GivenBack(c.grids);
        EXPECT_EQ(back, c.back) << c.what;
        EXPECT_EQ(price.GemCost(back), c.gems) << c.what;
    }
    // A float rate of 0.03 × 100 lands just above 3 and used to ask a fourth gem.
    TalentResetPrice price;
    price.costGemRate = 300;
    EXPECT_EQ(price.GemCost(100), 3);
    // Every small reset against the exact ceiling of given × rate / 10000.
    int wrong = 0;
    for (std::int64_t rate = 0; rate <= 30000; ++rate) {
        price.costGemRate = rate;
        for (std::int32_t given = 0; given <= 100; ++given) {
            const std::int64_t exact = given * rate;
            const std::int64_t ceiling = exact / 10000 + (exact % 10000 != 0 ? 1 : 0);
            if (price.GemCost(given) != ceiling && ++wrong <= 5)
                ADD_FAILURE() << given << " given at rate " << rate << ": " << price.GemCost(given) << " gems";
        }
    }
    EXPECT_EQ(wrong, 0);
    // The sample's constants: item 30001, one a reset, 8000 and 500 ten-thousandths.
    const TalentResetPrice sample = TalentResetPrice::Read();
    EXPECT_EQ(sample.costItemId, 30001);
    EXPECT_EQ(sample.costItemNum, 1);
    EXPECT_EQ(sample.GivenBack({1030, 1021, 1022}), 5);  // 7 × 0.8 = 5.6
    EXPECT_EQ(sample.GemCost(5), 1);                     // 5 × 0.05 = 0.25, up
}

}  // namespace

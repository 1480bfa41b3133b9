/*
 * Checks the number rules behind battle units: monster and minion stats, colour factors, family
 * casts, troop bonuses, hero costs and levels, and how negative figures in rows are read. Each
 * test loads just the rows it needs through the fixture's tables member, then asks the config
 * classes for results and compares them with values worked out by hand. Many inputs are picked so
 * that rounding, a missing row or a 32-bit limit changes the answer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RuleTables.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfDrops.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroBag.h"
#include "config/tables/ConfHeroUpgrade.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfMinion.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfTiTanBgEffect.h"
#include "config/tables/ConfToopsFormula.h"

namespace {

// The test framework builds a new fixture object for each test, so tables is constructed afresh
// every time.
class UnitRules : public ::testing::Test {
protected:
    testconf::RuleTables tables;
};

TEST_F(UnitRules, EnemiesTakeDefaultsForNegativeStats) {
    // Skill 61 is the one skill that exists, so monster 2 can cast its special and monster 3,
    // which names 62, cannot.
    tables.Load<ConfSkill>({{{"sn", "61"}}});
    tables.Load<ConfMonster>({
        {{"sn", "1"}, {"atk", "-1"}, {"defence", "-1"}, {"hp", "-1"}, {"manaPool", "-5"}, {"size", "150"}},
        {{"sn", "2"}, {"atk", "70"}, {"defence", "0"}, {"hp", "900"}, {"boss", "1"}, {"specialSkill", "61"}, {"manaPool", "450"}},
        {{"sn", "3"}, {"boss", "2"}, {"specialSkill", "62"}, {"weekPiont", "1"}},
    });
    // A negative attack, defence or hit point figure is replaced by 50, 10 or 800, while negative
    // mana becomes 0. Size is a percentage: 150 gives a scale of 1.5.
    const auto one = ConfMonster::Get(1)->Values();
    EXPECT_EQ(one.atk, 50);
    EXPECT_EQ(one.defence, 10);
    EXPECT_EQ(one.hp, 800);
    EXPECT_EQ(one.manaPool, 0);
    EXPECT_FLOAT_EQ(one.scale, 1.5f);
    EXPECT_FALSE(one.boss);
    const auto two = ConfMonster::Get(2)->Values();
    EXPECT_EQ(two.atk, 70);
    // A written 0 is a real value and stays 0; the default is for negatives alone.
    EXPECT_EQ(two.defence, 0);
    EXPECT_TRUE(two.boss);
    EXPECT_FALSE(two.greatBoss);
    const auto three = ConfMonster::Get(3)->Values();
    EXPECT_TRUE(three.greatBoss);
    EXPECT_TRUE(three.weakPoint);
    // Of the flag pairs tried here, just true then false lets the special be cast.
    EXPECT_TRUE(ConfMonster::Get(2)->CastsSpecial(true, false));
    EXPECT_FALSE(ConfMonster::Get(2)->CastsSpecial(true, true));
    EXPECT_FALSE(ConfMonster::Get(2)->CastsSpecial(false, false));
    EXPECT_FALSE(ConfMonster::Get(3)->CastsSpecial(true, false));  // skill 62 has no row
    EXPECT_FALSE(ConfMonster::Get(1)->CastsSpecial(true, false));  // no special skill
}

TEST_F(UnitRules, MinionsTakeStatsFromTheirSource) {
    tables.Load<ConfMinion>({{{"sn", "1"}, {"inherit", "2"}, {"hp", "50"}, {"atk", "30"}},
                             {{"sn", "2"}, {"inherit", "1"}, {"hp", "50"}, {"atk", "30"}},
                             {{"sn", "3"}, {"inherit", "3"}, {"hp", "700"}, {"atk", "40"}},
                             {{"sn", "4"}, {"inherit", "9"}, {"hp", "10"}, {"atk", "10"}},
                             {{"sn", "5"}, {"inherit", "1"}, {"hp", "10"}, {"atk", "200"}}});
    // Values are hit points, then attack. For an inheriting minion the row's own figures are
    // percentages of these, cut down to whole numbers.
    const ConfMinion::Source summoner{2000, 155}, carrier{1001, 99};
    struct Case {
        int sn;
        std::int64_t hp;
        int atk;
    };
    // Row 1 inherits from the carrier: 50% of 1001 is 500 and 30% of 99 is 29. Row 2 inherits from
    // the summoner: 30% of 155 is 46. Row 3 uses its own 700 and 40 as they stand. Row 4 has the
    // unlisted kind 9 and falls back to the summoner: 200 and 15.
    for (const Case& c : std::vector<Case>{{1, 500, 29}, {2, 1000, 46}, {3, 700, 40}, {4, 200, 15}}) {
        const auto stats = ConfMinion::Get(c.sn)->StatsFrom(summoner, carrier);
        EXPECT_EQ(stats.hp, c.hp) << c.sn;
        EXPECT_EQ(stats.atk, c.atk) << c.sn;
    }
    // The attack's product wraps in 32 bits as the server's does: 20 000 000 x 200 is past 2^31.
    EXPECT_EQ(ConfMinion::Get(2)->StatsFrom({2000, 20'000'000}, carrier).atk, 6'000'000);
    // 4,000,000,000 less 2^32 is -294,967,296, and the division by 100 comes after the wrap. A
    // wider product would give 40,000,000 here and break the match.
    EXPECT_EQ(ConfMinion::Get(5)->StatsFrom({2000, 20'000'000}, carrier).atk, -294'967'296 / 100);
}

TEST_F(UnitRules, ColourFactorsOfTheBoardAttack) {
    tables.Load<ConfRelation>({{{"sn", "1"}, {"relationData", "0|0.5|-0.25|0|0"}, {"battleCardFrameImage", "frame_{0}"}},
                               {{"sn", "3"}, {"relationData", "0.5"}, {"battleCardFrameImage", "card_{0}_{0}"}}});
    struct Case {
        int attack, defender;
        bool critical;
        float factor;
    };
    // The factor is 1, or 2 for a critical hit, plus the attacker row's entry for the defender,
    // counted from 1. Attacker 1 on defender 2 gives 1 + 0.5, or 2 + 0.5 when critical. A missing
    // row or entry adds 0.
    const std::vector<Case> cases{
        {1, 2, false, 1.5f}, {1, 3, false, 0.75f}, {1, 2, true, 2.5f}, {1, 1, false, 1.0f},
        {3, 1, false, 1.5f},
        {3, 2, false, 1.0f},  // the list stops short: a miss with no bonus
        {2, 1, true, 2.0f},   // a colour without a row
        {1, 6, false, 1.0f},
    };
    for (const Case& c : cases) {
        // Exact comparison of floats works because halves and quarters have exact binary forms;
        // other factors would need a tolerance.
        EXPECT_EQ(ConfRelation::ElementFactor(c.attack, c.defender, c.critical), c.factor)
            << c.attack << " on " << c.defender;
    }
    // Every {0} in the pattern is replaced by the colour, not just the first.
    EXPECT_EQ(ConfRelation::BattleCardFrame(3), "card_3_3");
    EXPECT_EQ(ConfRelation::BattleCardFrame(2), "");
}

TEST_F(UnitRules, TitanBackgroundsByColour) {
    std::vector<testconf::Row> rows;
    for (int c = 1; c <= 5; ++c) rows.push_back({{"sn", std::to_string(c)}, {"effectName", "bg" + std::to_string(c)}});
    tables.Load<ConfTiTanBgEffect>(rows);
    EXPECT_EQ(ConfTiTanBgEffect::EffectFor(5), "bg5");
    EXPECT_EQ(ConfTiTanBgEffect::EffectFor(6), "");
    EXPECT_EQ(ConfTiTanBgEffect::EffectFor(0), "");
}

// Casts learns a member's family through the function passed in, so this small type can take a
// unit's place.
struct Member {
    int id;
    int family;
};

TEST_F(UnitRules, FamiliesOfTwoOrMoreCastOncePerMember) {
    tables.Load<ConfFamily>({{{"sn", "3"}, {"passiveSkillId1", "7003"}}, {{"sn", "7"}, {"passiveSkillId1", "7007"}}});
    Member a{1, 3}, b{2, 9}, c{3, 3}, d{4, 0}, e{5, 9}, f{6, 7}, g{7, 7}, h{8, 7};
    const std::function<int(const Member&)> familyOf = [](const Member& m) { return m.family; };
    // two of family 3, two of family 9 (no row), a lone family-less one
    std::vector<Member*> team{&a, &b, &c, &d, &e};
    auto casts = ConfFamily::Casts(team, familyOf);
    // ASSERT stops the test here when the count is wrong, before the indexing below could run past
    // the end.
    ASSERT_EQ(casts.size(), 2u);
    EXPECT_EQ(casts[0].member, &a);
    EXPECT_EQ(casts[1].member, &c);
    EXPECT_EQ(casts[0].skillId, 7003);
    EXPECT_EQ(casts[0].level, 1);
    // three members: level 2, in the order of the family's first member
    std::vector<Member*> wave{&f, &a, &g, &c, &h, nullptr};
    // Casts come grouped by family: three for family 7, which f brings in first, then two for
    // family 3 although a stands before g. The null entry is skipped.
    casts = ConfFamily::Casts(wave, familyOf);
    ASSERT_EQ(casts.size(), 5u);
    EXPECT_EQ(casts[0].family, 7);
    EXPECT_EQ(casts[0].level, 2);
    EXPECT_EQ(casts[3].family, 3);
    EXPECT_EQ(casts[3].level, 1);
}

TEST_F(UnitRules, TroopBonusesApplyPercentThenFlat) {
    // Rows 307 and 308 hold the int32 ends crosswise: going from one to the other, buff1 gains
    // 4,294,967,295 and buff2 loses as much.
    tables.Load<ConfBuffUp>({{{"sn", "305"}, {"buff1", "10"}, {"buff2", "5"}, {"buff3", "15"}, {"buff4", "2"},
                              {"buff5", "3"}, {"buff6", "4"}},
                             {{"sn", "306"}, {"buff1", "12"}, {"buff2", "5"}, {"buff3", "14"}, {"buff6", "6"}},
                             {{"sn", "307"}, {"buff1", "-2147483648"}, {"buff2", "2147483647"}},
                             {{"sn", "308"}, {"buff1", "2147483647"}, {"buff2", "-2147483648"}}});
    ConfBuffUp::UnitStats stats{155, 47, 1001, 1, 1, 1};
    // The key of (3, 5) is 305. It comes as an optional and is dereferenced directly because the
    // row was loaded above.
    const ConfBuffUp& row = *ConfBuffUp::Get(*ConfBuffUp::Key(3, 5));
    row.Apply(stats);
    EXPECT_EQ(stats.atk, 170);     // 155 x 110 / 100 = 170.5
    EXPECT_EQ(stats.defence, 49);  // 49.35
    EXPECT_EQ(stats.maxHp, 1151);  // 1151.15
    // The last three figures start at 1 and grow by buff4, buff5 and buff6 as plain additions: 1 +
    // 2, 1 + 3, 1 + 4.
    EXPECT_EQ(stats.ReviceAdd, 3);
    EXPECT_EQ(stats.CritAdd, 4);
    EXPECT_EQ(stats.PowerAdd, 5);
    // A lower figure in the next row counts as 0, not as a loss: buff3 falls from 15 to 14, and
    // buff4 and buff5 fall to nothing.
    EXPECT_EQ(row.Increases(*ConfBuffUp::Get(306)), (std::vector<int>{2, 0, 0, 0, 0, 2}));
    // a gain wider than an int holds is the largest int, not a wrapped loss
    EXPECT_EQ(ConfBuffUp::Get(307)->Increases(*ConfBuffUp::Get(308)), (std::vector<int>{2147483647, 0, 0, 0, 0, 0}));
}

TEST_F(UnitRules, HeroTeamCostAndTotalLevel) {
    tables.Load<ConfHeroUpgrade>({{{"sn", "231010"}, {"teamCostAdd", "9"}}});
    tables.Load<ConfHero>({{{"sn", "1"}, {"relation", "2"}, {"star", "3"}, {"titleLv", "10|20|30"},
                            {"teamCost", "6"}, {"title", "1"}},
                           {{"sn", "2"}, {"relation", "2"}, {"star", "3"}, {"titleLv", "10"}, {"teamCost", "4"},
                            {"title", "2"}}});
    const ConfHero &hero = *ConfHero::Get(1), &late = *ConfHero::Get(2);
    EXPECT_EQ(hero.TeamCost(1), 6);
    // The upgrade row's 9 replaces the hero's own 6; it is not added to it.
    EXPECT_EQ(hero.TeamCost(2), 9);  // the ascension from rank 1: key 2 3 1 0 10
    EXPECT_EQ(hero.TeamCost(3), 6);  // no row for the ascension from rank 2
    EXPECT_EQ(late.TeamCost(3), 4);  // rank 2 has no cap: no key
    EXPECT_EQ(hero.TotalLevel(1, 7), 7);
    // Caps of the ranks already passed are added to the current level: 10 + 20 + 7.
    EXPECT_EQ(hero.TotalLevel(3, 7), 37);
    // This hero's title is 2, so at rank 2 it has passed no rank and just its level counts.
    EXPECT_EQ(late.TotalLevel(2, 5), 5);
    EXPECT_EQ(late.TotalLevel(4, 5), 15);  // only the one listed cap counts
    EXPECT_EQ(hero.getBaseAtk(1, 1), 0);
}

// A cost, cap or level in a row below 0 is none wherever a rule reads it: no team cost taken, no
// limit, no price, no level to reach, no reward entry.
TEST_F(UnitRules, AFigureBelowZeroInARowReadsAsNone) {
    tables.Load<ConfHeroUpgrade>({{{"sn", "231010"}, {"teamCostAdd", "-1"}}});
    tables.Load<ConfHero>({{{"sn", "1"}, {"relation", "2"}, {"star", "3"}, {"titleLv", "10|20|30"}, {"teamCost", "-1"}, {"title", "1"}}});
    tables.Load<ConfHuman>({{{"sn", "1"}, {"teamCost", "-1"}}, {{"sn", "2"}, {"teamCost", "30"}}});
    // The sn is the number of the expansion, so the next cost after 0 expansions is read from row
    // 1 and after 1 from row 2.
    tables.Load<ConfHeroBag>({{{"sn", "1"}, {"costGem", "-1"}}, {{"sn", "2"}, {"costGem", "50"}, {"expandingTotal", "2147483647"}}});
    tables.Load<ConfToopsFormula>({{{"sn", "1"}, {"star1MaxLevel", "-1"}, {"star2MaxLevel", "20"}}});
    tables.Load<ConfDrops>({{{"sn", "1"}, {"gemMax", "-1"}, {"foodMax", "5"}, {"ironMax", "-2147483648"}}});
    const ConfHero& hero = *ConfHero::Get(1);
    EXPECT_EQ(hero.TeamCost(1), 0);
    EXPECT_EQ(hero.TeamCost(2), 0);
    EXPECT_EQ(ConfHuman::TeamCostLimit(1), 0);
    EXPECT_EQ(ConfHuman::TeamCostLimit(2), 30);
    EXPECT_EQ(ConfHuman::TeamCostLimit(3), 0);  // no row
    EXPECT_EQ(ConfHeroBag::NextExpansionCost(0), 0);
    EXPECT_EQ(ConfHeroBag::NextExpansionCost(1), 50);
    EXPECT_EQ(ConfHeroBag::StorageSize(2147483647, 2), 2147483647);  // held at the int32 end, not wrapped
    EXPECT_EQ(ConfToopsFormula::Get(1)->MaxLevelOfStar(1), 0);
    EXPECT_EQ(ConfToopsFormula::Get(1)->MaxLevelOfStar(2), 20);
    // Gems at -1 and iron at the lowest int32 give no entry at all, which leaves food as the
    // single one.
    const auto entries = ConfDrops::Get(1)->FixedEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].amount, 5);
}

}  // namespace

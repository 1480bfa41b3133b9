#include <algorithm>
#include <limits>

#include "config/NamedRows.h"
#include "config/TableFixture.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfQualityRatio.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTroopsUpLevel.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/StateFixture.h"
#include "state/TalentModel.h"
#include "state/TroopData.h"

namespace {
// Sword 40201 (attack 30, roll range 10) at rank 2, level 4 with affix 601 (attack 5); rolls 33.5 and 6.
msg::DEquipInfo Sword(int id = 900) {
    msg::DEquipInfo e;
    e.set_id(id);
    e.set_configid(40201);
    e.set_level(4);
    e.set_rank(2);
    e.set_affix(601);
    e.set_basepro(33.5f);
    e.set_affixpro(6.0f);
    e.set_isnew(true);
    e.set_islock(true);
    return e;
}

// Hero 10001 (star 4, class 1) at rank 2, level 5, skill level 3, wearing the sword.
msg::DHero Knight(std::vector<int> talents = {}) {
    msg::DHero h;
    h.set_id(11);
    h.set_confid(10001);
    h.set_level(5);
    h.set_rank(2);
    h.set_skilllevel(3);
    for (int t : talents) h.add_talents(t);
    *h.add_equips() = Sword();
    return h;
}
}  // namespace

// Worked by hand from the sample rows, in single precision with the game's truncation points.
TEST_F(StateTest, OwnHeroValues) {
    HeroData hero;
    ASSERT_TRUE(hero.InitData(Knight()));
    EXPECT_EQ(hero.LastHeroLevel, 15);  // 5 + the 10 levels of rank 1
    EXPECT_EQ(hero.Attack, 243);        // 4.5 x 10 + (4.5 x 4 + 150 + 30)
    EXPECT_EQ(hero.Defence, 86);        // 1.5 x 10 + (1.5 x 4 + 55 + 10)
    EXPECT_EQ(hero.Hp, 2110);           // 40 x 10 + (40 x 4 + 1250 + 300)
    // Hero term: 8.5 x 15 - 1 + 685 + 60 + 25 x 2 = 921.5 -> 921. The sword at cumulative level 14:
    // 3 x 13 + 80 + (33.5 - 30) x (80 / 30) + 20, plus the affix 0.5 x 13 + 10 + 2 + (6 - 5) x (10 / 5)
    // = 168.83 -> 168.
    EXPECT_EQ(hero.FightNum, 921 + 168);
    ASSERT_TRUE(hero.EquipProperty);
    EXPECT_EQ(hero.EquipProperty->EquipAtk, 79);  // (5 + 4) + (12 + ((33.5 + 6) + 3.75 + 15)) = 79.25
    EXPECT_EQ(hero.EquipProperty->EquipDef, 0);
    EXPECT_EQ(hero.TeamCost, ConfHero::Get(10001)->TeamCost(2));
    EXPECT_EQ(hero.isCkickType, CkickType::HeroDetails);
}

TEST_F(StateTest, TalentsRaiseStatsAndPowerOnlyWithTheSwitchOn) {
    // Cell 1010: attack +300 hundredths of a percent (3 %), power 20; cell 1021: attack +20, power 40.
    HeroData off;
    ASSERT_TRUE(off.InitData(Knight({1010, 1021})));
    EXPECT_EQ(off.Attack, 243);
    EXPECT_EQ(off.FightNum, 1089);
    SetSwitch("talent_system_open", "1");
    HeroData on;
    ASSERT_TRUE(on.InitData(Knight({1010, 1021})));
    EXPECT_EQ(on.Attack, 243 * 103 / 100 + 20);
    // Talent power 60 scaled by the class relation's 1.2: 921.5 + 72 -> 993.
    EXPECT_EQ(on.FightNum, 993 + 168);
}

TEST_F(StateTest, ARebuiltHeroTakesItsPassiveSkillFromTheCellsLearnedNow) {
    struct Restore {
        ~Restore() { table_fixture::LoadSample<ConfTalent>(); }
    } restore;
    table_fixture::LoadNamed<ConfTalent>({{{"sn", "101"}, {"passiveSkillId", "9001"}, {"passiveSkillLevel", "3"}}});
    HeroData hero;
    ASSERT_TRUE(hero.InitData(Knight({1010})));
    EXPECT_EQ(hero.passiveSkillId, 9001);
    EXPECT_EQ(hero.passiveSkillLevel, 3);
    // The talents reset: class 1's skill again, at no talent level.
    ASSERT_TRUE(hero.InitData(Knight()));
    EXPECT_EQ(hero.passiveSkillId, 5101);
    EXPECT_EQ(hero.passiveSkillLevel, 0);
}

TEST_F(StateTest, ARebuiltHeroWhoseClassAndStarNameNoRelationHasNone) {
    HeroData hero;
    ASSERT_TRUE(hero.InitData(Knight()));
    ASSERT_TRUE(hero.ConfTalentClassRelation);
    struct Restore {
        ~Restore() { table_fixture::LoadSample<ConfHero>(); }
    } restore;
    // A star of -1 composes no key: the record must not keep the relation of what it was before.
    table_fixture::LoadNamed<ConfHero>({{{"sn", "10001"}, {"heroClass", "1"}, {"star", "-1"}}});
    testconf::LogLines log;
    ASSERT_TRUE(hero.InitData(Knight()));
    EXPECT_EQ(hero.ConfTalentClassRelation, nullptr);
}

TEST_F(StateTest, OtherPlayersHeroCarriesATroopAndNoEquipment) {
    HeroData hero;
    ASSERT_TRUE(hero.InitData(Knight(), 0, 0));
    ASSERT_TRUE(hero.carryTroop);
    EXPECT_EQ(hero.carryTroop->ID, 1);  // the default troop of the hero's colour
    EXPECT_EQ(hero.carryTroop->Level, 1);
    EXPECT_EQ(hero.EquipProperty->EquipAtk, 0);
    EXPECT_EQ(hero.FightNum, 921);
}

TEST_F(StateTest, DisplayHeroUsesSkillLevelOneOnlyAtLevelOne) {
    HeroData first, later;
    ASSERT_TRUE(first.InitDataBySn(10001, 1, 1));
    ASSERT_TRUE(later.InitDataBySn(10001, 2, 1));
    // 8.5 x 1 - 1 + 685 = 692.5; at level 2: 8.5 x 2 - 1 + 685 + 25 x (5 - 1) = 801.
    EXPECT_EQ(first.FightNum, 692);
    EXPECT_EQ(later.FightNum, 801);
    EXPECT_FALSE(first.EquipProperty);
}

// A shown hero (a mail's attachment, a reward) is held within its row like an own hero: hero 10001
// has three ranks of 10, 20 and 30 levels.
TEST_F(StateTest, DisplayHeroPastItsRowReadsAsTheRowsEnd) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const auto figures = [](int level, int rank) {
        HeroData hero;
        EXPECT_TRUE(hero.InitDataBySn(10001, level, rank));
        return std::vector<int>{hero.HeroLevel, hero.LastHeroLevel, hero.Attack, hero.Defence, hero.Hp, hero.FightNum, hero.TeamCost};
    };
    EXPECT_EQ(figures(kMax, kMax), figures(30, 3));
    EXPECT_EQ(figures(kMin, kMin), figures(1, 1));
    EXPECT_EQ(figures(-5, 2), figures(1, 2));
    EXPECT_EQ(figures(25, 2), figures(20, 2));
}

TEST_F(StateTest, HeroWithoutConfigRowIsRefusedWithALog) {
    msg::DHero h = Knight();
    h.set_confid(999999);
    HeroData hero;
    EXPECT_FALSE(hero.InitData(h));
    EXPECT_FALSE(log.Messages().empty());
}

// A record past its row (hero 10001 and sword 40201 both cap their three ranks at 10, 20 and 30
// levels; the hero's skill at 5) reads as the nearest record the row allows: no stat, power or
// level figure goes negative or wraps.
TEST_F(StateTest, RecordsPastTheirRowsReadAsTheRowsEnds) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int rank, level, skill, exp;  // the hero's, and the sword's rank and level alike
        int shownRank, shownLevel, shownSkill;
    };
    const Case cases[] = {
        {kMax, kMax, kMax, kMax, 3, 30, 5},
        {-1, -1, -1, -1, 1, 1, 0},
        {kMin, 0, 0, kMin, 1, 1, 0},  // skill level 0: not learned yet
        {2, 25, 3, 0, 2, 20, 3},  // a level past its own rank's cap
    };
    for (const Case& c : cases) {
        msg::DHero sent = Knight();
        sent.set_rank(c.rank);
        sent.set_level(c.level);
        sent.set_skilllevel(c.skill);
        sent.set_exp(c.exp);
        sent.mutable_equips(0)->set_rank(c.rank);
        sent.mutable_equips(0)->set_level(c.level);
        msg::DHero within = Knight();
        within.set_rank(c.shownRank);
        within.set_level(c.shownLevel);
        within.set_skilllevel(c.shownSkill);
        within.mutable_equips(0)->set_rank(c.shownRank);
        within.mutable_equips(0)->set_level(c.shownLevel);
        HeroData hero, expected;
        ASSERT_TRUE(hero.InitData(sent));
        ASSERT_TRUE(expected.InitData(within));
        EXPECT_EQ(hero.HeroLevel, c.shownLevel) << c.rank;
        EXPECT_EQ(hero.Dhero.exp(), std::max(c.exp, 0)) << c.rank;
        EXPECT_EQ((std::vector<int>{hero.Attack, hero.Defence, hero.Hp, hero.FightNum}),
                  (std::vector<int>{expected.Attack, expected.Defence, expected.Hp, expected.FightNum}))
            << c.rank;
        EquipData piece, expectedPiece;
        ASSERT_TRUE(piece.InitData(sent.equips(0)));
        ASSERT_TRUE(expectedPiece.InitData(within.equips(0)));
        EXPECT_EQ(piece.Level, c.shownLevel) << c.rank;
        EXPECT_EQ((std::vector<int>{piece.FightNum, piece.EquipProperty.EquipAtk}),
                  (std::vector<int>{expectedPiece.FightNum, expectedPiece.EquipProperty.EquipAtk}))
            << c.rank;
    }
}

TEST_F(StateTest, EquipmentValuesPowerAndGrade) {
    EquipData piece;
    ASSERT_TRUE(piece.InitData(Sword()));
    EXPECT_EQ(piece.LastEquipLevel, 14);
    EXPECT_EQ(piece.FightNum, 168);
    EXPECT_EQ(piece.EquipProperty.EquipAtk, 79);
    EXPECT_EQ(piece.EquipAndAffixProperty.BaseAtk, 64);   // 12 + ((1.25 x 3 + 33.5) + 15) = 64.25
    EXPECT_EQ(piece.EquipAndAffixProperty.AffixAtk, 15);  // (5 + trunc(1.5 + 3)) + 6
    EXPECT_EQ(piece.EquipAndAffixProperty.BaseDef, 0);
    EXPECT_EQ(piece.GetSumAttribute(), 79);
    EXPECT_EQ(piece.EquipAttributeColor, 2);  // (33.5 - 30) / 10 = 0.35
    EXPECT_TRUE(piece.IsLock);
    msg::DEquipInfo noRow = Sword();
    noRow.set_configid(1);
    EquipData missing;
    EXPECT_FALSE(missing.InitData(noRow));
}

// The server's rolls are floats: one that is not a number adds no roll bonus to the power, as a low
// one does, and rolls far past their range hold every sum at the int's top rather than wrapping it.
TEST_F(StateTest, RollsOffTheirRangeAddNothingOrHoldAtTheTop) {
    msg::DEquipInfo notANumber = Sword(), atBase = Sword();
    notANumber.set_basepro(std::numeric_limits<float>::quiet_NaN());
    notANumber.set_affixpro(std::numeric_limits<float>::quiet_NaN());
    atBase.set_basepro(30.0f);  // the sword's attack: no base bonus
    atBase.set_affixpro(5.0f);  // the affix's attack: no affix bonus
    EquipData odd, plain;
    ASSERT_TRUE(odd.InitData(notANumber));
    ASSERT_TRUE(plain.InitData(atBase));
    EXPECT_EQ(odd.FightNum, plain.FightNum);
    msg::DHero oddHero = Knight(), plainHero = Knight();
    *oddHero.mutable_equips(0) = notANumber;
    *plainHero.mutable_equips(0) = atBase;
    HeroData a, b;
    ASSERT_TRUE(a.InitData(oddHero));
    ASSERT_TRUE(b.InitData(plainHero));
    EXPECT_EQ(a.FightNum, b.FightNum);

    msg::DEquipInfo huge = Sword();
    huge.set_affix(602);  // defence: the piece then has attack and defence
    huge.set_basepro(3e9f);
    huge.set_affixpro(3e9f);
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    EquipData piece;
    ASSERT_TRUE(piece.InitData(huge));
    EXPECT_EQ(piece.GetSumAttribute(), kTop);
    msg::DHero wearer = Knight();
    for (int i = 0; i < 5; ++i) *wearer.add_equips() = huge;
    HeroData hero;
    ASSERT_TRUE(hero.InitData(wearer));
    EXPECT_EQ(hero.EquipProperty->EquipAtk, kTop);
    EXPECT_EQ(hero.EquipProperty->EquipDef, kTop);
    EXPECT_EQ(hero.FightNum, kTop);
}

TEST_F(StateTest, RollFractionGrades) {
    // Single precision puts 0.01 just below its band (no grade), 0.61 and 0.81 just above theirs.
    const std::vector<std::pair<float, int>> cases{{0.21f, 1}, {0.22f, 2}, {0.41f, 2}, {0.42f, 3}, {0.61f, 4},
                                                   {0.62f, 4}, {0.81f, 5}, {0.82f, 5}, {0.01f, 0}, {0.02f, 1},
                                                   {0.0f, 5},  {1.0f, 5},  {2.0f, 5},  {-0.25f, 2}};
    for (const auto& [v, grade] : cases) EXPECT_EQ(ConfQualityRatio::GradeOfPosition(v), grade) << v;
}

TEST_F(StateTest, TroopKeysAndTeamPower) {
    msg::DTroop t;
    t.set_id(70);
    t.set_confid(31101);
    t.set_level(7);
    TroopData troop;
    ASSERT_TRUE(troop.InitDataByDTroop(t));
    EXPECT_EQ(troop.TeamPower, 37);
    EXPECT_EQ(troop.ConfTroopsUpLevel, ConfTroopsUpLevel::Get(307));
    EXPECT_EQ(troop.ConfBuffUp, ConfBuffUp::Get(607));
}

// Levels and ranks arrive as int32: at its ends a record's figures stay within the row, and a rank
// below the first takes no steps, instead of wrapping to the other end.
TEST_F(StateTest, ARecordAtTheInt32EndsHoldsItsFiguresThere) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max(), kMin = std::numeric_limits<std::int32_t>::min();
    const auto powerOf = [](std::int32_t rank, std::int32_t level, std::int32_t skill) {
        msg::DHero h = Knight();
        h.set_rank(rank);
        h.set_level(level);
        h.set_skilllevel(skill);
        HeroData hero;
        EXPECT_TRUE(hero.InitData(h));
        return hero.FightNum;
    };
    struct Case {
        const char* what;
        std::int32_t rank, level, skill;
        std::int32_t power;
    };
    // A level past its rank's cap reads as the cap (rank 2 of hero 10001 caps at 20).
    for (const Case& c : {Case{"level at the top", 2, kMax, 3, powerOf(2, 20, 3)}, Case{"rank at the bottom", kMin, 5, 3, powerOf(1, 5, 3)},
                          Case{"skill level at the bottom", 2, 5, kMin, powerOf(2, 5, 1)}})
        EXPECT_EQ(powerOf(c.rank, c.level, c.skill), c.power) << c.what;

    msg::DTroop t;
    t.set_id(70);
    t.set_confid(31101);
    t.set_level(kMax);
    TroopData troop;
    ASSERT_TRUE(troop.InitDataByDTroop(t));
    EXPECT_EQ(troop.TeamPower, kMax);
}

TEST_F(StateTest, TeamTroopPicksTheStrongestFreeTroopOfTheColourWithinTheStarLimit) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<TroopData>> troops;
    for (auto [id, conf, level] : std::vector<std::tuple<int, int, int>>{
             {70, 21101, 5}, {71, 31101, 3}, {72, 21101, 5}, {73, 21201, 9}}) {
        msg::DTroop t;
        t.set_id(id);
        t.set_confid(conf);
        t.set_level(level);
        auto troop = std::make_shared<TroopData>();
        ASSERT_TRUE(troop->InitDataByDTroop(t));
        keys.push_back(id);
        troops.push_back(troop);
    }
    TroopModel& store = TroopModel::Instance();
    store.JiaZai(keys, troops);
    SlotMap team;
    EXPECT_EQ(store.GetTeamTroopID(team, 1, 5), 71);  // the 3-star one
    EXPECT_EQ(store.GetTeamTroopID(team, 1, 2), 70);  // star limit; equal star and level: first in store
    team.Set(1, 70);
    EXPECT_EQ(store.GetTeamTroopID(team, 1, 2), 72);
    team.Set(2, 72);
    EXPECT_EQ(store.GetTeamTroopID(team, 1, 2), 1);  // every candidate taken: the default troop
    EXPECT_EQ(store.GetTeamTroopID(team, 3, 5), 3);
    EXPECT_EQ(store.GetHeroCarryTroopData(999, 4)->ID, 4);
}

TEST_F(StateTest, ItemCountsAndTheSortedBattleItems) {
    std::vector<std::int32_t> keys;
    std::vector<std::shared_ptr<ItemData>> items;
    for (auto [sn, count, fresh] : std::vector<std::tuple<int, int, int>>{{1, 5, 9}, {3, 1, 0}, {2, 0, 0}, {1021, 4, 0}}) {
        msg::DItemInfo info;
        info.set_sn(sn);
        info.set_count(count);
        if (fresh) info.set_newamount(fresh);
        auto item = std::make_shared<ItemData>();
        ASSERT_TRUE(item->InitData(info));
        keys.push_back(sn);
        items.push_back(item);
    }
    EXPECT_EQ(items[0]->CanFittingNum, 3);  // carry limit 3
    EXPECT_EQ(items[0]->NewAmount, 5);      // at most the count
    EXPECT_FALSE(items[1]->IsNew);
    ItemModel& bag = ItemModel::Instance();
    bag.JiaZai(keys, items);
    EXPECT_FALSE(bag.HasItemData(2));  // held with count 0
    EXPECT_FALSE(bag.HasItemData(4));
    std::vector<std::int32_t> order;
    for (const auto& item : bag.GetItemForTypeAndStar(1, 2)) order.push_back(item->ID);
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 2, 1}));  // equal star: higher order first
    EXPECT_TRUE(bag.GetItemForTypeAndStar(1, 1).empty());
}

TEST_F(StateTest, StoresFailBeforeTheirFirstLoad) {
    EXPECT_THROW(HeroModel::Instance().GetOneHero(1), std::runtime_error);
    EXPECT_THROW(EquipModel::Instance().GetEquipsClassA(1), std::runtime_error);
    EXPECT_NO_THROW(HeroModel::Instance().RemoveFakeData({1}));
}

TEST_F(StateTest, HeroStoreCountsStarsForItsAnalytics) {
    HeroModel& store = HeroModel::Instance();
    auto hero = [](int id, int conf) {
        auto record = std::make_shared<HeroData>();
        record->InitData(Hero(id, conf));
        return record;
    };
    store.JiaZai(std::vector<std::int32_t>{1, 2}, std::vector<std::shared_ptr<HeroData>>{hero(1, 10002), hero(2, 10002)});
    store.star3 = store.star5 = -1;
    store.GetStarNum();  // the first count only records
    store.Zengjia(3, hero(3, 10002));
    store.GetStarNum();  // 2 -> 3 three-star heroes
    store.Zengjia(4, hero(4, 10002));
    store.GetStarNum();
    EXPECT_EQ(calls, (std::vector<std::string>{"event 3-3star"}));
    EXPECT_EQ(HeroModel::GetEffectName(5), "hero_tx_bg_guang_jin_ka");
    PlayerModel::Instance().MaxHeroBagNum = 4;
    EXPECT_TRUE(store.HeroBagIsEnough());
}

TEST_F(StateTest, TalentTreesKeepTheirColumnsInConfigOrder) {
    const TalentTreeData* tree = TalentModel::Instance().GetTreeData(1);
    ASSERT_NE(tree, nullptr);
    std::vector<std::int32_t> row2;
    ASSERT_TRUE(tree->GetTreeRowNodeList(2, row2));
    EXPECT_EQ(row2, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(tree->GetTreeRowNodeList(99), nullptr);
    std::int32_t skill = -1, level = -1;
    const auto sums = TalentModel::Instance().GetTalentAddition({1010, 1041, 1021}, skill, level);
    EXPECT_EQ(sums.at(TalentModel::StatType::AtkRate), 800);  // 300 + 500 in one entry
    EXPECT_EQ(skill, 0);
    EXPECT_EQ(TalentModel::Instance().GetTalentAddPower({1010, 1041, 424242}), 100);
}

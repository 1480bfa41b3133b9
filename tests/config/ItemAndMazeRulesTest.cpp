/*
 * Checks rules for items, drops, maze costs, maze skills, effects and classes against tables
 * loaded by column name. A test loads its tables through the fixture, then calls the row or the
 * static function under test. Some rules cross tables: a maze skill leads to a skill, whose
 * impacts supply the numbers for its description, and class items count only if the item table
 * knows them. The language lookup is shared by the whole program, so the test that installs one
 * also removes it.
 */
#include <gtest/gtest.h>

#include "engine/Format.h"
#include "foundation/TimeHelper.h"

#include "RuleTables.h"
#include "config/tables/ConfBattlePreLoadResTable.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfClassName.h"
#include "config/tables/ConfEffect.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfItemDrop.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "config/tables/ConfMazeInfo.h"
#include "config/tables/ConfSkill.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the tables member starts fresh every
// time and the tests do not depend on their order.
class ItemAndMazeRules : public ::testing::Test {
protected:
    testconf::RuleTables tables;
};

TEST_F(ItemAndMazeRules, ItemsCarriedAndUsed) {
    // The type 5 rows differ only in useType, so the button checks below isolate that column.
    tables.Load<ConfItem>({{{"sn", "1"}, {"carryNum", "3"}, {"type", "1"}},
                           {{"sn", "2"}, {"type", "5"}, {"useType", "16"}},
                           {{"sn", "3"}, {"type", "5"}, {"useType", "7"}},
                           {{"sn", "4"}, {"type", "5"}, {"useType", "0"}},
                           {{"sn", "5"}, {"type", "5"}, {"useType", "19"}}});
    // The count is the smaller of the row's carryNum and the number passed in: 3 of 10, but 2 of
    // 2.
    EXPECT_EQ(ConfItem::Get(1)->CarryCount(10), 3);
    EXPECT_EQ(ConfItem::Get(1)->CarryCount(2), 2);
    EXPECT_FALSE(ConfItem::Get(2)->ShowsUseButton());
    EXPECT_TRUE(ConfItem::Get(3)->ShowsUseButton());
    EXPECT_FALSE(ConfItem::Get(4)->ShowsUseButton());
    EXPECT_FALSE(ConfItem::Get(1)->ShowsUseButton());
    EXPECT_FALSE(ConfItem::Get(5)->ShowsUseButton());  // a maze item is used on the board, not from the bag
}

// Items and counts are two parallel lists matched by index, so 6 goes with 4.
TEST_F(ItemAndMazeRules, DropGroupsShowEachItemWithItsCount) {
    tables.Load<ConfItemDrop>({{{"sn", "1"}, {"itemID", "5|6|7"}, {"rateNum", "2|4"}}});
    const auto shown = ConfItemDrop::Get(1)->ShownItems();
    // This stops the test if an entry is missing, since the lines below index into the list.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].itemID, 6);
    EXPECT_EQ(shown[1].count, 4);
    EXPECT_EQ(shown[2].count, 0);  // the count list stops short
}

TEST_F(ItemAndMazeRules, EquipmentStatNamesByClass) {
    tables.Load<ConfClassName>({{{"sn", "1"}, {"classAName", "classAName_1"}}, {{"sn", "2"}, {"classAName", "attack"}}});
    // The column text has to be "classAName_" plus the widget number. Row 2 holds another word, so
    // it names no widget, not even the one equal to its own sn.
    EXPECT_TRUE(ConfClassName::Get(1)->NamesWidget(1));
    EXPECT_FALSE(ConfClassName::Get(1)->NamesWidget(2));
    EXPECT_FALSE(ConfClassName::Get(2)->NamesWidget(2));
    EXPECT_EQ(ConfClassName::StatNameKey(3), 9);
    EXPECT_EQ(ConfClassName::StatHintKey(6), 33);
    // Class numbers outside the range give key 0. 0 and 7 stand right at its edges, and the
    // largest int would overflow if anything were added to it before the range check.
    for (int classA : {0, 7, -6, 2147483647}) {
        EXPECT_EQ(ConfClassName::StatNameKey(classA), 0) << classA;
        EXPECT_EQ(ConfClassName::StatHintKey(classA), 0) << classA;
    }
}

// costEnergy lists a percentage per layer, counted from 0. The cost is that share of the cap,
// floored and then kept between 1 and the largest int.
TEST_F(ItemAndMazeRules, GoingDownALayerCostsAShareOfEnergy) {
    tables.Load<ConfMazeInfo>({{{"sn", "1"}, {"costEnergy", "1|10|25"}}});
    EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(1, 0, 60), 1);  // 0.6 is cut to 0, then raised to 1
    EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(1, 1, 60), 6);
    // 25 % of 90 is 22.5, cut to 22.
    EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(1, 2, 90), 22);
    EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(1, 3, 90), 1);  // beyond the list
    EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(2, 0, 90), 1);  // no maze row
    EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(1, -1, 90), 1);
    // The share floored in whole numbers, however large the cap: no float rounds it up.
    tables.Load<ConfMazeInfo>({{{"sn", "1"}, {"costEnergy", "1|10|25|50|100|-5|2147483647"}}});
    // 50 % of 67108863 is 33554431.5. A float cannot hold the odd result exactly, so the rule has
    // to stay in integers; the cap is 64 bits wide and its product with the percentage can exceed
    // even that.
    const struct {
        int layer;
        std::int64_t cap;
        int cost;
    } large[] = {
        {3, 67108863, 33554431},             // a float would give 33,554,432
        {2, INT32_MAX, 536870911},           // 25 % of 2^31 - 1, floored
        {4, (std::int64_t{1} << 31) + 1, INT32_MAX},
        {2, std::int64_t{1} << 40, INT32_MAX},
        {6, INT64_MAX, INT32_MAX},           // past 64 bits before the division
        {5, INT64_MAX, 1},                   // a negative share
        {0, 199, 1},                         // 1.99 floored
    };
    for (const auto& c : large) EXPECT_EQ(ConfMazeInfo::LayerEnergyCost(1, c.layer, c.cap), c.cost) << c.layer << " " << c.cap;
}

// The arguments are one rate for each impact, friendly ones before enemy ones, followed by the
// number passed in. Level 2 takes the second entry of each rate list, hence 20, 40 and 60.
TEST_F(ItemAndMazeRules, MazeSkillDescriptionArguments) {
    tables.Load<ConfImpact>({{{"sn", "1"}, {"rate", "10|20"}}, {{"sn", "2"}, {"rate", "30|40"}}, {{"sn", "3"}, {"rate", "50|60"}}});
    tables.Load<ConfSkill>({{{"sn", "9"}, {"targetFriend", "4|3"}, {"impactFriend", "1|2"}, {"targetEnemy", "3"},
                             {"impactEnemy", "3"}}});
    tables.Load<ConfMazeCellSkill>({{{"sn", "1"}, {"skillId", "9"}, {"skillLv", "2"}},
                                    {{"sn", "2"}, {"skillId", "0"}, {"skillLv", "1"}}});
    EXPECT_EQ(ConfMazeCellSkill::Get(1)->DescriptionArgs(7), (std::vector<int>{20, 40, 60, 7}));
    // A skillId of 0 means no skill, so just the passed number remains.
    EXPECT_EQ(ConfMazeCellSkill::Get(2)->DescriptionArgs(5), std::vector<int>{5});

    TimeHelper::GetLanguageText.Install([](const std::string& key, const std::vector<engine::FormatArg>& args) {
        std::string text = key;
        for (const auto& a : args) text += " " + engine::FormatValue(a, "");
        return text;
    });
    EXPECT_EQ(ConfMazeCellSkill::Get(1)->GetMazeSkillDes(7), " 20 40 60 7");  // the row has no des key
    // Removed by hand because the lookup is global and a later test would otherwise still call it.
    TimeHelper::GetLanguageText.Install(nullptr);
}

// Seven skills have a group each; skill 8 shares group 2 with skill 2. Choose looks at the held
// skills and decides whether the pick can be sent at once or must replace one.
TEST_F(ItemAndMazeRules, ChoosingAnOfferedSkillReplacesItsGroupFirst) {
    std::vector<testconf::Row> rows;
    for (int sn = 1; sn <= 7; ++sn) rows.push_back({{"sn", std::to_string(sn)}, {"buffGroup", std::to_string(sn)}});
    rows.push_back({{"sn", "8"}, {"buffGroup", "2"}});
    tables.Load<ConfMazeCellSkill>(rows);
    const ConfMazeCellSkill& sameGroup = *ConfMazeCellSkill::Get(8);
    const ConfMazeCellSkill& fresh = *ConfMazeCellSkill::Get(7);
    // Skill 2 holds the same group, so it is the one to be replaced and no other may be picked.
    auto choice = sameGroup.Choose({1, 2});  // fewer than five held, yet its group is held
    EXPECT_FALSE(choice.sendAtOnce);
    EXPECT_EQ(choice.preselected, 2);
    EXPECT_TRUE(choice.onlyPreselected);
    EXPECT_TRUE(fresh.Choose({1, 2, 3, 4}).sendAtOnce);
    // Five held skills fill the board, so one must go even without a shared group. The first in
    // the held list is preselected, here 3 and not the lowest sn, and another may be picked
    // instead.
    choice = fresh.Choose({3, 1, 2, 4, 5});
    EXPECT_FALSE(choice.sendAtOnce);
    EXPECT_EQ(choice.preselected, 3);
    EXPECT_FALSE(choice.onlyPreselected);
}

TEST_F(ItemAndMazeRules, EffectAssetsPreloadListsAndClassItems) {
    // Type 2 drops the trailing "_01" from the asset name, type 1 keeps the name whole and type 3
    // gives none. A type 2 name without such an ending stays as it is.
    tables.Load<ConfEffect>({{{"sn", "1"}, {"effectType", "2"}, {"effectStart", "effect_totem_fire_01"}},
                             {{"sn", "2"}, {"effectType", "1"}, {"effectStart", "effect_totem_fire_01"}},
                             {{"sn", "3"}, {"effectType", "3"}, {"effectStart", "x"}},
                             {{"sn", "4"}, {"effectType", "2"}, {"effectStart", "short"}}});
    EXPECT_EQ(ConfEffect::Get(1)->ScreenEffectAsset(), "effect_totem_fire");
    EXPECT_EQ(ConfEffect::Get(2)->ScreenEffectAsset(), "effect_totem_fire_01");
    EXPECT_EQ(ConfEffect::Get(3)->ScreenEffectAsset(), "");
    EXPECT_EQ(ConfEffect::Get(4)->ScreenEffectAsset(), "short");

    // Each column is gathered over the rows in table order. A row that leaves a column out adds
    // nothing to its list, not even an empty name.
    tables.Load<ConfBattlePreLoadResTable>({{{"sn", "1"}, {"otherResourceList", "ui_a"}, {"resNameAudio", "s1"}},
                                            {{"sn", "2"}, {"resNameArrSpine", "sp"}, {"resNameAudio", "s2"}}});
    const auto lists = ConfBattlePreLoadResTable::BuildPreload();
    EXPECT_EQ(lists.otherResourceList, std::vector<std::string>{"ui_a"});
    EXPECT_TRUE(lists.resNameArrPartical.empty());
    EXPECT_EQ(lists.resNameArrSpine, std::vector<std::string>{"sp"});
    EXPECT_EQ(lists.resNameAudio, (std::vector<std::string>{"s1", "s2"}));

    tables.Load<ConfItem>({{{"sn", "21"}}, {{"sn", "22"}}});
    tables.Load<ConfClass>({{{"sn", "1"}, {"classItemId", "22"}, {"passiveSkillId", "401"}},
                            {{"sn", "2"}, {"classItemId", "99"}},
                            {{"sn", "3"}, {"classItemId", "21"}},
                            {{"sn", "4"}, {"classItemId", "22"}}});
    // The order follows the class rows, not the item sn. Item 99 has no item row and is dropped,
    // and 22 is listed once although two classes use it.
    EXPECT_EQ(ConfClass::ClassItems(), (std::vector<int>{22, 21}));
    // A skill id other than 0 wins; 0 falls back to the class row, and a class without a row gives
    // 0.
    EXPECT_EQ(ConfClass::PassiveSkill(0, 1), 401);
    EXPECT_EQ(ConfClass::PassiveSkill(555, 1), 555);
    EXPECT_EQ(ConfClass::PassiveSkill(0, 8), 0);
}

}  // namespace

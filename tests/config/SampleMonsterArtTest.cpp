// The placeholder art draws a monster's icon, its model and a titan's stand-in from one copy of
// each sample monster's element and kind: a copy that drifts from the monster table shows a titan
// in one colour in its battle and in another on the card frames its element gives it.
#include <gtest/gtest.h>

#include "SampleGame.h"
#include "artgen/Skeletons.h"
#include "config/tables/AllConfTables.h"

TEST(SampleMonsterArt, EachMonsterIsDrawnInTheElementAndKindOfItsRow) {
    ASSERT_TRUE(sample_game::Loaded());
    ASSERT_FALSE(ConfMonster::array.empty());
    for (const auto& monster : ConfMonster::array) {
        const auto look = artgen::SampleMonster(monster->sn);
        ASSERT_TRUE(look) << "monster " << monster->sn << " has no model of its own";
        EXPECT_EQ(look->relation, monster->relation) << "monster " << monster->sn;
        EXPECT_EQ(look->boss, monster->boss != 0) << "monster " << monster->sn;
    }
}

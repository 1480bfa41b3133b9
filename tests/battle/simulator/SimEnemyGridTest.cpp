/*
 * Exercises the server-side enemy grid and the two attack contexts on their own, with no battle
 * running. The grid tests build a map, call init before anything else, place enemies with addEnemy
 * and read them back by column index. The context test arms a countdown with addAmount and watches
 * which values reach the callback when doCallBack brings it to zero.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "battle/simulator/ServerAttackContext.h"
#include "battle/simulator/ServerBattleEnemy.h"
#include "battle/simulator/ServerBattleMap.h"

namespace {
// Columns and row count from 1, while the map's lookups count from 0, so column 5 is read back as
// index 4. Several columns make one enemy stand in several cells.
std::shared_ptr<ServerBattleEnemy> enemy(std::vector<std::int32_t> columns, std::int32_t row, std::int64_t hp = 100) {
    auto e = std::make_shared<ServerBattleEnemy>("", 1, hp, 0, 0, 0);
    e->positionX = std::move(columns);
    e->positionY = row;
    return e;
}
}  // namespace

TEST(SimEnemyGrid, CellsFollowTheCornerAndSize) {
    // 700 by 300 over 7 columns and 3 rows gives cells of 100 by 100. Cell [3][2] therefore starts
    // at x = 10 + 3 * 100 and y = 50 - 2 * 100.
    ServerBattleMap map(nullptr, 700.0f, 300.0f, 10.0f, 50.0f);
    map.init();
    ASSERT_EQ(map.grids.size(), 7u);
    ASSERT_EQ(map.grids[3].size(), 3u);
    const ServerBattleGrid& cell = map.grids[3][2];
    EXPECT_EQ(cell.gridX, 3.0f);
    EXPECT_EQ(cell.gridY, 2.0f);
    EXPECT_EQ(cell.x, 310.0f);
    EXPECT_EQ(cell.y, -150.0f);
    EXPECT_EQ(cell.positionX, 360.0f);
    // The vertical anchor lies one cell height plus 5 above y: -150 + 105 here, and -350 + 205
    // once the cells are 200 high.
    EXPECT_EQ(cell.positionY, -45.0f);

    // Every wave lays the grid out again: at the same height the cells only empty, at another
    // they move.
    map.addEnemy(enemy({4}, 3));
    map.UpdateMapHeight(300.0f);
    EXPECT_TRUE(map.grids[3][2].getEnemys().empty());
    EXPECT_EQ(map.grids[3][2].y, -150.0f);
    map.UpdateMapHeight(600.0f);
    EXPECT_EQ(map.grids[3][2].y, -350.0f);
    EXPECT_EQ(map.grids[3][2].positionY, -145.0f);
}

TEST(SimEnemyGrid, TroopsMeetTheNearestOccupiedRow) {
    ServerBattleMap map(nullptr, 0.0f, 0.0f, 0.0f, 0.0f);
    map.init();
    const auto back = enemy({1}, 1);          // row index 0 only
    const auto front = enemy({5}, 3);         // row index 2, nearest the board
    const auto behind = enemy({5}, 2);
    const auto wide = enemy({2, 3}, 3);       // columns 2 and 3 (1-based)
    for (const auto& e : {back, front, behind, wide}) map.addEnemy(e);

    ASSERT_NE(map.getEnemys(0), nullptr);
    EXPECT_EQ(*map.getEnemys(0), ServerBattleGrid::Enemys{back});
    EXPECT_EQ(map.getAliveEnemys(0), ServerBattleGrid::Enemys{back});
    EXPECT_EQ(map.getAliveEnemys(1), ServerBattleGrid::Enemys{wide});
    EXPECT_EQ(map.getAliveEnemys(2), ServerBattleGrid::Enemys{wide});
    EXPECT_EQ(map.getEnemys(6), nullptr);
    EXPECT_EQ(map.getAliveEnemys(6), std::nullopt);

    front->hp = 0;  // fallen: skipped by the living search, still standing in its cell
    EXPECT_EQ(map.getAliveEnemys(4), ServerBattleGrid::Enemys{behind});
    EXPECT_EQ(*map.getEnemys(4), ServerBattleGrid::Enemys{front});
    // The flag is enough by itself: this enemy still has 100 hp.
    behind->dead = true;
    EXPECT_EQ(map.getAliveEnemys(4), std::nullopt);

    map.addEnemy(enemy({8}, 1));  // off the grid: placed nowhere
    map.UpdateMapHeight(90.0f);
    EXPECT_EQ(map.gridHeight, 30.0f);
    EXPECT_EQ(map.getEnemys(0), nullptr);  // every placement is lost
}

TEST(SimAttackContext, CompletionPassesTheStepDataOnceAtZero) {
    ServerCommonAttackContext context;
    std::vector<std::vector<std::any>> runs;
    const auto e = enemy({1}, 1);
    // The string is wrapped explicitly because any_cast needs the exact stored type; a bare
    // literal would be held as a character pointer.
    context.Init([&runs](const std::vector<std::any>& values) { runs.push_back(values); }, std::string("obj"),
                 {e}, true, 4);
    context.addAmount(2);
    context.doCallBack();
    EXPECT_TRUE(runs.empty());
    context.doCallBack();
    context.doCallBack();  // below 0: nothing more
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].size(), 4u);
    EXPECT_EQ(std::any_cast<std::string>(runs[0][0]), "obj");
    EXPECT_EQ(std::any_cast<std::vector<std::shared_ptr<ServerBattleEnemy>>>(runs[0][1]).front(), e);
    EXPECT_TRUE(std::any_cast<bool>(runs[0][2]));
    EXPECT_EQ(std::any_cast<std::int32_t>(runs[0][3]), 4);

    ServerEnemyCommonAttackContext enemyContext;
    enemyContext.Init([&runs](const std::vector<std::any>& values) { runs.push_back(values); }, 1, {e});
    enemyContext.addAmount(1);
    enemyContext.doCallBack();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].size(), 2u);
}

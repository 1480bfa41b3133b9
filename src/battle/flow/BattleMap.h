#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class BattleEnemy;
namespace engine {
class RectTransform;
}

// One cell of the enemy grid: its corner, the point an enemy standing in it is anchored to, and
// the enemies that occupy it.
class BattleGrid {
public:
    float gridX = 0, gridY = 0;
    float x = 0, y = 0;
    float positionX = 0, positionY = 0;
    std::vector<BattleEnemy*> enemys;

    void addEnemy(BattleEnemy* enemy) { enemys.push_back(enemy); }
    // Removes the first occurrence only: an enemy stands in a cell once.
    void clear(BattleEnemy* enemy);
    void clearAll() { enemys.clear(); }
    std::vector<BattleEnemy*>& getEnemys() { return enemys; }
    // A troop's targets: not dead, hp not 0, and not waiting for the revive talent.
    std::vector<BattleEnemy*> getAliveEnemys() const;
};

// The 7 x 3 enemy grid over the stage. Row 2 is the front row, nearest the board; an enemy covers
// one row and one or more columns.
class BattleMap {
public:
    static constexpr std::int32_t X_GRID = 7;
    static constexpr std::int32_t Y_GRID = 3;

    float x = 0, y = 0;
    float width = 0, height = 0;
    float gridWidth = 0, gridHeight = 0;
    std::vector<std::vector<BattleGrid>> grids;
    engine::RectTransform* enemyStage = nullptr;

    BattleMap(engine::RectTransform* enemyStage, float width, float height, float x, float y);

    void init();
    void UpdateMapHeight(std::int32_t height);
    void clearMap();
    void addEnemy(BattleEnemy* enemy);
    void clearEnemy(BattleEnemy* enemy);
    // The living enemies of the front-most row of a column (0-based) that has any; empty when none
    // (the caller's "no target").
    std::vector<BattleEnemy*> getAliveEnemys(std::int32_t gridX) const;
    // The occupants of the front-most occupied cell of a column; null when the column is empty.
    std::vector<BattleEnemy*>* getEnemys(std::int32_t gridX);

    BattleGrid* cell(std::int32_t column, std::int32_t row);
};

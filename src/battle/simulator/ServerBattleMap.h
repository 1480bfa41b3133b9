#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Transform;
}
class ServerBattleEnemy;

// One cell of the enemies' grid and the enemies standing on it, in placing order.
class ServerBattleGrid {
public:
    using Enemys = std::vector<std::shared_ptr<ServerBattleEnemy>>;
    // The enemies by address, for a walk that ends before anything can take them off the grid.
    using EnemyRefs = std::vector<ServerBattleEnemy*>;

    float gridX, gridY, x, y, positionX, positionY;

    ServerBattleGrid(float gridX, float gridY, float x, float y, float positionX, float positionY)
        : gridX(gridX), gridY(gridY), x(x), y(y), positionX(positionX), positionY(positionY) {}

    void addEnemy(std::shared_ptr<ServerBattleEnemy> e) { enemys_.push_back(std::move(e)); }
    void clear(const std::shared_ptr<ServerBattleEnemy>& e);
    void clearAll() { enemys_.clear(); }
    // Takes the other cell's place and size, and stands empty.
    void place(const ServerBattleGrid& other) {
        gridX = other.gridX;
        gridY = other.gridY;
        x = other.x;
        y = other.y;
        positionX = other.positionX;
        positionY = other.positionY;
        enemys_.clear();
    }
    const Enemys& getEnemys() const { return enemys_; }
    // The enemies that are not dead and whose hp is not 0, in order.
    Enemys getAliveEnemys() const;
    // The same appended to `out`; whether there was any.
    bool appendAliveEnemys(Enemys& out) const;
    bool appendAliveEnemys(EnemyRefs& out) const;

private:
    Enemys enemys_;
};

// The enemies' side of a headless battle: 7 columns by 3 rows; row 2 is nearest the board.
class ServerBattleMap {
public:
    using Enemys = ServerBattleGrid::Enemys;
    using EnemyRefs = ServerBattleGrid::EnemyRefs;

    static constexpr std::int32_t X_GRID = 7;
    static constexpr std::int32_t Y_GRID = 3;

    float x, y, width, height;
    float gridWidth = 0.0f;
    float gridHeight = 0.0f;
    // By column, then row.
    std::vector<std::vector<ServerBattleGrid>> grids;
    engine::Transform* enemyStage;

    ServerBattleMap(engine::Transform* enemyStage, float width, float height, float x, float y)
        : x(x), y(y), width(width), height(height), enemyStage(enemyStage) {}

    // Stands as a new map of this stage and size would: the next init lays its grid out in place.
    void reset(engine::Transform* stage, float stageWidth, float stageHeight, float stageX, float stageY) {
        enemyStage = stage;
        width = stageWidth;
        height = stageHeight;
        x = stageX;
        y = stageY;
        gridWidth = gridHeight = 0.0f;
        laidOut_ = false;
    }
    void init();
    void UpdateMapHeight(float height);
    void clearMap();
    void addEnemy(const std::shared_ptr<ServerBattleEnemy>& e);
    void clearEnemy(const std::shared_ptr<ServerBattleEnemy>& e);
    // The enemies of the nearest occupied cell of a 0-based column; none when the column is empty.
    const Enemys* getEnemys(std::int32_t column) const;
    // The living enemies of the nearest cell of the column that has any; none when it has none.
    std::optional<Enemys> getAliveEnemys(std::int32_t column) const;
    // The same into a list the caller keeps (emptied first; left empty when there are none).
    void getAliveEnemys(std::int32_t column, Enemys& out) const;
    // By address: the clear step's troops hit them within the step, and nothing in a step takes an
    // enemy off the grid or out of the battle.
    void getAliveEnemys(std::int32_t column, EnemyRefs& out) const;

private:
    ServerBattleGrid* cellOf(std::int32_t column1, std::int32_t row1);
    // The origin and cell size the cells were last laid out at: a wave of the same height only
    // empties them.
    bool laidOut_ = false;
    float laidX_ = 0.0f, laidY_ = 0.0f, laidWidth_ = 0.0f, laidHeight_ = 0.0f;
};

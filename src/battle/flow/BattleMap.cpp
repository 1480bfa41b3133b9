/*
 * Places enemies on the grid and finds the foremost ones of a column. init has to run first; until
 * then there are no cells and lookups find nothing. addEnemy enters an enemy in each cell it
 * covers and derives its screen position from them. The cells point at enemies without owning
 * them.
 */
#include "battle/flow/BattleMap.h"

#include <algorithm>
#include <cmath>

#include "battle/units/BattleEnemy.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"

namespace {
bool isTroopTarget(const BattleEnemy& e) { return !e.isDead() && e.getHp() != 0 && !e.TalentCallBack75; }
}  // namespace

void BattleGrid::clear(BattleEnemy* enemy) {
    const auto it = std::find(enemys.begin(), enemys.end(), enemy);
    if (it != enemys.end()) enemys.erase(it);
}

std::vector<BattleEnemy*> BattleGrid::getAliveEnemys() const {
    std::vector<BattleEnemy*> alive;
    for (BattleEnemy* e : enemys)
        if (e && isTroopTarget(*e)) alive.push_back(e);
    return alive;
}

BattleMap::BattleMap(engine::RectTransform* stage, float width_, float height_, float x_, float y_)
    : x(x_), y(y_), width(width_), height(height_), enemyStage(stage) {}

// With x and y at 0, a width of 700 and a height of 300, the cell in column 2, row 2 gets the
// corner (200, -200) and the anchor (250, -95). y falls as the row number rises.
void BattleMap::init() {
    gridWidth = width / static_cast<float>(X_GRID);
    gridHeight = height / static_cast<float>(Y_GRID);
    grids.assign(X_GRID, std::vector<BattleGrid>(Y_GRID));
    for (std::int32_t c = 0; c < X_GRID; ++c)
        for (std::int32_t r = 0; r < Y_GRID; ++r) {
            BattleGrid& g = grids[c][r];
            g.gridX = static_cast<float>(c);
            g.gridY = static_cast<float>(r);
            g.x = x + gridWidth * static_cast<float>(c);
            g.y = y - gridHeight * static_cast<float>(r);
            g.positionX = g.x + gridWidth * 0.5f;
            g.positionY = g.y + gridHeight + 5.0f;
        }
}

// Rebuilding drops the occupants and invalidates cell pointers, so the height has to be set before
// enemies are added.
void BattleMap::UpdateMapHeight(std::int32_t value) {
    height = static_cast<float>(value);
    init();
}

void BattleMap::clearMap() {
    for (auto& column : grids)
        for (BattleGrid& g : column) g.clearAll();
}

BattleGrid* BattleMap::cell(std::int32_t column, std::int32_t row) {
    if (column < 0 || column >= static_cast<std::int32_t>(grids.size())) return nullptr;
    auto& rows = grids[static_cast<std::size_t>(column)];
    if (row < 0 || row >= static_cast<std::int32_t>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

void BattleMap::addEnemy(BattleEnemy* enemy) {
    if (enemyStage) {
        const engine::Vector3 anchored = enemyStage->anchoredPosition3D();
        enemyStage->SetAnchoredPosition3D({anchored.x, anchored.y, 0.0f});
        const engine::Vector3 world = enemyStage->position();
        enemyStage->SetPosition({world.x, world.y, 0.0f});
    }
    // Layout rows and columns count from 1, grid indices from 0.
    const std::int32_t row = enemy->positionY - 1;
    std::vector<BattleGrid*> cells;
    for (std::int32_t column : enemy->positionX) {
        BattleGrid* g = cell(column - 1, row);
        // A layout that points off the grid would index past it; such a column holds nobody.
        if (!g) {
            engine::EngineLog::Warning(engine::Format("BattleMap.addEnemy: column {0} row {1} is off the grid", column,
                                                      enemy->positionY));
            continue;
        }
        g->addEnemy(enemy);
        cells.push_back(g);
    }
    if (cells.empty()) return;
    const std::size_t n = cells.size();
    // An odd count stands on the middle cell: columns 3, 4, 5 give column 4. An even count stands
    // between the two middle cells: anchors at 250 and 350 give 300.
    if (n % 2 == 1) {
        const BattleGrid& mid = *cells[n / 2];
        enemy->setX(static_cast<std::int32_t>(std::floor(mid.positionX)));
        enemy->setY(static_cast<std::int32_t>(std::floor(mid.positionY)));
    } else {
        const BattleGrid& a = *cells[n / 2 - 1];
        const BattleGrid& b = *cells[n / 2];
        enemy->setX(static_cast<std::int32_t>(std::ceil(a.positionX + (b.positionX - a.positionX) * 0.5f)));
        enemy->setY(static_cast<std::int32_t>(std::ceil(a.positionY)));
    }
}

void BattleMap::clearEnemy(BattleEnemy* enemy) {
    for (auto& column : grids)
        for (BattleGrid& g : column) g.clear(enemy);
}

std::vector<BattleEnemy*> BattleMap::getAliveEnemys(std::int32_t gridX) const {
    if (gridX < 0 || gridX >= static_cast<std::int32_t>(grids.size())) return {};
    const auto& rows = grids[static_cast<std::size_t>(gridX)];
    // A row whose occupants are all dead is passed over, so the living behind it can be hit.
    for (std::int32_t r = static_cast<std::int32_t>(rows.size()) - 1; r >= 0; --r) {
        std::vector<BattleEnemy*> alive = rows[static_cast<std::size_t>(r)].getAliveEnemys();
        if (!alive.empty()) return alive;
    }
    return {};
}

// Unlike getAliveEnemys, this stops at dead occupants too. The result is the cell's own list, so
// changes to it change the grid.
std::vector<BattleEnemy*>* BattleMap::getEnemys(std::int32_t gridX) {
    if (gridX < 0 || gridX >= static_cast<std::int32_t>(grids.size())) return nullptr;
    auto& rows = grids[static_cast<std::size_t>(gridX)];
    for (std::int32_t r = static_cast<std::int32_t>(rows.size()) - 1; r >= 0; --r)
        if (!rows[static_cast<std::size_t>(r)].enemys.empty()) return &rows[static_cast<std::size_t>(r)].enemys;
    return nullptr;
}

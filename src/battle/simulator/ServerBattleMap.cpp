/*
 * Lays out the enemies' grid and finds, for a column, the first row with enemies in it, searching
 * from the row nearest the board backwards. init has to run before enemies are placed, since the
 * cells exist only from then on, and running it again empties them. Placing and removing share one
 * lookup that turns an enemy's 1-based positions into 0-based cells, while the column queries take
 * 0-based columns. The living-enemy queries go through shared templates, so lists of owners and
 * lists of plain addresses are filled by the same rules.
 */
#include "battle/simulator/ServerBattleMap.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "battle/simulator/ServerBattleEnemy.h"
#include "engine/EngineLog.h"

void ServerBattleGrid::clear(const std::shared_ptr<ServerBattleEnemy>& e) {
    // Takes out at most one entry and keeps the others in placing order; an enemy that does not
    // stand here changes nothing.
    const auto it = std::find(enemys_.begin(), enemys_.end(), e);
    if (it != enemys_.end()) enemys_.erase(it);
}

ServerBattleGrid::Enemys ServerBattleGrid::getAliveEnemys() const {
    Enemys alive;
    appendAliveEnemys(alive);
    return alive;
}

namespace {
template <class Out>
bool appendAlive(const ServerBattleGrid::Enemys& cell, Out& out) {
    bool any = false;
    for (const auto& e : cell) {
        if (e && !e->isDead() && e->getHp() != 0) {
            // A list of addresses takes no share in the enemies' ownership, while a list of shared
            // pointers keeps them alive as long as it holds them.
            if constexpr (std::is_pointer_v<typename Out::value_type>) {
                out.push_back(e.get());
            } else {
                out.push_back(e);
            }
            any = true;
        }
    }
    return any;
}

template <class Out>
void aliveOfColumn(const std::vector<std::vector<ServerBattleGrid>>& grids, std::int32_t column, Out& out) {
    // Emptied before the range test, so that a column off the grid, or a grid not yet laid out,
    // leaves no enemies of an earlier query behind.
    out.clear();
    if (column < 0 || column >= static_cast<std::int32_t>(grids.size())) return;
    const auto& cells = grids[static_cast<std::size_t>(column)];
    // Rows are never mixed: with only dead enemies in row 2 and living ones in rows 1 and 0, the
    // list gets those of row 1.
    for (int row = ServerBattleMap::Y_GRID - 1; row >= 0; --row) {
        if (cells[static_cast<std::size_t>(row)].appendAliveEnemys(out)) return;
    }
}
}  // namespace

bool ServerBattleGrid::appendAliveEnemys(Enemys& out) const { return appendAlive(enemys_, out); }

bool ServerBattleGrid::appendAliveEnemys(EnemyRefs& out) const { return appendAlive(enemys_, out); }

void ServerBattleMap::init() {
    gridWidth = width / static_cast<float>(X_GRID);
    gridHeight = height / static_cast<float>(Y_GRID);
    // Every wave lays the grid out again: a grid already laid out is set anew in place, its cells
    // emptied but keeping their room.
    const bool laidOut = grids.size() == static_cast<std::size_t>(X_GRID) &&
                         std::all_of(grids.begin(), grids.end(), [](const auto& column) {
                             return column.size() == static_cast<std::size_t>(Y_GRID);
                         });
    // Exact float comparison is enough, as equal inputs give equal quotients. After a reset the
    // mark is off, so the cells are placed again even at the same size.
    if (laidOut && laidOut_ && laidX_ == x && laidY_ == y && laidWidth_ == gridWidth && laidHeight_ == gridHeight) {
        clearMap();
        return;
    }
    if (!laidOut) {
        grids.clear();
        grids.resize(static_cast<std::size_t>(X_GRID));
    }
    laidOut_ = true;
    laidX_ = x;
    laidY_ = y;
    laidWidth_ = gridWidth;
    laidHeight_ = gridHeight;
    for (int i = 0; i < X_GRID; ++i) {
        std::vector<ServerBattleGrid>& column = grids[static_cast<std::size_t>(i)];
        if (!laidOut) column.reserve(static_cast<std::size_t>(Y_GRID));
        for (int j = 0; j < Y_GRID; ++j) {
            // Rows run downwards in y. With x = y = 0 and cells of 100 by 100, column 2, row 1
            // gets x 200 and y -100, and its standing point is 250, 5.
            const float cellX = x + gridWidth * static_cast<float>(i);
            const float cellY = y - gridHeight * static_cast<float>(j);
            const ServerBattleGrid cell(static_cast<float>(i), static_cast<float>(j), cellX, cellY,
                                        cellX + gridWidth * 0.5f, cellY + gridHeight + 5.0f);
            if (laidOut) {
                column[static_cast<std::size_t>(j)].place(cell);
            } else {
                column.push_back(cell);
            }
        }
    }
}

void ServerBattleMap::UpdateMapHeight(float h) {
    // Whichever way init goes, the cells end up empty, so enemies have to be placed after this
    // call.
    height = h;
    init();
}

void ServerBattleMap::clearMap() {
    for (auto& column : grids) {
        for (auto& cell : column) cell.clearAll();
    }
}

// Positions outside the grid place nothing: they come from table data.
ServerBattleGrid* ServerBattleMap::cellOf(std::int32_t column1, std::int32_t row1) {
    // Position 7,3 is the last cell, grids[6][2]; a 0 in either place is refused, as is column 8
    // or row 4.
    if (column1 < 1 || column1 > static_cast<std::int32_t>(grids.size()) || row1 < 1 || row1 > Y_GRID) {
        engine::EngineLog::Warning("enemy position " + std::to_string(column1) + "," + std::to_string(row1) +
                                   " is off the grid");
        return nullptr;
    }
    return &grids[static_cast<std::size_t>(column1 - 1)][static_cast<std::size_t>(row1 - 1)];
}

void ServerBattleMap::addEnemy(const std::shared_ptr<ServerBattleEnemy>& e) {
    // A wide enemy stands in several cells at once: columns 2 and 3 in row 3 put the same enemy
    // into grids[1][2] and grids[2][2].
    for (std::int32_t c : e->positionX) {
        if (ServerBattleGrid* cell = cellOf(c, e->positionY)) cell->addEnemy(e);
    }
}

void ServerBattleMap::clearEnemy(const std::shared_ptr<ServerBattleEnemy>& e) {
    // The cells are found from the enemy's present position, so it must still have the one it was
    // placed with.
    for (std::int32_t c : e->positionX) {
        if (ServerBattleGrid* cell = cellOf(c, e->positionY)) cell->clear(e);
    }
}

// Dead enemies still on the grid count here. The pointer is to the cell's own list, so it follows
// later changes of that cell.
const ServerBattleMap::Enemys* ServerBattleMap::getEnemys(std::int32_t column) const {
    if (column < 0 || column >= static_cast<std::int32_t>(grids.size())) return nullptr;
    const auto& cells = grids[static_cast<std::size_t>(column)];
    for (int row = Y_GRID - 1; row >= 0; --row) {
        if (!cells[static_cast<std::size_t>(row)].getEnemys().empty()) return &cells[static_cast<std::size_t>(row)].getEnemys();
    }
    return nullptr;
}

std::optional<ServerBattleMap::Enemys> ServerBattleMap::getAliveEnemys(std::int32_t column) const {
    Enemys alive;
    getAliveEnemys(column, alive);
    if (alive.empty()) return std::nullopt;
    return alive;
}

void ServerBattleMap::getAliveEnemys(std::int32_t column, Enemys& out) const { aliveOfColumn(grids, column, out); }

void ServerBattleMap::getAliveEnemys(std::int32_t column, EnemyRefs& out) const { aliveOfColumn(grids, column, out); }

#pragma once
// What the break-up and the level-up share of their hero grids: the three orders and their
// buttons, and the recycling grid laid out a few to a line. Each window names its own sorts.
#include <functional>
#include <memory>
#include <vector>

#include "ui/CommonUtil.h"

class GameButton;
class HeroData;
class HeroItem_New;
class ScrollViewLoop;
namespace engine {
class SceneObject;
}

namespace hero_pick_grid {

using Heroes = std::vector<std::shared_ptr<HeroData>>;

// A window's sort for each order.
struct Sorts {
    void (*byPower)(Heroes&);
    void (*byElement)(Heroes&);
    void (*byName)(Heroes&);
};

// Sorts by `type`; any order but name and element is power. Returns the order taken.
HeroListSortType Sort(HeroListSortType type, Heroes& heroes, const Sorts& sorts);

// The sort menu: `opener` shows it with the order in use lit, its backdrop hides it, and each
// order's button, lit or not, sorts by that order.
void WireSortMenu(engine::SceneObject* viewRoot, GameButton* opener, std::function<HeroListSortType()> current,
                  std::function<void(HeroListSortType)> sort);
// The lit button is the order in use.
void ShowSortButtons(engine::SceneObject* viewRoot, HeroListSortType current);

struct Layout {
    int columns = 5;
    int cells = 0;
    float rowHeight = 0;
    // Adds one row to the content; null when no more can be made.
    std::function<HeroItem_New*(engine::SceneObject& content)> addRow;
};

// Keeps `type` for the next opening, closes the sort menu and lays `grid` out for `count` heroes,
// adding rows until `layout.cells` stand or the count is reached. False where there is no grid.
bool LayOut(engine::SceneObject* viewRoot, HeroListSortType type, ScrollViewLoop* grid, int count, const Layout& layout);

}  // namespace hero_pick_grid

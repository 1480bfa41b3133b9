/*
 * Sorts a hero list by one of three orders, runs the menu that picks the order, and sizes the
 * recycling grid that shows the result. WireSortMenu only reports the choice to its sort callback;
 * the menu closes through its backdrop or when LayOut runs.
 */
#include "features/heroes/HeroPickGrid.h"

#include <algorithm>
#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/viewparts/ViewElements.h"
#include "ui/DialogWindow.h"
#include "ui/GameButton.h"
#include "ui/ScrollViewLoop.h"

namespace hero_pick_grid {

namespace {
void ShowSortMenu(engine::SceneObject* viewRoot, bool shown) {
    hero_view::Show(hero_view::Find(viewRoot, "gameObject_Sort"), shown);
    hero_view::Show(hero_view::Find(viewRoot, "gameButton_SortBg"), shown);
}
}  // namespace

HeroListSortType Sort(HeroListSortType type, Heroes& heroes, const Sorts& sorts) {
    if (type == HeroListSortType::Name) sorts.byName(heroes);
    else if (type == HeroListSortType::Element) sorts.byElement(heroes);
    else {
        // The type is rewritten so that the caller gets back the order really applied.
        type = HeroListSortType::Power;
        sorts.byPower(heroes);
    }
    return type;
}

void WireSortMenu(engine::SceneObject* viewRoot, GameButton* opener, std::function<HeroListSortType()> current,
                  std::function<void(HeroListSortType)> sort) {
    DialogWindow::OnClick(opener, [viewRoot, current] {
        // The order is asked for at each opening, so the lit button follows later changes. The raw
        // viewRoot must outlive these handlers.
        ShowSortButtons(viewRoot, current());
        ShowSortMenu(viewRoot, true);
    });
    DialogWindow::OnClick(hero_view::Find<GameButton>(viewRoot, "gameButton_SortBg"), [viewRoot] { ShowSortMenu(viewRoot, false); });
    constexpr HeroListSortType kOrders[] = {HeroListSortType::Power, HeroListSortType::Element, HeroListSortType::Name};
    for (const std::string suffix : {"", "Or"})
        for (int i = 0; i < 3; ++i)
            DialogWindow::OnClick(hero_view::Find<GameButton>(viewRoot, hero_view::kSortEntries[i] + suffix),
                                  [sort, order = kOrders[i]] { sort(order); });
}

void ShowSortButtons(engine::SceneObject* viewRoot, HeroListSortType current) {
    // The enum's number serves as an index into kSortEntries, so both must keep the same order, as
    // must kOrders above.
    const int lit = static_cast<int>(current);
    for (int i = 0; i < 3; ++i) {
        hero_view::Show(hero_view::Find(viewRoot, hero_view::kSortEntries[i]), i != lit);
        hero_view::Show(hero_view::Find(viewRoot, std::string(hero_view::kSortEntries[i]) + "Or"), i == lit);
    }
}

bool LayOut(engine::SceneObject* viewRoot, HeroListSortType type, ScrollViewLoop* grid, int count, const Layout& layout) {
    // The order is saved and the menu closed even when there is no grid to lay out.
    CommonUtil::SetHeroListSortType(type);
    ShowSortMenu(viewRoot, false);
    if (!grid || !grid->content()) return false;
    grid->LoopState = true;
    grid->GroupSize = layout.columns;
    grid->Spacing = 2.3f;
    grid->ChildSize = {215, layout.rowHeight};
    grid->MaxCount = count;
    engine::SceneObject& content = grid->content()->gameObject();
    const int wanted = std::min(count, layout.cells);
    // Counting from the children already present means a repeat call adds only what is lacking.
    // For 40 heroes, 25 cells and 10 existing rows, 15 are added; surplus rows are not removed
    // here.
    for (int i = content.childCount(); i < wanted; ++i) {
        HeroItem_New* row = layout.addRow(content);
        if (!row) break;
        row->gameObject().SetActive(true);
    }
    return true;
}

}  // namespace hero_pick_grid

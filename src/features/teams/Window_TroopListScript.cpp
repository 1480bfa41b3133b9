/*
 * Shows the player's troops as a sorted grid and lets the player switch between two orders through
 * a small popup. Opening the window and picking an order both run through sortBy, which reads the
 * list again from TroopModel, sorts it, and has initUI store the order and refill the grid. While
 * the window is open it also listens to the model's update event and redraws the cards of the
 * changed troop. Tapping a card opens the level-up window for it.
 */
#include "features/teams/Window_TroopListScript.h"

#include <algorithm>
#include <any>

#include "features/viewparts/ViewElements.h"
#include "features/teams/TroopRules.h"
#include "features/teams/TroopsItem_New.h"
#include "features/teams/Window_TroopLevelUpScript.h"
#include "state/TroopData.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UITwoManager.h"

namespace {
// Indexes 0 and 2 sort by rarity, 1 and 3 by element; OnInit and setBottonState both rely on these
// positions.
const char* const kTroopSortButtons[] = {"gameObject_Sort/gameButton_SortByRaRity", "gameObject_Sort/gameButton_SortByElement",
                                         "gameObject_Sort/gameButton_SortByRaRityOr", "gameObject_Sort/gameButton_SortByElementOr"};
}  // namespace

Window_TroopListScript::~Window_TroopListScript() { TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_); }

void Window_TroopListScript::OnInit() {
    DialogWindow::OnInit();
    grid_ = Bind<ScrollViewLoop>("scrollViewLoop_TroopLoopList");
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [] { UITwoManager::HideWindow(Id); });
    OnClick(Bind<GameButton>("Rect_SortList/gameButton_SortSelect"), [this] { sortList(); });
    OnClick(Bind<GameButton>("gameButton_SortBg"), [this] { closeSort(); });
    OnClick(Bind<GameButton>(kTroopSortButtons[0]), [this] { sortByRaRity(); });
    OnClick(Bind<GameButton>(kTroopSortButtons[2]), [this] { sortByRaRity(); });
    OnClick(Bind<GameButton>(kTroopSortButtons[1]), [this] { sortByElement(); });
    OnClick(Bind<GameButton>(kTroopSortButtons[3]), [this] { sortByElement(); });
}

void Window_TroopListScript::OnData() {
    DialogWindow::OnData();
    troopListSortType_ = CommonUtil::GetTroopListSortType();
    // Removing before adding keeps a single subscription when OnData runs again on a window that
    // is still subscribed.
    TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_);
    TroopModel::Instance().OnGengxin.Add(onTroopUpdate_);
    sortBy(troopListSortType_);
}

void Window_TroopListScript::OnClose() {
    DialogWindow::OnClose();
    TroopModel::Instance().OnGengxin.Remove(onTroopUpdate_);
}

void Window_TroopListScript::sortByRaRity() { sortBy(TroopListSortType::Rarity); }
void Window_TroopListScript::sortByElement() { sortBy(TroopListSortType::Element); }

// The list is read again from the model on each sort, so troops gained or spent since the last one
// are picked up here.
void Window_TroopListScript::sortBy(TroopListSortType type) {
    troopDatas_ = TroopModel::Instance().GetSYValue();
    troop_rules::SortForList(troopDatas_, type);
    troopListSortType_ = type;
    initUI();
}

void Window_TroopListScript::sortList() {
    setBottonState();
    hero_view::Show(Bind("gameObject_Sort"), true);
    hero_view::Show(Bind("gameButton_SortBg"), true);
}

void Window_TroopListScript::closeSort() {
    hero_view::Show(Bind("gameObject_Sort"), false);
    hero_view::Show(Bind("gameButton_SortBg"), false);
}

// One button of each pair is visible at a time: with Element in use, 0 (rarity) and 3 (element)
// show; otherwise 1 (element) and 2 (rarity).
void Window_TroopListScript::setBottonState() {
    const bool element = troopListSortType_ == TroopListSortType::Element;
    hero_view::Show(Bind(kTroopSortButtons[0]), element);
    hero_view::Show(Bind(kTroopSortButtons[3]), element);
    hero_view::Show(Bind(kTroopSortButtons[1]), !element);
    hero_view::Show(Bind(kTroopSortButtons[2]), !element);
}

void Window_TroopListScript::initUI() {
    CommonUtil::SetTroopListSortType(troopListSortType_);
    closeSort();
    TroopsItem_New::FillGrid(grid_, static_cast<int>(troopDatas_.size()), kColumns, kCells, grid_ ? grid_->Spacing : 0,
                             [this](int index, engine::SceneObject* row) { UpdateTroopsItem(index, row); });
}

void Window_TroopListScript::UpdateTroopsItem(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<TroopsItem_New>() : nullptr;
    if (!item) return;
    // Grid rows can outnumber the troops: with 12 troops, indexes 0 to 11 are filled and a row
    // given index 12 is switched off.
    if (index < 0 || index >= static_cast<int>(troopDatas_.size())) {
        row->SetActive(false);
        return;
    }
    item->InitUI(troopDatas_[index], OpenTroopItemType::FromTroopsList, true, TroopsItem_New::NoLimit, 0,
                 [](const std::shared_ptr<TroopData>& troop) { Window_TroopLevelUpScript::Open(troop); });
    row->SetActive(true);
}

// Only cards are redrawn; troopDatas_ is neither read again nor sorted, so a troop keeps its place
// until the next sortBy.
void Window_TroopListScript::refreshUI(const std::shared_ptr<TroopData>& troop) {
    if (!troop) return;
    TroopsItem_New::EachShowing(grid_, troop->ID, [&](TroopsItem_New& item) {
        item.InitUI(troop, OpenTroopItemType::FromTroopsList, true, TroopsItem_New::NoLimit, 0,
                    [](const std::shared_ptr<TroopData>& t) { Window_TroopLevelUpScript::Open(t); });
    });
}

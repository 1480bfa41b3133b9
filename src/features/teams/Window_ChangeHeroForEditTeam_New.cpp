/*
 * Lets the player pick a hero for one slot of a team from a sortable, recycling grid, with the
 * team's slots in a strip. OnOpen takes a copy of the hero list, sorts it, which also fills the
 * grid, and then fills the strip. A tap in the grid writes the hero into the slot named by
 * EditTeamNewModel's OperatePosition; a tap in the strip moves that position and refreshes the
 * view. Both paths share the model's position, so it has to be set before anything is redrawn.
 */
#include "features/teams/Window_ChangeHeroForEditTeam_New.h"

#include <algorithm>

#include "battle/flow/BattleHooks.h"
#include "config/tables/ConfHero.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/HeroListSort.h"
#include "features/viewparts/ViewElements.h"
#include "features/missions/guide/GuideManager.h"
#include "features/teams/HeroAndSoldierItem_New.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"

namespace {
// Both arrays, the sorts array in OnInit and the numeric values of HeroListSortType must keep the
// same order, since setBottonState compares the array index with the current type cast to int.
constexpr const char* kSortButtons[] = {"gameObject_Sort/gameButton_SortByPower", "gameObject_Sort/gameButton_SortByElement",
                                        "gameObject_Sort/gameButton_SortByName"};
constexpr const char* kSortButtonsOr[] = {"gameObject_Sort/gameButton_SortByPowerOr", "gameObject_Sort/gameButton_SortByElementOr",
                                          "gameObject_Sort/gameButton_SortByNameOr"};
constexpr int kGuideHeroRows = 100003, kGuideGridFirst = 240001, kGuideGridLast = 240007;
constexpr int kGuideRemoved[] = {100003, 100004, 240005, 240006};
}  // namespace

void Window_ChangeHeroForEditTeam_New::OnInit() {
    SlotPickerWindow::OnInit();
    OnClick(Bind<GameButton>("Rect_HeroBottom/Image_Bg/Rect_SortList/gameButton_SortSelect"), [this] { sortList(); });
    OnClick(Bind<GameButton>("gameButton_SortBg"), [this] { closeSort(); });
    const std::function<void()> sorts[] = {[this] { sortByPower(); }, [this] { sortByElement(); }, [this] { sortByName(); }};
    for (int i = 0; i < 3; ++i) {
        // Both looks of a sort entry get the same action, so tapping the one already in force
        // sorts again, closes the menu and returns the grid to its start.
        for (const char* path : {kSortButtons[i], kSortButtonsOr[i]}) {
            GameButton* button = Bind<GameButton>(path);
            if (button) button->IsPlayAnim = false;
            OnClick(button, sorts[i]);
        }
    }
    grid_ = Bind<ScrollViewLoop>("Rect_HeroBottom/Image_Bg/scrollViewLoop_HeroLoopList");
}

void Window_ChangeHeroForEditTeam_New::OnOpen() {
    SlotPickerWindow::OnOpen();
    TeamData& team = showTeam();
    // The opening slot comes from the window's parameter; RefreshView later asks the model
    // instead, because the player may have moved to another slot by then. An empty slot is
    // recorded as 0.
    const auto hero = team.GetHeroData(param_.OperatePosition);
    EditTeamNewModel::Instance().OperateDataId = hero ? hero->ID : 0;
    // The list is empty until the hero store is ready. It is taken once per opening, and later
    // refreshes redraw this same sequence.
    heroDatas_ = HeroModel::Instance().IsInit() ? HeroModel::Instance().GetSYValue() : std::vector<std::shared_ptr<HeroData>>{};
    // Keeps the sort used last and fills the grid as well, so no separate SetHeroList call is
    // needed here.
    sortBy(heroListSortType_);
    SetPowerAndCost(false);
    fillStrip();
    if (engine::SceneObject* ok = Bind("Rect_Top/Image_BgOK/GameButton_HeroOK"))
        for (int step : kGuideConfirmSteps) DialogServices::GuideManagerAdd(step, ok);
}

void Window_ChangeHeroForEditTeam_New::OnClose() {
    SlotPickerWindow::OnClose();
    for (int step : kGuideRemoved) DialogServices::GuideManagerRemove(step);
    // The cards are given back before Pool lets go of them. The next opening makes cards again for
    // whatever the grid's content then lacks.
    for (const auto& row : Pool) HeroItem_New::RecycleHeroItem_New(row.get());
    Pool.clear();
}

// Brings the view in line with the operated slot after it changed. The heroes are neither fetched
// nor sorted again, and the grid keeps its scroll place.
void Window_ChangeHeroForEditTeam_New::RefreshView() {
    TeamData& team = showTeam();
    const auto hero = team.GetHeroData(EditTeamNewModel::Instance().OperatePosition);
    EditTeamNewModel::Instance().OperateDataId = hero ? hero->ID : 0;
    SetPowerAndCost(true);
    fillStrip();
    SetHeroList(false);
}

// ---- the sort menu ----

void Window_ChangeHeroForEditTeam_New::sortBy(HeroListSortType type) {
    if (type == HeroListSortType::Name) HeroListSort::HeroByName(heroDatas_);
    else if (type == HeroListSortType::Element) HeroListSort::HeroByElement(heroDatas_);
    else {
        // Power is also the fallback for any type other than Name and Element. The partition below
        // is stable, so the others keep their power order: with powers 900, 800 and 700, where the
        // guide's hero has 700, the result is 700, 900, 800.
        HeroListSort::HeroByPower(heroDatas_);
        // While a guide runs its hero leads the power order (and only that order).
        if (StateHooks::IsGuide())
            std::stable_partition(heroDatas_.begin(), heroDatas_.end(), [](const std::shared_ptr<HeroData>& h) {
                return h && h->ConfHero && h->ConfHero->sn == GuideId::Guide_Hero2;
            });
    }
    // Stored before SetHeroList, which passes the current type on to CommonUtil.
    heroListSortType_ = type;
    SetHeroList(true);
}

void Window_ChangeHeroForEditTeam_New::sortByPower() { sortBy(HeroListSortType::Power); }
void Window_ChangeHeroForEditTeam_New::sortByElement() { sortBy(HeroListSortType::Element); }
void Window_ChangeHeroForEditTeam_New::sortByName() { sortBy(HeroListSortType::Name); }

void Window_ChangeHeroForEditTeam_New::sortList() {
    // The menu's buttons are set before it appears, so it opens with the current order marked.
    setBottonState();
    hero_view::Show(Bind("gameObject_Sort"), true);
    hero_view::Show(Bind("gameButton_SortBg"), true);
}

void Window_ChangeHeroForEditTeam_New::closeSort() {
    hero_view::Show(Bind("gameObject_Sort"), false);
    hero_view::Show(Bind("gameButton_SortBg"), false);
}

// Exactly one look of each pair is visible: the "Or" button for the order in force, the plain one
// for the other two.
void Window_ChangeHeroForEditTeam_New::setBottonState() {
    const int current = static_cast<int>(heroListSortType_);
    for (int i = 0; i < 3; ++i) {
        hero_view::Show(Bind(kSortButtons[i]), i != current);
        hero_view::Show(Bind(kSortButtonsOr[i]), i == current);
    }
}

// ---- the grid ----

void Window_ChangeHeroForEditTeam_New::SetHeroList(bool reset) {
    CommonUtil::SetHeroListSortType(heroListSortType_);
    closeSort();
    if (!grid_ || !grid_->content()) return;
    grid_->LoopState = true;
    grid_->GroupSize = kColumns;
    grid_->MaxCount = static_cast<int>(heroDatas_.size());
    grid_->Spacing = 2.3f;
    grid_->ChildSize = {205, 500};
    engine::SceneObject& content = grid_->content()->gameObject();
    const int wanted = std::min(static_cast<int>(heroDatas_.size()), loopNumber);
    // Starts at the number of children already there, so only missing cards are made: with 12
    // present and 15 wanted, three are added. If no card can be had the loop stops and the grid
    // runs with fewer.
    for (int i = content.childCount(); i < wanted; ++i) {
        HeroItem_New* row = HeroItem_New::GetHeroItemByPool(&content);
        if (!row) break;
        Pool.push_back(row);
        row->gameObject().SetActive(true);
    }
    grid_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateAllHeroItemInfo(index, row); };
    grid_->InitScrollView(reset ? 0 : grid_->UpIndex() * kColumns, true, reset);
    const int step = BattleHooks::GuideId();
    // The range leaves out its first number, so steps 240002 to 240007 get the fixed scroll
    // offset. It has to follow InitScrollView, which sets the view's starting place.
    if (step > kGuideGridFirst && step <= kGuideGridLast)
        if (auto* rect = grid_->content()) rect->SetAnchoredPosition({rect->anchoredPosition().x, 500});
}

void Window_ChangeHeroForEditTeam_New::UpdateAllHeroItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<HeroItem_New>() : nullptr;
    if (!item) return;
    std::shared_ptr<HeroData> hero;
    const bool inside = index >= 0 && index < static_cast<int>(heroDatas_.size());
    if (inside) hero = heroDatas_[static_cast<std::size_t>(index)];
    // Cells past the last hero are hidden, and IniUI still runs with a null hero, so a reused card
    // does not keep the hero it showed before.
    row->SetActive(inside);
    item->IniUI(hero, OpenHeroInfoType::FromEditTeam, true, heroLimitStar_,
                [this](const std::shared_ptr<HeroData>& h) { OnClickListHero(h); }, nullptr);
}

void Window_ChangeHeroForEditTeam_New::OnClickListHero(const std::shared_ptr<HeroData>& hero) {
    if (!hero || !hero->ConfHero) return;
    // A hero at the limit passes and one above it is refused: with a limit of 4, star 4 can be
    // placed and star 5 does nothing.
    if (heroLimitStar_ < hero->ConfHero->star) return;
    EditTeamNewModel& model = EditTeamNewModel::Instance();
    if (model.GetTeamCostIsExceed(param_.TeamID, hero->TeamCost)) {
        TipManager::Instance().ShowErrorTip("player_team_cost_upper_limit_001", 0, true, 1);
        return;
    }
    // The slot is the model's OperatePosition and not the one in param_, since OnClickHero may
    // have moved it after opening. The guide advances only after a hero was placed; a refused tap
    // leaves it waiting.
    model.SetTeamHeroInfo(param_.TeamID, model.OperatePosition, hero->ID, troopLimitStar_);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// ---- the strip ----

void Window_ChangeHeroForEditTeam_New::fillStrip() {
    TeamData& team = showTeam();
    // The visitor holds team by reference and is meant for use during this call only. The tap
    // handler stored in the slot captures just this window.
    SetTeamInfo([this, &team](HeroAndSoldierItem_New& slot, std::int32_t position) {
        slot.initUI(team.GetHeroData(position), team.GetTroopData(position), [this](std::int32_t p) { OnClickHero(p); }, nullptr,
                    ShowHeroAndSoldierType::ShowHero, position, nullptr);
        // The operated slot is the one the list serves: a tap on its hero has nothing to switch to.
        if (HeroItem_New* hero = slot.heroData() ? slot.heroItem() : nullptr)
            if (auto* button = hero->GetComponent<GameButton>()) button->IsButtonEnable = position != EditTeamNewModel::Instance().OperatePosition;
    });
}

void Window_ChangeHeroForEditTeam_New::OnClickHero(std::int32_t position) {
    // Must come first, because RefreshView reads the hero from this position and fillStrip uses it
    // to decide which slot takes no tap.
    EditTeamNewModel::Instance().OperatePosition = position;
    RefreshView();
}

/*
 * Keeps the picker's choices in teamItemDict_, a map from slot number to item id, and redraws both
 * halves of the window from it after each change. OnData has to run before OnOpen, because the
 * item list needs the star limit and the slots need the team id. From then on a tap in the grid or
 * on a slot card changes the map and calls ShowInfo, which rebuilds the cards and refills the
 * grid. The close button and OnBack both end in hiding the window, and the write to
 * EditTeamNewModel happens in OnClose alone.
 */
#include "features/teams/Window_ChangeItemForEditTeam_New.h"

#include <algorithm>

#include "config/tables/ConfSpecialAttack.h"
#include "engine/Format.h"
#include "features/teams/ItemForEditTeamRows.h"
#include "features/teams/TeamRows.h"
#include "foundation/OrbexUtil.h"
#include "state/EditTeamNewModel.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "state/TeamData.h"
#include "ui/DialogServices.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr std::int32_t kBattleItems = 1;
}  // namespace

void Window_ChangeItemForEditTeam_New::OnInit() {
    DialogWindow::OnInit();
    SetText(Bind<engine::Text>("Rect_TopItem/Text_ItemTitle"), team_rows::UpperText("UI_Windows_MainUIScript_11"));
    OnClick(Bind<GameButton>("Rect_TopItem/GameButton_CloseItem"), [this] { closeItemEdit(); });
    description_ = Bind<engine::Text>("GameButton_Line/Text");
    slotHolder_ = Bind("Rect_TeamItemPos");
    grid_ = Bind<ScrollViewLoop>("ScrollView_Item");
}

void Window_ChangeItemForEditTeam_New::OnData() {
    DialogWindow::OnData();
    // The reset drops the values of the previous opening before the new parameter is read.
    param_ = Param{};
    ReadParam(param_);
    limitStar_ = ConfSpecialAttack::LimitsOf(param_.specialAttackSn).itemStar;
    const auto special = ConfSpecialAttack::Get(param_.specialAttackSn);
    SetText(description_, special ? engine::Format("<color=#F76E18>{0}</color>", team_rows::Text("special_team_item_title_001"))
                                  : team_rows::Text("UI_Window_EditTeamScript_08"));
}

void Window_ChangeItemForEditTeam_New::OnOpen() {
    DialogWindow::OnOpen();
    allItemList_ = ItemModel::Instance().GetItemForTypeAndStar(kBattleItems, limitStar_);
    currentTeamData_ = &EditTeamNewModel::Instance().GetShowTeamData(param_.TeamID);
    // Slot numbers start at 1 while itemList starts at 0, so itemList[0] becomes slot 1. A list
    // shorter than four leaves the last slots without an entry, which counts as empty just as an
    // id of 0 does.
    teamItemDict_.clear();
    for (std::size_t i = 0; i < currentTeamData_->itemList.size(); ++i)
        teamItemDict_[static_cast<int>(i) + 1] = currentTeamData_->itemList[i];
    ShowInfo();
    if (engine::SceneObject* close = Bind("Rect_TopItem/GameButton_CloseItem")) DialogServices::GuideManagerAdd(kGuideClose, close);
}

void Window_ChangeItemForEditTeam_New::OnClose() {
    DialogWindow::OnClose();
    EditTeamNewModel::Instance().SetTeamItemInfo(param_.TeamID, &teamItemDict_);
    DialogServices::GuideManagerRemove(ItemForEditTeamListItem_New::GuideStep);
    DialogServices::GuideManagerRemove(kGuideClose);
}

void Window_ChangeItemForEditTeam_New::OnBack() {
    DialogWindow::OnBack();
    closeItemEdit();
}

// Returns null for an id of 0 or below, so a cleared slot and an id the model finds no item for
// both read as an empty slot.
std::shared_ptr<ItemData> Window_ChangeItemForEditTeam_New::owned(std::int32_t id) {
    if (id <= 0 || !ItemModel::Instance().IsInit()) return nullptr;
    return ItemModel::Instance().KeyChaData(id);
}

bool Window_ChangeItemForEditTeam_New::holds(std::int32_t id) const {
    return std::any_of(teamItemDict_.begin(), teamItemDict_.end(), [id](const auto& slot) { return slot.second == id; });
}

// A missing entry or one without an owned item leaves room. With {1:7, 2:0, 3:9, 4:5} there are
// four entries, yet slot 2 holds 0, so the team isn't full.
bool Window_ChangeItemForEditTeam_New::IsFull() const {
    if (teamItemDict_.size() < kSlots) return false;
    return std::all_of(teamItemDict_.begin(), teamItemDict_.end(), [](const auto& slot) { return owned(slot.second) != nullptr; });
}

void Window_ChangeItemForEditTeam_New::ShowInfo() {
    SetTeamItemInfo();
    SetItemList();
}

void Window_ChangeItemForEditTeam_New::SetTeamItemInfo() {
    if (!slotHolder_) return;
    // The old cards go at once, before the new ones are added under the same holder; otherwise
    // each refresh would pile four more onto it.
    OrbexUtil::ClearChildrenImmediate(&slotHolder_->transform());
    for (int slot = 1; slot <= kSlots; ++slot) {
        ItemForEditTeamTop_New* card = ItemForEditTeamTop_New::GetItemForEdit(slotHolder_);
        if (!card) continue;
        const auto it = teamItemDict_.find(slot);
        card->InitUI(it == teamItemDict_.end() ? nullptr : owned(it->second), slot, [this](int position) { OnClickDown(position); });
        card->gameObject().SetActive(true);
    }
}

void Window_ChangeItemForEditTeam_New::SetItemList() {
    if (!grid_ || !grid_->content()) return;
    grid_->GroupSize = kColumns;
    grid_->LoopState = true;
    grid_->MaxCount = static_cast<int>(allItemList_.size());
    grid_->Spacing = 0;
    grid_->ChildSize = {318, 445};
    engine::SceneObject& content = grid_->content()->gameObject();
    // The grid reuses its cells, so twelve are enough for a long list: 30 items get 12 cells, 5
    // items get 5. The loop below starts at the present child count and adds only what is lacking.
    const int wanted = std::min(static_cast<int>(allItemList_.size()), kCells);
    for (int i = content.childCount(); i < wanted; ++i)
        if (auto* row = ItemForEditTeamListItem_New::GetItemForBag(&content)) row->gameObject().SetActive(true);
    grid_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateItemListInfo(index, row); };
    // Kept where the player scrolled to: a refresh starts from the first line shown.
    grid_->InitScrollView(grid_->UpIndex() * kColumns, true, false);
}

void Window_ChangeItemForEditTeam_New::UpdateItemListInfo(int index, engine::SceneObject* row) {
    if (!row) return;
    auto* cell = row->GetComponent<ItemForEditTeamListItem_New>();
    // An index past the list hides the cell instead of leaving the item it showed before; the
    // SetActive(true) below brings it back when it is reused.
    if (index < 0 || static_cast<std::size_t>(index) >= allItemList_.size() || !cell) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    const auto& item = allItemList_[static_cast<std::size_t>(index)];
    cell->InitUI(item, holds(item->ID), [this](const std::shared_ptr<ItemData>& picked) { OnClickListItem(picked); });
}

void Window_ChangeItemForEditTeam_New::OnClickListItem(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    // The duplicate test comes before the full test, so tapping an item that already sits in a
    // full team gives the duplicate tip.
    if (holds(item->ID)) {
        TipManager::Instance().ShowErrorTip("UI_Window_EditTeamScript_18", 0, true, 1);
        return;
    }
    if (IsFull()) {
        TipManager::Instance().ShowErrorTip("UI_Window_EditTeamScript_19", 0, true, 1);
        return;
    }
    // The lowest free slot wins: with {1:7, 2:0, 3:9} the item goes into slot 2, not slot 4. An id
    // that no longer resolves to an owned item is overwritten too.
    for (int slot = 1; slot <= kSlots; ++slot) {
        const auto it = teamItemDict_.find(slot);
        if (it == teamItemDict_.end() || !owned(it->second)) {
            teamItemDict_[slot] = item->ID;
            break;
        }
    }
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
    ShowInfo();
}

void Window_ChangeItemForEditTeam_New::OnClickDown(int position) {
    // The entry is set to 0 rather than erased, and the items in the other slots keep their
    // places.
    teamItemDict_[position] = 0;
    ShowInfo();
}

void Window_ChangeItemForEditTeam_New::closeItemEdit() {
    TipManager::Instance().HideErrorTip();
    WindowMemoryManager::HideWindow(Id);
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

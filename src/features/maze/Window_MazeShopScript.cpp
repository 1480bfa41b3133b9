/*
 * Runs one window as a shop or as a bag, chosen by from(), over a looping list with a small pool
 * of rows. OnData fills the list that the mode needs, buildList sizes the scroll view, and
 * updateRow binds a pooled row to the entry it is to show. The selection is an entry index kept by
 * the window: a toggle reports through SelectItem to SetSelectIndex, which refreshes the detail
 * panel. In bag mode the item model's events keep the entries current through refreshItem and
 * removeItem until the window closes.
 */
#include "features/maze/Window_MazeShopScript.h"

#include <algorithm>

#include "assets/managers/IconType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfItem.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/UGUIHelper.h"
#include "features/maze/MazeModel.h"
#include "features/maze/MazeParams.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

engine::SceneObject* Part(engine::SceneObject* row, std::string_view path) {
    engine::Transform* t = row ? row->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}
template <class T>
T* PartOf(engine::SceneObject* row, std::string_view path) {
    engine::SceneObject* o = Part(row, path);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// ---- a row ----

MazeShopItemCtrl::MazeShopItemCtrl(engine::SceneObject* row, Window_MazeShopScript* owner) : row_(row), shop(owner) {
    // The listener captures this, so a controller must keep its address; the window holds each one
    // by unique_ptr, and growing rows_ does not move it.
    if (auto* toggle = PartOf<engine::Toggle>(row_, "Toggle")) toggle->onValueChanged.AddListener([this](bool on) { SelectItem(on); });
}

void MazeShopItemCtrl::InitShopUI(const ConfShop& good, int i) {
    DialogWindow::SetText(PartOf<engine::Text>(row_, "layout/Num"), std::to_string(AmountOrNone(good.price)));
    if (engine::SceneObject* token = Part(row_, "layout/token")) token->SetActive(true);
    InitUI(good.value, i);
}

void MazeShopItemCtrl::InitBagUI(const ItemData& item, int i) {
    DialogWindow::SetText(PartOf<engine::Text>(row_, "layout/Num"), std::to_string(item.Num));
    if (engine::SceneObject* token = Part(row_, "layout/token")) token->SetActive(false);
    InitUI(item.ID, i);
}

void MazeShopItemCtrl::InitUI(int itemSn, int i) {
    if (const auto& row = ConfItem::Get(itemSn)) {
        DialogServices::SetIcon(Part(row_, "layout/Icon"), IconType::Item, row->icon);
        DialogWindow::SetText(PartOf<engine::Text>(row_, "layout/Name"), DialogWindow::Text(row->name));
    }
    // A pooled row may have shown another entry before, so index and isOn are both set anew. The
    // index has to come before SelectItem, which hands it to the shop.
    index = i;
    isOn = index == shop->SelectIndex();
    // Set without notifying, since SelectItem is called directly below. As isOn is already true
    // for the selected row, UpdateSelectItem then leaves that row alone.
    if (auto* toggle = PartOf<engine::Toggle>(row_, "Toggle")) toggle->SetIsOnWithoutNotify(isOn);
    SelectItem(isOn);
}

void MazeShopItemCtrl::SelectItem(bool on) {
    engine::SceneObject* toggle = Part(row_, "Toggle");
    // Turning off does not clear the window's index; the selection moves only when another row
    // turns on.
    if (!on) {
        if (toggle) toggle->transform().SetLocalScale({1, 1, 1});
        return;
    }
    shop->SetSelectIndex(index);
    if (toggle) toggle->transform().SetLocalScale({1.05f, 1.05f, 0});
}

// ---- the window ----

void Window_MazeShopScript::ToShop() {
    UITwoManager::HideWindow(kNotEnoughGems);
    JumpManager::Instance().Jump(eTaskJumpType::Shop, {});
}

void Window_MazeShopScript::OnInit() {
    OnClick(Bind<GameButton>("Image_Bg/GameButton_OK"), [this] { ClickOK(); });
    OnClick(Bind<GameButton>("Image_Bg/GameButton_Close"), [this] { CloseUI(); });
    list_ = Bind<ScrollViewLoop>("Image_Bg/list/scrollViewLoop_List");
}

void Window_MazeShopScript::OnData() {
    ReadParam(param_);
    selectIndex = 0;
    confShopsItem.clear();
    mazeItemData.clear();
    if (from() == From::Bag) {
        // The rows follow the order of the ids in the parameter. An id the player does not hold
        // adds none, and several entries with the same ID are all listed.
        for (int sn : param_.mazeItemList)
            for (const auto& [id, item] : ItemModel::Instance())
                if (item && item->ID == sn) mazeItemData.push_back(item);
        return;
    }
    confShopsItem = ConfShop::MazeList();
}

void Window_MazeShopScript::OnOpen() {
    DialogWindow::OnOpen();
    // The flag keeps a second opening without a close from subscribing twice.
    if (from() == From::Bag && !listening_) {
        ItemModel::Instance().OnGengxin.Add(onUpdate_);
        ItemModel::Instance().OnShanChu.Add(onDelete_);
        listening_ = true;
    }
    const bool bag = from() == From::Bag;
    SetText(Bind<engine::Text>("Image_Bg/GameButton_OK/Text_OK"), Text(bag ? "UI_Window_BagScript_10" : "shop_gift_btn_buy_purchase"));
    SetText(Bind<engine::Text>("Image_Bg/Text_Title"), Text(bag ? "migong_UI_8" : "migong_UI_9"));
    buildList();
}

std::size_t Window_MazeShopScript::Count() const { return from() == From::Bag ? mazeItemData.size() : confShopsItem.size(); }

// Runs on opening and after each removal. With five entries and index 4 selected, a removal leaves
// four and the index falls to 3. An empty list keeps its index, which the bounds checks elsewhere
// then reject.
void Window_MazeShopScript::buildList() {
    // The selection stays on a live entry after a removal.
    if (Count() > 0) selectIndex = std::min(selectIndex, static_cast<int>(Count()) - 1);
    if (auto* ok = Bind<GameButton>("Image_Bg/GameButton_OK")) ok->SetButtonEnable(Count() > 0);
    if (!list_) return;
    list_->LoopState = true;
    list_->GroupSize = kColumns;
    list_->MaxCount = static_cast<int>(Count());
    // At most kPoolRows rows are made: 40 entries use 15, 4 entries use 4. This comes before
    // InitScrollView, because updateRow ignores a row that has no controller yet.
    InitLoop(static_cast<int>(std::min<std::size_t>(Count(), kPoolRows)));
    list_->OnUpdateItem = [this](int index, engine::SceneObject* row) { updateRow(index, row); };
    list_->InitScrollView(0, true, false);
    if (Count() > 0) UpdateSelectItem();
}

void Window_MazeShopScript::InitLoop(int n) {
    engine::SceneObject* content = Bind("Image_Bg/list/scrollViewLoop_List/Viewport/Content");
    engine::SceneObject* item = Bind("Image_Bg/list/scrollViewLoop_List/Viewport/Content/Item");
    if (!content || !item) return;
    // The row template is the first row; the rows made once stay under the content.
    while (content->childCount() < n) UGUIHelper::AddChild(content, item, true);
    // Rows beyond n are only hidden: with 15 made and n at 4, rows 4 to 14 wait with their
    // controllers for a longer list.
    for (int i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* row = content->GetChild(i);
        // One controller for each row, as a second would add another listener to the same toggle.
        if (!rowOf(row)) rows_.push_back(std::make_unique<MazeShopItemCtrl>(row, this));
        row->SetActive(i < n);
    }
}

MazeShopItemCtrl* Window_MazeShopScript::rowOf(const engine::SceneObject* row) const {
    for (const auto& r : rows_)
        if (r->row() == row) return r.get();
    return nullptr;
}

void Window_MazeShopScript::updateRow(int index, engine::SceneObject* row) {
    MazeShopItemCtrl* ctrl = rowOf(row);
    if (!ctrl) return;
    // An index outside the list hides the row, so that it does not go on showing its earlier
    // entry.
    if (index < 0 || static_cast<std::size_t>(index) >= Count()) {
        row->SetActive(false);
        return;
    }
    if (from() == From::Bag) ctrl->InitBagUI(*mazeItemData[static_cast<std::size_t>(index)], index);
    else ctrl->InitShopUI(*confShopsItem[static_cast<std::size_t>(index)], index);
    row->SetActive(true);
}

void Window_MazeShopScript::SetSelectIndex(int index) {
    selectIndex = index;
    UpdateSelectItem();
}

void Window_MazeShopScript::UpdateSelectItem() {
    // SetSelectIndex stores its argument unchecked, so the bounds are tested here before the lists
    // are read.
    if (selectIndex < 0 || static_cast<std::size_t>(selectIndex) >= Count()) return;
    const int sn = from() == From::Bag ? mazeItemData[static_cast<std::size_t>(selectIndex)]->ID
                                       : confShopsItem[static_cast<std::size_t>(selectIndex)]->value;
    const auto& row = ConfItem::Get(sn);
    if (!row) return;
    DialogServices::SetIcon(Bind("Image_Bg/InfoBg/SelectIcon"), IconType::Item, row->icon);
    SetText(Bind<engine::Text>("Image_Bg/InfoBg/Des"), Text(row->tips));
    // Marks the visible row of the selected entry. It must not notify: the listener would come
    // back here through SelectItem and SetSelectIndex.
    for (auto& r : rows_)
        if (r->row()->activeSelf() && r->index == selectIndex && !r->isOn) {
            r->isOn = true;
            if (auto* toggle = PartOf<engine::Toggle>(r->row(), "Toggle")) toggle->SetIsOnWithoutNotify(true);
        }
}

void Window_MazeShopScript::ClickOK() {
    // An empty list has nothing to use or buy.
    if (selectIndex < 0 || static_cast<std::size_t>(selectIndex) >= Count()) return;
    if (from() == From::Bag) {
        // The list is not touched here; it changes when the item model's events call refreshItem
        // or removeItem.
        MazeModel::Instance().UseMazeItem(mazeItemData[static_cast<std::size_t>(selectIndex)]->ID);
        return;
    }
    const ConfShop& good = *confShopsItem[static_cast<std::size_t>(selectIndex)];
    // ToShop is static, so the purchase window receives no pointer to this one.
    UITwoManager::ShowWindow(WindowType::Window_BuyBattleItem, std::any(maze_param::BuyBattleItem{good.sn, good.value, AmountOrNone(good.price), ToShop}));
}

void Window_MazeShopScript::CloseUI() {
    WindowMemoryManager::HideWindow(Id);
    if (ShopAc) ShopAc();
}

// Swaps in the new entry at the same position, so the selection and the other rows stay valid.
// Only a visible row bound to that index is redrawn; one scrolled away reads the new entry when it
// is next bound.
void Window_MazeShopScript::refreshItem(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    auto it = std::find_if(mazeItemData.begin(), mazeItemData.end(), [&](const auto& d) { return d && d->ID == item->ID; });
    if (it == mazeItemData.end()) return;
    *it = item;
    const int index = static_cast<int>(it - mazeItemData.begin());
    for (auto& r : rows_)
        if (r->row()->activeSelf() && r->index == index) r->InitBagUI(*item, index);
}

void Window_MazeShopScript::removeItem(const std::shared_ptr<ItemData>& item) {
    if (!item) return;
    auto it = std::find_if(mazeItemData.begin(), mazeItemData.end(), [&](const auto& d) { return d && d->ID == item->ID; });
    if (it == mazeItemData.end()) return;
    // Erasing moves the later entries down by one, which makes the indexes in their rows stale, so
    // the whole list is built again.
    mazeItemData.erase(it);
    buildList();
}

// Called from both OnClose and the destructor; the flag makes the second call do nothing. The
// delegates point at this window, so they must be gone from the item model before it is destroyed.
void Window_MazeShopScript::stopListening() {
    if (!listening_) return;
    ItemModel::Instance().OnGengxin.Remove(onUpdate_);
    ItemModel::Instance().OnShanChu.Remove(onDelete_);
    listening_ = false;
}

Window_MazeShopScript::~Window_MazeShopScript() { stopListening(); }

void Window_MazeShopScript::OnClose() {
    stopListening();
    DialogWindow::OnClose();
}

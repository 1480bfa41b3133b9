/*
 * Runs the bag window: a toggle turned on calls its page handler, which frames the shared list,
 * collects the entries and fills recycled cards. OnInit binds toggles, buttons and badges; OnData
 * then subscribes to the troop and item stores, counts new entries and turns on the starting
 * page's toggle, which builds the page. Troops are read once per showing into troopDatas_, while
 * an item page reads the item store again whenever it is built. Store updates repaint matching
 * cards in place, and a removal rebuilds the shown item page. OnClose clears the new marks, turns
 * page toggles off and unsubscribes.
 */
#include "features/teams/Window_BagScript.h"

#include <algorithm>
#include <cctype>
#include <any>
#include <string>

#include "config/tables/ConfItem.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/BagRows.h"
#include "features/teams/TroopRules.h"
#include "features/teams/Window_EditTeam.h"
#include "state/EditTeamNewModel.h"
#include "state/ItemData.h"
#include "state/StateHooks.h"
#include "state/TroopData.h"
#include "config/rules/eBuildingType.h"
#include "ui/CommonUtil.h"
#include "ui/HongDian.h"
#include "ui/HongDianManager.h"
#include "ui/JumpManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/ShopWindowParam.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {
constexpr int kSummon = 2101, kHomeScreen = 3;
constexpr int kClearOnCount = 3, kClearOnClose = 1;
const char* const kTop = "Rect_Top/Toggle_Group_Top/Viewport/Content/";

// The eight toggles in badge order: Troops, BattleItems, Materials, Ascension, Crafting, General,
// Utility, Emblems.
const char* const kTogglePaths[] = {"Toggle_Troops",      "Toggle_BattleItems",
                                    "Toggle_Materials",   "Toggle_Group_Materials/Toggle_Ascension",
                                    "Toggle_Group_Materials/Toggle_Crafting", "Toggle_General",
                                    "Toggle_Group_General/Toggle_Utility",    "Toggle_Group_General/Toggle_Emblems"};
// Parallel to kTogglePaths, ToggleIndex, the handlers in OnInit, badges_ and the counts in
// setRedPoint: one index means the same toggle in all of them, so an entry added or moved in one
// has to be added or moved in the others.
const int kBadgeTypes[] = {202, 203, 204, 2041, 2042, 205, 206, 207};
enum ToggleIndex { Troops, BattleItems, Materials, Ascension, Crafting, General, Utility, Emblems };

// The rfind call with position 0 is a prefix test. Index 0 becomes
// "Rect_Top/Toggle_Group_Top/Viewport/Content/Toggle_Troops", while index 3 already starts with
// "Toggle_Group_" and stays "Toggle_Group_Materials/Toggle_Ascension", because the sub-page
// toggles sit outside the top strip.
std::string TogglePath(int index) {
    const std::string path = kTogglePaths[index];
    return path.rfind("Toggle_Group_", 0) == 0 ? path : kTop + path;
}

// Either sign is enough: a nonzero amount of new pieces or the flag on the item itself.
bool IsNew(const ItemData& item) { return item.NewAmount != 0 || item.IsNew; }
}  // namespace

// Covers a window destroyed while still subscribed. The delegates are members bound to this
// object, so a store that kept one past this point would call into a dead window.
Window_BagScript::~Window_BagScript() {
    TroopModel::Instance().OnGengxin.Remove(onTroop_);
    ItemModel::Instance().OnGengxin.Remove(onItem_);
    ItemModel::Instance().OnShanChu.Remove(onItemGone_);
}

engine::Toggle* Window_BagScript::toggle(int index) const { return Bind<engine::Toggle>(TogglePath(index)); }

void Window_BagScript::OnInit() {
    DialogWindow::OnInit();
    list_ = Bind<ScrollViewLoop>("Rect_Item");
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton_Craft"), [this] { OnClickCraft(); });
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton_Equip"), [this] { showEditteam(); });
    OnClick(Bind<GameButton>("Rect_Bottom/GameButton_GetMore"), [this] { onHandleClickGetMore(); });
    // Bound once for the window's life: a toggle turned on runs its page, turned off nothing.
    void (Window_BagScript::*handlers[])(bool) = {&Window_BagScript::onTroops,    &Window_BagScript::onBattleItems,
                                                  &Window_BagScript::onMaterials, &Window_BagScript::onAscension,
                                                  &Window_BagScript::onCrafting,  &Window_BagScript::onGeneral,
                                                  &Window_BagScript::onUtility,   &Window_BagScript::onEmblems};
    // A badge is pushed for every index, null when the dot is absent, so that badges_[i] stays in
    // step with kBadgeTypes[i]. That is why later loops test the entry before using it.
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject* dot = Bind(TogglePath(i) + "/RedDotItem");
        HongDian* badge = dot ? dot->GetComponent<HongDian>() : nullptr;
        if (dot && !badge) badge = dot->AddComponent<HongDian>();
        badges_.push_back(badge);
        if (engine::Toggle* t = toggle(i)) {
            // The member pointer is copied into the lambda, since the handlers array is gone once
            // OnInit returns.
            auto handler = handlers[i];
            t->onValueChanged.AddListener([this, handler](bool on) { (this->*handler)(on); });
        }
    }
}

void Window_BagScript::OnData() {
    DialogWindow::OnData();
    itemDatas_.clear();
    for (int i = 0; i < 8; ++i)
        if (badges_[i]) HongDianManager::Instance().AddDian(kBadgeTypes[i], badges_[i]);
    // However often the bag shows, each store event reaches it once.
    if (!listening_) {
        listening_ = true;
        TroopModel::Instance().OnGengxin.Add(onTroop_);
        ItemModel::Instance().OnGengxin.Add(onItem_);
        ItemModel::Instance().OnShanChu.Add(onItemGone_);
    }
    // Reset on each showing because param_ keeps its former value. The pointer form of any_cast
    // gives null for empty data or another type instead of throwing, and the window then opens on
    // the troops page.
    hasParam_ = false;
    if (const auto* p = std::any_cast<Param>(&Data())) {
        param_ = *p;
        hasParam_ = true;
    }
    initData();
}

void Window_BagScript::OnOpen() {
    DialogWindow::OnOpen();
    std::string title = Text("UI_Windows_MainUIScript_11");
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(Bind<engine::Text>("Rect_Top/Text_Title"), title);
}

void Window_BagScript::initData() {
    // Has to come first: besides counting, setRedPoint loads troopDatas_, which the next line
    // sorts and the troops page then shows in that order.
    setRedPoint();
    troop_rules::SortForBag(troopDatas_);
    if (hasParam_) setPage(param_.type);
    else if (engine::Toggle* t = toggle(Troops)) t->set_isOn(true);
    materialsType_ = MaterialsType::Ascension;
}

// Chooses a page by turning its toggle on; the toggle's listener does the building. A value that
// matches no case leaves index at -1 and changes nothing.
void Window_BagScript::setPage(BagPage page) {
    int index = -1;
    switch (page) {
        case BagPage::Troops: index = Troops; break;
        case BagPage::BattleItems: index = BattleItems; break;
        case BagPage::Materials: index = Materials; break;
        case BagPage::General:
            // Set before the toggle is turned on, because onGeneral runs from that change and
            // reads generalType_ to pick the sub-page.
            generalType_ = GeneralType::Utility;
            index = General;
            break;
    }
    if (index < 0) return;
    if (engine::Toggle* t = toggle(index)) t->set_isOn(true);
}

// Counts the new entries per toggle and hands the totals to the badge manager. It also refreshes
// troopDatas_, so calling it again would drop the order that initData gave the troops.
void Window_BagScript::setRedPoint() {
    int counts[8] = {};
    troopDatas_ = TroopModel::Instance().GetSYValue();
    for (const auto& troop : troopDatas_) counts[Troops] += troop->IsNew ? 1 : 0;
    for (const auto& item : ItemModel::Instance().GetSYValue()) {
        // Items without a configuration row have no type to sort them under, so they are left out
        // here just as takeItems leaves them out of the pages.
        if (!item->ConfItem || !IsNew(*item)) continue;
        switch (item->ConfItem->type) {
            case 1: ++counts[BattleItems]; break;
            case 2: ++counts[Crafting]; break;
            case 3: ++counts[Ascension]; break;
            // Types 4 and 5 share the Utility page, matching the pair that onUtility passes to
            // takeItems.
            case 4:
            case 5: ++counts[Utility]; break;
            case 8: ++counts[Emblems]; break;
            default: break;
        }
    }
    // A parent toggle shows the sum of its sub-pages: two new items of type 3 and one of type 2
    // give Ascension 2, Crafting 1 and Materials 3. Both sums must follow the loop that fills
    // their parts.
    counts[Materials] = counts[Ascension] + counts[Crafting];
    counts[General] = counts[Utility] + counts[Emblems];
    for (int i = 0; i < 8; ++i) HongDianManager::Instance().SetDianShu(kBadgeTypes[i], counts[i], 0);
    CommonUtil::ClearRedPoint(kClearOnCount);
}

// Fits the one shared list to the page and shows the parts that page needs. Only the vertical
// offsets change. Going from a top of -252 to -383 lowers the list's upper edge by 131 units on
// the pages with sub-page toggles, and a bottom of 0 lets it fill the space of the hidden bottom
// bar.
void Window_BagScript::pageFrame(float top, float bottom, bool materials, bool general, bool bottomBar, bool equip,
                                 bool craft) {
    if (auto* rect = list_ ? list_->GetComponent<engine::RectTransform>() : nullptr) {
        rect->SetOffsetMax({rect->offsetMax().x, top});
        rect->SetOffsetMin({rect->offsetMin().x, bottom});
    }
    hero_view::Show(Bind("Toggle_Group_Materials"), materials);
    hero_view::Show(Bind("Toggle_Group_General"), general);
    hero_view::Show(Bind("Rect_Bottom"), bottomBar);
    hero_view::Show(Bind("Rect_Bottom/GameButton_Equip"), equip);
    // Follows the bar itself: both pages that show the bar, troops and battle items, have a place
    // to get more from.
    hero_view::Show(Bind("Rect_Bottom/GameButton_GetMore"), bottomBar);
    hero_view::Show(Bind("Rect_Bottom/GameButton_Craft"), craft);
}

// Refills itemDatas_ from the store with the given types. Everything it keeps has a ConfItem, and
// the sort in initItemList relies on that when it reads star and order without a check.
void Window_BagScript::takeItems(std::initializer_list<int> types) {
    itemDatas_.clear();
    for (const auto& item : ItemModel::Instance().GetSYValue())
        if (item->ConfItem && std::find(types.begin(), types.end(), item->ConfItem->type) != types.end())
            itemDatas_.push_back(item);
}

// The frame comes before the list is started, so the cards are laid out in the page's final area.
// Being turned off needs no work, as the page turned on next replaces the content.
void Window_BagScript::onTroops(bool on) {
    if (!on) return;
    pageFrame(-252, 184, false, false, true, true, false);
    initTroopList();
}

void Window_BagScript::onBattleItems(bool on) {
    if (!on) return;
    pageFrame(-252, 184, false, false, true, false, true);
    takeItems({1});
    initItemList(BagPage::BattleItems);
}

// Shows the sub-page toggles and leaves the list to onAscension or onCrafting, which run when the
// chosen toggle turns on.
void Window_BagScript::onMaterials(bool on) {
    if (!on) return;
    pageFrame(-383, 0, true, false, false, false, false);
    engine::Toggle* ascension = toggle(Ascension);
    engine::Toggle* crafting = toggle(Crafting);
    // Both go off first so that turning the chosen one on is a real change and its listener fires,
    // even if it was on already. The off calls return early in their handlers and leave
    // materialsType_ as it was for the choice below.
    if (ascension) ascension->set_isOn(false);
    if (crafting) crafting->set_isOn(false);
    engine::Toggle* chosen = materialsType_ == MaterialsType::Crafting ? crafting : ascension;
    if (chosen) chosen->set_isOn(true);
}

void Window_BagScript::onGeneral(bool on) {
    if (!on) return;
    pageFrame(-383, 0, false, true, false, false, false);
    engine::Toggle* utility = toggle(Utility);
    engine::Toggle* emblems = toggle(Emblems);
    if (utility) utility->set_isOn(false);
    if (emblems) emblems->set_isOn(false);
    // Read after both toggles were turned off, which does not touch generalType_: returning to
    // this page within a showing brings back the sub-page used last.
    engine::Toggle* chosen = generalType_ == GeneralType::Emblems ? emblems : utility;
    if (chosen) chosen->set_isOn(true);
}

void Window_BagScript::onAscension(bool on) {
    if (!on) return;
    // Remembered before the list is built, so that onMaterials can select this sub-page again and
    // rebuildShownPage knows which of the two to refill.
    materialsType_ = MaterialsType::Ascension;
    takeItems({3});
    initItemList(BagPage::Materials);
}

void Window_BagScript::onCrafting(bool on) {
    if (!on) return;
    materialsType_ = MaterialsType::Crafting;
    takeItems({2});
    initItemList(BagPage::Materials);
}

void Window_BagScript::onUtility(bool on) {
    if (!on) return;
    generalType_ = GeneralType::Utility;
    takeItems({4, 5});
    initItemList(BagPage::General);
}

void Window_BagScript::onEmblems(bool on) {
    if (!on) return;
    generalType_ = GeneralType::Emblems;
    takeItems({8});
    initItemList(BagPage::General);
}

void Window_BagScript::ShowSubPage(MaterialsType type) {
    if (engine::Toggle* t = toggle(type == MaterialsType::Crafting ? Crafting : Ascension)) t->set_isOn(true);
}

void Window_BagScript::ShowSubPage(GeneralType type) {
    if (engine::Toggle* t = toggle(type == GeneralType::Emblems ? Emblems : Utility)) t->set_isOn(true);
}

// Sets the list's shape for troops and items alike: lines of kColumns cards of one size. It must
// precede InitScrollView, which starts the view from these settings.
void Window_BagScript::startList(int count) {
    if (!list_) return;
    list_->LoopState = true;
    list_->GroupSize = kColumns;
    list_->MaxCount = count;
    list_->Spacing = 5;
    list_->ChildSize = {328, 521};
}

void Window_BagScript::initTroopList() {
    hero_view::Show(Bind("Rect_Item/Text_Null"), false);
    hero_view::Show(Bind("Rect_Item/Text_NullTroop"), troopDatas_.empty());
    // The content may still hold cards of the other kind, which the update callback of this page
    // would skip, so the list is emptied before new cards are fetched.
    RecycleAll();
    bagPage_ = BagPage::Troops;
    startList(static_cast<int>(troopDatas_.size()));
    if (!list_ || !list_->content()) return;
    engine::SceneObject* content = &list_->content()->gameObject();
    // kRows caps cards, not lines: 40 troops get 15 cards, five lines of three that are reused
    // while scrolling, and 7 troops get 7. The same cap applies to items.
    const int wanted = std::min(static_cast<int>(troopDatas_.size()), kRows);
    for (int i = 0; i < wanted; ++i)
        if (auto* row = TroopsItemForBagScript::GetTroopsItemForBag(content)) row->gameObject().SetActive(true);
    list_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateTroopsItemForBag(index, row); };
    list_->InitScrollView(0, true, false);
}

// Shows what takeItems collected, so a handler has to call that first. The page argument becomes
// bagPage_, which the store events and the "get more" button go by.
void Window_BagScript::initItemList(BagPage page) {
    hero_view::Show(Bind("Image_Black2"), page == BagPage::Materials || page == BagPage::General);
    hero_view::Show(Bind("Rect_Item/Text_NullTroop"), false);
    hero_view::Show(Bind("Rect_Item/Text_Null"), itemDatas_.empty());
    RecycleAll();
    bagPage_ = page;
    // Highest star first, then highest order, with the store's sequence kept for ties. Items with
    // (star, order) of (4, 1), (5, 2) and (5, 9) come out as (5, 9), (5, 2), (4, 1).
    std::stable_sort(itemDatas_.begin(), itemDatas_.end(), [](const auto& a, const auto& b) {
        if (a->ConfItem->star != b->ConfItem->star) return a->ConfItem->star > b->ConfItem->star;
        return a->ConfItem->order > b->ConfItem->order;
    });
    startList(static_cast<int>(itemDatas_.size()));
    if (!list_ || !list_->content()) return;
    engine::SceneObject* content = &list_->content()->gameObject();
    const int wanted = std::min(static_cast<int>(itemDatas_.size()), kRows);
    for (int i = 0; i < wanted; ++i)
        if (auto* row = ItemForBagScript::GetItemForBag(content)) row->gameObject().SetActive(true);
    list_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateItemForBag(index, row); };
    list_->InitScrollView(0, true, false);
}

void Window_BagScript::RecycleAll() {
    if (!list_ || !list_->content()) return;
    engine::SceneObject& content = list_->content()->gameObject();
    // Goes from the last child to the first, so that a card leaving the content does not shift the
    // ones still to be visited. Children that are neither kind of card are left alone.
    for (int i = content.childCount() - 1; i >= 0; --i) {
        engine::SceneObject* row = content.GetChild(i);
        if (auto* troop = row->GetComponent<TroopsItemForBagScript>()) TroopsItemForBagScript::RecycleTroopsItemForBag(troop);
        else if (auto* item = row->GetComponent<ItemForBagScript>()) ItemForBagScript::RecycleItemForBag(item);
    }
}

void Window_BagScript::UpdateTroopsItemForBag(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<TroopsItemForBagScript>() : nullptr;
    if (!item) return;
    // The last line can have cells beyond the data: 40 troops in lines of three fill 14 lines, and
    // indexes 40 and 41 have nothing to show. Such a card is hidden, not filled.
    if (index < 0 || index >= static_cast<int>(troopDatas_.size())) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    item->InitUI(troopDatas_[index]);
}

void Window_BagScript::UpdateItemForBag(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<ItemForBagScript>() : nullptr;
    if (!item) return;
    if (index < 0 || index >= static_cast<int>(itemDatas_.size())) {
        row->SetActive(false);
        return;
    }
    // A reused card may have been hidden for an index past the end, so it is switched on again
    // before it is filled.
    row->SetActive(true);
    item->InitUI(itemDatas_[index]);
}

// Repaints the cards on show that carry the item's ID. Order and count stay as they were, and an
// item without a card in the content causes no change. The troops page is excluded because it has
// no item cards.
void Window_BagScript::refreshItem(const std::shared_ptr<ItemData>& item) {
    if (!IsOpen || !item || bagPage_ == BagPage::Troops || !list_ || !list_->content()) return;
    engine::SceneObject& content = list_->content()->gameObject();
    for (int i = 0; i < content.childCount(); ++i)
        if (auto* row = content.GetChild(i)->GetComponent<ItemForBagScript>(); row && row->ID == item->ID) row->InitUI(item);
}

// The counterpart of refreshItem for the troops page; a changed troop keeps its place until the
// next showing sorts the list again.
void Window_BagScript::refreshTroop(const std::shared_ptr<TroopData>& troop) {
    if (!IsOpen || !troop || bagPage_ != BagPage::Troops || !list_ || !list_->content()) return;
    engine::SceneObject& content = list_->content()->gameObject();
    for (int i = 0; i < content.childCount(); ++i)
        if (auto* row = content.GetChild(i)->GetComponent<TroopsItemForBagScript>(); row && row->ID == troop->ID)
            row->InitUI(troop);
}

// The removed item is not looked at, since the page is filled from the store anew.
void Window_BagScript::RemoveItem(const std::shared_ptr<ItemData>&) {
    if (!IsOpen) return;
    rebuildShownPage();
}

// An item gone from the store leaves the page it was on: that page is built again, whichever it is.
void Window_BagScript::rebuildShownPage() {
    // The page handlers are called directly with true, as the toggles are already on and setting
    // them again would bring no change to react to. The troops page lists no items and needs
    // nothing.
    switch (bagPage_) {
        case BagPage::Troops: break;
        case BagPage::BattleItems: onBattleItems(true); break;
        case BagPage::Materials: materialsType_ == MaterialsType::Crafting ? onCrafting(true) : onAscension(true); break;
        case BagPage::General: generalType_ == GeneralType::Emblems ? onEmblems(true) : onUtility(true); break;
    }
}

void Window_BagScript::closeUI() { UITwoManager::HideWindow(Id); }

// Opens the editor on the team last used for a PvE attack. This window's Id and data go along with
// the request, so the window memory has what it needs to show the bag again.
void Window_BagScript::showEditteam() {
    WindowParams::EditTeam edit;
    edit.OpenEditTeamType = static_cast<int>(OpenEditTeamType::FromBag);
    edit.CombatLevelsID = 0;
    edit.teamId = EditTeamNewModel::Instance().LastPveAttackTeamId();
    edit.isFillItem = true;
    WindowMemoryManager::ShowWindow(Id, Data(), Window_EditTeam::Id, std::any(edit));
}

void Window_BagScript::OnClickCraft() {
    JumpManager::Instance().Jump(eJumpType::HomeBuilding, {std::any(static_cast<int>(eBuildingType::Forge))});
}

void Window_BagScript::onHandleClickGetMore() {
    // The callback captures just the page, by value, and not this window, so it stays valid
    // however long the summon window or shop keeps it. It passes a Param, the type OnData looks
    // for, and so the bag comes back on the page it was left from.
    auto reopen = [](BagPage page) { return [page] { UITwoManager::ShowWindow(Id, std::any(Param{page})); }; };
    // The materials and general pages fall through both branches; their bottom bar, and the button
    // with it, is hidden.
    if (bagPage_ == BagPage::Troops) {
        param::Window_Summon summon;
        summon.CloseAc = reopen(BagPage::Troops);
        summon.IsHomeScreenEnter = StateHooks::CurrentScreen() == kHomeScreen;
        summon.NoRequest = false;
        UITwoManager::ShowWindow(kSummon, std::any(summon));
    } else if (bagPage_ == BagPage::BattleItems) {
        Window_ShopScriptParam shop;
        shop.OpenShopType = OpenShopType::BattleItems;
        shop.CloseCallBack = reopen(BagPage::BattleItems);
        UITwoManager::ShowWindow(WindowType::Window_Shop, std::any(shop));
    }
}

void Window_BagScript::OnClose() {
    DialogWindow::OnClose();
    CommonUtil::ClearRedPoint(kClearOnClose);
    // The new marks last for one showing: both stores forget them here, and the bag button's badge
    // and the eight toggle badges go to zero with them.
    TroopModel::Instance().ClearNewState();
    ItemModel::Instance().ClearNewState();
    HongDianManager::Instance().SetDianShu(kBagButtonBadge, 0, 0);
    for (int type : kBadgeTypes) HongDianManager::Instance().SetDianShu(type, 0, 0);
    // Off, so that the next showing's page choice turns its toggle on again.
    for (int i : {Troops, Materials, BattleItems, Ascension, Crafting, General})
        if (engine::Toggle* t = toggle(i)) t->set_isOn(false);
    // Undoes the AddDian calls of OnData pair by pair. The badges_ entries themselves stay,
    // because OnInit does not run again for the next showing.
    for (int i = 0; i < 8; ++i)
        if (badges_[i]) HongDianManager::Instance().RemoveDian(kBadgeTypes[i], badges_[i]);
    TroopModel::Instance().OnGengxin.Remove(onTroop_);
    ItemModel::Instance().OnGengxin.Remove(onItem_);
    ItemModel::Instance().OnShanChu.Remove(onItemGone_);
    // Lets the next OnData subscribe again; left true, a reopened bag would receive no store
    // events.
    listening_ = false;
}

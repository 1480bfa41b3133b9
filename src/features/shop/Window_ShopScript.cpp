/*
 * Runs a shop window with four tabs, two of them recycling row lists and two scrolling grids,
 * under a bar of resource counters. OnInit wires the controls once; OnData then reads the opener's
 * request, puts the tabs into a known state and loads the goods, and OnOpen lays out what those
 * steps prepared, so the three depend on that order. Tab changes all pass through onTabChanged,
 * which swaps labels and lists and decides whether token changes refresh the window. The gem list
 * is laid out only once it is needed, tracked by mGemsToggleIsOn. OnClose undoes the registrations
 * made in OnData and OnOpen.
 */
#include "features/shop/Window_ShopScript.h"

#include <cmath>
#include <string>

#include "engine/Format.h"
#include "engine/Selectable.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/PanelWidgets.h"
#include "features/viewparts/ViewElements.h"
#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "features/viewparts/ShopRows.h"
#include "foundation/EventHelper.h"
#include "foundation/NumHelper.h"
#include "shell/DataCollectionManager.h"
#include "state/ApplicationModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDian.h"
#include "ui/HongDianManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ScrollViewLoop.h"
#include "ui/ShellConstants.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

constexpr int kVipWindow = 2306;
constexpr int kFeaturedBadge = 701, kShopButtonBadge = 702;
// These paths, kListPaths and kTabCodes are indexed by the Tab value, so their entries must stay
// in the order Featured, Gems, Resources, BattleItems.
constexpr const char* kTabPaths[] = {"Toggle_Group_Top/Toggle_FEATURED", "Toggle_Group_Top/Toggle_GEM", "Toggle_Group_Top/Toggle_RES",
                                     "Toggle_Group_Top/Toggle_ITEM"};
constexpr const char* kListPaths[] = {"scrollViewLoop_FeaturedList", "scrollViewLoop_ShopList", "scrollViewLoop_ResList",
                                      "scrollViewLoop_BattleList"};
constexpr int kTabCodes[] = {50400, 50100, 50200, 50300};
constexpr const char* kBar = "Rect_Top/ResourceGroup/";

// The two switches read opposite ways: the VIP row shows on "0", the avatar row on "1". Both are
// asked again for each row, so an answer that changes between layouts shifts the row indexes.
bool VipRowShown() { return ApplicationModel::Instance().GetSwitch("vip_func_close") == "0"; }
bool AvatarRowShown() { return ApplicationModel::Instance().GetSwitch("avatar_shop_func_open") == "1"; }

// Looks for the script before adding one, so a row that comes back from the list keeps its single
// component. A null row gives null, which the callers test.
template <class T>
T* Script(engine::SceneObject* row) {
    if (!row) return nullptr;
    if (T* script = row->GetComponent<T>()) return script;
    return row->AddComponent<T>();
}

}  // namespace

// With the VIP row switched off, the room left for it is an empty last row.
int Window_ShopScript::GemRowCount(int packages) {
    // Rounds the packages up to full rows and adds one. Seven packages give 7 / 3 = 2, plus 1 for
    // the remainder, plus 1, so 4 rows; no packages still give 1.
    return packages / mItemCountPerRow + (packages % mItemCountPerRow > 0 ? 1 : 0) + 1;
}

engine::Toggle* Window_ShopScript::TabToggle(Tab tab) const { return Bind<engine::Toggle>(kTabPaths[tab]); }

ScrollViewLoop* Window_ShopScript::Grid(Tab tab) const { return Bind<ScrollViewLoop>(kListPaths[tab]); }

void Window_ShopScript::OnInit() {
    for (int t = Featured; t <= BattleItems; ++t) {
        const Tab tab = static_cast<Tab>(t);
        // The toggle's change event does the real switching. The Background button below only
        // calls selectTab, which flips the toggles and so ends up in this same listener.
        if (engine::Toggle* toggle = TabToggle(tab)) toggle->onValueChanged.AddListener([this, tab](bool on) { onTabChanged(tab, on); });
        OnClick(Bind<GameButton>(std::string(kTabPaths[t]) + "/Background"), [this, tab] { selectTab(tab); });
    }
    OnClick(Bind<GameButton>("Rect_Top/gameButton_Close"), [this] { onHandleClickClose(); });
    // The food and iron tips name the current caps, so every text is worded when pressed.
    const auto tip = [this](const char* counter, const char* title, std::function<std::string()> text, engine::Vector2 offset) {
        // The position is read on the press as well, so the tip follows the counter if the layout
        // has moved since OnInit. The captured names are string literals and outlive the handler.
        OnClick(Bind<GameButton>(std::string(kBar) + counter), [this, counter, title, text, offset] {
            engine::SceneObject* at = Bind(std::string(kBar) + counter);
            const engine::Vector3 p = at ? at->transform().position() : engine::Vector3{};
            TipManager::Instance().ShowCommonTip(Text(title), text(), {p.x + offset.x, p.y + offset.y}, 0.5f);
        });
    };
    // The amount is fixed at the moment cap is called. That is why the food and iron tips wrap the
    // call in another lambda: passing cap(...) directly would freeze the limit as it stood in
    // OnInit.
    const auto cap = [](const char* key, std::int64_t amount) {
        return [key, amount] { return shop_view::KeyWith(key, NumHelper::ToNumberString(amount)); };
    };
    tip("GameButton_Gem", "ui_tips_title_Gems", [] { return Text("ui_tips_content_Gems"); }, {-0.7f, -0.7f});
    tip("GameButton_Food", "ui_tips_title_Food", [cap] { return cap("ui_tips_content_Food", PlayerModel::Instance().Max_Food())(); },
        {0.7f, -0.7f});
    tip("GameButton_Mineral", "ui_tips_title_Iron",
        [cap] { return cap("ui_tips_content_Iron", PlayerModel::Instance().Max_Mineral())(); }, {0, -0.7f});
    tip("GameButton_RaidEnergy", "ui_tips_title_RaidEnergy", [] { return Text("ui_tips_content_RaidEnergy"); }, {0, -0.7f});
    // Both lists start with no rows. Their counts come later, from layoutGems and rebuildFeatured,
    // and the callbacks given here build each row on demand.
    gemList_.InitListView(Bind(kListPaths[Gems]), [this](LoopListView& view, int index) { return gemRow(view, index); }, 0);
    featuredList_.InitListView(Bind(kListPaths[Featured]), [this](LoopListView& view, int index) { return featuredRow(view, index); }, 0);
    gemList_.DragsOn(Bind(kListPaths[Gems]));
    featuredList_.DragsOn(Bind(kListPaths[Featured]));
    // Stays null when the tab has no dot, so OnOpen and OnClose test it before registering or
    // removing it.
    if (engine::SceneObject* dot = Bind(std::string(kTabPaths[Featured]) + "/RedDotItem")) redDot_ = dot->GetComponent<HongDian>();
}

void Window_ShopScript::OnData() {
    auto& bus = NotificationManager::Instance();
    listenTokens(true);
    bus.Add("ApplicationCMD_VIPUPDATE", onVip_);
    // Starts from a blank request, so close actions from an earlier opening cannot linger in it.
    param = Param{};
    ReadParam(param);
    for (int t = Featured; t <= BattleItems; ++t) {
        const Tab tab = static_cast<Tab>(t);
        engine::Toggle* toggle = TabToggle(tab);
        if (!toggle) continue;
        // A tab already off sends no change: its labels and list are put right here.
        if (toggle->isOn()) toggle->set_isOn(false);
        else showTab(tab, false);
    }
    // Gems1 opens the same tab as Gems but disables the buttons of the other three tabs. The
    // enable call also runs for the other kinds of opening, which lifts the lock left by an
    // earlier Gems1.
    const bool gemsOnly = param.OpenShopType == OpenShopType::Gems1;
    for (Tab tab : {Featured, Resources, BattleItems})
        if (auto* b = Bind<GameButton>(std::string(kTabPaths[tab]) + "/Background")) b->SetButtonEnable(!gemsOnly);
    // The goods must be in place before OnOpen, which sizes both grids from these two vectors.
    ConfShop::ShopPages pages = ConfShop::ShopLists();
    confShopsRes = std::move(pages.resources);
    confShopsBattleItem = std::move(pages.battleItems);
    rebuildFeatured();
    switch (param.OpenShopType) {
        case OpenShopType::Featured:
            if (auto* t = TabToggle(Featured)) t->set_isOn(true);
            // Marks the gem list as not laid out, so the first visit to its tab does it in
            // onTabChanged.
            mGemsToggleIsOn = false;
            break;
        case OpenShopType::Gems:
        case OpenShopType::Gems1:
            // Set before the toggle goes on, so onTabChanged skips the layout and OnOpen does it
            // instead. In the other order the list would be laid out twice.
            mGemsToggleIsOn = true;
            if (auto* t = TabToggle(Gems)) t->set_isOn(true);
            if (gemsOnly)
                for (Tab tab : {Resources, BattleItems})
                    if (auto* label = Bind<engine::Text>(std::string(kTabPaths[tab]) + "/Label"))
                        label->set_color(engine::Color{241 / 255.0f, 241 / 255.0f, 241 / 255.0f, 1});
            // The change event already stops listening when the gem tab comes on; this call gives
            // the same result when no toggle was found.
            listenTokens(false);
            break;
        case OpenShopType::Resources:
            if (auto* t = TabToggle(Resources)) t->set_isOn(true);
            mGemsToggleIsOn = false;
            break;
        case OpenShopType::BattleItems:
            if (auto* t = TabToggle(BattleItems)) t->set_isOn(true);
            mGemsToggleIsOn = false;
            break;
    }
}

void Window_ShopScript::OnOpen() {
    DialogWindow::OnOpen();
    if (redDot_) HongDianManager::Instance().AddDian(kFeaturedBadge, redDot_);
    auto& bus = NotificationManager::Instance();
    // OnClose has to name the same object and method to take this registration out again.
    bus.Add("ApplicationCMD_SHOP_GIFTBAG_UPDATE", MsgCallback(this, &Window_ShopScript::onBagsChanged));
    bus.Add("ApplicationCMD_SCAvatarGiftUpdate", onBags_);
    // True here only when the window was opened on the gem tab; otherwise the list waits for the
    // first visit.
    if (mGemsToggleIsOn) layoutGems();
    fillResourceBar();
    layoutGoods(Resources);
    layoutGoods(BattleItems);
}

// The two lists give up the notch's height once per window object, after the first opening.
void Window_ShopScript::OnLaterOpen() {
    DialogWindow::OnLaterOpen();
    // The new height is worked out from the current one, so a second run would shrink the lists
    // again: with a notch of 60, a height of 1000 would become 940 and then 880.
    if (isScreenfFited) return;
    isScreenfFited = true;
    const float notch = hud::NotchHeight();
    for (Tab tab : {Featured, Gems})
        if (auto* list = Bind<engine::RectTransform>(kListPaths[tab]))
            list->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, list->height() - notch);
}

void Window_ShopScript::OnClose() {
    if (redDot_) HongDianManager::Instance().RemoveDian(kFeaturedBadge, redDot_);
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_SHOP_GIFTBAG_UPDATE", MsgCallback(this, &Window_ShopScript::onBagsChanged));
    bus.Remove("ApplicationCMD_SCAvatarGiftUpdate", onBags_);
    listenTokens(false);
    bus.Remove("ApplicationCMD_VIPUPDATE", onVip_);
    // Both badge numbers go to zero on closing, whichever tabs were looked at.
    HongDianManager::Instance().SetDianShu(kFeaturedBadge, 0, 0);
    HongDianManager::Instance().SetDianShu(kShopButtonBadge, 0, 0);
    bus.Notify("ApplicationCMD_SHOP_GIFTBAG_CLOSE");
    MessageQueueManager::Instance().CheckMessageQueue(Id);
    DialogWindow::OnClose();
}

// The opener's two actions run only on this path, before the window is hidden. OnClose doesn't run
// them, so closing the shop by another route leaves them out.
void Window_ShopScript::onHandleClickClose() {
    if (param.CloseCallBack) EventHelper::Instance.Do(param.CloseCallBack);
    if (param.CloseCallBack2) EventHelper::Instance.Do(param.CloseCallBack2);
    WindowMemoryManager::HideWindow(Id);
}

// ---- tabs

void Window_ShopScript::selectTab(Tab tab) {
    engine::Toggle* toggle = TabToggle(tab);
    // Pressing the tab that is already on does nothing, so a press cannot leave the shop with no
    // tab chosen.
    if (!toggle || toggle->isOn()) return;
    // The others go off first, so their lists are hidden before the new one shows.
    for (int t = Featured; t <= BattleItems; ++t)
        if (t != tab)
            if (auto* other = TabToggle(static_cast<Tab>(t))) other->set_isOn(false);
    toggle->set_isOn(true);
}

// Removes the old registration before adding, so repeated calls keep at most one. OnData and the
// following tab change both ask for true, yet a token change is still handled once.
void Window_ShopScript::listenTokens(bool on) {
    auto& bus = NotificationManager::Instance();
    if (listeningTokens_) bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    listeningTokens_ = on;
    if (on) bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
}

void Window_ShopScript::showTab(Tab tab, bool on) {
    hero_view::Show(Bind(std::string(kTabPaths[tab]) + "/Label"), !on);
    hero_view::Show(Bind(std::string(kTabPaths[tab]) + "/Label1"), on);
    // Each list shows while its tab is on.
    hero_view::Show(Bind(kListPaths[tab]), on);
}

void Window_ShopScript::onTabChanged(Tab tab, bool on) {
    showTab(tab, on);
    if (on) {
        // Only a tab coming on decides this; one going off leaves the choice alone. On the gem tab
        // token changes are ignored, so they don't rewrite the gem number that UpdateTokenText
        // counts up.
        listenTokens(tab != Gems);
        DataCollectionManager::Instance().EnterPayDataCollection(kTabCodes[tab], "", "");
    }
    // First visit to the gem tab since an opening elsewhere. showTab has already made the list
    // visible by now, and the flag keeps later visits from laying it out again.
    if (tab == Gems && !mGemsToggleIsOn) {
        mGemsToggleIsOn = true;
        layoutGems();
    }
}

// Handed to the goods cells as their way to the gem tab. The confirmation window is hidden first
// so that it doesn't stay over the list.
void Window_ShopScript::goGem() {
    UITwoManager::HideWindow(WindowType::Window_TwiceNotarize);
    if (auto* t = TabToggle(Gems)) t->set_isOn(true);
}

// ---- the gem list

void Window_ShopScript::layoutGems() {
    const int packages = static_cast<int>(ShopModel::Instance().GetShopGemsItems().size());
    gemList_.SetListItemCount(GemRowCount(packages));
    gemList_.RefreshAllShownItem();
}

engine::SceneObject* Window_ShopScript::gemRow(LoopListView& view, int index) {
    if (index < 0) return nullptr;
    int g = index;
    if (VipRowShown()) {
        if (index == 0) {
            engine::SceneObject* row = view.NewListViewItem("Item");
            if (auto* vip = Script<ShopVipItemScript>(row))
                vip->SetData(param.OpenShopType, [] { UITwoManager::ShowWindow(kVipWindow); });
            return row;
        }
        // The VIP offer takes index 0, so package rows start one later: index 2 is package row 1.
        g = index - 1;
    }
    engine::SceneObject* row = view.NewListViewItem("RowPrefab");
    auto* cells = Script<ShopGemsRowScript>(row);
    if (!cells) return row;
    // Both the count and the cells read the model's current list, so no cell reads past it.
    const auto packages = ShopModel::Instance().GetShopGemsItems();
    for (int c = 0; c < ShopGemsRowScript::Cells; ++c) {
        ShopGemsItemScript* cell = cells->Cell(c);
        if (!cell) continue;
        // Row g holds packages g * 3 to g * 3 + 2. With five packages, row 1 asks for 3, 4 and 5;
        // the first two are shown and the third cell is hidden. The empty last row hides all its
        // cells the same way.
        const std::size_t k = static_cast<std::size_t>(g * mItemCountPerRow + c);
        // Set both ways, because a reused row may have had this cell hidden before.
        cell->gameObject().SetActive(k < packages.size());
        if (k < packages.size()) cell->SetData(packages[k]);
    }
    return row;
}

// ---- the featured list

void Window_ShopScript::onBagsChanged(const std::any&) { rebuildFeatured(); }

// Takes a fresh list of bags before setting the count, since featuredRow reads this stored list
// and not the model. Four bags with the avatar row make five rows.
void Window_ShopScript::rebuildFeatured() {
    m_DiamondGiftBagInfos = ShopGiftModel::Instance().GetDiamondGiftBagInfos();
    featuredList_.SetListItemCount(static_cast<int>(m_DiamondGiftBagInfos.size()) + (AvatarRowShown() ? 1 : 0));
    featuredList_.RefreshAllShownItem();
}

engine::SceneObject* Window_ShopScript::featuredRow(LoopListView& view, int index) {
    if (index < 0) return nullptr;
    int b = index;
    if (AvatarRowShown()) {
        if (index == 0) {
            engine::SceneObject* row = view.NewListViewItem("Item1");
            if (auto* head = Script<ShopHeadItemScript>(row)) head->SetData(GiftModel::Instance().AvatarGiftInfo1());
            return row;
        }
        b = index - 1;
    }
    // Guards against a count that no longer fits. Four bags and the avatar row give five rows; if
    // the switch goes off before the next rebuild, index 4 asks for bag 4, which doesn't exist,
    // and gets no row.
    if (b >= static_cast<int>(m_DiamondGiftBagInfos.size())) return nullptr;
    engine::SceneObject* row = view.NewListViewItem("Item2");
    if (auto* bag = Script<ShopGiftItemScript>(row))
        bag->SetData(m_DiamondGiftBagInfos[static_cast<std::size_t>(b)], [] { ShopGiftModel::Instance().CSUserShopInfo(); });
    return row;
}

// ---- goods grids

void Window_ShopScript::layoutGoods(Tab tab) {
    ScrollViewLoop* grid = Grid(tab);
    if (!grid || !grid->content()) return;
    const auto& goods = tab == Resources ? confShopsRes : confShopsBattleItem;
    const int total = static_cast<int>(goods.size());
    grid->LoopState = true;
    grid->GroupSize = 3;
    grid->MaxCount = total;
    grid->ChildSize = {360, 542};
    engine::SceneObject* content = &grid->content()->gameObject();
    // Cells are capped at MaxGoodsCells and reused while scrolling: 20 goods get 15 cells, 7 goods
    // get 7. Counting from the children already there means a refresh adds only the cells that are
    // lacking.
    const int wanted = std::min(total, MaxGoodsCells);
    for (int i = content->transform().childCount(); i < wanted; ++i) GeneralShopItemScript::GetGeneralShopItem(content);
    // The list is looked up through the window on each call, not captured, so cells follow the
    // vectors when OnData replaces them. An index outside the list hides its cell.
    grid->OnUpdateItem = [this, tab](int index, engine::SceneObject* cell) {
        const auto& list = tab == Resources ? confShopsRes : confShopsBattleItem;
        if (!cell) return;
        const bool shown = index >= 0 && index < static_cast<int>(list.size());
        cell->SetActive(shown);
        if (shown)
            if (auto* script = cell->GetComponent<GeneralShopItemScript>())
                script->InitUI(list[static_cast<std::size_t>(index)], [this] { goGem(); });
    };
    // Comes last because the sizes, count, cells and callback above must be set before the view
    // starts from them.
    grid->InitScrollView(0, true, false);
}

// ---- the resource bar

void Window_ShopScript::fillResourceBar() {
    const PlayerModel& p = PlayerModel::Instance();
    const std::string bar = kBar;
    DialogServices::SetIcon(Bind(bar + "GameButton_Gem/Image_Gem"), IconType::Token, "icon_resource_gem");
    SetText(Bind<engine::Text>(bar + "GameButton_Gem/Text_GemNum"), std::to_string(p.Gem));
    DialogServices::SetIcon(Bind(bar + "GameButton_Food/Image_FoodIcon"), IconType::Token, "icon_resource_food");
    SetText(Bind<engine::Text>(bar + "GameButton_Food/Text_FoodNums"), p.GetTokText("Food"));
    DialogServices::SetIcon(Bind(bar + "GameButton_Mineral/Image_MineralIcon"), IconType::Token, "icon_resource_iron");
    SetText(Bind<engine::Text>(bar + "GameButton_Mineral/Text_MineralNums"), p.GetTokText("Mineral"));
    // A cap of zero gives an empty bar instead of a division by zero; 250 of 1000 gives 0.25. The
    // division is done in double, as whole numbers would drop the fraction.
    const auto fill = [](std::int64_t amount, std::int64_t cap) {
        return cap == 0 ? 0.0f : static_cast<float>(static_cast<double>(amount) / static_cast<double>(cap));
    };
    if (auto* s = Bind<engine::Slider>(bar + "GameButton_Food/Slider_SliderFood")) s->set_value(fill(p.Food, p.Max_Food()));
    if (auto* s = Bind<engine::Slider>(bar + "GameButton_Mineral/Slider_SliderMineral")) s->set_value(fill(p.Mineral, p.Max_Mineral()));
    DialogServices::SetIcon(Bind(bar + "GameButton_RaidEnergy/Image_RaidEnergyIcon"), IconType::Token, "icon_token_pvp");
    SetText(Bind<engine::Text>(bar + "GameButton_RaidEnergy/Text_RaidEnergy"),
            engine::Format("{0}/{1}", p.RaidEnergy, p.Max_RaidEnergy));
}

void Window_ShopScript::onRefreshToken() { refreshUI(); }

// Leaves the gem and featured lists alone, as neither row count depends on the player's tokens.
void Window_ShopScript::refreshUI() {
    fillResourceBar();
    layoutGoods(Resources);
    layoutGoods(BattleItems);
}

// Redrawing the shown rows is enough, because an update of the VIP state doesn't change how many
// rows there are.
void Window_ShopScript::onVipUpdate(const std::any&) { gemList_.RefreshAllShownItem(); }

// Gives the zero vector when the icon isn't found.
engine::Vector3 Window_ShopScript::GetDiamondPos() const {
    engine::SceneObject* gem = Bind(std::string(kBar) + "GameButton_Gem/Image_Gem");
    return gem ? gem->transform().position() : engine::Vector3{};
}

// Moves the shown gem number up by one share of the total, starting from the text on the label and
// not from the player's balance. With totalNum 100 and showCount 8 each call adds 12, so "500"
// becomes 512. The next fillResourceBar overwrites it with the real balance.
void Window_ShopScript::UpdateTokenText(int showCount, int totalNum) {
    auto* label = Bind<engine::Text>(std::string(kBar) + "GameButton_Gem/Text_GemNum");
    // A showCount of zero stops here, before it is used as a divisor.
    if (!label || showCount == 0) return;
    double shown = 0;
    try {
        shown = std::stod(label->text());
    } catch (const std::exception&) {
        // Text that doesn't start with a number is left as it is.
        return;
    }
    shown += std::floor(static_cast<double>(totalNum) / static_cast<double>(showCount));
    label->set_text(engine::Format("{0}", shown));
}

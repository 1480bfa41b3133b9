/*
 * Fills the break-up window from two sources: the player's heroes, and the pick list
 * HeroBreakUp::SelectHeroDatas, which lives outside the window. Every change of the picks ends in
 * refreshPicks, which derives the slot additions, both costs and the button state from that list.
 * Sending goes through SendDisenchant, which rechecks the picks, may stop for the alliance-war
 * question, and ends in a break-up request or an offer to buy what is short. Store and
 * notification handlers are registered on opening and removed on closing, and the pick list is
 * emptied at both ends.
 */
#include "features/viewparts/LevelUpConfirm.h"
#include "features/heroes/Window_HeroBreakUp.h"

#include <algorithm>
#include <any>
#include <limits>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfItem.h"
#include "engine/Format.h"
#include "features/heroes/HeroBreakUp.h"
#include "features/heroes/HeroExchange.h"
#include "features/viewparts/HeroItem_New.h"
#include "features/heroes/HeroPickGrid.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/NumHelper.h"
#include "net/Net.h"
#include "protocol/schema/hero.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "ui/GameButton.h"
#include "ui/ItemTipsScript.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScrollViewLoop.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {
using hero_view::kFood;
using hero_view::kGemExchange;
using hero_view::kIron;
using hero_view::kNoLimit;

using hero_view::Lang;
using hero_view::SetBar;

// A cost in the form its amount against the player's takes: none, payable or short.
std::string CostText(std::int64_t cost, std::int64_t have) {
    // A cost equal to the holding counts as payable: 500 against 500 is green, 501 against 500 is
    // red. The test for a cost below 1 comes first, so a cost of 0 is white whatever the player
    // holds.
    const std::string value = NumHelper::ToNumberString(cost);
    const char* form = cost < 1 ? Window_HeroBreakUp::CostWhite : have < cost ? Window_HeroBreakUp::CostRed : Window_HeroBreakUp::CostGreen;
    return engine::Format(form, value);
}
}  // namespace

// ---- the item slot ----

HeroBreakUpItem* HeroBreakUpItem::GetItem(engine::SceneObject* parent) {
    // Returns null when the template or its root can't be made, so callers must test the result. A
    // HeroBreakUpItem already on the root is reused, and one is added only when there is none. The
    // click listener keeps a bare pointer to that component, which sits on the root above the
    // button.
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* slot = root->GetComponent<HeroBreakUpItem>();
    if (!slot) slot = root->AddComponent<HeroBreakUpItem>();
    if (auto* button = hero_view::Find<GameButton>(root, "ItemIcon")) button->onEnableClick().AddListener([slot] { slot->OnClick(); });
    return slot;
}

void HeroBreakUpItem::SetData(std::shared_ptr<const ConfItem> item) {
    confItem_ = std::move(item);
    ShowInfo();
}

// Reads the owned count afresh, 0 when the store has no record of the item, and drops what the
// picks had added. The closing ChangeItemNum(0) adds nothing and is there to redraw the text.
// After this call the picks' share is missing until refreshPicks puts it back.
void HeroBreakUpItem::ShowInfo() {
    const auto held = confItem_ ? ItemModel::Instance().KeyChaData(confItem_->sn) : nullptr;
    itemNum_ = held ? held->Num : 0;
    addNum_ = 0;
    if (confItem_) hero_view::SetIcon(hero_view::Find(&gameObject(), "ItemIcon"), IconType::Item, std::string(confItem_->icon));
    ChangeItemNum(0);
}

// The argument is a difference, not a new total. With 12 owned and 30 already added, passing 20
// shows 12 + 50; passing -30 instead brings the addition to 0, and the second part of the text
// goes away.
void HeroBreakUpItem::ChangeItemNum(std::int64_t num) {
    addNum_ += num;
    std::string text = std::to_string(itemNum_);
    if (addNum_ >= 1) text += engine::Format("  + <color=#ADFF31>{0}</color>", addNum_);
    hero_view::SetText(hero_view::Find<engine::Text>(&gameObject(), "NumBg/Text_Num"), text);
}

void HeroBreakUpItem::OnClick() {
    if (!confItem_) return;
    const engine::Vector3 p = transform().position();
    TipManager::Instance().ShowItemTip(confItem_, {p.x, p.y}, confItem_->sn, false, PageTipType::Common);
}

// ---- the window ----

Window_HeroBreakUp::~Window_HeroBreakUp() { HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_); }

// Uses find rather than the index operator, so asking for an unknown item adds no empty entry to
// the map. Null means either an unknown item or a slot that couldn't be built.
HeroBreakUpItem* Window_HeroBreakUp::slot(std::int32_t itemSn) const {
    const auto it = itemDict_.find(itemSn);
    return it == itemDict_.end() ? nullptr : it->second;
}

void Window_HeroBreakUp::OnInit() {
    DialogWindow::OnInit();
    grid_ = Bind<ScrollViewLoop>("scrollViewLoop_HeroLoopList");
    hero_view::SetIcon(Bind("Rect_Top/Rect_Title/Rect_Food/Image_Tok"), IconType::Token, "icon_resource_food");
    hero_view::SetIcon(Bind("Rect_Top/Rect_Title/Rect_Iron/Image_Tok"), IconType::Token, "icon_resource_iron");
    OnClick(Bind<GameButton>("Rect_Top/Rect_Info/GameButton"), [this] { ClickDisenchant(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Title/gameButton_Close"), [this] { closeUI(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Title/Rect_Food"), [this] { onHandleTips(true); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Title/Rect_Iron"), [this] { onHandleTips(false); });
    // The menu gets a function that reads the current order, not a copy of it, because the order
    // changes while the window stays open.
    hero_pick_grid::WireSortMenu(ViewRoot(), Bind<GameButton>("Rect_Top/Rect_Sort/gameButton_SortSelect"), [this] { return heroListSortType_; },
                                 [this](HeroListSortType order) { sortAndFill(order); });
}

void Window_HeroBreakUp::OnOpen() {
    DialogWindow::OnOpen();
    // While this flag is set, initHeroList starts the grid at its top. It has to be cleared again
    // before the opening ends, or every later refill would throw the player back to the first row.
    openView_ = true;
    HeroBreakUp::SelectHeroDatas.clear();
    SetItemInfo();
    SetHeroInfo();
    refreshPicks();
    openView_ = false;
    // Removing before adding keeps a second opening without a close between from registering the
    // handler twice.
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
    HeroModel::Instance().OnGengxin.Add(onHeroUpdate_);
    NotificationManager::Instance().Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    NotificationManager::Instance().Add("ApplicationCMD_HeroBreakUpWindowRefresh", onRefresh_);
}

void Window_HeroBreakUp::SetItemInfo() {
    engine::SceneObject* holder = Bind("Rect_Top/Rect_Info/ItemBg/Group");
    for (const int itemSn : ConfClass::ClassItems()) {
        const auto item = ConfItem::Get(itemSn);
        // The reference points into the map, so a new slot is stored as it is made and later
        // openings reuse it. If the holder or the template is missing the entry stays null, which
        // is why the loops over itemDict_ test each slot.
        HeroBreakUpItem*& slot = itemDict_[itemSn];
        if (!slot && holder) slot = HeroBreakUpItem::GetItem(holder);
        if (slot) slot->SetData(item);
    }
}

void Window_HeroBreakUp::SetHeroInfo() {
    heroDataList_ = HeroModel::Instance().GetSYValue();
    // With null records gone before the sort, a null hero in UpdateHeroItemInfo can only mean an
    // index outside the list.
    heroDataList_.erase(std::remove(heroDataList_.begin(), heroDataList_.end(), nullptr), heroDataList_.end());
    sortAndFill(CommonUtil::GetHeroListSortType());
}

void Window_HeroBreakUp::sortAndFill(HeroListSortType type) {
    // The order kept is the one Sort hands back, which need not be the one asked for. The
    // comparators are passed as power, element, name, and that order has to stay.
    heroListSortType_ = hero_pick_grid::Sort(type, heroDataList_, {HeroBreakUp::SortByPower, HeroBreakUp::SortByElement, HeroBreakUp::SortByName});
    initHeroList();
}

void Window_HeroBreakUp::sortByPower() { sortAndFill(HeroListSortType::Power); }
void Window_HeroBreakUp::sortByElement() { sortAndFill(HeroListSortType::Element); }
void Window_HeroBreakUp::sortByName() { sortAndFill(HeroListSortType::Name); }

void Window_HeroBreakUp::initHeroList() {
    const hero_pick_grid::Layout layout{kColumns, kCells, 500, [](engine::SceneObject& content) { return HeroItem_New::GetHeroItem(&content); }};
    if (!hero_pick_grid::LayOut(ViewRoot(), heroListSortType_, grid_, static_cast<int>(heroDataList_.size()), layout)) return;
    grid_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateHeroItemInfo(index, row); };
    // A refill while the window is open keeps the player's place: UpIndex is multiplied by the
    // five columns to get a hero index, so 3 gives 15.
    grid_->InitScrollView(openView_ ? 0 : grid_->UpIndex() * kColumns, true, false);
}

void Window_HeroBreakUp::UpdateHeroItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<HeroItem_New>() : nullptr;
    if (!item) return;
    std::shared_ptr<HeroData> hero;
    // The grid may ask for cells past the last hero. With 12 heroes, index 12 leaves the hero
    // null, and the cell is hidden but still passed through IniUI with no hero.
    if (index >= 0 && index < static_cast<int>(heroDataList_.size())) hero = heroDataList_[index];
    row->SetActive(hero != nullptr);
    item->IniUI(hero, OpenHeroInfoType::FromHeroBreakUp, true, kNoLimit,
                [this](const std::shared_ptr<HeroData>& h) { ClickHero(h); }, nullptr);
}

void Window_HeroBreakUp::ClickHero(const std::shared_ptr<HeroData>&) { refreshPicks(); }

// The slots and costs are the picks' totals, worked out again whole, so no pick's yield is ever
// counted twice or left behind when a pick is dropped.
void Window_HeroBreakUp::refreshPicks() {
    const HeroBreakUp::Totals totals = HeroBreakUp::Sum(HeroBreakUp::SelectHeroDatas, TalentModel::Instance().GetCollegeBuildingLevel());
    for (const auto& [sn, slot] : itemDict_) {
        if (!slot) continue;
        const auto it = totals.items.find(sn);
        // ChangeItemNum takes a difference, so what the slot already shows is subtracted. A total
        // of 80 with 50 shown passes 30; an item no pick yields any longer passes -50 and ends at
        // 0.
        slot->ChangeItemNum((it == totals.items.end() ? 0 : it->second) - slot->addNum());
    }
    costFood_ = totals.food;
    costIron_ = totals.iron;
    // Must follow the two assignments above, since it draws the cost texts from those fields.
    RefreshTokenUI();
    SetDisenchantBtnState();
}

// Also runs on the token notification, so the cost colours follow a change of food or iron even
// when the picks stay the same.
void Window_HeroBreakUp::RefreshTokenUI() {
    PlayerModel& player = PlayerModel::Instance();
    SetBar(Bind<engine::Slider>("Rect_Top/Rect_Title/Rect_Food/Image_TokBg/Slider_Food"), player.Food, player.Max_Food());
    SetText(Bind<engine::Text>("Rect_Top/Rect_Title/Rect_Food/Image_TokBg/Text_TokNum"), player.GetTokText("Food"));
    SetBar(Bind<engine::Slider>("Rect_Top/Rect_Title/Rect_Iron/Image_TokBg/Slider_Iron"), player.Mineral, player.Max_Mineral());
    SetText(Bind<engine::Text>("Rect_Top/Rect_Title/Rect_Iron/Image_TokBg/Text_TokNum"), player.GetTokText("Mineral"));
    SetText(Bind<engine::Text>("Rect_Top/Rect_Info/CostBg/Image_Food/Text"), CostText(costFood_, player.Food));
    SetText(Bind<engine::Text>("Rect_Top/Rect_Info/CostBg/Image_Iron/Text"), CostText(costIron_, player.Mineral));
}

void Window_HeroBreakUp::SetDisenchantBtnState() {
    if (auto* button = Bind<GameButton>("Rect_Top/Rect_Info/GameButton"))
        button->SetButtonEnable(!HeroBreakUp::SelectHeroDatas.empty());
}

void Window_HeroBreakUp::ClickDisenchant() {
    // Set on each click, so the alliance-war question is asked anew for each attempt and not just
    // once per opening.
    checkInAllianceWarDefTeam_ = true;
    SendDisenchant();
}

void Window_HeroBreakUp::SendDisenchant() {
    // What is sent is what may still be broken up now.
    if (HeroBreakUp::Revalidate(HeroBreakUp::SelectHeroDatas)) refreshPicks();
    auto& picks = HeroBreakUp::SelectHeroDatas;
    // The recheck above can empty the list even though the button was enabled when it was tapped.
    if (picks.empty()) return;
    if (TalentModel::Instance().TalentCloseTip()) return;
    if (checkInAllianceWarDefTeam_) {
        // Cleared before the question is put, because the confirm calls SendDisenchant again. That
        // second run skips this block but repeats the recheck of the picks and the comparison with
        // the player's food and iron.
        checkInAllianceWarDefTeam_ = false;
        for (std::int32_t id : picks)
            if (EditTeamNewModel::Instance().IsInAllianceWarDefTeam(id, false)) {
                AskBeforeConsuming("UI_Window_disenchant_title", "alliance_war_chosen_war_hero_talent_txt",
                                   [this] { SendDisenchant(); });
                // One pick in the defence team is enough: the question is asked once, however many
                // others are in it.
                return;
            }
    }
    PlayerModel& player = PlayerModel::Instance();
    const std::int32_t exchange = HeroBreakUp::ExchangeType(player.Food, costFood_, player.Mineral, costIron_);
    // Zero means no exchange is needed and the picks go out directly. Any other value is the
    // exchange type handed to CSExchangeFunc.
    if (exchange == 0) {
        msg::CSResolveHero request;
        for (std::int32_t id : picks) request.add_heroid(id);
        Functions::Net::Send(request, true);
        return;
    }
    // The dialog shows the food when it is short; its price is that of every shortfall the
    // exchange buys.
    const bool food = player.Food < costFood_;
    Window_TwiceTokenConfirmForConstrustScript::Param buy;
    // With food 100 of 300 and iron 50 of 200 the dialog shows food; with food 300 of 300 and the
    // same iron it shows iron.
    buy.ConfGameResourceSn = food ? kFood : kIron;
    buy.NeedGemNum = HeroExchange::ShortfallGems(player.Food, costFood_, player.Mineral, costIron_);
    buy.NeedTokenNum = Clamp32(food ? costFood_ : costIron_);
    buy.ac = [exchange] {
        std::vector<std::int64_t> params(HeroBreakUp::SelectHeroDatas.begin(), HeroBreakUp::SelectHeroDatas.end());
        PlayerModel::CSExchangeFunc(exchange, params);
    };
    buy.ac2 = [] { UITwoManager::ShowWindow(Id); };
    UITwoManager::ShowWindow(kGemExchange, std::any(std::move(buy)));
}

// Starts over from an empty selection: ShowInfo reads the new owned counts, the hero list is
// fetched again, and refreshPicks brings costs and button back to the state without picks.
void Window_HeroBreakUp::RefreshShow() {
    HeroBreakUp::SelectHeroDatas.clear();
    for (const auto& [sn, slot] : itemDict_)
        if (slot) slot->ShowInfo();
    SetHeroInfo();
    refreshPicks();
}

// The hero passed in is not used, because any change may alter which heroes are listed or may be
// picked. The result of Revalidate can be ignored here, as refreshPicks runs either way.
void Window_HeroBreakUp::refreshUI(const std::shared_ptr<HeroData>&) {
    if (!IsOpen) return;
    // Every pick is checked again, not only the one on a visible row.
    HeroBreakUp::Revalidate(HeroBreakUp::SelectHeroDatas);
    SetHeroInfo();
    refreshPicks();
}

void Window_HeroBreakUp::onHandleTips(bool food) {
    PlayerModel& player = PlayerModel::Instance();
    engine::SceneObject* at = Bind(food ? "Rect_Top/Rect_Title/Rect_Food" : "Rect_Top/Rect_Title/Rect_Iron");
    const engine::Vector3 p = at ? at->transform().position() : engine::Vector3{};
    // The tip states the storage cap, not the amount held. When the bar isn't found, the position
    // falls back to the origin plus the offsets.
    const auto cap = static_cast<std::int32_t>(food ? player.Max_Food() : player.Max_Mineral());
    TipManager::Instance().ShowCommonTip(Lang(food ? "ui_tips_title_Food" : "ui_tips_title_Iron"),
                                         Lang(food ? "ui_tips_content_Food" : "ui_tips_content_Iron", NumHelper::ToNumberString(cap)),
                                         {p.x + (food ? 0.4f : 0.0f), p.y - 0.8f}, 0.5f);
}

void Window_HeroBreakUp::closeUI() { UITwoManager::HideWindow(Id); }

void Window_HeroBreakUp::OnClose() {
    // The pick list outlives the window, so it is emptied here as well as on opening.
    HeroBreakUp::SelectHeroDatas.clear();
    HeroModel::Instance().OnGengxin.Remove(onHeroUpdate_);
    NotificationManager::Instance().Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    NotificationManager::Instance().Remove("ApplicationCMD_HeroBreakUpWindowRefresh", onRefresh_);
    DialogWindow::OnClose();
}

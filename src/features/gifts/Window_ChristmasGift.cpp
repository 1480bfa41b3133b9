/*
 * Draws the winter calendar as a row of day cells with today's offer above it, and sells that
 * offer through the purchase code it shares with Window_CalendarGift. ShowInfo is the one refresh
 * path: it copies today's entry, builds or reuses the cells, places the block frame, then loads
 * the sell row and stock. SetPriceText reads both of these, so they must be set before it runs.
 * Between refreshes the tick only rewrites the count-down, which can also close the window, and
 * scrolling only moves the frame.
 */
#include "features/gifts/Window_ChristmasGift.h"

#include "engine/EngineLog.h"
#include "engine/LayoutRebuilder.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/Window_CalendarGift.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// Day number colours: kCool for states 0, 4 and 5, kFree for a state 1 day whose shop entry has
// sell type 3.
constexpr const char* kCool = "#7AB6DB";
constexpr const char* kFree = "#FFF1A5";

// An empty colour string leaves the graphic as it is, so a sell row may leave a colour out.
void Colour(engine::Graphic* g, std::string_view html) {
    if (g && !html.empty()) g->set_color(CommonUtil::GetColorFromHtml(std::string(html)));
}

// The icon of a day by its state; empty for states that leave it as it was.
std::string_view StateIcon(std::int32_t state) {
    // States 1 and 2 share a picture, as do 3 and 5. For any other value but 4 the result is
    // empty, and showFrame then keeps the icon it has.
    switch (state) {
        case 1:
        case 2: return "Ui_Sell_frame_48";
        case 3:
        case 5: return "Ui_Sell_frame_49";
        case 4: return "Ui_Sell_frame_50";
        default: return {};
    }
}

}  // namespace

// Answers a tap on a day that is not on sale: state 1 is told it is still to come, 4 and 5 that it
// has passed. Other states give no tip.
void Window_ChristmasGift::OffDayTip(std::int32_t state) {
    if (state == 1) TipManager::Instance().ShowErrorTip("Winter_calender_offer_future", 0, true, 1.0f);
    else if (state == 4 || state == 5) TipManager::Instance().ShowErrorTip("Winter_calender_offer_passed", 0, true, 1.0f);
}

void Window_ChristmasGift::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // This is the template SetAward copies its cells from, hidden so that it does not stand among
    // the rewards itself.
    if (engine::SceneObject* cell = Bind("RewardBg/Item")) cell->SetActive(false);
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    // Both buy buttons lead to the same PayEvent: the sell type of the shop entry decides how it
    // is paid, not the button pressed.
    OnClick(Bind<GameButton>("GameButton_Buy"), [this] { PayEvent(); });
    OnClick(Bind<GameButton>("GameButton_DiamondBuy"), [this] { PayEvent(); });
    // The state is read when the icon is tapped, so this one binding follows later refreshes.
    OnClick(Bind<GameButton>("CalendarFrameBg/Image_Icon"), [this] { OffDayTip(shareGiftState); });
    // The block frame stands beside the grid, not in it: it follows its days as they scroll.
    if (auto* scroll = Bind<engine::ScrollRect>("CalendarPosList")) scroll->onValueChanged.AddListener([this](engine::Vector2) { placeFrame(); });
}

void Window_ChristmasGift::OnOpen() {
    DialogWindow::OnOpen();
    ShowInfo();
    Listen(false, true);
}

// Cells are reused across refreshes, so each call first resets the background, both effects and
// the frame, and the state then turns on what it needs. A cell going from state 2 to 4 loses its
// effect in the reset, then gets a kCool number, no frame and the icon Ui_Sell_frame_50.
void Window_ChristmasGift::setCell(engine::SceneObject* cell, std::int32_t day, std::int32_t state, bool isFree, bool shareGift) {
    auto* text = hero_view::Find<engine::Text>(cell, "Text_Grid");
    SetText(text, std::to_string(day));
    engine::SceneObject* bg = hero_view::Find(cell, "BgGo");
    engine::SceneObject* icon = hero_view::Find(cell, "Image_Icon");
    engine::SceneObject* frame = hero_view::Find(cell, "FrameGo");
    hero_view::Show(bg, true);
    hero_view::Show(hero_view::Find(cell, "todayEffectGo"), false);
    hero_view::Show(hero_view::Find(cell, "todayOpenEffectGo"), false);
    hero_view::Show(frame, isFree);
    // A day of a multi-day offer drops its own background and icon, because the block frame
    // carries one icon for all of its days. Returning here also keeps the state from switching on
    // a day effect or a tint.
    if (shareGift) {
        if (text) text->set_color({1, 1, 1, 1});
        hero_view::Show(bg, false);
        hero_view::Show(icon, false);
        return;
    }
    if (text) text->set_color({1, 1, 1, 1});
    switch (state) {
        case 0:
            hero_view::Show(bg, false);
            hero_view::Show(frame, false);
            Colour(text, kCool);
            hero_view::Show(icon, false);
            return;
        case 1: Colour(text, isFree ? kFree : "#FFFFFF"); break;
        case 2: hero_view::Show(hero_view::Find(cell, "todayEffectGo"), true); break;
        case 3: hero_view::Show(hero_view::Find(cell, "todayOpenEffectGo"), true); break;
        case 4:
            Colour(text, kCool);
            hero_view::Show(frame, false);
            break;
        case 5: Colour(text, kCool); break;
        // An unknown state keeps whatever icon the cell had.
        default: return;
    }
    // Only states 1 to 5 get here, and StateIcon has a name for each of them, so the icon name is
    // never empty.
    hero_view::Show(icon, true);
    hero_view::SetIcon(icon, IconType::Gift, std::string(StateIcon(state)));
}

void Window_ChristmasGift::ShowInfo() {
    const ActivityModel& model = ActivityModel::Instance();
    // Today's offer comes from the calendar whose days the grid shows, live: read from the daily
    // calendar, a winter calendar beside it sold the daily offer under the winter days, and one
    // running alone never showed its offer and closed at once.
    const msg::DDailyGrid* today = model.GetTodayGrid(model.calendarGiftListType);
    // A copy, so the tick and the reward code can read the offer between refreshes without holding
    // a pointer into the model.
    todayGiftInfo = today ? std::optional<msg::DDailyGrid>(*today) : std::nullopt;
    engine::SceneObject* grid = Bind("CalendarPosList");
    // Positions start at 1 and run on across offers: offers of 1, 3 and 1 days take position 1,
    // positions 2 to 4 and position 5.
    std::int32_t pos = 1;
    for (const msg::DDailyGrid& cell : model.calendarGiftList) {
        const int days = cell.gridnum_size();
        // Remembers the first position, length and state of the block for showFrame. If several
        // offers span more than one day, the last of them is framed.
        if (days > 1) {
            shareGiftStartPos = pos;
            shareGiftCount = days;
            shareGiftState = cell.status();
        }
        for (int j = 0; j < days; ++j, ++pos) {
            // A new position starts as a null entry and is filled once from the template; later
            // refreshes reuse the cell and its click binding. If the template does not load, the
            // entry stays null and is tried again at the next refresh.
            engine::SceneObject*& item = pos_itemDict[pos];
            if (!item && grid) {
                const auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Gift/ChristmasGiftItem"));
                item = view ? UGUIHelper::AddChild(grid, view.get(), true) : nullptr;
                // The click needs its own copy of the position, since pos moves on with the loop.
                // It looks the state up when tapped, so a refresh changes the tip without a new
                // binding.
                const std::int32_t at = pos;
                if (item) OnClick(item->GetComponent<GameButton>(), [this, at] { OffDayTip(posState_[at]); });
            }
            if (!item) continue;
            const auto shop = ShopModel::Instance().GetShopGemsItem(cell.sn());
            // After the loop this is the sn of the last drawn day that has a shop entry; UpdateTxt
            // compares today's offer with it to choose the label.
            if (shop) theLastOneGiftSn = shop->sn;
            posState_[pos] = cell.status();
            setCell(item, cell.gridnum(j), cell.status(), shop && shop->sellType == 3, days != 1);
        }
    }
    // The layout has to be done now, not at the next layout pass: showFrame below reads the
    // position of the block's first cell, and a cell just added has no final place before that.
    if (auto* rect = grid ? grid->GetComponent<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    ListArea::ScrollIfOutgrown(grid);
    showFrame();
    // The grid and frame stay drawn without an offer for today, but the next due tick closes the
    // window through UpdateTxt.
    if (!todayGiftInfo) {
        engine::EngineLog::Error("[Window_ChristmasGift] todayGiftInfo is null");
        return;
    }
    confSell = ConfSell::Get(todayGiftInfo->sn());
    if (confSell) {
        instock = confSell->Stock(todayGiftInfo->buyedamount());
        UpdateUIWidget(*confSell);
        SetText(Bind<engine::Text>("Stock_text"), LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", instock));
    }
    UpdateTxt();
    SetPriceText();
    SetAward();
}

// The start position is never reset: a later calendar of single days still shows the old block.
void Window_ChristmasGift::showFrame() {
    engine::SceneObject* frame = placeFrame();
    if (!frame) return;
    frame->SetActive(true);
    // The block's counterparts of the two day effects in setCell, for the same states 2 and 3.
    hero_view::Show(Bind("CalendarFrameBg/Image_Icon/effect_xmasGift_1"), shareGiftState == 2);
    hero_view::Show(Bind("CalendarFrameBg/Image_Icon/effect_xmasGift_2"), shareGiftState == 3);
    if (const std::string_view icon = StateIcon(shareGiftState); !icon.empty())
        hero_view::SetIcon(Bind("CalendarFrameBg/Image_Icon"), IconType::Gift, std::string(icon));
}

engine::SceneObject* Window_ChristmasGift::placeFrame() {
    engine::SceneObject* frame = Bind("CalendarFrameBg");
    const auto first = pos_itemDict.find(shareGiftStartPos);
    if (!frame || shareGiftStartPos <= 0 || first == pos_itemDict.end() || !first->second || !ViewRoot()) return nullptr;
    // The frame is no child of the grid, so the cell's world position is first turned into the
    // view's own space. A first cell at (100, 200) puts the frame at (36, 135), and a block of 3
    // days makes it 3 * 138 - 10 = 404 wide. Depth and height stay as they were.
    const engine::Vector3 at = ViewRoot()->transform().InverseTransformPoint(first->second->transform().position());
    const engine::Vector3 local = frame->transform().localPosition();
    frame->transform().SetLocalPosition({at.x - FrameOffset().x, at.y - FrameOffset().y, local.z});
    if (auto* rect = frame->GetComponent<engine::RectTransform>()) rect->SetSizeDelta({FrameWidth(shareGiftCount), rect->sizeDelta().y});
    return frame;
}

void Window_ChristmasGift::UpdateUIWidget(const ConfSell& sell) {
    SetText(Bind<engine::Text>("ItemDesc1"), sell.itemDesc.empty() ? std::string() : Text(sell.itemDesc[0]));
    auto* second = Bind<engine::Text>("ItemDesc2");
    SetShown(second, sell.itemDesc.size() > 1);
    if (sell.itemDesc.size() > 1) SetText(second, Text(sell.itemDesc[1]));
    auto* title1 = Bind<engine::Text>("Text_Title3/Text_Title1");
    auto* title2 = Bind<engine::Text>("Text_Title3/Text_Title2");
    auto* title3 = Bind<engine::Text>("Text_Title3");
    // The name stands in three texts, each coloured in its own way below, so all three must be
    // given the same words.
    for (engine::Text* t : {title1, title2, title3}) SetText(t, Text(sell.name));
    GiftPopup::TitleGradient(title1, sell.nameColor1, sell.nameColor2);
    Colour(title2, sell.nameColor4);
    GiftPopup::TitleOutline(title2, sell.nameColor5);
    Colour(title3, sell.nameColor5);
}

void Window_ChristmasGift::UpdateTxt() {
    if (!todayGiftInfo) return CloseUI();
    const std::int32_t left = GiftCountDown::Frame().Remaining(todayGiftInfo->dispeartime(), PlayerInfoModel::Instance().CurrentTimestamp64());
    // Zero seconds left is still shown; only a negative remainder closes the window.
    if (left < 0) return CloseUI();
    const std::string label = Text(todayGiftInfo->sn() == theLastOneGiftSn ? "advert_end_time_txt" : "advert_next_time_txt");
    SetText(Bind<engine::Text>("Time_bg/time_cd"), "<color=#828282>" + label + "</color>   " + TimeHelper::ToTimeText4(left));
}

// As UpdateTxt may close the window, this is also what ends an open window when its offer runs
// out.
void Window_ChristmasGift::OnTick() {
    if (GiftCountDown::Frame().Due(engine::Time::frameCount())) UpdateTxt();
}

void Window_ChristmasGift::SetPriceText() {
    auto* buy = Bind<GameButton>("GameButton_Buy");
    auto* gems = Bind<GameButton>("GameButton_DiamondBuy");
    // Both are hidden before the lookup, so a missing sell row or shop entry leaves no button to
    // press.
    SetShown(buy, false);
    SetShown(gems, false);
    const auto item = confSell ? ShopModel::Instance().GetShopGemsItem(confSell->sn) : nullptr;
    if (!item) return;
    Window_CalendarGift::ShowBuyButton(buy, gems, Bind<engine::Text>("GameButton_Buy/price"),
                                       Bind<engine::Text>("GameButton_DiamondBuy/LayoutGroup/Text_Buy"), *item, instock);
    // A sold-out offer keeps its button in view but disabled.
    for (GameButton* b : {buy, gems})
        if (b) b->SetButtonEnable(instock > 0);
}

// Picks one of three layouts by the number of reward kinds: AwardList1 for gems with at most one
// bonus, AwardList2 for other drops of up to three kinds, AwardList3 above that. Gems and 1 bonus
// make 2 kinds and use AwardList1; gems and 3 bonuses make 4 and use AwardList3 at scale 0.8.
void Window_ChristmasGift::SetAward() {
    for (const char* list : {"RewardBg/AwardList1", "RewardBg/AwardList2", "RewardBg/AwardList3"})
        hero_view::Show(Bind(list), false);
    if (!todayGiftInfo || !todayGiftInfo->has_dropinfo()) return;
    const msg::DDropInfo& drop = todayGiftInfo->dropinfo();
    // Food and iron are neither counted nor shown here.
    const int kinds = drop.bonus_size() + (drop.diamond() > 0);
    engine::SceneObject* prefab = Bind("RewardBg/Item");
    const auto add = [prefab](engine::SceneObject* parent, int type, int id, int num, float scale) {
        CreateAwardItem(parent, prefab, type, id, num, scale);
    };
    if (drop.diamond() >= 1 && kinds <= 2) {
        engine::SceneObject* block = Bind("RewardBg/AwardList1");
        hero_view::Show(block, true);
        SetAnchoredX(block ? block->GetComponent<engine::RectTransform>() : nullptr, kinds == 1 ? 240.0f : 0.0f);
        engine::SceneObject* place = Bind("RewardBg/AwardList1/ItemPos");
        // The place is filled again at each refresh, so the earlier bonus has to go first or the
        // two would stand together.
        if (place) OrbexUtil::ClearChildrenImmediate(&place->transform());
        hero_view::Show(Bind("RewardBg/AwardList1/Image_Add"), kinds == 2);
        SetText(Bind<engine::Text>("RewardBg/AwardList1/Diamond/Text"),
                LanguageManager::Instance().GetLanguageText("shop_recharge_gems_number_001", drop.diamond()));
        if (kinds == 2 && drop.bonus_size() > 0) add(place, drop.bonus(0).type(), drop.bonus(0).amounttype(), drop.bonus(0).amount(), 1.3f);
        return;
    }
    const bool three = kinds > 3;
    engine::SceneObject* list = Bind(three ? "RewardBg/AwardList3" : "RewardBg/AwardList2");
    const float scale = three ? 0.8f : 1.2f;
    if (!list) return;
    list->SetActive(true);
    OrbexUtil::ClearChildrenImmediate(&list->transform());
    // Outside AwardList1 gems have no block of their own, so they go in as an ordinary cell of
    // type 1 and id 1, ahead of the bonuses.
    if (drop.diamond() > 0) add(list, 1, 1, drop.diamond(), scale);
    for (const msg::DBonus& b : drop.bonus()) add(list, b.type(), b.amounttype(), b.amount(), scale);
}

// The shop entry is looked up again at the press, and without one the press does nothing. The
// callback handles a gem balance below the price, and passes this window's Id on for the
// reopening.
void Window_ChristmasGift::PayEvent() {
    const auto item = confSell ? ShopModel::Instance().GetShopGemsItem(confSell->sn) : nullptr;
    if (!item) return;
    Window_CalendarGift::BuyDay(*item, confSell->sn, [] { GemsShortReopening(Id); });
}

void Window_ChristmasGift::CloseUI() { WindowMemoryManager::HideWindow(Id); }

void Window_ChristmasGift::OnClose() {
    // The report goes under the sell row's sn, so nothing is reported when no row was loaded.
    if (confSell) ReportClose(confSell->sn);
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::ChristmasGift);
    GiftPopup::OnClose();
}

/*
 * Shows a calendar of daily gifts, with the rewards, stock, countdown and price of one day beside
 * it. ShowInfo builds or refreshes the day cells from ActivityModel, then shows the picked day if
 * there is one and today's otherwise. A click on a cell goes through UpdateSelectGift. Both roads
 * end in showDay, which sets the sell row and stock that the price and purchase steps read. The
 * pick in selectGiftSn is shared state: shownCell turns it into the grid record behind the
 * countdown, buy button and rewards, so it has to be set before those are redrawn.
 */
#include "features/gifts/Window_CalendarGift.h"


#include "assets/media/PoolInstantiater.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Time.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftViewParts.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "protocol/schema/shop.pb.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShopWindowParam.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowMemoryManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr ActivityType kCalendar = ActivityType::CommonCalendarGift;
constexpr const char* kTodayEffect = "tx_rilikuang_xiao";

// A null root gives a null result, so callers can pass a view that failed to load and test once.
engine::Transform* TransformAt(engine::SceneObject* root, std::string_view path) { return root ? root->transform().Find(path) : nullptr; }

void ShowPart(engine::SceneObject* root, std::string_view path, bool shown) {
    if (engine::Transform* t = TransformAt(root, path)) t->gameObject().SetActive(shown);
}

using gift_view::Tint;

}  // namespace

void Window_CalendarGift::CalendarGiftItem::SetData(const msg::DDailyGrid& grid, std::int32_t position, const ShopGemsItem* item) {
    // These three are stored before the row lookup can end the method, so a click or a highlight
    // still finds the right gift on a cell whose sell row is absent.
    pos = position;
    giftsn = grid.sn();
    state = grid.status();
    const msg::DDailyGrid* today = ActivityModel::Instance().GetTodayGrid(kCalendar);
    const ConfSell::RowPtr sell = ConfSell::CalendarCellRow(grid.sn(), today ? std::optional(today->sn()) : std::nullopt);
    if (!sell) return;
    auto* day = hero_view::Find<engine::Text>(root, "Text_Grid");
    DialogWindow::SetText(day, grid.gridnum().empty() ? std::string() : std::to_string(grid.gridnum(0)));
    ShowPart(root, "BgGo", true);
    // Cells are refilled on each refresh, so the effect from the last fill goes back to the pool
    // first; otherwise one more would pile up each time.
    if (meffect) PoolInstantiater::UnSpawn(true, meffect);
    meffect = nullptr;
    if (state == 2 || state == 3) {
        meffect = PoolInstantiater::GetPoolObject(kTodayEffect, {0, 0, 0}, true, true, 1, false, -1);
        // Passing false makes the effect take its place relative to the holder and not keep its
        // world position.
        if (engine::Transform* holder = TransformAt(root, "EffectObj"); meffect && holder) {
            meffect->transform().SetParent(holder, false);
            meffect->transform().SetLocalScale({1, 1, 1});
        }
        // A held effect leaves the pool as the pool keeps it (the copy made ahead is inactive).
        if (meffect) meffect->SetActive(true);
    }
    // Without a shop entry the type is 0, which matches none of the price marks below.
    const int sellType = item ? item->sellType : 0;
    engine::SceneObject* icon = TransformAt(root, "Image_Icon") ? &TransformAt(root, "Image_Icon")->gameObject() : nullptr;
    if (const std::optional<ConfSell::CellLook> look = sell->CalendarCell(state, sellType == 3)) {
        // The look's image has three cases: no value hides both the icon and BgGo, an empty name
        // shows the icon with the picture it already has, and a name loads that picture.
        if (!look->image) ShowPart(root, "BgGo", false);
        if (icon) icon->SetActive(look->image.has_value());
        if (icon && look->image && !look->image->empty()) hero_view::SetIcon(icon, IconType::Gift, *look->image);
        if (look->dateColor) Tint(day, *look->dateColor);
        else if (day) day->set_color({1, 1, 1, 1});
        // Alpha is given on a scale to 255, so 102 becomes 0.4.
        if (auto* g = icon && look->alpha ? icon->GetComponent<engine::Image>() : nullptr) g->set_color({1, 1, 1, *look->alpha / 255.0f});
    }
    // States 1 and 2 count as buyable by themselves; for other states the sell row decides from
    // the state and the amount already bought.
    const bool canbuy = state == 1 || state == 2 || sell->CellBuyable(state, grid.buyedamount());
    ShowPart(root, "Text_Free", canbuy && (sellType == 1 || sellType == 3));
    ShowPart(root, "GemIcon", canbuy && sellType == 2);
    ShowPart(root, "NotBuyIcon", !canbuy);
    DialogWindow::SetText(hero_view::Find<engine::Text>(root, "Text_Free"),
                          sellType == 3 ? DialogWindow::Text("summon_free_txt_001") : item ? DialogWindow::Text(item->currency) : std::string());
    // A refill drops the highlight; ShowInfo puts it back for a picked day once all cells are
    // filled.
    ShowPart(root, "FrameSelect", false);
}

// Called on all cells with the picked sn, this lights the frame where the sn matches and clears it
// elsewhere. A gift that spans several cells is lit on each of them.
void Window_CalendarGift::CalendarGiftItem::UnSelect(std::int32_t sn) const { ShowPart(root, "FrameSelect", sn == giftsn); }

const Window_CalendarGift::CalendarGiftItem* Window_CalendarGift::Cell(std::int32_t pos) const {
    const auto at = pos_itemDict.find(pos);
    return at == pos_itemDict.end() ? nullptr : &at->second;
}

void Window_CalendarGift::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    if (engine::SceneObject* cell = Bind("RewardBg/Item")) cell->SetActive(false);
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    // Both buttons lead to the same method, since the route is chosen by the shop entry's sell
    // type and not by the button.
    OnClick(Bind<GameButton>("GameButton_Buy"), [this] { PayEvent(); });
    OnClick(Bind<GameButton>("GameButton_DiamondBuy"), [this] { PayEvent(); });
}

void Window_CalendarGift::OnOpen() {
    DialogWindow::OnOpen();
    ShowInfo();
    Listen(false, true);
}

// The result points into the model or at todayGiftInfo, which ShowInfo and OnTick overwrite, so
// use it at once and do not keep it.
const msg::DDailyGrid* Window_CalendarGift::shownCell() const {
    if (selectGiftSn > 0) return ActivityModel::Instance().GetDailyGrid(kCalendar, selectGiftSn);
    return todayGiftInfo ? &*todayGiftInfo : nullptr;
}

void Window_CalendarGift::ShowInfo() {
    const ActivityModel& model = ActivityModel::Instance();
    const msg::DDailyGrid* today = model.GetTodayGrid(kCalendar);
    const auto* grids = model.GetCalendarGiftWithType(kCalendar);
    todayGiftInfo = today ? std::optional<msg::DDailyGrid>(*today) : std::nullopt;
    // With no grid for today the first one of the calendar stands in, so the window still has a
    // day to show.
    if (!todayGiftInfo && grids && !grids->empty()) todayGiftInfo = grids->front();
    engine::SceneObject* grid = Bind("CalendarPosList");
    std::int32_t pos = 1;
    if (grids && grid) {
        for (const msg::DDailyGrid& cell : *grids) {
            // A grid takes one position for each of its day numbers: a first grid with two and a
            // second with one fill positions 1, 2 and 3, the first two for the same gift.
            for (int j = 0; j < cell.gridnum_size(); ++j, ++pos) {
                CalendarGiftItem& item = pos_itemDict[pos];
                if (!item.root) {
                    const auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath("Window_Gift/CalendarGiftItem"));
                    item.root = view ? UGUIHelper::AddChild(grid, view.get(), true) : nullptr;
                    // The loop header still advances pos, so a view that failed to load leaves its
                    // position empty without shifting later days, and the next refresh tries it
                    // again.
                    if (!item.root) continue;
                    // The handler is bound once but the cell is refilled later, so it captures the
                    // position and looks up the gift at the click; a captured sn would go stale.
                    const std::int32_t at = pos;
                    OnClick(item.root->GetComponent<GameButton>(), [this, at] {
                        if (const CalendarGiftItem* clicked = Cell(at)) UpdateSelectGift(clicked->giftsn, clicked->pos);
                    });
                }
                const auto shop = ShopModel::Instance().GetShopGemsItem(cell.sn());
                // Overwritten as the loop runs, this ends as the last grid's gift that has a shop
                // entry; UpdateTxt compares with it to choose the countdown's label.
                if (shop) theLastOneGiftSn = shop->sn;
                item.SetData(cell, pos, shop.get());
            }
        }
    }
    // The new cells get their sizes now and not at the next layout pass, before ScrollIfOutgrown
    // looks at the list.
    if (auto* rect = grid ? grid->GetComponent<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    ListArea::ScrollIfOutgrown(grid);
    if (!todayGiftInfo) {
        engine::EngineLog::Log("[Window_CalendarGift] no cell to show");
        return;
    }
    // A picked day stays picked across a refresh: its header, stock, price and buy.
    const msg::DDailyGrid* picked = selectGiftSn > 0 ? model.GetDailyGrid(kCalendar, selectGiftSn) : nullptr;
    if (picked) {
        // SetData has just cleared the frames, so the picked day is lit again here.
        for (const auto& [p, item] : pos_itemDict) item.UnSelect(selectGiftSn);
        showDay(*picked, selectDay, true);
        return;
    }
    showDay(*todayGiftInfo, 0, true);
}

void Window_CalendarGift::showDay(const msg::DDailyGrid& cell, std::int32_t daynum, bool tintStock) {
    // The sell row and instock are set ahead of SetPriceText, which reads both. With no row, the
    // header and stock line keep their text and SetPriceText leaves both buy buttons hidden.
    confSell = ConfSell::Get(cell.sn());
    if (confSell) {
        instock = confSell->Stock(cell.buyedamount());
        UpdateUIWidget(*confSell, daynum);
        auto* stock = Bind<engine::Text>("Stock_text");
        SetText(stock, LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", instock));
        if (tintStock) Tint(stock, confSell->stockColor);
    }
    UpdateTxt();
    SetPriceText();
    SetAward();
}

void Window_CalendarGift::UpdateSelectGift(std::int32_t giftsn, std::int32_t daynum) {
    for (const auto& [pos, item] : pos_itemDict) item.UnSelect(giftsn);
    // The pick is stored before showDay runs, because the countdown, price and rewards find their
    // grid through shownCell and would otherwise still show the previous day.
    selectGiftSn = giftsn;
    selectDay = daynum;
    const msg::DDailyGrid* cell = ActivityModel::Instance().GetDailyGrid(kCalendar, giftsn);
    // A pick keeps the stock line's colour of the opening.
    if (cell) showDay(*cell, daynum, false);
}

void Window_CalendarGift::UpdateUIWidget(const ConfSell& sell, std::int32_t daynum) {
    SetText(Bind<engine::Text>("ItemDesc1"), Text(sell.dalyRewardTitle));
    auto* second = Bind<engine::Text>("ItemDesc2");
    SetText(second, Text(sell.dalySRewardTitle));
    Tint(second, sell.dalySRewardTitleColor1);
    GiftPopup::TitleOutline(second, sell.dalySRewardTitleColor2);
    auto* title = Bind<engine::Text>("Text_Title");
    SetText(title, sell.CalendarTitle(daynum, ActivityModel::Instance().GetTodyNum(kCalendar)));
    GiftPopup::TitleGradient(title, sell.nameColor1, sell.nameColor2);
    GiftPopup::TitleOutline(title, sell.nameColor3);
    Tint(Bind<engine::Graphic>("CalendarPosBg"), sell.dalyAreaBgColor);
    // There are six decoration nodes, and those past the row's count are hidden: with a count of
    // 2, Decorate1 and Decorate2 show and the other four do not. The count also bounds the index
    // into the image, X and Y lists.
    const std::size_t decorations = sell.DecorationCount();
    for (std::size_t i = 0; i < 6; ++i) {
        engine::SceneObject* decorate = Bind("DecorateList/Decorate" + std::to_string(i + 1));
        hero_view::Show(decorate, i < decorations);
        if (i >= decorations || !decorate) continue;
        hero_view::SetIcon(decorate, IconType::Gift, std::string(sell.dalyDecorateImage[i]));
        // The native size comes from the picture, so it is applied after the icon is set.
        if (auto* image = decorate->GetComponent<engine::Image>()) image->SetNativeSize();
        // The row gives x and y; z is kept so the drawing depth set in the view does not change.
        decorate->transform().SetLocalPosition({sell.dalyDecorateImageX[i], sell.dalyDecorateImageY[i], decorate->transform().localPosition().z});
    }
}

void Window_CalendarGift::UpdateTxt() {
    const msg::DDailyGrid* cell = shownCell();
    if (!cell) return;
    // The last gift counts down to the end of the offer, the others to the next one.
    const std::string label = Text(cell->sn() == theLastOneGiftSn ? "advert_end_time_txt" : "advert_next_time_txt");
    // A remainder of 0 is still shown as time. Below 0 a fixed text replaces it: expired for
    // status 4 or 5, soon for the rest.
    const std::int32_t left = GiftCountDown::Frame().Remaining(cell->dispeartime(), PlayerInfoModel::Instance().CurrentTimestamp64());
    auto* cd = Bind<engine::Text>("Time_bg/time_cd");
    if (left < 0)
        SetText(cd, Text(cell->status() == 4 || cell->status() == 5 ? "game_client_14daysgiftbag_expired_desc" : "game_client_14daysgiftbag_soon_desc"));
    else
        SetText(cd, label + " " + TimeHelper::ToTimeText4(left));
}

void Window_CalendarGift::OnTick() {
    if (!GiftCountDown::Frame().Due(engine::Time::frameCount())) return;
    const msg::DDailyGrid* today = ActivityModel::Instance().GetTodayGrid(kCalendar);
    todayGiftInfo = today ? std::optional<msg::DDailyGrid>(*today) : std::nullopt;
    // The tick redraws just the countdown; cells, price and rewards wait for ShowInfo or a pick.
    UpdateTxt();
}

// Reveals at most one of the two buttons and hides neither, so the caller must hide both first, as
// SetPriceText does. A sell type other than 1, 2 or 3 leaves both hidden.
void Window_CalendarGift::ShowBuyButton(GameButton* buy, GameButton* gems, engine::Text* price, engine::Text* gemPrice, const ShopGemsItem& item,
                                        std::int64_t instock) {
    switch (item.sellType) {
        case 3:
            SetShown(buy, true);
            SetText(price, Text(instock > 0 ? "summon_free_txt_001" : "rewards_Claimed"));
            break;
        case 2:
            // A gem pack with no stock moves to the plain button, which can carry the sold-out
            // text; the gem button is kept for an actual price.
            if (instock < 1) {
                SetShown(buy, true);
                SetText(price, Text("hero_summon_sold_out_txt"));
            } else {
                SetShown(gems, true);
                SetText(gemPrice, item.priceId);
            }
            break;
        case 1:
            SetShown(buy, true);
            SetText(price, instock < 1 ? Text("hero_summon_sold_out_txt") : item.uiPrice);
            break;
        default: break;
    }
}

void Window_CalendarGift::SetPriceText() {
    auto* buy = Bind<GameButton>("GameButton_Buy");
    auto* gems = Bind<GameButton>("GameButton_DiamondBuy");
    // A day shown earlier may have used the other button, so both start hidden.
    SetShown(buy, false);
    SetShown(gems, false);
    if (!confSell) return;
    if (const auto item = ShopModel::Instance().GetShopGemsItem(confSell->sn))
        ShowBuyButton(buy, gems, Bind<engine::Text>("GameButton_Buy/price"), Bind<engine::Text>("GameButton_DiamondBuy/LayoutGroup/Text_Buy"), *item,
                      instock);
    const msg::DDailyGrid* cell = shownCell();
    // Here status 2 alone opens the button outright. Status 1, which a calendar cell already shows
    // with its price, still has to pass CellBuyable.
    const bool open = cell && (cell->status() == 2 || confSell->CellBuyable(cell->status(), cell->buyedamount()));
    for (GameButton* b : {buy, gems})
        if (b) b->SetButtonEnable(open);
}

void Window_CalendarGift::SetAward() {
    // All three lists are hidden first, so a grid without rewards ends with none on view.
    for (const char* list : {"RewardBg/AwardList1", "RewardBg/AwardList2", "RewardBg/AwardList3"})
        if (engine::SceneObject* o = Bind(list)) o->SetActive(false);
    const msg::DDailyGrid* cell = shownCell();
    if (!cell || !cell->has_dropinfo()) return;
    const msg::DDropInfo& drop = cell->dropinfo();
    // Gems, food and iron add one each when present, whatever their amount: two bonuses with 500
    // gems make 3 kinds.
    const int kinds = drop.bonus_size() + (drop.diamond() > 0) + (drop.food() > 0) + (drop.iron() > 0);
    engine::SceneObject* prefab = Bind("RewardBg/Item");
    const auto add = [prefab](engine::SceneObject* parent, int type, int id, int num, float scale) {
        CreateAwardItem(parent, prefab, type, id, num, scale);
    };
    engine::SceneObject* block = Bind("RewardBg/AwardList1");
    // Gems with at most one other kind use the large gem layout. Otherwise up to 3 kinds go to
    // AwardList2 at scale 1.2, and 4 or more to AwardList3 at 0.8.
    if (drop.diamond() >= 1 && kinds <= 2) {
        if (block) block->SetActive(true);
        engine::SceneObject* place = Bind("RewardBg/AwardList1/ItemPos");
        if (place) OrbexUtil::ClearChildrenImmediate(&place->transform());
        SetText(Bind<engine::Text>("RewardBg/AwardList1/Diamond/Text"),
                LanguageManager::Instance().GetLanguageText("shop_recharge_gems_number_001", drop.diamond()));
        if (kinds == 2 && drop.bonus_size() > 0) add(place, drop.bonus(0).type(), drop.bonus(0).amounttype(), drop.bonus(0).amount(), 1.56f);
    } else {
        const bool three = kinds > 3;
        engine::SceneObject* list = Bind(three ? "RewardBg/AwardList3" : "RewardBg/AwardList2");
        const float scale = three ? 0.8f : 1.2f;
        if (list) {
            list->SetActive(true);
            // The cells of the previous day are removed at once, so they do not share the layout
            // with the new ones.
            OrbexUtil::ClearChildrenImmediate(&list->transform());
        }
        // Gems, food and iron have no bonus rows of their own, so they are passed as type 1 with
        // ids 1, 2 and 3 to use the same kind of cell.
        if (drop.diamond() > 0) add(list, 1, 1, drop.diamond(), scale);
        if (drop.food() > 0) add(list, 1, 2, drop.food(), scale);
        if (drop.iron() > 0) add(list, 1, 3, drop.iron(), scale);
        for (const msg::DBonus& b : drop.bonus()) add(list, b.type(), b.amounttype(), b.amount(), scale);
    }
    if (engine::SceneObject* plus = Bind("RewardBg/AwardList1/Image_Add")) plus->SetActive(kinds > 0);
    if (engine::SceneObject* gem = Bind("RewardBg/AwardList1/Diamond")) gem->SetActive(drop.diamond() > 0);
    if (engine::SceneObject* effect = Bind("RewardBg/AwardList1/Rect_Effect")) effect->SetActive(drop.diamond() > 0);
    SetAnchoredX(block ? block->GetComponent<engine::RectTransform>() : nullptr, drop.diamond() > 0 ? 0.0f : -220.0f);
}

void Window_CalendarGift::PayEvent() {
    // A picked day wins over the sell row on show. The row's sn still goes along separately, for
    // the purchase report.
    const std::int32_t sn = selectGiftSn >= 1 ? selectGiftSn : confSell ? confSell->sn : 0;
    if (const auto item = ShopModel::Instance().GetShopGemsItem(sn)) BuyDay(*item, confSell ? confSell->sn : 0, [] { GemNotEnoughTip(); });
}

// The caller supplies what happens when gems run short, so the purchase steps do not depend on one
// dialog. Gems equal to the price are enough. The report is made after the request, and a false
// from CSBuyNoRechargeGift skips it.
void Window_CalendarGift::BuyDay(const ShopGemsItem& item, std::int32_t sellSn, const std::function<void()>& gemsShort) {
    if (item.sellType == 2 && PlayerModel::Instance().Gem < item.GemPrice()) return gemsShort();
    if (item.sellType == 1) {
        ShopNetManager::Instance().RequestRechargeOrder(item.sn);
    } else {
        if (!ShopModel::Instance().CSBuyNoRechargeGift(item.sn)) return;
    }
    ReportBuy(item, sellSn, true);
}

void Window_CalendarGift::GemNotEnoughTip() {
    // The callback given to the dialog opens window 2301 with default parameters.
    auto dialog = Window_TwiceNotarizeScript::NotEnoughGems([] {
        UITwoManager::ShowWindow(2301, std::any(Window_ShopScriptParam{}), nullptr, -1, AlignType::None);
    });
    UITwoManager::ShowWindow(1114, std::any(dialog), nullptr, -1, AlignType::None);
}

void Window_CalendarGift::CloseUI() {
    // The pick is dropped so that the next opening starts on today's gift.
    selectGiftSn = 0;
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::CalendarGift);
    WindowMemoryManager::HideWindow(Id);
}

void Window_CalendarGift::OnClose() {
    if (confSell) ReportClose(confSell->sn);
    // Removed here as well as in CloseUI, which covers a close that did not come through that
    // method.
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::CalendarGift);
    GiftPopup::OnClose();
}

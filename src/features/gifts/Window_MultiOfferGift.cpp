/*
 * Runs four gift pop-ups from one class, with a Member record holding what differs between them:
 * paths, slot count, cell scales and optional art. UpdateData copies the held packs into the
 * slots, and UpdateView draws from the slots alone, so data must be refreshed before drawing. A
 * gift update repeats both steps. The first slot governs the whole window: when it has no pack or
 * its time is up, SetEndTime hides the window.
 */
#include "features/gifts/Window_MultiOfferGift.h"

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GiftRewards.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/ShopRows.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"

const std::vector<Window_MultiOfferGift::Member>& Window_MultiOfferGift::Members() {
    // Windows keep a reference to their record, so the list is static and const and its elements
    // never move. The number of scales is the number of slots, so adding a scale adds a slot that
    // the template must have. The six flags are positional, in the order Member declares them: for
    // 2518, true, true, true, false, false, false means hero art, sprites and a tinted "Image1",
    // and nothing else.
    static const std::vector<Member> members{
        {2507, "Window_CollectionGiftScript", "Window_Gift/Window_CollectionGift", GiftType::CollectionGift,
         {1.05f, 0.75f, 0.68f}, true, true, false, false, false, false},
        {2518, "Window_DuplexGift", "Window_Gift/Window_DuplexGift", GiftType::DuplexGift, {0.9f, 0.78f}, true, true, true,
         false, false, false},
        {2515, "Window_SpringFestivalGift", "Window_Gift/Window_SpringFestivalGift", GiftType::SpringFestivalGift,
         {0.7f, 0.65f, 0.6f}, true, false, false, true, true, false},
        {2512, "Window_NewYearsGift", "Window_Gift/Window_NewYearsGift", GiftType::NewYearsGift,
         {0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, false, false, false, true, false, true},
    };
    return members;
}

std::string Window_MultiOfferGift::slotPath(std::size_t slot, const char* part) const {
    // Template names count from 1: slot 0 with "GameButton" gives "Items/Item1/GameButton", or
    // "GiftList/Gift1/GameButton" in the new-year layout. An empty part gives the slot's own path;
    // part must not be null.
    const int k = static_cast<int>(slot) + 1;
    const std::string base = member_.newYear ? engine::Format("GiftList/Gift{0}", k) : engine::Format("Items/Item{0}", k);
    return *part ? base + "/" + part : base;
}

void Window_MultiOfferGift::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // Must come before the first UpdateData, which loops over slots_ and would fill nothing while
    // it is empty.
    slots_.resize(Slots());
    cellTemplate = Bind(member_.newYear ? "GiftList/Item" : "Items/Item");
    // Bound once: a button's click stays with its slot, so opening again adds nothing.
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { HideWindow(); });
    // The index is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    for (std::size_t k = 0; k < Slots(); ++k) OnClick(Bind<GameButton>(slotPath(k, "GameButton")), [this, k] { BuySlot(k); });
}

void Window_MultiOfferGift::OnData() { UpdateData(); }

void Window_MultiOfferGift::OnOpen() {
    DialogWindow::OnOpen();
    // Listening starts before drawing because UpdateView can end in HideWindow; the other way
    // round, Listen would run on a window already told to hide.
    Listen(true);
    UpdateView();
}

void Window_MultiOfferGift::UpdateData() {
    const std::vector<msg::DGiftInfo> list = GiftModel::Instance().GetGiftInfoList(member_.giftType);
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        Slot& slot = slots_[k];
        // Packs fill the slots in list order. With two packs and three slots the third is emptied;
        // with four packs the last is not shown.
        if (k >= list.size()) {
            // An empty slot forgets its offer, so its button cannot buy the pack it showed before; the
            // sell row stays for the close report.
            ConfSell::RowPtr lastRow = std::move(slot.lastRow);
            slot = {};
            slot.lastRow = std::move(lastRow);
            continue;
        }
        slot.gift = list[k];
        slot.row = ConfSell::Get(list[k].sn());
        slot.lastRow = slot.row;
        slot.offer = ShopModel::Instance().GetShopGemsItem(list[k].sn());
    }
}

void Window_MultiOfferGift::UpdateView() {
    // Without a sell row in the first slot the title and art keep their last look, while rewards,
    // buttons and count-down below are still brought up to date.
    if (!slots_.empty() && slots_[0].row) {
        const ConfSell& row = *slots_[0].row;
        if (member_.sprites) {
            if (!row.bgImageFrame.empty()) hero_view::SetIcon(Bind("Image3"), IconType::Gift, row.bgImageFrame);
            if (!row.bgImage.empty()) hero_view::SetIcon(Bind("Image2"), IconType::Gift, row.bgImage);
        }
        if (member_.tintsImage1) {
            if (auto* image = Bind<engine::Graphic>("Image1")) image->set_color(CommonUtil::GetColorFromHtml(row.bgImageColor));
        }
        const std::string name = Text(row.name);
        // The title is two texts with the same words and different colours, so both must be given
        // the same name.
        auto* lower = Bind<engine::Text>("Title/TitleDiText");
        auto* upper = Bind<engine::Text>("Title/TitleUpText");
        SetText(lower, name);
        SetText(upper, name);
        TitleGradient(lower, row.nameColor4, {});
        TitleOutline(lower, row.nameColor5);
        TitleUnderlay(lower, row.nameColor5);
        TitleGradient(upper, row.nameColor1, row.nameColor2);
        TitleOutline(upper, row.nameColor5);
        TitleUnderlay(upper, row.nameColor5);
        if (member_.thirdTitle) SetText(Bind<engine::Text>("Title/TitleDiText0"), name);
        if (member_.heroArt) SetModel(row);
    }
    SetAwardItems();
    SetItemButtons();
    // Comes last because it may hide the window.
    SetEndTime();
}

void Window_MultiOfferGift::SetModel(const ConfSell& row) {
    engine::SceneObject* model = Bind("Model");
    if (!model) return;
    // UpdateView runs again on each gift update, so the former figure is removed before a new one
    // is loaded. If the row's hero is unknown, the container stays empty.
    OrbexUtil::DestoryAllChild(&model->transform());
    const auto hero = ConfHero::Get(row.bgHumanId);
    if (!hero) return;
    // The figure itself takes the row's scale and place; the container stays as the template has it.
    shop_view::LoadFigure(model, std::string(hero->model), {row.bgHumanScaleX, row.bgHumanScaleY, 1.0f},
                          {row.bgHumanPosX, row.bgHumanPosY, 0.0f}, false);
}

void Window_MultiOfferGift::SetAwardItems() {
    if (cellTemplate) cellTemplate->SetActive(false);
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        engine::SceneObject* list = Bind(slotPath(k, member_.newYear ? "ItemContent" : "Scroll View/Viewport/Content"));
        if (!list) continue;
        // Cleared before the drop is looked up, so a slot whose pack has gone does not keep its
        // old rewards.
        OrbexUtil::ClearChildrenImmediate(&list->transform());
        const std::int32_t sn = slots_[k].gift ? slots_[k].gift->sn() : 0;
        // In the new-year layout the cap grows with the slot: index 0 shows one reward at most,
        // index 4 up to five. The others pass SIZE_MAX, which is no cap.
        const std::size_t maxCount = member_.newYear ? k + 1 : SIZE_MAX;
        if (const auto drop = GiftModel::Instance().GetGiftDrop(sn); drop && cellTemplate) {
            for (const GiftRewards::Cell& cell : GiftRewards::SlotRewards(*drop, maxCount)) {
                engine::SceneObject* copy = UGUIHelper::AddChild(list, cellTemplate);
                if (!copy) continue;
                copy->SetActive(true);
                if (auto* item = copy->GetComponentInChildren<AwardItemScript1>(true))
                    item->SetItemData(cell.type, cell.id, cell.num, member_.scales[k], 1, false);
            }
        }
        list->SetActive(true);
    }
}

void Window_MultiOfferGift::SetItemButtons() {
    // The loop below skips slots without a pack, so their stock text has to be hidden here, or it
    // would keep showing the former pack's number.
    if (!member_.newYear)
        for (std::size_t k = 0; k < slots_.size(); ++k) SetShown(Bind<engine::Text>(slotPath(k, "StockText")), false);
    for (std::size_t k = 0; k < slots_.size(); ++k) {
        const Slot& slot = slots_[k];
        auto* button = Bind<GameButton>(slotPath(k, "GameButton"));
        // The button is shown or hidden before the skip, so an emptied slot loses its button too.
        SetShown(button, slot.row && slot.gift);
        if (!slot.row || !slot.gift) continue;
        const std::int64_t stock = slot.row->Stock(slot.gift->buyedamount());
        // With stock 2 the button is enabled and shows the price; with stock 0 it stays visible
        // but disabled and says sold out. If there is stock but no shop offer, the label is left
        // as it was.
        if (button) button->SetButtonEnable(stock > 0);
        auto* stockText = Bind<engine::Text>(slotPath(k, "StockText"));
        SetText(stockText, LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", stock));
        if (!member_.newYear) SetShown(stockText, stock > 0);
        auto* label = Bind<engine::Text>(slotPath(k, "GameButton/Text"));
        if (stock < 1) SetText(label, Text("hero_summon_sold_out_txt"));
        else if (slot.offer) SetText(label, slot.offer->uiPrice);
        if (member_.newYear) SetText(Bind<engine::Text>(slotPath(k, "DisCountText")), engine::Format("{0}%", AmountOrNone(slot.row->discount)));
    }
}

void Window_MultiOfferGift::SetEndTime() {
    if (slots_.empty() || !slots_[0].gift) return HideWindow();
    // Only the first slot's end time counts for the window; the end times of the other packs are
    // not looked at.
    const auto shown = GiftCountDown::MultiOffer().Shown(slots_[0].gift->dispeartime(), PlayerInfoModel::Instance().CurrentTimestamp64());
    if (!shown) return HideWindow();
    SetText(Bind<engine::Text>("Time/Item/Text"), TimeHelper::ToTimeText4(*shown));
}

void Window_MultiOfferGift::OnTick() {
    if (GiftCountDown::MultiOffer().Due(engine::Time::frameCount())) SetEndTime();
}

void Window_MultiOfferGift::OnGiftUpdate() {
    UpdateData();
    UpdateView();
}

void Window_MultiOfferGift::BuySlot(std::size_t slot) {
    // The bound covers the public call, and the missing offer covers a slot that UpdateData has
    // emptied. Stock is not tested here; SetItemButtons disables the button when none is left.
    if (slot >= slots_.size() || !slots_[slot].offer) return;
    const Slot& s = slots_[slot];
    ShopNetManager::Instance().RequestRechargeOrder(s.offer->sn);
    // An offer whose sell row is missing is still ordered, and reported with 0 as its row number.
    ReportBuy(*s.offer, s.row ? s.row->sn : 0, member_.payEntry);
}

void Window_MultiOfferGift::HideWindow() {
    // Uses lastRow because the first slot may just have been emptied: when an update takes away
    // the last pack, UpdateData clears the slot, SetEndTime calls this method, and the report can
    // still name the row.
    if (!slots_.empty() && slots_[0].lastRow) ReportClose(slots_[0].lastRow->sn);
    UITwoManager::HideWindow(member_.id);
}

/*
 * Shows the held monthly pack as a pop-up and sells it for real money. OnData copies the pack,
 * looks up its sell row and dresses the card from it; OnOpen then fills in stock, count-down,
 * price and rewards. The second background arrives later through an asset callback, so the window
 * remembers the pending set name and cancels the load when destroyed. The count-down decides
 * whether the window stays: once no time is left, UpdateTxt closes it, both on opening and on
 * later ticks.
 */
#include "features/gifts/Window_MonthlyGift.h"

#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetItemManager.h"
#include "assets/managers/IconType.h"
#include "config/rules/RuleMath.h"
#include "engine/EngineLog.h"
#include "engine/Time.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GiftViewParts.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/OrbexUtil.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ListArea.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

using gift_view::Tint;

// Slashes are refused before the parse, so "a/b" never reaches IconTypeParse. SetSecondBg uses the
// result as a gate before loading, and OnSecondBgLoaded uses it again to get the enum value for
// SetIcon.
std::optional<IconType> Window_MonthlyGift::KnownIconSet(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
    return IconTypeParse(std::string(name));
}

Window_MonthlyGift::~Window_MonthlyGift() {
    // The callback captures a bare pointer to this window, so a load still under way must be
    // cancelled here, or it would report to a destroyed object.
    if (!pendingSet_.empty()) AssetItemManager_IconObjectDictionary::Instance().CancelAsyncLoad(pendingSet_, secondBgCallback(this));
}

AssetItemCallback Window_MonthlyGift::secondBgCallback(Window_MonthlyGift* self) {
    // Built in one place so that loading and cancelling pass the same owner and the same number,
    // 1.
    return AssetItemCallback(self, 1, [self](const LoadAssetItemPtr& item) { self->OnSecondBgLoaded(item); });
}

void Window_MonthlyGift::SetSecondBg(const ConfSell& row) {
    const std::string setName = row.MonthlyIconSet();
    // A row without a set name is normal and stays silent; a name that is no known set is logged,
    // since it points at the table.
    if (setName.empty()) return;
    if (!KnownIconSet(setName)) {
        engine::EngineLog::Log("ConfSell " + std::to_string(row.sn) + ": rewardTitleBg names no icon set");
        return;
    }
    if (!ResourcesManager::instance().IsInit()) return;
    // Remembered before the request goes out: if the load reports back within the call,
    // OnSecondBgLoaded clears the name, and setting it afterwards would leave a finished load
    // marked as pending.
    pendingSet_ = setName;
    AssetItemManager_IconObjectDictionary::Instance().LoadOneAssetItemAsync(setName, secondBgCallback(this), AssetLoadedEvents::none);
}

void Window_MonthlyGift::OnSecondBgLoaded(const LoadAssetItemPtr& item) {
    // The sell row may have changed while the set was loading, so the loaded name is compared with
    // the current row. A report turned away here leaves pendingSet_ as it is, and the destructor
    // still cancels that load.
    if (!item || !item->Obj || !confSell || item->FileName != std::string(confSell->rewardTitleBg)) return;
    pendingSet_.clear();
    const auto set = KnownIconSet(item->FileName);
    if (set && !confSell->bgImage.empty()) hero_view::SetIcon(Bind("Bg1"), *set, confSell->bgImage);
}

void Window_MonthlyGift::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    if (engine::SceneObject* cell = Bind("Item")) cell->SetActive(false);
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { PayEvent(); });
}

void Window_MonthlyGift::OnData() {
    const msg::DGiftInfo* held = GiftModel::Instance().GetGift(GiftType::MonthlyGift);
    // The pack is copied, so later methods do not depend on the model's pointer. When no pack is
    // held giftInfo empties while confSell keeps its former row, which is why OnOpen tests both.
    giftInfo = held ? std::optional<msg::DGiftInfo>(*held) : std::nullopt;
    if (held) confSell = ConfSell::Get(held->sn());
    if (confSell) UpdateUIWidget(*confSell);
}

void Window_MonthlyGift::UpdateUIWidget(const ConfSell& row) {
    SetSecondBg(row);
    Tint(Bind<engine::Graphic>("Bg2"), row.bgImageColor);
    Tint(Bind<engine::Graphic>("Bg3"), row.rewardTitleColor);
    if (!row.bgImageFrame.empty()) hero_view::SetIcon(Bind("BgKuangImage"), IconType::Gift, row.bgImageFrame);
    // The list is tested for being empty before front() is read, which would be undefined on an
    // empty list.
    if (!row.itemImage.empty() && !row.itemImage.front().empty()) hero_view::SetIcon(Bind("Diamond"), IconType::Shop, row.itemImage.front());
    Tint(Bind<engine::Graphic>("Rect_Effect/Image_Bg1"), row.bgEffectColor);
    Tint(Bind<engine::Graphic>("Rect_Effect/Image_Bg2"), row.bgEffectColor2);
    auto* title = Bind<engine::Text>("Title");
    SetText(title, Text(row.name));
    TitleGradient(title, row.nameColor1, row.nameColor2);
    TitleOutline(title, row.nameColor3);
    auto* desc = Bind<engine::Text>("GiftDesc");
    SetText(desc, Text(row.desc));
    Tint(desc, row.descColor);
    TitleOutline(desc, row.descColor2);
    auto* note = Bind<engine::Text>("RewardDesc");
    SetText(note, Text(row.dalySRewardTitle));
    Tint(note, row.dalySRewardTitleColor1);
    TitleOutline(note, row.dalySRewardTitleColor2);
    SetText(Bind<engine::Text>("Hot_sale/Text"), LanguageManager::Instance().GetLanguageText(row.discountDesc, AmountOrNone(row.discount)));
}

void Window_MonthlyGift::OnOpen() {
    DialogWindow::OnOpen();
    if (!giftInfo || !confSell) {
        engine::EngineLog::Error("MonthlyGift data is null");
        return;
    }
    auto* stock = Bind<engine::Text>("Stock_text");
    // The row turns the amount already bought into the stock left, so the text shows what remains
    // and not what was sold.
    SetText(stock, LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", confSell->Stock(giftInfo->buyedamount())));
    Tint(stock, confSell->stockColor);
    // A pack past its end closes the pop-up as its opening completes.
    if (!UpdateTxt()) return;
    // The price is the shop item's ready-made text; without a shop item the button keeps the text
    // it has.
    if (const auto item = ShopModel::Instance().GetShopGemsItem(confSell->sn)) SetText(Bind<engine::Text>("GameButton_Ok/price"), item->uiPrice);
    SetAward();
    Listen(false);
}

// Reads confSell without a test, so it may run only after OnOpen has made sure of the row. Gems go
// to the "Diamond/num" text and only bonuses become cells: a drop of 500 gems and three bonuses
// writes "500" and adds three cells.
void Window_MonthlyGift::SetAward() {
    engine::SceneObject* list = Bind("Rect_Reward");
    engine::SceneObject* cell = Bind("Item");
    if (!list) return;
    // Old cells go first, or opening the window again would add the rewards a second time.
    OrbexUtil::ClearChildrenImmediate(&list->transform());
    if (const auto drop = GiftModel::Instance().GetGiftDrop(confSell->sn)) {
        SetText(Bind<engine::Text>("Diamond/num"), std::to_string(drop->diamond()));
        for (const msg::DBonus& bonus : drop->bonus()) {
            engine::SceneObject* copy = cell ? UGUIHelper::AddChild(list, cell) : nullptr;
            if (!copy) continue;
            // The template was switched off in OnInit, so its copy has to be switched on.
            copy->SetActive(true);
            if (auto* item = copy->GetComponentInChildren<AwardItemScript1>(true))
                item->SetItemData(bonus.type(), bonus.amounttype(), bonus.amount(), 1.0f, 1, false);
        }
    }
    ListArea::ScrollIfOutgrown(list);
}

// Returns false after closing the window, so that OnOpen stops there and does not go on filling
// it.
bool Window_MonthlyGift::UpdateTxt() {
    const auto left = confSell ? SecondsLeft(confSell->sn, GiftCountDown::Frame(), giftInfo) : std::nullopt;
    if (!left) {
        CloseUI();
        return false;
    }
    SetText(Bind<engine::Text>("Time_bg/time_cd"), TimeHelper::ToTimeText4(*left));
    return true;
}

void Window_MonthlyGift::OnTick() {
    // The text is rewritten only on the frames the shared count-down calls due, not on each tick.
    if (GiftCountDown::Frame().Due(engine::Time::frameCount())) UpdateTxt();
}

void Window_MonthlyGift::PayEvent() {
    if (confSell) BuyWithMoney(*confSell, true);
}

void Window_MonthlyGift::CloseUI() { WindowMemoryManager::HideWindow(Id); }

void Window_MonthlyGift::OnClose() {
    // Reported from here and not from CloseUI, so the report does not depend on which caller hid
    // the window.
    if (confSell) ReportClose(confSell->sn);
    GiftPopup::OnClose();
}

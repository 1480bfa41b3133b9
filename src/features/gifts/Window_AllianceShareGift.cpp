/*
 * Fills and runs a pop-up for one pack held by GiftModel, with the buyer's rewards in block 0 and
 * the alliance's share in block 1. Opening copies the gift and looks up its sell row, which leads
 * to the shop entry and from there to the share's drops row. SetGiftData settles the layout before
 * it fills the blocks, because the node paths, reward cells and gem figures depend on it. From
 * then on the tick keeps the countdown going and hides the window when there is no time to show,
 * while the buy button sends the order by the entry's sell type.
 */
#include "features/gifts/Window_AllianceShareGift.h"

#include <charconv>

#include "config/tables/ConfDrops.h"
#include "engine/Time.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftModel.h"
#include "features/viewparts/ViewElements.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "shell/DataCollectionManager.h"
#include "protocol/schema/shop.pb.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/ShopWindowParam.h"
#include "ui/TipManager.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

// The text counts as a number when from_chars consumes all of it: "120" gives 120, while "", "12 "
// and "1.5" give 0. Digits too large for 64 bits give 0 as well, since from_chars then leaves n
// unchanged.
std::int64_t WholeNumber(const std::string& text) {
    std::int64_t n = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || std::from_chars(text.data(), end, n).ptr != end) return 0;
    return n;
}

// The callers here pass title and info through Text() first but hand ok over as a bare language
// key, so a new caller should keep to that split. Without an action the dialog gets an empty one.
void OneOK(const std::string& title, const std::string& info, const std::string& ok, DialogAction action = {}) {
    Window_TwiceNotarizeScript::Param dialog;
    dialog.TitleID = title;
    dialog.InfoID = info;
    dialog.OKID = ok;
    dialog.OpenType = OpenTwiceNotarizeType::OneOK;
    dialog.OK = std::move(action);
    UITwoManager::ShowWindow(1114, std::any(dialog), nullptr, -1, AlignType::None);
}

}  // namespace

msg::DDropInfo Window_AllianceShareGift::GetDropsBouns(const ConfDrops& share, GiftStyle style) {
    msg::DDropInfo record;
    for (const ConfDrops::Bonus& entry : share.AllianceShareEntries(style == GiftStyle::StyleMoreAward)) {
        msg::DBonus& bonus = *record.add_bonus();
        bonus.set_type(entry.type), bonus.set_amounttype(entry.amountType), bonus.set_amount(entry.amount);
    }
    return record;
}

// Puts the current layout's root before a part, so "Item1/ItemInfo" becomes
// "Items/Style1/Item1/ItemInfo" or its Style2 counterpart. m_Style must be settled before the
// call, or the path leads into the other layout.
std::string Window_AllianceShareGift::stylePath(const char* part) const {
    return std::string(m_Style == GiftStyle::StyleOnlyDiamond ? "Items/Style1/" : "Items/Style2/") + part;
}

void Window_AllianceShareGift::OnInit() {
    // This cell is the template that CreateAwardItem copies; it stays hidden and the copies are
    // switched on.
    if (engine::SceneObject* cell = Bind("Items/AwardItemPrefab")) cell->SetActive(false);
    OnClick(Bind<GameButton>("GameButton_Close"), [] {
        MessageQueueManager::Instance().RemoveMessage(MessageQueueType::AllianceShareGift);
        UITwoManager::HideWindow(Id);
    });
    // Descriptions 0 and 1 label the two blocks, so the tip buttons start at index 2.
    OnClick(Bind<GameButton>("Items/Item1TipsBtn"), [this] { ShowTips(2, "Items/Item1TipsBtn"); });
    OnClick(Bind<GameButton>("Items/Item2TipsBtn"), [this] { ShowTips(3, "Items/Item2TipsBtn"); });
    OnClick(Bind<GameButton>("GameButton_Buy"), [this] { BuyGift(); });
}

void Window_AllianceShareGift::OnOpen() {
    DialogWindow::OnOpen();
    const msg::DGiftInfo* held = GiftModel::Instance().GetGift(GiftType::AllianceShareGift);
    // The window works on its own copy, so a later change to the gift in GiftModel cannot leave it
    // with a dangling pointer.
    mGiftInfo = held ? std::optional<msg::DGiftInfo>(*held) : std::nullopt;
    // Both calls hide the window and return false when they cannot go on; the && then keeps a
    // hidden window from reaching Listen.
    if (SetGiftData() && UpdateTime()) Listen(false);
}

bool Window_AllianceShareGift::SetGiftData() {
    mConfSell = mGiftInfo ? ConfSell::Get(mGiftInfo->sn()) : nullptr;
    if (!mConfSell) {
        UITwoManager::HideWindow(Id);
        return false;
    }
    const ConfSell& row = *mConfSell;
    SetText(Bind<engine::Text>("Title/TitleDiText"), Text(row.name));
    SetText(Bind<engine::Text>("Title/TitleUpText"), Text(row.name));
    // An empty picture name leaves the picture already on the frame.
    if (!row.bgImageFrame.empty()) hero_view::SetIcon(Bind("FrameTitleBg"), IconType::Gift, row.bgImageFrame);
    if (!row.bgImageFrame2.empty()) hero_view::SetIcon(Bind("FrameBg"), IconType::Gift, row.bgImageFrame2);
    SetText(Bind<engine::Text>("StockText"),
            LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", row.Stock(mGiftInfo->buyedamount())));
    // A pack the server sent without its own rewards, or without a shop entry, shows them as empty.
    const msg::DDropInfo own = mGiftInfo->has_dropinfo() ? mGiftInfo->dropinfo() : msg::DDropInfo{};
    // The buyer's own bonus rows decide the layout: gems with no bonus give StyleOnlyDiamond, and
    // a single bonus is enough for StyleMoreAward.
    m_Style = own.bonus_size() > 0 ? GiftStyle::StyleMoreAward : GiftStyle::StyleOnlyDiamond;
    hero_view::Show(Bind("Items/Style1"), m_Style == GiftStyle::StyleOnlyDiamond);
    hero_view::Show(Bind("Items/Style2"), m_Style == GiftStyle::StyleMoreAward);
    auto* info1 = Bind<engine::Text>(stylePath("Item1/ItemInfo"));
    auto* info2 = Bind<engine::Text>(stylePath("Item2/ItemInfo"));
    SetShown(info1, !row.itemDesc.empty());
    SetShown(info2, row.itemDesc.size() >= 2);
    if (!row.itemDesc.empty()) SetText(info1, Text(row.itemDesc[0]));
    if (row.itemDesc.size() >= 2) SetText(info2, Text(row.itemDesc[1]));
    const bool onlyDiamond = m_Style == GiftStyle::StyleOnlyDiamond;
    // In the richer layout the gem picture and figure sit one level deeper, under AwardDiamond.
    const char* diamond1 = onlyDiamond ? "Item1/diamondImage" : "Item1/AwardDiamond/diamondImage";
    const char* figure1 = onlyDiamond ? "Item1/diamondNum" : "Item1/AwardDiamond/diamondNum";
    if (!row.itemImage.empty()) hero_view::SetIcon(Bind(stylePath(diamond1)), IconType::Shop, row.itemImage[0]);
    if (onlyDiamond)
        SetText(Bind<engine::Text>(stylePath(figure1)), LanguageManager::Instance().GetLanguageText("shop_recharge_gems_number_001", own.diamond()));
    CreateAwardItem(0, own);
    if (onlyDiamond && row.itemImage.size() >= 2) hero_view::SetIcon(Bind(stylePath("Item2/diamondImage")), IconType::Shop, row.itemImage[1]);
    // The share is found in two steps, from the sell row's sn to the shop entry and from its
    // allianceGift to the drops row. If either is absent, share is null and the second block gets
    // an empty record.
    const auto entry = ShopModel::Instance().GetShopGemsItem(row.sn);
    const auto share = entry ? ConfDrops::Get(entry->allianceGift) : nullptr;
    // The richer layout's one figure shows the share's gems, as the share's own block does in the other.
    if (share && share->gemMax > 0)
        SetText(Bind<engine::Text>(stylePath(onlyDiamond ? "Item2/diamondNum" : figure1)),
                LanguageManager::Instance().GetLanguageText("shop_recharge_gems_number_001", share->gemMax));
    CreateAwardItem(1, share ? GetDropsBouns(*share, m_Style) : msg::DDropInfo{});
    if (entry) SetText(Bind<engine::Text>("GameButton_Buy/Text"), entry->uiPrice);
    return true;
}

void Window_AllianceShareGift::CreateAwardItem(std::size_t block, const msg::DDropInfo& record) {
    auto& cells = m_awardItemScripts[block];
    engine::SceneObject* list = Bind(stylePath(block == 0 ? "Item1/Scroll View/Viewport/Content" : "Item2/Scroll View/Viewport/Content"));
    engine::SceneObject* prefab = Bind("Items/AwardItemPrefab");
    // Cells made for the other layout belong to its lists: a layout change starts the block afresh.
    std::erase_if(cells, [list](AwardItemScript1* c) { return !c || !list || c->transform().parent() != &list->transform(); });
    for (int i = 0; i < record.bonus_size(); ++i) {
        const msg::DBonus& bonus = record.bonus(i);
        // Held cells are refilled by index before new ones are made: with two held and three
        // bonuses, the first two get new data and one copy of the template is added.
        AwardItemScript1* cell = static_cast<std::size_t>(i) < cells.size() ? cells[static_cast<std::size_t>(i)] : nullptr;
        if (!cell && list && prefab) {
            engine::SceneObject* copy = UGUIHelper::AddChild(list, prefab);
            if (copy) copy->SetActive(true);
            cell = copy ? copy->GetComponentInChildren<AwardItemScript1>(true) : nullptr;
            if (cell) cells.push_back(cell);
        }
        if (cell) cell->SetItemData(bonus.type(), bonus.amounttype(), bonus.amount(), 1.0f, 1, false);
    }
}

void Window_AllianceShareGift::ShowTips(std::size_t entry, const char* button) {
    // An entry needs a list longer than its index: entry 2 wants at least three descriptions, and
    // with fewer the click shows nothing.
    if (!mConfSell || mConfSell->itemDesc.size() <= entry) return;
    engine::SceneObject* at = Bind(button);
    const engine::Vector3 p = at ? at->transform().position() : engine::Vector3{};
    TipManager::Instance().ShowSummonTip("", Text(mConfSell->itemDesc[entry]), "", "", {p.x - 0.4f, p.y - 0.2f}, 1.0f);
}

void Window_AllianceShareGift::BuyGift() {
    // Membership, sell row, shop entry and gems are checked in this order, and each check can stop
    // the purchase before a request is made.
    if (!HudSources::HasLeague())
        return OneOK(Text("use_item_desc_error_title"), Text("alliance_chat_error_desc_001"), "UI_Window_HeroLevelUpResult_04");
    if (!mConfSell) return;
    const auto entry = ShopModel::Instance().GetShopGemsItem(mConfSell->sn);
    if (!entry) return;
    // For sell type 2, priceId holds the gem price as text. With 100 gems a price of "100" passes,
    // while "120" opens the dialog, whose button leads to window 2301.
    if (entry->sellType == 2 && PlayerModel::Instance().Gem < WholeNumber(entry->priceId)) {
        return OneOK(Text("UI_Window_TwiceNotarize_12"), Text("UI_Window_TwiceNotarize_13"), "insufficient_gems_panel_btn_001", [] {
            UITwoManager::ShowWindow(2301, std::any(Window_ShopScriptParam{}), nullptr, -1, AlignType::None);
        });
    }
    if (entry->sellType == 1) {
        ShopNetManager::Instance().RequestRechargeOrder(entry->sn);
    } else {
        // On false the method ends here, ahead of the analytics calls.
        if (!ShopModel::Instance().CSBuyNoRechargeGift(entry->sn)) return;
    }
    // This pack reports no buy event, only the pay entry and the offer's clickBuy.
    auto& analytics = DataCollectionManager::Instance();
    analytics.EnterPayDataCollection(50101, entry->productId, "");
    analytics.SpecialSellShowCollection(mConfSell->sn, false, false, false, true, false);
}

bool Window_AllianceShareGift::UpdateTime() {
    const auto shown = mGiftInfo ? GiftCountDown::Frame().Shown(mGiftInfo->dispeartime(), PlayerInfoModel::Instance().CurrentTimestamp64())
                                 : std::nullopt;
    // An empty value means there is no countdown to show; the false result lets OnOpen stop there.
    if (!shown) {
        UITwoManager::HideWindow(Id);
        return false;
    }
    SetText(Bind<engine::Text>("Time/Item/Text"), TimeHelper::ToTimeText4(*shown));
    return true;
}

void Window_AllianceShareGift::OnTick() {
    // Due thins out the per-frame tick, so the text is redrawn just on the frames it picks.
    if (GiftCountDown::Frame().Due(engine::Time::frameCount())) UpdateTime();
}

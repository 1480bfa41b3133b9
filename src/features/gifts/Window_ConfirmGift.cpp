/*
 * Runs four gift popups from one class: the Members table gives each its id, prefab, gift type,
 * kind and reward scale, and the kind decides what differs in look and payment. OnData fetches the
 * gift, its sell row and its shop entry, which drawing, count-down and purchase then read, so it
 * has to run before UpdateView. The tick renews the count-down and hides the window once the gift
 * is gone or its time is over. The close button and the count-down both leave through HideWindow,
 * which reports the close.
 */
#include "features/gifts/Window_ConfirmGift.h"

#include <algorithm>
#include <cctype>

#include "config/rules/RuleMath.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "features/FeatureText.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GiftRewards.h"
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
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/ShopWindowParam.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceNotarizeScript.h"

namespace {

constexpr const char* kContent = "Rect_Reward/Scroll View/Viewport/Content";

using feature_text::Upper;
using gift_view::SetColour;

}  // namespace

// The table is built at the first call and lives until the program ends, so references to its rows
// stay valid. A new row also needs a kind whose branches in UpdateView, SetAwardItems and
// OnConfirmClick fit its prefab and its way of paying.
const std::vector<Window_ConfirmGift::Member>& Window_ConfirmGift::Members() {
    static const std::vector<Member> members{
        {2520, "Window_CarnivalGift", "Window_Gift/Window_CarnivalGift", GiftType::CarnivalGift, Kind::Carnival, 1.4f},
        {2513, "Window_TalentGift", "Window_Gift/Window_TalentGift", GiftType::TalentGift, Kind::Talent, 1.4f},
        {2514, "Window_ElementGift", "Window_Gift/Window_ElementGift", GiftType::ElementGift, Kind::Element, 1.0f},
        {2508, "Window_MopItemGiftScript", "Window_Gift/Window_MopItemGift", GiftType::MopItemGift, Kind::MopItem, 1.0f},
    };
    return members;
}

// The path differs because the Element prefab keeps its price inside a layout group; both must
// match the node names of the prefabs.
const char* Window_ConfirmGift::priceLabel() const {
    return member_.kind == Kind::Element ? "GameButton_Confirm/LayoutGroup/Text_Buy" : "GameButton_Confirm/Text";
}

void Window_ConfirmGift::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    // Bound once, so a later opening adds no second action.
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { HideWindow(); });
    OnClick(Bind<GameButton>("GameButton_Confirm"), [this] { OnConfirmClick(); });
}

void Window_ConfirmGift::OnData() {
    const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(member_.giftType);
    if (!gift) {
        // The emptied copy is what tells SetEndTime to hide the window.
        m_DGiftInfo.reset();
        return;
    }
    m_DGiftInfo = *gift;
    m_ConfSell = ConfSell::Get(gift->sn());
    m_ShopGemsItem = m_ConfSell ? ShopModel::Instance().GetShopGemsItem(m_ConfSell->sn) : nullptr;
}

void Window_ConfirmGift::OnOpen() {
    DialogWindow::OnOpen();
    Listen(true);
    UpdateView();
}

void Window_ConfirmGift::UpdateView() {
    // With no sell row there is nothing to draw, but the count-down still has to run, as it hides
    // the window when the gift is missing or over.
    if (!m_ConfSell) return SetEndTime();
    const ConfSell& row = *m_ConfSell;
    // Both kinds take their background from the same row fields but show the frame on different
    // nodes, Image7 for Talent and Image2 for Element. An empty frame name leaves the sprite as it
    // is.
    if (member_.kind == Kind::Talent || member_.kind == Kind::Element) {
        SetColour(Bind<engine::Graphic>("Image1"), row.bgImageColor);
        if (!row.bgImageFrame.empty())
            hero_view::SetIcon(Bind(member_.kind == Kind::Talent ? "Image7" : "Image2"), IconType::Summon, row.bgImageFrame);
    }
    // This kind uses the row's reward title fields for other things: rewardTitleColor tints Image5
    // and rewardTitleBg names the hero type icon.
    if (member_.kind == Kind::Element) {
        SetColour(Bind<engine::Graphic>("Image5"), row.rewardTitleColor);
        if (!row.rewardTitleBg.empty()) hero_view::SetIcon(Bind("ElementIcon"), IconType::HeroTypeIcon, row.rewardTitleBg);
    }
    if (member_.kind == Kind::MopItem && !row.itemImage.empty()) {
        // The pack's picture may live in either set; with neither the icon keeps its sprite.
        engine::SpritePtr icon = DialogServices::GetIconSprite(IconType::Shop, row.itemImage.front());
        if (!icon) icon = DialogServices::GetIconSprite(IconType::Gift, row.itemImage.front());
        if (auto* image = Bind<engine::Image>("Diamond"); image && icon) image->set_sprite(icon);
    }
    // nameColor2 changes its meaning with the kind. Carnival writes the name twice in upper case,
    // nameColor1 colouring the first text and nameColor2 the second; the other kinds have one
    // title and use the two as a pair in its gradient.
    if (member_.kind == Kind::Carnival) {
        auto* first = Bind<engine::Text>("Text_Title");
        auto* second = Bind<engine::Text>("Text_Title/Image/Text_Title2");
        SetText(first, Upper(Text(row.name)));
        SetText(second, Upper(Text(row.name)));
        TitleGradient(first, row.nameColor1, {});
        TitleOutline(first, row.nameColor3);
        TitleGradient(second, row.nameColor2, {});
        TitleOutline(second, row.nameColor3, 0);
    } else {
        auto* title = Bind<engine::Text>("Title");
        SetText(title, Text(row.name));
        TitleGradient(title, row.nameColor1, row.nameColor2);
        TitleOutline(title, row.nameColor3);
    }
    if (member_.kind != Kind::Element)
        SetText(Bind<engine::Text>("Hot/Text"), LanguageManager::Instance().GetLanguageText(row.discountDesc, AmountOrNone(row.discount)));
    if (m_DGiftInfo)
        SetText(Bind<engine::Text>("StockText"),
                LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", row.Stock(m_DGiftInfo->buyedamount())));
    // Element is paid in gems and shows showPrice; the other kinds go through a recharge order and
    // show uiPrice.
    if (m_ShopGemsItem)
        SetText(Bind<engine::Text>(priceLabel()), member_.kind == Kind::Element ? m_ShopGemsItem->showPrice : m_ShopGemsItem->uiPrice);
    if (member_.kind == Kind::Carnival) {
        auto* tip = Bind<engine::Text>("tip");
        SetShown(tip, !row.dalySRewardTitle.empty());
        if (!row.dalySRewardTitle.empty()) {
            SetText(tip, Text(row.dalySRewardTitle));
            SetColour(tip, row.dalySRewardTitleColor1);
            TitleOutline(tip, row.dalySRewardTitleColor2);
        }
    }
    SetAwardItems();
    SetEndTime();
}

void Window_ConfirmGift::SetAwardItems() {
    engine::SceneObject* cell = Bind("Rect_Reward/Scroll View/Item");
    // Only Carnival has this second template; for the other kinds it stays null, which sends every
    // drop to the ordinary cells below.
    engine::SceneObject* special = member_.kind == Kind::Carnival ? Bind("Rect_Reward/Scroll View/Item2") : nullptr;
    engine::SceneObject* content = Bind(kContent);
    if (cell) cell->SetActive(false);
    if (special) special->SetActive(false);
    if (!content) return;
    content->SetActive(false);
    // UpdateView may fill the list again, so the old cells are removed at once and do not mix with
    // the new ones.
    OrbexUtil::ClearChildrenImmediate(&content->transform());
    const auto drop = m_ConfSell ? GiftModel::Instance().GetGiftDrop(m_ConfSell->sn) : std::nullopt;
    const auto add = [content](engine::SceneObject* from, const GiftRewards::Cell& reward, float scale, bool isSpecial) {
        if (!from) return;
        engine::SceneObject* copy = UGUIHelper::AddChild(content, from);
        if (!copy) return;
        copy->SetActive(true);
        if (auto* item = copy->GetComponentInChildren<AwardItemScript1>(true))
            item->SetItemData(reward.type, reward.id, reward.num, scale, 1, isSpecial);
    };
    // The list shows again before its cells are filled: a cell copied under a hidden list wakes
    // only when the list shows, and a cell filled before it wakes shows nothing.
    content->SetActive(true);
    if (drop) {
        // SIZE_MAX means no limit on the number of slots. A drop of gems alone gives one slot and,
        // for Carnival, the special cell at scale 1.4; gems with one more item give two slots, so
        // both use ordinary cells at the member's scale.
        const auto rewards = GiftRewards::SlotRewards(*drop, SIZE_MAX);
        const bool gemsOnly = rewards.size() == 1 && rewards.front().type == 1 && rewards.front().id == GiftRewards::kGems;
        if (special && gemsOnly) add(special, rewards.front(), 1.4f, true);
        else
            for (const GiftRewards::Cell& reward : rewards) add(cell, reward, member_.scale, false);
    }
}

void Window_ConfirmGift::SetEndTime() {
    if (!m_DGiftInfo) return HideWindow();
    const auto shown = GiftCountDown::ConfirmStyle().Shown(m_DGiftInfo->dispeartime(), PlayerInfoModel::Instance().CurrentTimestamp64());
    // No value from Shown means the count-down has nothing left to show, so the window goes.
    if (!shown) return HideWindow();
    SetText(Bind<engine::Text>("Time/Item/Text"), TimeHelper::ToTimeText4(*shown));
}

void Window_ConfirmGift::OnTick() {
    if (GiftCountDown::ConfirmStyle().Due(engine::Time::frameCount())) SetEndTime();
}

// Element checks the gem balance before it sends anything, and a balance equal to the price is
// enough: at a price of 500, 500 gems go on and 499 lead to the not-enough-gems path. The purchase
// is reported only after a request was made, so a lack of gems or a false result from
// CSBuyNoRechargeGift returns without a report.
void Window_ConfirmGift::OnConfirmClick() {
    if (!m_ShopGemsItem) return;
    if (member_.kind == Kind::Element) {
        const std::int64_t price = m_ShopGemsItem->GemPrice();
        if (PlayerModel::Instance().Gem < price) return GemNotEnoughTip();
        if (!ShopModel::Instance().CSBuyNoRechargeGift(m_ShopGemsItem->sn)) return;
    } else {
        ShopNetManager::Instance().RequestRechargeOrder(m_ShopGemsItem->sn);
    }
    ReportBuy(*m_ShopGemsItem, m_ConfSell ? m_ConfSell->sn : 0, member_.kind != Kind::MopItem);
}

void Window_ConfirmGift::GemNotEnoughTip() { GemsShortReopening(member_.id); }

// The window is hidden by the member's id, not by a constant, since one class serves several
// windows.
void Window_ConfirmGift::HideWindow() {
    if (m_ConfSell) ReportClose(m_ConfSell->sn);
    UITwoManager::HideWindow(member_.id);
}

/*
 * Fills a pop-up that sells two packs at once and keeps it open while the main pack has time left.
 * OnData looks up both sell rows from the opening parameters and draws the two panels, which share
 * contentLines through a path prefix. OnOpen relies on those rows: it copies the main pack's held
 * record, writes stock and price, and runs UpdateTxt. UpdateTxt runs again on every tick and
 * closes the window once no remaining time is found. The pay handlers pass the looked-up row on to
 * the purchase and do nothing without one.
 */
#include "features/gifts/Window_NewbieGift.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "features/gifts/GiftCountDown.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/GiftViewParts.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/TimeHelper.h"
#include "state/PlayerInfoModel.h"
#include "ui/CommonUtil.h"
#include "ui/LanguageManager.h"
#include "ui/ScaleBackEffect.h"
#include "ui/UITwoManager.h"
#include "ui/WindowMemoryManager.h"

namespace {

// Ends in a slash so that a child's name can be appended directly.
constexpr const char* kSecond = "Rect_SecondGift/";

using gift_view::SetColour;

// The buy button follows the bought flag: 0 enabled, 1 disabled, any other value leaves it.
void FollowState(GameButton* button, int state) {
    if (button && (state == 0 || state == 1)) button->SetButtonEnable(state == 0);
}

}  // namespace

void Window_NewbieGift::OnInit() {
    Effect = std::make_shared<ScaleBackEffect>();
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { PayEvent(); });
    OnClick(Bind<GameButton>("Rect_SecondGift/GameButton_Ok1"), [this] { PaySecondEvent(); });
    // The handle is added when the node has none, so reopening does not stack a second one.
    // UpdateUIWidget finds it again by the same path.
    if (auto* body = Bind("HeroBodyMask/GPos/HeroBodyPos/Image_Body"); body && !body->GetComponent<HeroDisplayHandlePool>())
        body->AddComponent<HeroDisplayHandlePool>();
}

void Window_NewbieGift::OnData() {
    ReadParam(mParam);
    confSell = ConfSell::Get(mParam.giftId);
    // The packs are looked up independently: an id without a sell row leaves its own panel undrawn
    // and does not stop the other.
    if (confSell) UpdateUIWidget(*confSell);
    secondConfSell = ConfSell::Get(mParam.secondGiftId);
    if (secondConfSell) UpdateSecondUIWidget(*secondConfSell);
}

// The row's NewbieRewardLines decides which keys of itemDesc become lines and which one is the
// tip. Key i goes to the node des(i+1), so key 1 lands on des2 and key 5 on des6; key 0 goes to
// des1, for the main pack alone.
void Window_NewbieGift::contentLines(const ConfSell& row, bool main) {
    const std::string prefix = main ? "" : kSecond;
    const ConfSell::NewbieLines lines = row.NewbieRewardLines(main);
    const std::size_t n = row.itemDesc.size();
    for (std::size_t i = 1; i <= 5; ++i) {
        auto* line = Bind<engine::Text>(prefix + engine::Format("DesParent/des{0}", static_cast<int>(i + 1)));
        const bool shown = std::find(lines.lines.begin(), lines.lines.end(), i) != lines.lines.end();
        // The second line always shows; the later ones only while another key follows them.
        if (i >= 2) SetShown(line, shown);
        // This relies on the indexes from NewbieRewardLines being below itemDesc's size, and so
        // does the tip further down.
        if (shown) SetText(line, Text(row.itemDesc[i]));
        if (line && shown) SetColour(line, row.itemDescColor);
    }
    if (main && n > 0) SetText(Bind<engine::Text>("des1"), Text(row.itemDesc[0]));
    // The plus nodes follow the number of keys: 3 keys show neither, 4 show plus1, 5 show both.
    SetShown(Bind<engine::Transform>(prefix + "DesParent/plus1"), n > 3);
    SetShown(Bind<engine::Transform>(prefix + "DesParent/plus2"), n > 4);
    if (lines.tip) SetText(Bind<engine::Text>(prefix + "gift3_tip/tip"), Text(row.itemDesc[*lines.tip]));
    const char* pictures[] = {"gift1", "gift2", "gift3"};
    // Stops at the shorter of the three nodes and the row's pictures, so a row with two pictures
    // leaves gift3 untouched. The first picture is taken from the shop icons, the others from the
    // item icons.
    for (std::size_t i = 0; i < 3 && i < row.itemImage.size(); ++i) {
        const std::string path = main ? pictures[i] : prefix + pictures[i];
        hero_view::SetIcon(Bind(path), i == 0 ? IconType::Shop : IconType::Item, row.itemImage[i]);
    }
}

void Window_NewbieGift::UpdateUIWidget(const ConfSell& row) {
    SetColour(Bind<engine::Graphic>("bg1"), row.bgImageColor);
    SetColour(Bind<engine::Graphic>("describe_bg"), row.rewardTitleColor);
    SetColour(Bind<engine::Graphic>("HeroBodyMask/hero_bg"), row.bgEffectColor);
    contentLines(row, true);
    SetText(Bind<engine::Text>("off_percent"), LanguageManager::Instance().GetLanguageText(row.discountDesc, AmountOrNone(row.discount)));
    SetText(Bind<engine::Text>("name_bg/name"), Text(row.name));
    SetText(Bind<engine::Text>("flag/tip"), Text(row.ribbonDesc));
    // Two rows switch the floor node; with another sn it keeps its current state.
    if (row.sn == 10102) SetShown(Bind<engine::Transform>("floor"), false);
    if (row.sn == 10101) SetShown(Bind<engine::Transform>("floor"), true);
    if (auto* glow = Bind<engine::Graphic>("Image_Bg1")) {
        engine::Color c = CommonUtil::GetColorFromHtml(row.itemImageEffectColor1);
        // The alpha is overwritten after parsing, so an alpha in the configured colour has no
        // effect on this glow.
        c.a = ConfSell::kFirstGlowAlpha;
        glow->set_color(c);
    }
    SetColour(Bind<engine::Graphic>("Image_Bg2"), row.itemImageEffectColor2);
    if (const auto hero = ConfHero::Get(row.bgHumanId)) {
        if (auto* body = Bind<HeroDisplayHandlePool>("HeroBodyMask/GPos/HeroBodyPos/Image_Body"))
            body->SetData(hero, [body] { body->SetSkeletonFreeze(false); });
        if (auto* pos = Bind("HeroBodyMask/GPos/HeroBodyPos")) {
            pos->transform().SetLocalScale({row.bgHumanScaleX, row.bgHumanScaleY, row.bgHumanScaleY});
            // An anchored position belongs to RectTransform, hence the cast; scale is set on the
            // plain transform above.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&pos->transform()))
                rect->SetAnchoredPosition({row.bgHumanPosX, row.bgHumanPosY});
        }
    }
    FollowState(Bind<GameButton>("GameButton_Ok"), mParam.giftState);
}

// Stock comes from the held gift record and price from the shop item, so either text can stay
// unset while the other is filled.
void Window_NewbieGift::UpdateSecondUIWidget(const ConfSell& row) {
    contentLines(row, false);
    if (const msg::DGiftInfo* second = GiftModel::Instance().GetGift(row.sn))
        SetText(Bind<engine::Text>("Rect_SecondGift/stock_text1"),
                LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", row.Stock(second->buyedamount())));
    if (const auto item = ShopModel::Instance().GetShopGemsItem(row.sn))
        SetText(Bind<engine::Text>("Rect_SecondGift/GameButton_Ok1/price"), item->uiPrice);
    FollowState(Bind<GameButton>("Rect_SecondGift/GameButton_Ok1"), mParam.secondGiftState);
}

void Window_NewbieGift::OnOpen() {
    DialogWindow::OnOpen();
    const msg::DGiftInfo* held = GiftModel::Instance().GetGift(mParam.giftId);
    // Set before UpdateTxt, which passes it to SecondsLeft. It is a copy, so later ticks do not
    // hold a pointer into the model.
    giftInfo = held ? std::optional<msg::DGiftInfo>(*held) : std::nullopt;
    if (giftInfo && confSell)
        SetText(Bind<engine::Text>("stock_text"),
                LanguageManager::Instance().GetLanguageText("sell_panel_in_stock_txt_001", confSell->Stock(giftInfo->buyedamount())));
    // False means UpdateTxt has already closed the window, so the price is not looked up.
    if (!UpdateTxt()) return Listen(false);
    if (confSell)
        if (const auto item = ShopModel::Instance().GetShopGemsItem(confSell->sn)) SetText(Bind<engine::Text>("GameButton_Ok/price"), item->uiPrice);
    Listen(false);
}

// The font size is chosen again on each call because the text changes length as time runs down:
// "12m 30s" has 7 characters and gets 30, a text of 6 gets 40.
bool Window_NewbieGift::UpdateTxt() {
    const auto left = SecondsLeft(mParam.giftId, GiftCountDown::Newbie(), giftInfo);
    if (!left) {
        CloseUI();
        return false;
    }
    auto* cd = Bind<engine::Text>("time_bg/time_cd");
    const std::string text = TimeHelper::ToTimeText4(*left);
    SetText(cd, text);
    if (cd) cd->set_fontSize(CountDownFontSize(text));
    return true;
}

void Window_NewbieGift::PayEvent() {
    if (confSell) BuyWithMoney(*confSell, true);
}

void Window_NewbieGift::PaySecondEvent() {
    if (secondConfSell) BuyWithMoney(*secondConfSell, true);
}

// The close button and the count-down report the close; a close by the interface does not.
void Window_NewbieGift::CloseUI() {
    WindowMemoryManager::HideWindow(Id);
    // Without a sell row there is no sn to report, but the window still hides.
    if (confSell) ReportClose(confSell->sn);
}

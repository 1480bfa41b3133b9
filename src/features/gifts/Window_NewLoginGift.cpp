/*
 * Shows the login calendar, one row per day, and lets the player claim a day or make up a missed
 * one for gems. The window copies the day grids from ActivityModel, creates rows as needed and
 * hands each its grid; the row picks its look and its press action from the grid's status. A press
 * ends in Window_SevenDaysGift::ClaimDay, and a gift update redraws the rows. Rows and cells are
 * reused between draws, so each draw first undoes what the last one left. The window also keeps
 * the tutorial's targets and the pop-up queue in step with its opening and closing.
 */
#include "features/gifts/Window_NewLoginGift.h"

#include <any>

#include "config/tables/ConfSignPackage.h"
#include "features/FeatureText.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/Window_SevenDaysGift.h"
#include "features/viewparts/ViewElements.h"
#include "features/missions/guide/GuideManager.h"
#include "features/viewparts/AwardItemScript1.h"
#include "features/viewparts/RewardView.h"
#include "foundation/NumHelper.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShaderManager.h"
#include "ui/ShellConstants.h"
#include "ui/ShopWindowParam.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TokTwiceNotarizeScript.h"

namespace {

constexpr int kGemConfirm = 1117, kShop = 2301;
using Framework::Manager::ShaderManager;
using Framework::Manager::ShaderType;

using feature_text::Lang;

// Passing false is how a grey effect is taken off again, so rows that may have been grey must make
// that call too.
void Grey(engine::SceneObject* o, bool grey) {
    if (o) ShaderManager::SetEffect(&o->transform(), grey ? ShaderType::ImageGray : ShaderType::None);
}

}  // namespace

// ---- a day's row

engine::SceneObject* NewLoginGiftItem::part(const char* name) const { return reward_view::Named(gameObject(), name); }

// Gems, food and iron come first, as type 1 with ids 1, 2 and 3, followed by the bonuses in their
// own order. Cells are created only when there are too few: with one cell, a drop of 100 gems and
// two bonuses gives three rewards and makes two copies. Without a first cell to copy, nothing is
// drawn.
void NewLoginGiftItem::fillRewards(const msg::DDropInfo& drop) {
    struct Reward {
        int type, id, num;
    };
    std::vector<Reward> rewards;
    if (drop.diamond() >= 1) rewards.push_back({1, 1, drop.diamond()});
    if (drop.food() >= 1) rewards.push_back({1, 2, static_cast<int>(drop.food())});
    if (drop.iron() > 0) rewards.push_back({1, 3, static_cast<int>(drop.iron())});
    for (const auto& bonus : drop.bonus()) rewards.push_back({bonus.type(), bonus.amounttype(), bonus.amount()});
    for (std::size_t i = 0; i < rewards.size() && !m_awardItems.empty(); ++i) {
        // The index grows by one and a cell is added whenever it reaches the size, so
        // m_awardItems[i] below is always in range.
        if (i == m_awardItems.size()) {
            engine::SceneObject& model = m_awardItems.front()->gameObject();
            engine::SceneObject* copy = UGUIHelper::AddChild(model.transform().parent() ? &model.transform().parent()->gameObject() : &gameObject(), &model);
            auto* cell = copy ? copy->GetComponent<AwardItemScript1>() : nullptr;
            // A copy without the cell script cannot be filled, so the remaining rewards are left
            // out.
            if (!cell) break;
            // A copy is placed at scale 1; the row's cells are drawn smaller than their template.
            copy->transform().SetLocalScale(model.transform().localScale());
            m_awardItems.push_back(cell);
        }
        AwardItemScript1* cell = m_awardItems[i];
        cell->gameObject().SetActive(true);
        // Undoes the false that a claimed day sets, since the same cell may now show another
        // state.
        cell->SetRewardMaterial(true);
        cell->SetItemData(rewards[i].type, rewards[i].id, rewards[i].num, 1.0f, 1, false);
    }
}

// Draws the row for one day and may be called again on the same row. Rewards are filled before the
// status is handled, because the claimed state changes the material of those cells, and mIndex is
// stored early because showMakeUp looks up the price with it.
void NewLoginGiftItem::SetSellData(const msg::DDailyGrid& info, std::int32_t index) {
    if (m_awardItems.empty())
        if (auto* first = gameObject().GetComponentInChildren<AwardItemScript1>(true)) m_awardItems.push_back(first);
    // All cells are hidden first and fillRewards shows the ones it needs, so a shorter reward list
    // leaves no old cell visible.
    for (AwardItemScript1* cell : m_awardItems) cell->gameObject().SetActive(false);
    gameObject().SetActive(true);
    mIndex = index;
    mDDailyGrid = info;
    // The listener is added once per row; adding it on each redraw would make one press claim
    // several times.
    if (!bound_) {
        bound_ = true;
        if (auto* get = reward_view::Named<GameButton>(gameObject(), "GetRewardBtn"))
            get->onEnableClick().AddListener(engine::UIEvent<>::Handler([this] { OnItemClick(); }));
    }
    fillRewards(info.dropinfo());
    mConfSell = ConfSell::Get(info.sn());
    // Without a sell row the rewards are still shown but the rest of the look stays as it was, and
    // BuySell sends no claim.
    if (!mConfSell) return;
    const ConfSell& sell = *mConfSell;
    // Starts as the normal picture; statuses 4 and 2 replace it, and it is applied once at the
    // end.
    std::string sprite = sell.dalyNormalImage;
    engine::SceneObject* bg = part("Img_itemBg");
    Grey(bg, false);
    auto* soon = reward_view::Named<engine::Text>(gameObject(), "Text_soon");
    // Days count from 1 for the player, so index 0 is put into the text as 1. It is written for
    // every status because the make-up case copies it as its title.
    DialogWindow::SetText(soon, LanguageManager::Instance().GetLanguageText(std::string(sell.ribbonDesc), index + 1));
    if (auto* item = reward_view::Named<GameButton>(gameObject(), "Btn_itemBtn")) {
        item->SetButtonEnable(true);
        item->SetEnabled(false);  // it only shows the day's look; it takes no presses
    }
    engine::SceneObject* get = part("GetRewardBtn");
    // The claim button and its make-up label start hidden, and only statuses 2 and 4 bring the
    // button back.
    hero_view::Show(get, false);
    showMakeUp(false);
    auto* ribbon = reward_view::Named<engine::Image>(gameObject(), "Img_dayTip");
    auto ribbonAlpha = [ribbon](float a) {
        if (ribbon) ribbon->set_color({1, 1, 1, a});
    };
    auto* title = reward_view::Named<engine::Text>(gameObject(), "Text_psat");
    const std::int32_t state = info.status();
    // Status 4 is a missed day to be made up, 2 a day ready to claim, 1 a day still to come, and 3
    // and 5 are both drawn as claimed. Another value keeps the neutral look set above and leaves
    // m_sellType unchanged.
    switch (state) {
        case 4:
            m_sellType = SellType::CanBuyWhitRecharge;
            ribbonAlpha(0);
            hero_view::Show(soon, false);
            hero_view::Show(part("Img_pastBg"), true);
            sprite = sell.dalyExImage;
            hero_view::Show(get, true);
            // The day is named, as the coming days' ribbons name theirs, and its button says the
            // claim is a make-up that costs gems.
            DialogWindow::SetText(title, soon ? soon->text() : std::string());
            showMakeUp(true);
            break;
        case 2:
            m_sellType = SellType::CanBuy;
            DialogWindow::SetText(title, Lang(sell.dalyRewardTitle));
            ribbonAlpha(0);
            hero_view::Show(soon, false);
            hero_view::Show(part("Img_pastBg"), true);
            sprite = sell.dalyOpenImage;
            hero_view::Show(get, true);
            break;
        case 1:
            // The same type as a claimable day, but the claim button stays hidden here, so no
            // press reaches OnItemClick.
            m_sellType = SellType::CanBuy;
            ribbonAlpha(1);
            hero_view::Show(soon, true);
            hero_view::Show(part("Img_pastBg"), false);
            break;
        case 3:
        case 5:
            m_sellType = SellType::NotlimitNum;
            ribbonAlpha(0);
            DialogWindow::SetText(title, Lang("rewards_Claimed"));
            hero_view::Show(soon, false);
            if (auto* item = reward_view::Named<GameButton>(gameObject(), "Btn_itemBtn")) item->SetButtonEnable(false);
            Grey(bg, true);
            for (AwardItemScript1* cell : m_awardItems) cell->SetRewardMaterial(false);
            break;
        default: break;
    }
    // Both marks are set from the status on each draw, so a day going from 2 to 3 loses its effect
    // and gains the received mark in one call.
    hero_view::Show(part("Obj_Effect"), state == 2);
    hero_view::Show(part("Img_Received"), state == 3 || state == 5);
    hero_view::SetIcon(bg, IconType::Gift, sprite);
}

// A missed day's claim is a make-up at a price: its button says so, with the price its confirmation
// asks, where the plain claim only says "Claim".
void NewLoginGiftItem::showMakeUp(bool on) {
    engine::SceneObject* button = part("GetRewardBtn");
    engine::SceneObject* makeUp = hero_view::Find(button, "MakeUp");
    // The plain label stays when the template has no "MakeUp" part, so the button is not left
    // without text.
    hero_view::Show(hero_view::Find(button, "Text"), !on || !makeUp);
    hero_view::Show(makeUp, on);
    if (!on || !makeUp) return;
    DialogWindow::SetText(hero_view::Find<engine::Text>(makeUp, "Text"), Lang("7login_makeup_signBTN"));
    // The table is keyed by day number from 1, and OnItemClick uses the same key, so button and
    // confirmation show the same price. Without an entry, icon and number are hidden together.
    const auto day = ConfSignPackage::Get(mIndex + 1);
    hero_view::Show(hero_view::Find(makeUp, "Icon"), day != nullptr);
    hero_view::Show(hero_view::Find(makeUp, "Num"), day != nullptr);
    if (day) DialogWindow::SetText(hero_view::Find<engine::Text>(makeUp, "Num"), NumHelper::ToNumberString(day->redeemValue));
}

// A claimable day is claimed at once, a missed day asks for confirmation first, and other types
// ignore the press.
void NewLoginGiftItem::OnItemClick() {
    if (m_sellType == SellType::CanBuy) return BuySell();
    if (m_sellType != SellType::CanBuyWhitRecharge) return;
    Window_TokTwiceNotarizeScript::Param confirm;
    confirm.TitleID = "use_item_desc_error_title";
    confirm.InfoID = Lang("7login_makeup_review");
    // BuySell reads the row when the player confirms, so it claims with the grid the row holds
    // then, not the one it held when the question was opened.
    confirm.NotarizeAc = [this] { BuySell(); };
    confirm.NotarizeID = "7login_makeup_signBTN";
    confirm.CancelID = "UI_Window_TwiceNotarize_08";
    confirm.TokenIcon = "icon_resource_gem";
    if (const auto& day = ConfSignPackage::Get(mIndex + 1)) confirm.TokenNum = day->redeemValue;
    confirm.ShopAc = [] { UITwoManager::ShowWindow(kShop, std::any(Window_ShopScriptParam{OpenShopType::Gems, {}, {}})); };
    UITwoManager::ShowWindow(kGemConfirm, std::any(std::move(confirm)));
}

// Both the direct claim and the confirmed make-up end here. The tutorial target goes first, as the
// button has done its part. Nothing is marked as claimed locally; the row changes when SetSellData
// draws it with a new status.
void NewLoginGiftItem::BuySell() {
    GuideManager::Instance().Remove(Window_NewLoginGift::GuideFirstClaim);
    if (mConfSell) Window_SevenDaysGift::ClaimDay(mDDailyGrid);
}

// ---- the window

void Window_NewLoginGift::OnInit() {
    // The two row templates are hidden for good; their copies are switched on by SetSellData.
    hero_view::Show(Bind("RewardItems/SmallItem"), false);
    hero_view::Show(Bind("RewardItems/BigItem"), false);
    OnClick(Bind<GameButton>("GameButton_Close"), [] {
        // Taken off the queue before hiding, since OnClose checks the queue and would otherwise
        // still find this pop-up's entry there.
        MessageQueueManager::Instance().RemoveMessage(MessageQueueType::NewLoginGift);
        UITwoManager::HideWindow(Id);
    });
}

void Window_NewLoginGift::OnOpen() {
    DialogWindow::OnOpen();
    GuideManager& guide = GuideManager::Instance();
    if (guide.IsGuide()) guide.Next();
    // Hide must remove this with the same window and method, so a change here has to be made there
    // as well.
    NotificationManager::Instance().Add(ApplicationCMD::MAIN_UI_GIFT_UPDATE, MsgCallbackForVoid(this, &Window_NewLoginGift::UpdataUi));
    UpdataUi();
    guide.Add(GuideClose, Bind("GameButton_Close"));
}

// Whatever hides the window (its own button, another window, a scene change), a hidden window must
// neither redraw on gift pushes nor leave the tutorial pointing at its buttons.
void Window_NewLoginGift::Hide(bool dispose) {
    NotificationManager::Instance().Remove(ApplicationCMD::MAIN_UI_GIFT_UPDATE, MsgCallbackForVoid(this, &Window_NewLoginGift::UpdataUi));
    GuideManager& guide = GuideManager::Instance();
    guide.Remove(GuideFirstClaim);
    guide.Remove(GuideClose);
    DialogWindow::Hide(dispose);
}

void Window_NewLoginGift::OnClose() {
    DialogWindow::OnClose();
    GuideManager& guide = GuideManager::Instance();
    // The tutorial moves on once at opening and once more at closing, so its steps must count on
    // both.
    if (guide.IsGuide()) guide.Next();
    MessageQueueManager::Instance().CheckMessageQueue(Id);
}

void Window_NewLoginGift::UpdataUi() {
    const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(ActivityType::NewLoginGift);
    // The grids are copied, and a missing calendar becomes an empty list, so the code below needs
    // no null test.
    mDailyGrids = grids ? *grids : std::vector<msg::DDailyGrid>{};
    if (!mDailyGrids.empty())
        if (const auto& sell = ConfSell::Get(mDailyGrids.front().sn())) {
            // The heading comes from the first day's row. The two lines are written only when the
            // row has exactly two; otherwise the template's texts stay.
            if (sell->itemDesc.size() == 2) {
                SetText(Bind<engine::Text>("BgKuangImage/GiftInfo1"), Text(sell->itemDesc[0]));
                SetText(Bind<engine::Text>("BgKuangImage/GiftInfo2"), Text(sell->itemDesc[1]));
            }
            if (!std::string(sell->name).empty()) SetText(Bind<engine::Text>("BgKuangImage/GiftTiltle"), Text(sell->name));
        }
    SetItemInfo();
}

void Window_NewLoginGift::SetItemInfo() {
    for (std::size_t i = 0; i < mDailyGrids.size(); ++i) {
        // Rows are created the first time they are needed and reused afterwards. With seven grids,
        // indexes 0 to 5 copy the small template and index 6 the big one, under a different
        // parent. The choice is made at creation only; a redraw does not revisit it.
        if (i == mGiftItems.size()) {
            const bool last = i + 1 == mDailyGrids.size();
            engine::SceneObject* made = UGUIHelper::AddChild(Bind(last ? "RewardItems" : "RewardItems/RewardSmallItems"),
                                                             Bind(last ? "RewardItems/BigItem" : "RewardItems/SmallItem"));
            if (!made) return;
            mGiftItems.push_back(made->AddComponent<NewLoginGiftItem>());
        }
        mGiftItems[i]->SetSellData(mDailyGrids[i], static_cast<std::int32_t>(i));
    }
    // Registered after the rows exist, because the target is the first row's own button. This runs
    // on each redraw, so the target is registered again after a gift update.
    if (!mDailyGrids.empty() && !mGiftItems.empty()) GuideManager::Instance().Add(GuideFirstClaim, reward_view::Named(mGiftItems.front()->gameObject(), "GetRewardBtn"));
}

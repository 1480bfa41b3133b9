/*
 * Shows a three-day reward calendar and lets the player claim the day whose tab is on. OnOpen and
 * later gift or calendar changes run ShowItemInfo, which finds today's position in the grid list
 * and turns on that tab; the tab's listener then runs ShowDay. ShowDay sets the buttons from the
 * cell's status, has SetAward draw the rewards, and leaves behind two pieces of shared state:
 * confHero, read by HeroDesc, and shownSn_, read by Claim. Both describe the day drawn last, so
 * they must change together with the picture.
 */
#include "features/gifts/Window_FirstRechargeGift.h"

#include <memory>

#include "config/tables/ConfSell.h"
#include "engine/Selectable.h"
#include "features/gifts/ActivityModel.h"
#include "features/viewparts/HeroDisplayHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/shop/ShopModel.h"
#include "foundation/OrbexUtil.h"
#include "net/Net.h"
#include "protocol/schema/shop.pb.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr ActivityType kFirstRecharge = ActivityType::FirstRechargeGift;
const char* const kTabs[3] = {"RewardBg/Toggle_Group_Top/Toggle_FirstDay", "RewardBg/Toggle_Group_Top/Toggle_TwoDay",
                              "RewardBg/Toggle_Group_Top/Toggle_ThreeDay"};

}  // namespace

void Window_FirstRechargeGift::OnInit() {
    // The cell is a template that SetAward hands to CreateAwardItem, so it stays hidden itself.
    if (engine::SceneObject* cell = Bind("RewardBg/Item")) cell->SetActive(false);
    OnClick(Bind<GameButton>("GameButton_GoNow"), [this] { GoNow(); });
    OnClick(Bind<GameButton>("GameButton_Ok"), [this] { Claim(); });
    OnClick(Bind<GameButton>("GameButton_Close"), [this] { CloseUI(); });
    OnClick(Bind<GameButton>("GameButton_Tips"), [this] { HeroDesc(); });
    SetText(Bind<engine::Text>("GameButton_Ok/Claim"), Text("reward_box_btn_001"));
    SetText(Bind<engine::Text>("GameButton_GoNow/Text_GoNow"), Text("first_recharge_gift_title6"));
    for (int day = 0; day < 3; ++day)
        if (auto* tab = Bind<engine::Toggle>(kTabs[day]))
            tab->onValueChanged.AddListener(engine::UIEvent<bool>::Handler([this, day](bool on) { ShowDay(day, on); }));
}

void Window_FirstRechargeGift::OnOpen() {
    DialogWindow::OnOpen();
    // With the tabs off first, turning on today's tab in ShowItemInfo counts as a change and
    // reaches ShowDay through the listener.
    for (const char* path : kTabs)
        if (auto* tab = Bind<engine::Toggle>(path)) tab->set_isOn(false);
    ShowItemInfo();
    Listen(true, true);
}

void Window_FirstRechargeGift::ShowItemInfo() {
    hero_view::Show(Bind("GameButton_Tips"), false);
    const ActivityModel& model = ActivityModel::Instance();
    const auto* grids = model.GetCalendarGiftWithType(kFirstRecharge);
    if (!grids || grids->empty()) return;
    const msg::DDailyGrid* today = model.GetTodayGrid(kFirstRecharge);
    // Day 0 is also the fallback when there is no grid for today or its sn is not in the list.
    int day = 0;
    if (today)
        for (std::size_t i = 0; i < grids->size(); ++i)
            if ((*grids)[i].sn() == today->sn()) {
                day = static_cast<int>(i);
                break;
            }
    // A later position than the third has no tab.
    if (day > 2) return;
    auto* tab = Bind<engine::Toggle>(kTabs[day]);
    if (!tab) return;
    const bool wasOn = tab->isOn();
    tab->set_isOn(true);
    // A toggle that is already on reports no change when set on again, so a refresh of the open
    // day has to call ShowDay directly.
    if (wasOn) ShowDay(day, true);
}

void Window_FirstRechargeGift::ShowDay(int day, bool on) {
    const auto* grids = ActivityModel::Instance().GetCalendarGiftWithType(kFirstRecharge);
    hero_view::Show(Bind(std::string(kTabs[day]) + "/Label"), !on);
    if (!on || !grids || static_cast<std::size_t>(day) >= grids->size()) return;
    const msg::DDailyGrid& cell = (*grids)[static_cast<std::size_t>(day)];
    auto* claim = Bind<GameButton>("GameButton_Ok");
    auto* label = Bind<engine::Text>("GameButton_Ok/Claim");
    switch (cell.status()) {
        case 1:
            // GameButton_GoNow is switched by day 0 alone; the other two days leave it as it was
            // and just enable or disable the claim button.
            if (day == 0) {
                hero_view::Show(Bind("GameButton_GoNow"), true);
                SetShown(claim, false);
            } else if (claim) {
                claim->SetButtonEnable(false);
            }
            SetText(label, Text("reward_box_btn_001"));
            break;
        case 2:
        case 4:
            if (day == 0) hero_view::Show(Bind("GameButton_GoNow"), false);
            SetShown(claim, true);
            if (claim) claim->SetButtonEnable(true);
            SetText(label, Text("reward_box_btn_001"));
            break;
        case 3:
        case 5:
            if (day == 0) hero_view::Show(Bind("GameButton_GoNow"), false);
            if (claim) claim->SetButtonEnable(false);
            SetText(label, Text("rewards_Claimed"));
            break;
        default: break;
    }
    // SetAward sets or clears confHero, so it has to run before the tip button's visibility is
    // decided from it.
    SetAward(cell.has_dropinfo() ? &cell.dropinfo() : nullptr);
    // The tip tells of the day's hero: a day that gives none has nothing for it to open.
    hero_view::Show(Bind("GameButton_Tips"), day == 0 && confHero);
    // A day without a sell row has no offer to claim.
    shownSn_ = ConfSell::Get(cell.sn()) ? cell.sn() : 0;
}

void Window_FirstRechargeGift::SetAward(const msg::DDropInfo* drop) {
    engine::SceneObject* list = Bind("RewardBg/bg/AwardList");
    engine::SceneObject* body = Bind("RewardBg/Image_Body");
    hero_view::Show(list, true);
    hero_view::Show(body, false);
    confHero = nullptr;
    if (!drop || !list) return;
    // The old cells go before the hero branch, so a hero day leaves the list empty behind the
    // hero's picture.
    OrbexUtil::ClearChildrenImmediate(&list->transform());
    // An empty bonus list yields a default record here, which avoids reading position -1.
    const msg::DBonus last = drop->bonus().empty() ? msg::DBonus{} : drop->bonus(drop->bonus_size() - 1);
    // For type 3 the amounttype is the hero's sn. The other rewards of such a day are not listed,
    // because the branch returns.
    if (last.type() == 3) {
        confHero = ConfHero::Get(last.amounttype());
        if (confHero && body) {
            hero_view::Show(body, true);
            auto* display = body->GetComponent<HeroDisplayHandle>();
            if (!display) display = body->AddComponent<HeroDisplayHandle>();
            display->SetData(confHero, nullptr);
            hero_view::ShowFirst(Bind("RewardBg/Image_Body/StarPanel"), confHero->star);
        }
        return;
    }
    engine::SceneObject* prefab = Bind("RewardBg/Item");
    // The three plain resources become cells of type 1 with ids 1, 2 and 3. A drop of 100 diamonds
    // and no food or iron gives one cell (1, 1, 100), followed by the bonuses.
    if (drop->diamond() > 0) CreateAwardItem(list, prefab, 1, 1, drop->diamond(), 1.0f);
    if (drop->food() > 0) CreateAwardItem(list, prefab, 1, 2, drop->food(), 1.0f);
    if (drop->iron() > 0) CreateAwardItem(list, prefab, 1, 3, drop->iron(), 1.0f);
    for (const msg::DBonus& b : drop->bonus()) CreateAwardItem(list, prefab, b.type(), b.amounttype(), b.amount(), 1.0f);
}

void Window_FirstRechargeGift::Claim() {
    const auto item = ShopModel::Instance().GetShopGemsItem(shownSn_);
    if (!item) return;
    // The purchase is reported only if the call accepted it.
    if (ShopModel::Instance().CSBuyNoRechargeGift(item->sn)) ReportBuy(*item, shownSn_, true);
}

void Window_FirstRechargeGift::HeroDesc() {
    if (!confHero) return;
    auto hero = std::make_shared<HeroData>();
    // The hero is shown at the last level in titleLv, or at level 1 when that list is empty.
    hero->InitDataBySn(confHero->sn, confHero->titleLv.empty() ? 1 : confHero->titleLv.back(), confHero->maxTitle);
    WindowParams::HeroInfo info;
    info.HeroData = hero;
    info.OpenHeroInfoType = OpenHeroInfoType::FromSummonNormal;
    UITwoManager::ShowWindow(1204, std::any(info));
}

void Window_FirstRechargeGift::GoNow() {
    // The pop-up closes before the shop is asked to bring it back by its Id.
    CloseUI();
    GemShopReopening(Id);
}

void Window_FirstRechargeGift::CloseUI() {
    UITwoManager::HideWindow(Id);
    MessageQueueManager::Instance().RemoveMessage(MessageQueueType::FirstRechargeGift);
}

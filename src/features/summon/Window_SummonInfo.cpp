/*
 * Runs the detail window of one summon pool: a carousel of its heroes and troops, a panel about
 * the card in the middle, the draw buttons and the chest. OnData stores the pool's index, and
 * OnOpen turns it into serverData and confSummonGroups, which the other methods read.
 * SummonPoolPanel works out what buttons and chest should show, and this class copies the result
 * to the widgets. Between openings onUpdate moves the cards and counts seconds, while
 * notifications registered in OnOpen and removed in OnClose bring changes from outside.
 */
#include "features/summon/Window_SummonInfo.h"

#include <any>
#include <cmath>

#include "assets/managers/IconType.h"
#include "battle/rules/BattleUtils.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfTroops.h"
#include "engine/DateTime.h"
#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "features/viewparts/ViewElements.h"
#include "features/hud/HudSources.h"
#include "features/viewparts/RewardView.h"
#include "features/summon/SummonDraws.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "features/teams/EditTeamModes.h"
#include "foundation/RunTimer.h"
#include "foundation/TimeHelper.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/LayerManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {

constexpr int kHomeScreen = 3;
// Guide steps for the free-draw button and the single-draw button.
constexpr int kFreeGuide = 40004, kOneGuide = 220006;

using summon_view::Child;
using summon_view::Lang;
using summon_view::WorldOf;
using summon_view::TextAt;

// An absent value leaves text and colour as they are, so callers can pass the optional on without
// testing it.
void SetHoldings(engine::Text* text, const std::optional<SummonPoolPanel::Holdings>& holdings) {
    if (!text || !holdings) return;
    text->set_text(holdings->text);
    text->set_color(holdings->color);
}

}  // namespace

void Window_SummonInfo::OnInit() {
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [this] { onHandleClickClose(); });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem"), [this] {
        TipManager::Instance().ShowCommonTip(Lang("ui_tips_title_Gems"), Lang("ui_tips_content_Gems"),
                                             WorldOf(Bind("Rect_Top/Rect_Gem"), -0.4f, -0.7f), 0.5f);
    });
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem/GemBtn"), [] { SummonDraws::GoToGemShop(Id); });
    OnClick(Bind<GameButton>("Rect_Top/DropTipBtn"), [this] {
        if (!confSummonGroups) return;
        // Whether a month hero is open is judged by the server's clock at the moment of the press,
        // so the tip can change while the window stays open.
        const bool month = ConfMonthHero::OpenHero(SummonModel::Instance().MonthHeroSn(), summon_view::ServerNowTicks()) != nullptr;
        const auto tip = confSummonGroups->RateTipText(false, month);
        // The month part is optional, and its two texts are passed as empty strings when it is
        // absent.
        TipManager::Instance().ShowSummonTip(tip.title, tip.text, tip.month ? tip.month->first : "", tip.month ? tip.month->second : "",
                                             WorldOf(Bind("Rect_Top/DropTipBtn"), 1.2f, -0.2f), 1.0f);
    });
    OnClick(Bind<GameButton>("Rect_Down/HeroInfoBtn"), [this] { OnHeroInfoBtn(); });
    OnClick(Bind<GameButton>("Rect_Down/OneBtn"), [this] { OnOneBtn(); });
    OnClick(Bind<GameButton>("Rect_Down/TenBtn"), [this] { OnTenBtn(); });
    // The free buttons get handlers only in a window that offers free draws. OnOpen asks the same
    // question before it adds the guide step for FreeBtn.
    if (freeDraws()) {
        OnClick(Bind<GameButton>("Rect_Down/FreeBtn"), [this] { OnFreeBtn(); });
        OnClick(Bind<GameButton>("Rect_Down/FreeTenBtn"), [this] { OnTenFreeBtn(); });
    }
    OnClick(Bind<GameButton>("Rect_Down/Rect_Box"), [this] { showChestTip(); });
    OnClick(Bind<GameButton>("Rect_Down/Rect_Box/BoxIconImage"), [this] { OnClickBox(); });
    // These two objects are templates. They stay hidden, and makeItem copies them for the cards.
    for (const char* name : {"Item", "ItemTroop"}) hero_view::Show(Bind(std::string("ScrollView/") + name), false);
    // An existing drag component is reused and one is added otherwise. It receives a bare pointer
    // to carousel_, so the carousel must live as long as the row can be dragged.
    if (engine::SceneObject* row = Bind("ScrollView"))
        (row->GetComponent<SummonCarouselDrag>() ? row->GetComponent<SummonCarouselDrag>() : row->AddComponent<SummonCarouselDrag>())->carousel =
            &carousel_;
    // Below the screen's notch, once: the window object lives for the whole run.
    const AspectRatioInfo* aspect = LayerManager::Instance().UIAspectRatioInfo();
    // The height is subtracted from the current position, so running this twice would push the bar
    // down twice: with a notch of 40, a y of -20 becomes -60 and would then become -100.
    if (auto* top = Bind<engine::RectTransform>("Rect_Top"); top && aspect && aspect->NotchHeight > 0 && movesBelowNotch())
        top->SetAnchoredPosition({top->anchoredPosition().x, top->anchoredPosition().y - aspect->NotchHeight});
}

void Window_SummonInfo::OnData() {
    // The pointer form of any_cast gives null for data of another type instead of throwing. In
    // that case oldIndex keeps its earlier value.
    if (const auto* index = std::any_cast<int>(&Data())) oldIndex = *index;
}

void Window_SummonInfo::OnOpen() {
    DialogWindow::OnOpen();
    SummonModel& model = SummonModel::Instance();
    serverData = model.PoolAt(oldIndex);
    confSummonGroups = serverData ? ConfSummonGroups::Get(serverData->summonsn()) : nullptr;
    // An index without a pool or without a table row ends the opening here, before any handler or
    // guide step is added. The helpers called below, such as openCarousel and showMonthPicture,
    // rely on this check and use confSummonGroups directly.
    if (!confSummonGroups) return;
    const ConfSummonGroups& c = *confSummonGroups;
    SetText(Bind<engine::Text>("Rect_Top/text_Title"), Lang(c.name));
    // The carousel has to be placed before OnSnapNearestChanged is called further down, because
    // that method asks it for the nearest card.
    openCarousel();
    refreshGems();
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Add("ApplicationCMD_REFRESH_SUMMON_BUTTON", onButtons_);
    bus.Add("ApplicationCMD_UPDATE_SUMMON_DATA", onData_);
    SetText(Bind<engine::Text>("Rect_Top/Rect_Title/SummonDescText"), Lang(c.tip));
    SetText(Bind<engine::Text>("Rect_Down/ListDescTxt"), Lang(c.resultLanguage));
    RefreshBox();
    RefreshBtn();
    SetText(Bind<engine::Text>("Rect_Down/TenBtn/TxtNum"), std::to_string(AmountOrNone(c.diamond10Cost)));
    showMonthPicture();
    const std::string title = Lang("summon_main_panel_title_001");
    SetText(Bind<engine::Text>("Rect_Down/OneBtn/Txt"), engine::Format("{0}", title));
    SetText(Bind<engine::Text>("Rect_Down/TenBtn/Txt"), engine::Format("{0} x10", title));
    // Called by hand to fill the panel for the card the carousel has just been placed on, without
    // waiting for the snap to change.
    OnSnapNearestChanged();
    bus.Add("ApplicationCMD_CLOSE_SUMMON_CHECK", onCheck_);
    if (freeDraws()) DialogServices::GuideManagerAdd(kFreeGuide, Bind("Rect_Down/FreeBtn"));
    DialogServices::GuideManagerAdd(kOneGuide, Bind("Rect_Down/OneBtn"));
    startTicking();
}

void Window_SummonInfo::startTicking() {
    ticking_.Start();
}

// Sets the carousel up once and places it for the current pool on each opening. The callbacks hold
// this and read confSummonGroups when they run, so they serve later pools without being set again.
void Window_SummonInfo::openCarousel() {
    const ConfSummonGroups& c = *confSummonGroups;
    if (!isInit) {
        isInit = true;
        carousel_.Init(Bind("ScrollView/Content"), kCardWidth, SummonPoolPanel::kPageCount,
                       [this](std::int64_t position) { return makeItem(position); });
        // Taking hold of the row restarts the wait for the automatic advance, which onUpdate
        // measures from DragTime.
        carousel_.OnBeginDragAction = [this] { DragTime = engine::Time::unscaledTime(); };
        carousel_.OnEndDragAction = [this] {
            const std::int64_t i = carousel_.CurSnapNearestItemIndex();
            // If the nearest position has no card on show there is no corner to measure from, so
            // the snap is cleared instead of aimed.
            if (!carousel_.HasShownItemAt(i)) return carousel_.ClearSnapData();
            float corner = 0.0f;
            for (const auto& shown : carousel_.ShownItems())
                if (shown.position == i) corner = shown.cornerX;
            // The target depends on the speed at release as well as on the nearest card and its
            // corner, so a quick flick can end on another card than the nearest.
            carousel_.SetSnapTargetItemIndex(SummonPoolPanel::DragEndTarget(carousel_.Velocity(), i, corner));
        };
        carousel_.OnSnapNearestChanged = [this] { OnSnapNearestChanged(); };
        // The maps are keyed by the item's address. Entries must go with their item, or
        // perFrameCards could find a card whose object no longer exists.
        carousel_.OnItemGone = [this](engine::SceneObject* item) {
            heroCards_.erase(item);
            troopCards_.erase(item);
        };
    }
    // Another pool's cards may stand in the row from the last opening.
    carousel_.Clear();
    const auto* display = summon_view::PreviewOf(c.sn);
    // With a preview the pool's table row chooses the opening position. Without one the row starts
    // in the middle of the page range, which leaves room to scroll both ways.
    carousel_.MovePanelToItemIndex(display ? c.OpenPosition(*display) : SummonPoolPanel::kPageCount / 2);
    // Ends the snap at once, so the window opens on its card instead of sliding to it.
    carousel_.FinishSnapImmediately();
    // The wait for the automatic advance starts anew with each opening.
    DragTime = engine::Time::unscaledTime();
}

void Window_SummonInfo::refreshGems() {
    SetText(Bind<engine::Text>("Rect_Top/Rect_Gem/Text_GemNum"), std::to_string(PlayerModel::Instance().Gem));
}

// A picture of a set that does not exist (the event picture numbered 010) is hidden.
void Window_SummonInfo::showMonthPicture() {
    engine::SceneObject* picture = Bind("ScrollView/MonthCardImage");
    const std::string& name = confSummonGroups->bgImage;
    summon_view::SetIconOfSet(picture, confSummonGroups->BgImageSet(), name);
}

// Maps a carousel position to a hero or troop number. The pool's priority picks the source: free
// pools mix heroes and troops, troop pools give troops, and the rest give heroes. confSummonGroups
// must be set before the call.
std::int32_t Window_SummonInfo::dataAt(std::int64_t position) {
    SummonModel& model = SummonModel::Instance();
    const ConfSummonGroups& c = *confSummonGroups;
    if (c.priority == ConfSummonGroups::kFreePriority) return model.GetGroupHeroAndTroopIndex(position, c.sn, c.troopGroupId);
    if (c.priority == ConfSummonGroups::kTroopPriority) return model.GetGroupTroopIndex(position, c.troopGroupId);
    return model.GetGroupHeroIndex(position, c.sn);
}

// Builds the card for one position. Null is returned for a position outside 0 to kPageCount - 1,
// for a number found in neither table and for a missing template or parent. The hero table is
// asked first, as it is in OnSnapNearestChanged and OnHeroInfoBtn, so card, panel and details
// agree on the kind.
engine::SceneObject* Window_SummonInfo::makeItem(std::int64_t position) {
    if (position < 0 || position >= SummonPoolPanel::kPageCount || !confSummonGroups) return nullptr;
    const std::int32_t sn = dataAt(position);
    const bool hero = ConfHero::Get(sn) != nullptr;
    if (!hero && !ConfTroops::Get(sn)) return nullptr;
    engine::SceneObject* source = Bind(hero ? "ScrollView/Item" : "ScrollView/ItemTroop");
    engine::SceneObject* content = Bind("ScrollView/Content");
    if (!source || !content) return nullptr;
    engine::SceneObject* item = engine::SceneObject::Instantiate(*source, content);
    // The template was hidden in OnInit, so the copy is switched on explicitly.
    item->SetActive(true);
    if (hero) {
        auto card = std::make_unique<SummonCardItem>(item);
        card->Init(sn);
        // The map owns the card object and the scene owns the item. OnItemGone removes the entry
        // when the carousel lets the item go.
        heroCards_[item] = std::move(card);
    } else {
        auto card = std::make_unique<SummonTroopItem>(item);
        card->Init(sn);
        troopCards_[item] = std::move(card);
    }
    return item;
}

// Restyles each shown card by its distance from the middle. It runs after carousel_.Update in the
// same frame, so the distances are the ones just computed.
void Window_SummonInfo::perFrameCards() {
    for (const auto& shown : carousel_.ShownItems()) {
        const float s = SummonPoolPanel::CardCloseness(shown.distance);
        if (auto it = heroCards_.find(shown.item); it != heroCards_.end()) {
            it->second->Scale(s);
            it->second->UpdateColor(s);
            // The sorting order is optional. Without a value the canvas keeps the order it has.
            if (const auto order = SummonPoolPanel::CardSortingOrder(s)) it->second->UpdateCanvas(*order);
        } else if (auto troop = troopCards_.find(shown.item); troop != troopCards_.end()) {
            troop->second->Scale(s);
            if (troopColourUpdate()) troop->second->UpdateColor(s);
            // Troop cards fade their effect by distance, over a range that troopAlphaRange()
            // gives. Where the colour is not updated the effect is scaled too: an alpha of 0.5
            // gives a scale of 0.75.
            const float alpha = SummonPoolPanel::TroopAlpha(shown.distance, troopAlphaRange());
            troop->second->SetEffectAlpha(alpha);
            if (!troopColourUpdate()) troop->second->ScaleEffect(1.5f * alpha);
        }
    }
}

void Window_SummonInfo::onUpdate() {
    // While the window is hidden or has no pool, the carousel stands still and the seconds are not
    // counted.
    if (!ViewRoot() || !ViewRoot()->activeInHierarchy() || !confSummonGroups) return;
    // Unscaled time keeps the row moving when the game's time scale is changed or set to zero.
    carousel_.Update(engine::Time::unscaledDeltaTime());
    perFrameCards();
    const float now = engine::Time::unscaledTime();
    if (SummonPoolPanel::AutoAdvanceDue(now, DragTime, IsStopAutoRun)) {
        // DragTime is set before the move, so the next advance waits its full time again and does
        // not fire on the following frame.
        DragTime = now;
        carousel_.SetSnapTargetItemIndex(carousel_.CurSnapNearestItemIndex() + 1);
    }
    // At most one second is handled per frame and the remainder is dropped: after a frame of 2.5
    // seconds onSecond runs once, and counting restarts from now.
    if (countsDown() && now - oldTime >= 1.0f) {
        oldTime = now;
        onSecond();
    }
}

void Window_SummonInfo::onSecond() {
    if (!serverData) return;
    // The chest is redrawn each second only while its cooldown runs.
    if (serverData->epicboxcdtime() > 0) applyChest(SummonPoolPanel::TickCooldown(*confSummonGroups, *serverData));
    const bool free = confSummonGroups->priority == ConfSummonGroups::kFreePriority;
    if (free && (serverData->nextfreesummontime() > 0 || serverData->lefttime() >= 1)) {
        // One call takes 1000 off the remaining time, so 5000 becomes 4000. The change is written
        // into the record that serverData points to, where later reads find it.
        serverData->set_lefttime(serverData->lefttime() - 1000);
        SetText(Bind<engine::Text>("Rect_Down/NextFreeTimeObj/FreeTimeTxt"),
                engine::Format("{0} {1}", Lang("summon_main_panel_desc_003"),
                               TimeHelper::ToTimeText4(serverData->nextfreesummontime() / 1000)));
    }
}

// Fills the lower panel for the card nearest the middle. Hero and troop parts are switched in
// opposite directions, as the previous card may have been of the other kind. A number in neither
// table still goes into herosn but leaves the panel as it was.
void Window_SummonInfo::OnSnapNearestChanged() {
    if (!confSummonGroups) return;
    const std::int32_t sn = dataAt(carousel_.CurSnapNearestItemIndex());
    herosn = sn;
    engine::SceneObject* stars = Bind("Rect_Down/StarObj");
    if (const auto& hero = ConfHero::Get(sn)) {
        SetShown(Bind<engine::RectTransform>("Rect_Down/Rect_TroopProperty"), false);
        SetShown(Bind<engine::RectTransform>("Rect_Down/Rect_Hero_Att2"), true);
        SetShown(Bind<engine::RectTransform>("Rect_Down/Rect_Hero_Att"), true);
        summon_view::SetElementIcon(Bind("Rect_Down/HeroRelutionImg"), hero->relation);
        hero_view::ShowFirst(stars, hero->star);
        SetText(Bind<engine::Text>("Rect_Down/NameTxt"), Lang(hero->name));
        // Values are shown for the hero's highest title at the last level listed in titleLv, or at
        // level 1 if the list is empty. With a list of 20, 40, 60 the level is 60. OnHeroInfoBtn
        // uses the same pair, so the detail window matches.
        const int level = hero->titleLv.empty() ? 1 : hero->titleLv.back();
        SetText(Bind<engine::Text>("Rect_Down/Rect_Hero_Att/AtkTxt"), std::to_string(BattleUtils::getBaseAtk(*hero, hero->maxTitle, level)));
        SetText(Bind<engine::Text>("Rect_Down/Rect_Hero_Att/DefTxt"), std::to_string(BattleUtils::getBaseDef(*hero, hero->maxTitle, level)));
        SetText(Bind<engine::Text>("Rect_Down/Rect_Hero_Att/HpTxt"), std::to_string(BattleUtils::getBaseHp(*hero, hero->maxTitle, level)));
        showFamily(hero.get());
        return;
    }
    const auto& troop = ConfTroops::Get(sn);
    if (!troop) return;
    SetShown(Bind<engine::RectTransform>("Rect_Down/Rect_TroopProperty"), true);
    TroopPropertyRect::Init(Bind("Rect_Down/Rect_TroopProperty"), *troop);
    SetShown(Bind<engine::RectTransform>("Rect_Down/Rect_Hero_Att2"), false);
    SetShown(Bind<engine::RectTransform>("Rect_Down/Rect_Hero_Att"), false);
    summon_view::SetElementIcon(Bind("Rect_Down/HeroRelutionImg"), troop->relation);
    hero_view::ShowFirst(stars, troop->star);
    SetText(Bind<engine::Text>("Rect_Down/NameTxt"), Lang(troop->name));
    // A troop passes null to showFamily, in place of the hero row.
    showFamily(nullptr);
}

void Window_SummonInfo::OnHeroInfoBtn() {
    // Tells AutoAdvanceDue to stop, so the row does not move on while the player reads the
    // details.
    IsStopAutoRun = true;
    const std::int32_t sn = dataAt(carousel_.CurSnapNearestItemIndex());
    if (const auto& hero = ConfHero::Get(sn)) {
        const auto type = confSummonGroups && confSummonGroups->priority == 6 ? OpenHeroInfoType::FromSummonMonth
                                                                              : OpenHeroInfoType::FromSummonNormal;
        reward_view::ShowHeroInfo(sn, hero->titleLv.empty() ? 1 : hero->titleLv.back(), hero->maxTitle, type);
    } else if (const auto& troop = ConfTroops::Get(sn)) {
        reward_view::ShowTroopInfo(sn, troop->maxLevel, static_cast<int>(OpenTroopInfoType::FromSummon));
    }
}

// Copies the button state that SummonPoolPanel derives from the pool, the server record, the
// tokens held, the guide and the VIP state. Texts and icons are written only for the parts that
// the state switches on.
void Window_SummonInfo::RefreshBtn() {
    if (!confSummonGroups || !serverData) return;
    const ConfSummonGroups& c = *confSummonGroups;
    const auto held = SummonModel::HeldItem(c.tokenSn);
    const auto b = SummonPoolPanel::RefreshBtn(c, *serverData, held, HudSources::IsGuide(), PlayerModel::Instance().IsVip());
    // Kept for later presses: OnFreeBtn and OnOneBtn read it to decide whether a token pays for
    // the draw.
    IsCanFreeSummon = b.IsCanFreeSummon;
    const auto& item = ConfItem::Get(c.tokenSn);
    const std::string icon = item ? item->icon : std::string();
    auto shown = [this](const char* path, bool on) { hero_view::Show(Bind(path), on); };
    shown("Rect_Down/NextFreeTimeObj", b.countdown);
    shown("Rect_Down/FreeBtnTimeTxt", b.freeBtnTimeTxt);
    shown("Rect_Down/FreeBtn", b.freeBtn);
    shown("Rect_Down/OneBtn", b.oneBtn);
    // The two ten-draw buttons are optional values. No value leaves the button's visibility
    // untouched, which differs from a value of false, which hides it.
    if (b.tenBtn) shown("Rect_Down/TenBtn", *b.tenBtn);
    if (b.freeTenBtn) shown("Rect_Down/FreeTenBtn", *b.freeTenBtn);
    shown("Rect_Down/FreeBtn/TxtNum", b.freeCaption);
    shown("Rect_Down/FreeBtn/HaveToken", b.tokenGroup);
    if (b.freeCaption) SetText(Bind<engine::Text>("Rect_Down/FreeBtn/TxtNum"), b.freeCaptionText);
    if (b.oneBtn) SetText(Bind<engine::Text>("Rect_Down/OneBtn/TxtNum"), b.oneCost);
    if (b.countdown) SetText(Bind<engine::Text>("Rect_Down/NextFreeTimeObj/FreeTimeTxt"), b.countdownText);
    if (b.tokenGroup) {
        hero_view::SetIcon(Bind("Rect_Down/FreeBtn/HaveToken/TokenImage"), IconType::Item, icon);
        SetText(Bind<engine::Text>("Rect_Down/FreeBtn/HaveToken/CostTokenNum"), b.tokenCost);
    }
    if (b.holdings) hero_view::SetIcon(Bind("Rect_Down/FreeBtn/HaveToken/TokenImage2"), IconType::Item, icon);
    SetHoldings(Bind<engine::Text>("Rect_Down/FreeBtn/HaveToken/CostTokenNum2"), b.holdings);
    // Both tests are needed: the first asks whether there is a value, the second whether the
    // button is shown.
    if (b.freeTenBtn && *b.freeTenBtn) {
        hero_view::SetIcon(Bind("Rect_Down/FreeTenBtn/FreeTenTokenImg"), IconType::Item, icon);
        hero_view::SetIcon(Bind("Rect_Down/FreeTenBtn/FreeTenTokenImg2"), IconType::Item, icon);
        SetText(Bind<engine::Text>("Rect_Down/FreeTenBtn/Txt"), b.freeTenCaption);
        SetText(Bind<engine::Text>("Rect_Down/FreeTenBtn/CostTokenNum"), b.freeTenCost);
        SetHoldings(Bind<engine::Text>("Rect_Down/FreeTenBtn/CostTokenNum2"), b.freeTenHoldings);
    }
}

// The one place that draws the chest, shared by the cooldown tick, RefreshBox and OnClickBox. A
// chest that is not shown is hidden and nothing else changes, so boxNum then keeps its last value.
void Window_SummonInfo::applyChest(const SummonPoolPanel::Chest& chest) {
    hero_view::Show(Bind("Rect_Down/Rect_Box"), chest.shown);
    if (!chest.shown) return;
    boxNum = chest.boxNum;
    SetText(Bind<engine::Text>("Rect_Down/Rect_Box/DropBoxDesc"), chest.description);
    hero_view::Show(Bind("Rect_Down/Rect_Box/box_effect_reward_light"), chest.glow);
    SetText(Bind<engine::Text>("Rect_Down/Rect_Box/Text_BoxNum"), chest.count);
    SetText(Bind<engine::Text>("Rect_Down/Rect_Box/Text_BoxProgressNums"), chest.progress);
    if (auto* slider = Bind<engine::Slider>("Rect_Down/Rect_Box/Slider_Box")) slider->set_value(chest.slider);
    summon_view::SetGrey(Bind("Rect_Down/Rect_Box/Slider_Box"), chest.sliderGrey);
    summon_view::SetGrey(Bind("Rect_Down/Rect_Box/BoxIconImage"), chest.iconGrey);
}

void Window_SummonInfo::RefreshBox() {
    if (confSummonGroups && serverData) applyChest(SummonPoolPanel::RefreshBox(*confSummonGroups, *serverData, false));
}

void Window_SummonInfo::OnClickBox() {
    if (!confSummonGroups || !serverData) return;
    // With no chest ready, a press on the icon explains the chest instead of sending a request.
    if (boxNum < 1) return showChestTip();
    msg::CSSummonOpenSignBox request;
    request.set_sign(confSummonGroups->sign);
    // The display is updated right after sending, without waiting for the reply.
    Functions::Net::Send(request, true);
    SummonModel::Instance().RefreshSummonBox(confSummonGroups->sn);
    // Taken from the window's own count, and written over the values that RefreshBox derives from
    // the server record.
    const int ready = boxNum - 1;
    SummonPoolPanel::Chest chest = SummonPoolPanel::RefreshBox(*confSummonGroups, *serverData, atlantisChest());
    // The ready count is the window's own until the next pool list: it is what guards a second press.
    chest.boxNum = ready;
    chest.glow = ready > 0;
    // The number appears from two upwards. A press with three ready leaves two and shows x2; a
    // press with two ready leaves one, which glows without a number.
    chest.count = ready > 1 ? engine::Format("x{0}", ready) : "";
    // The icon turns grey when the last ready chest is taken while the cooldown still runs.
    chest.iconGrey = serverData->epicboxcdtime() >= 1 && ready < 1;
    applyChest(chest);
}

void Window_SummonInfo::showChestTip() {
    if (!confSummonGroups) return;
    TipManager::Instance().ShowCommonTip(Lang("summon_reward_title_001"), confSummonGroups->ChestTip(chestTipCount()),
                                         WorldOf(Bind("Rect_Down/Rect_Box"), -0.4f, 0.2f), 0.0f);
}

// Common way out for draws that need no confirmation; gem draws go through
// SummonDraws::ConfirmGems instead.
void Window_SummonInfo::send(SummonPoolPanel::Press press) {
    if (confSummonGroups) SummonDraws::Send(*confSummonGroups, press);
}

void Window_SummonInfo::OnFreeBtn() {
    if (!serverData) return;
    // Free draws are used up before tokens, and during the guide the press counts as free even
    // with none left. If neither a free draw nor a token is available, nothing is sent.
    if (serverData->leftfreetimes() > 0 || HudSources::IsGuide()) send(SummonPoolPanel::Press::Free);
    else if (IsCanFreeSummon) send(SummonPoolPanel::Press::Token);
}

void Window_SummonInfo::OnOneBtn() {
    if (!confSummonGroups) return;
    // A token pays first when RefreshBtn found that one can be used. Otherwise the draw costs gems
    // and asks for confirmation.
    if (IsCanFreeSummon) return send(SummonPoolPanel::Press::Token);
    SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::OneGem, Id);
}

void Window_SummonInfo::OnTenBtn() {
    if (confSummonGroups) SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::TenGems, Id);
}

void Window_SummonInfo::OnTenFreeBtn() { send(SummonPoolPanel::Press::TenTokens); }

// Takes over a new record for the same pool index. An unchanged pointer means that the window
// already shows this record, so the redraw is skipped.
void Window_SummonInfo::OnUpdateSummonData() {
    if (oldIndex < 0) return;
    auto record = SummonModel::Instance().PoolAt(oldIndex);
    if (!record || record.get() == serverData.get()) return;
    serverData = std::move(record);
    // Chest and buttons are both drawn from serverData, so they are refreshed after it has been
    // replaced. The carousel stays where it is.
    RefreshBox();
    RefreshBtn();
}

void Window_SummonInfo::onHandleClickClose() {
    UITwoManager::HideWindow(Id);
    // Leads back to window 2101 and tells it whether the home screen is the current one.
    UITwoManager::ShowWindow(2101, std::any(param::Window_Summon{nullptr, UIOneManager::CurrentScreen() == kHomeScreen, true}),
                             nullptr, -1, AlignType::None);
}

// Undoes the registrations of OnOpen with the same handler members. Each handler added there needs
// its removal here, or the closed window would go on reacting to notifications.
void Window_SummonInfo::OnClose() {
    DialogWindow::OnClose();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Remove("ApplicationCMD_REFRESH_SUMMON_BUTTON", onButtons_);
    bus.Remove("ApplicationCMD_UPDATE_SUMMON_DATA", onData_);
    bus.Remove("ApplicationCMD_CLOSE_SUMMON_CHECK", onCheck_);
    // Removed without asking freeDraws(), although OnOpen adds this step only when free draws are
    // offered.
    DialogServices::GuideManagerRemove(kFreeGuide);
    DialogServices::GuideManagerRemove(kOneGuide);
}

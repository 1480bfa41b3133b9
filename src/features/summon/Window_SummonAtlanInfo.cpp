/*
 * Adapts the general pool window to Atlantis pools by replacing button handlers and running its
 * own opening and closing sequence. OnInit lets the base class wire everything, then clears and
 * rebinds the buttons that must act differently. OnOpen looks up the pool, fills the chest, cards
 * and prices, and starts the ticking; RefreshAtlanBtn decides whether a single draw is paid with
 * tokens or gems, and the button handler follows its flag. Hero pictures arrive later through
 * callbacks, which check that the window and the card's hero are still the same.
 */
#include "features/summon/Window_SummonAtlanInfo.h"

#include <algorithm>
#include <any>

#include "assets/managers/IconType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFamily.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonthHero.h"
#include "engine/Format.h"
#include "features/viewparts/ViewElements.h"
#include "features/viewparts/RewardView.h"
#include "features/summon/SummonDraws.h"
#include "features/summon/SummonModel.h"
#include "features/summon/SummonViews.h"
#include "ui/LanguageManager.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

using summon_view::Lang;
using summon_view::WorldOf;

}  // namespace

// The base class has to run first, since its handlers are what gets cleared here. OnClick adds a
// listener, so without the clearing one tap could run both the general action and the Atlantis
// one.
void Window_SummonAtlanInfo::OnInit() {
    Window_SummonInfo::OnInit();
    // The close button leads back to the list, which holds the pools already.
    if (auto* close = Bind<GameButton>("Rect_Top/GameButton_Close")) close->onEnableClick().RemoveAllListeners();
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Close"), [] {
        UITwoManager::ShowWindow(2101, std::any(param::Window_Summon{nullptr, true, true}), nullptr, -1, AlignType::None);
    });
    if (auto* gemShop = Bind<GameButton>("Rect_Top/Rect_Gem/GemBtn")) gemShop->onEnableClick().RemoveAllListeners();
    OnClick(Bind<GameButton>("Rect_Top/Rect_Gem/GemBtn"), [] { SummonDraws::GoToGemShop(Id); });
    // These three are cleared together and get their new handlers just below.
    for (const char* path : {"Rect_Top/DropTipBtn", "Rect_Down/OneBtn", "Rect_Down/TenBtn"})
        if (auto* button = Bind<GameButton>(path)) button->onEnableClick().RemoveAllListeners();
    OnClick(Bind<GameButton>("Rect_Top/DropTipBtn"), [this] {
        if (!confSummonGroups) return;
        const auto tip = confSummonGroups->RateTipText(true, true);
        // The month part of the tip is optional; without it both of its texts are passed as empty.
        TipManager::Instance().ShowSummonTip(tip.title, tip.text, tip.month ? tip.month->first : "", tip.month ? tip.month->second : "",
                                             WorldOf(Bind("Rect_Top/DropTipBtn"), 1.2f, -0.2f), 1.0f);
    });
    OnClick(Bind<GameButton>("Rect_Down/OneBtn"), [this] {
        if (!confSummonGroups) return;
        // Despite its name, the flag here means that enough tokens are held: RefreshAtlanBtn sets
        // it. The token draw is sent without a question, while the gem draw goes through a
        // confirmation.
        if (IsCanFreeSummon) return SummonDraws::Send(*confSummonGroups, SummonPoolPanel::Press::Token);
        SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::OneGem, Id);
    });
    OnClick(Bind<GameButton>("Rect_Down/TenBtn"), [this] {
        if (confSummonGroups) SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::TenGems, Id);
    });
    OnClick(Bind<GameButton>("Rect_Down/Ten3Btn"), [this] { OnTen3Btn(); });
    OnClick(Bind<GameButton>("Rect_Top/GameButton_Details"), [this] {
        if (!confSummonGroups) return;
        // A missing constant gives an empty text, so the tip still opens.
        const std::string supply = ConfConstants::GetText("ATLANTIS_CHEST_BOX_NUMBER", ConfConstants::Need::Required).value_or("");
        TipManager::Instance().ShowCommonTip(Lang("summon_valhalla_name_001"),
                                             LanguageManager::Instance().GetLanguageText("summon_valhalla_tips_desc_001",
                                                                                         AmountOrNone(confSummonGroups->getGiftNum), supply),
                                             WorldOf(Bind("Rect_Top/GameButton_Details"), 0.8f, -0.2f), 1.0f);
    });
}

// Goes straight to DialogWindow and bypasses the opening of Window_SummonInfo, so each shared step
// this window needs is called here by hand. A step added to the base opening does not reach this
// window by itself.
void Window_SummonAtlanInfo::OnOpen() {
    DialogWindow::OnOpen();
    serverData = SummonModel::Instance().PoolAt(oldIndex);
    confSummonGroups = serverData ? ConfSummonGroups::Get(serverData->summonsn()) : nullptr;
    // Without a pool or its config row the window stops here: no handlers are added and no ticking
    // starts.
    if (!confSummonGroups) return;
    const ConfSummonGroups& c = *confSummonGroups;
    openCarousel();
    refreshGems();
    auto& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Add("ApplicationCMD_REFRESH_SUMMON_BUTTON", onAtlanButtons_);
    bus.Add("ApplicationCMD_CLOSE_SUMMON_CHECK", onCheck_);
    SetText(Bind<engine::Text>("Rect_Down/ListDescTxt"), Lang(c.resultLanguage));
    applyChest(SummonPoolPanel::RefreshBox(c, *serverData, atlantisChest()));
    // At most four cards: a longer list leaves the rest out rather than reaching past the row.
    const int featured = std::min<int>(kFeatureCards, static_cast<int>(c.otherFeatureHeroId.size()));
    // A card with no hero of the pool behind it keeps its looks and takes no tap.
    for (int i = 0; i < kFeatureCards; ++i) {
        const std::string card = "FeatureHeros/FeatureHero" + std::to_string(i + 1);
        const bool filled = i < featured && ConfHero::Get(c.otherFeatureHeroId[static_cast<std::size_t>(i)]);
        hero_view::Show(Bind(card + "/ClickGameBtn"), filled);
    }
    for (int i = 0; i < featured; ++i) {
        const std::string card = "FeatureHeros/FeatureHero" + std::to_string(i + 1);
        const auto& hero = ConfHero::Get(c.otherFeatureHeroId[static_cast<std::size_t>(i)]);
        // The default picture stands until the hero's own has come from the summon picture store.
        hero_view::Show(Bind(card + "/HeroDefualImage"), true);
        hero_view::Show(Bind(card + "/HeroImage"), false);
        // Remembers which hero the card now stands for, with 0 for none. It has to be set before
        // the picture is requested, because the callback compares against it and may run at once.
        featuredSn_[static_cast<std::size_t>(i)] = hero ? hero->sn : 0;
        if (!hero) continue;
        loadFeaturedPicture(i, *hero);
        // OnOpen runs again on each opening, so the previous opening's listener has to go first;
        // otherwise taps would add up and open earlier heroes as well.
        if (auto* button = Bind<GameButton>(card + "/ClickGameBtn")) button->onEnableClick().RemoveAllListeners();
        const std::int32_t sn = hero->sn;
        OnClick(Bind<GameButton>(card + "/ClickGameBtn"), [this, sn] {
            IsStopAutoRun = true;
            if (const auto& row = ConfHero::Get(sn))
                reward_view::ShowHeroInfo(sn, row->titleLv.empty() ? 1 : row->titleLv.back(), row->maxTitle, OpenHeroInfoType::FromSummonNormal);
        });
    }
    // RefreshAtlanBtn sets this flag to true but does not clear it, so it must be reset before
    // that call.
    IsCanFreeSummon = false;
    RefreshAtlanBtn();
    hero_view::Show(Bind("Rect_Down/NextFreeTimeObj"), false);
    SetText(Bind<engine::Text>("Rect_Down/OneBtn/TxtNum"), std::to_string(AmountOrNone(c.diamondCost)));
    SetText(Bind<engine::Text>("Rect_Down/TenBtn/TxtNum"), std::to_string(AmountOrNone(c.diamond10Cost)));
    SetText(Bind<engine::Text>("Rect_Down/Ten3Btn/TxtNum"), std::to_string(AmountOrNone(c.diamond30Cost)));
    const std::string title = Lang("summon_main_panel_title_001");
    SetText(Bind<engine::Text>("Rect_Down/OneBtn/Txt"), engine::Format("{0}", title));
    SetText(Bind<engine::Text>("Rect_Down/TenBtn/Txt"), engine::Format("{0} x10", title));
    SetText(Bind<engine::Text>("Rect_Down/Ten3Btn/Txt"), engine::Format("{0} x30", title));
    OnSnapNearestChanged();
    startTicking();
}

// Asks for the hero's picture and swaps it in when it comes. The weak pointer follows alive_,
// which dies with the window, and the hero's number ties the request to what the card showed at
// the time.
void Window_SummonAtlanInfo::loadFeaturedPicture(int index, const ConfHero& hero) {
    std::weak_ptr<bool> live = alive_;
    const std::int32_t sn = hero.sn;
    summon_view::LoadSummonPicture(std::string(hero.atlantisSummonImage), AssetItemCallback([this, live, index, sn](const LoadAssetItemPtr& item) {
        // A picture arriving after the window was reopened on other heroes belongs to no card now.
        if (live.expired() || featuredSn_[static_cast<std::size_t>(index)] != sn) return;
        engine::SpritePtr sprite = summon_view::PictureSprite(item);
        // A picture that could not be loaded leaves the default one standing.
        if (!sprite) return;
        const std::string card = "FeatureHeros/FeatureHero" + std::to_string(index + 1);
        if (auto* image = Bind<engine::Image>(card + "/HeroImage")) image->set_sprite(sprite);
        hero_view::Show(Bind(card + "/HeroDefualImage"), false);
        hero_view::Show(Bind(card + "/HeroImage"), true);
    }));
}

// The button has two token displays. TokenImage and CostTokenNum show the price and replace the
// gems only when a token draw is possible; TokenImage2 and CostTokenNum2 show the holdings
// whenever there are any. A player with too few tokens thus sees the gem price next to the
// holdings.
void Window_SummonAtlanInfo::RefreshAtlanBtn() {
    if (!confSummonGroups) return;
    const ConfSummonGroups& c = *confSummonGroups;
    const auto held = SummonModel::HeldItem(c.tokenSn);
    const auto& item = ConfItem::Get(c.tokenSn);
    const std::string icon = item ? item->icon : std::string();
    const bool tokens = held && c.CanDrawWithTokens(*held);
    hero_view::Show(Bind("Rect_Down/OneBtn/Image_Gem"), !tokens);
    hero_view::Show(Bind("Rect_Down/OneBtn/TxtNum"), !tokens);
    // The parent stays on in both cases, because the holdings display under it may be needed
    // without the token price.
    hero_view::Show(Bind("Rect_Down/OneBtn/HaveToken"), true);
    hero_view::Show(Bind("Rect_Down/OneBtn/HaveToken/TokenImage"), tokens);
    hero_view::Show(Bind("Rect_Down/OneBtn/HaveToken/CostTokenNum"), tokens);
    if (tokens) {
        hero_view::SetIcon(Bind("Rect_Down/OneBtn/HaveToken/TokenImage"), IconType::Item, icon);
        SetText(Bind<engine::Text>("Rect_Down/OneBtn/HaveToken/CostTokenNum"), engine::Format("x{0}", c.tokenCnt));
        hero_view::Show(Bind("Rect_Down/NextFreeTimeObj"), false);
        IsCanFreeSummon = true;
    }
    hero_view::Show(Bind("Rect_Down/OneBtn/HaveToken/TokenImage2"), held.has_value());
    hero_view::Show(Bind("Rect_Down/OneBtn/HaveToken/CostTokenNum2"), held.has_value());
    // From here on held is dereferenced, so an item not held has to end the method.
    if (!held) return;
    hero_view::SetIcon(Bind("Rect_Down/OneBtn/HaveToken/TokenImage2"), IconType::Item, icon);
    const auto holdings = SummonPoolPanel::HoldingsOf(*held, c.tokenCnt);
    if (auto* text = Bind<engine::Text>("Rect_Down/OneBtn/HaveToken/CostTokenNum2")) {
        text->set_text(holdings.text);
        text->set_color(holdings.color);
    }
}

// Thirty draws are paid in gems only; tokens held play no part.
void Window_SummonAtlanInfo::OnTen3Btn() {
    if (confSummonGroups) SummonDraws::ConfirmGems(*confSummonGroups, SummonPoolPanel::Press::ThirtyGems, Id);
}

// A null hero, a family number below 1 or a family without a config row hides the whole badge, so
// no icon of the previous hero stays behind.
void Window_SummonAtlanInfo::showFamily(const ConfHero* hero) {
    const auto& family = hero && hero->family >= 1 ? ConfFamily::Get(hero->family) : nullptr;
    hero_view::Show(Bind("Rect_Down/FamilyRect"), family != nullptr);
    if (family) hero_view::SetIcon(Bind("Rect_Down/FamilyRect/Image_FamilyIcon"), IconType::Talent, family->icon);
}

// Mirrors OnOpen: it calls DialogWindow directly and removes the same three handlers that were
// added there, so the two lists must be changed together.
void Window_SummonAtlanInfo::OnClose() {
    DialogWindow::OnClose();
    auto& bus = NotificationManager::Instance();
    bus.Remove("ApplicationCMD_REFRESH_TOKEN", onToken_);
    bus.Remove("ApplicationCMD_REFRESH_SUMMON_BUTTON", onAtlanButtons_);
    bus.Remove("ApplicationCMD_CLOSE_SUMMON_CHECK", onCheck_);
}

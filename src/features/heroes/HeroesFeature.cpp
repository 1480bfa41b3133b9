#include "features/heroes/HeroesFeature.h"

#include <algorithm>
#include <any>
#include <functional>
#include <string>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfHero.h"
#include "features/ViewTour.h"
#include "features/hud/HudSources.h"
#include "foundation/OrbexUtil.h"
#include "features/heroes/EquipItem.h"
#include "features/heroes/HeroEquipItemTips.h"
#include "features/heroes/HeroInfoSkillHandle.h"
#include "features/viewparts/ViewElements.h"
#include "features/heroes/TalentItem.h"
#include "features/heroes/TalentTips.h"
#include "state/HeroWindowParams.h"
#include "features/heroes/Window_HeroInfoScript.h"
#include "features/heroes/Window_HeroListScript.h"
#include "features/heroes/Window_HeroAlbumInfoScript.h"
#include "features/heroes/Window_HeroAnimationScriptNew.h"
#include "features/heroes/Window_HeroAscendResultScript.h"
#include "features/heroes/Window_HeroAscendedScript.h"
#include "features/heroes/Window_HeroBreakUp.h"
#include "features/heroes/Window_HeroLevelUpResult.h"
#include "features/heroes/Window_HeroLevelUpScript.h"
#include "features/WindowSharedMembers.h"
#include "features/heroes/Window_Talent.h"
#include "features/viewparts/LevelUpConfirm.h"
#include "shell/ViewClasses.h"
#include "state/HeroData.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/TalentModel.h"
#include "state/EquipData.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"
#include "ui/Window_TwiceTokenConfirmForConstrustScript.h"

namespace {

constexpr int kRedConfirm = 1127, kStorageFull = 1515;

// The hero the tour shows: the player's first, who wears the first pieces.
std::shared_ptr<HeroData> tourHero() {
    const auto heroes = HeroModel::Instance().GetSYValue();
    return heroes.empty() ? nullptr : heroes.front();
}

template <class W>
W* openWindow(int id) {
    return dynamic_cast<W*>(UITwoManager::GetWindow(id));
}

void openHeroList(Window_HeroListScript::ToggleEnumType tab) {
    UITwoManager::ShowWindow(Window_HeroListScript::Id);
    ViewTour::WhenOpen([tab] {
        if (auto* w = openWindow<Window_HeroListScript>(Window_HeroListScript::Id)) w->SelectTab(tab);
    });
}

void openHeroInfo(HeroInfoSkillHandle::SkillType tab) {
    WindowParams::HeroInfo info;
    info.HeroData = tourHero();
    // The talent tab shows from the second rank on: the tour shows the hero as if it had ascended.
    if (tab == HeroInfoSkillHandle::SkillType::Talent && info.HeroData) {
        msg::DHero ranked = info.HeroData->Dhero;
        ranked.set_rank(std::max(ranked.rank(), 2));
        auto copy = std::make_shared<HeroData>();
        if (copy->InitData(ranked)) info.HeroData = copy;
    }
    info.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
    UITwoManager::ShowWindow(Window_HeroInfoScript::Id, std::any(std::move(info)));
    ViewTour::WhenOpen([tab] {
        ViewTour::Grown(Window_HeroInfoScript::Id);
        auto* w = openWindow<Window_HeroInfoScript>(Window_HeroInfoScript::Id);
        HeroInfoSkillHandle* panel = w ? w->heroSkillHandle() : nullptr;
        if (!panel) return;
        if (tab == HeroInfoSkillHandle::SkillType::Equip) panel->ClickEquip();
        else if (tab == HeroInfoSkillHandle::SkillType::Talent) panel->ClickTalent();
        else panel->ClickSpecialSkill();
    });
}

// The level-up of the first hero with the first two heroes it may eat already picked.
void openLevelUp() {
    WindowParams::HeroLevelUp param;
    param.HeroData = tourHero();
    param.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
    UITwoManager::ShowWindow(Window_HeroLevelUpScript::Id, std::any(std::move(param)));
    ViewTour::WhenOpen([] {
        auto* w = openWindow<Window_HeroLevelUpScript>(Window_HeroLevelUpScript::Id);
        if (!w) return;
        for (const auto& hero : w->candidates()) {
            if (HeroLevelUpPicks::ReturnHeroDatas.size() >= 2) break;
            const bool free = !hero->IsLock && (!hero->dEquipInfos || hero->dEquipInfos->empty()) &&
                              EditTeamNewModel::Instance().GetHeroInTeamList(hero->ID, true).value_or(std::vector<std::int32_t>{}).empty();
            if (free) HeroLevelUpPicks::ReturnHeroDatas.push_back(hero);
        }
        w->ClickHeroItem(nullptr);
    });
}

// The level-up with its picks, and once it is open what its level-up button leads to.
void overLevelUp(std::function<void()> then) {
    openLevelUp();
    ViewTour::WhenOpen([then = std::move(then)] { OrbexUtil::SetFrameOut(1, then); });
}

// The level-up button pressed on the picks; a warning before a three-star pick is eaten is
// answered as the player goes on past it.
void pressLevelUp() {
    auto* w = openWindow<Window_HeroLevelUpScript>(Window_HeroLevelUpScript::Id);
    if (!w) return;
    w->OnClickHeroUpgrade();
    ViewTour::WhenOpen([] {
        if (UITwoManager::IsOpen(kRedConfirm)) ViewTour::Tap(kRedConfirm, "GameButton_Yes");
    });
}

// The hero as a level-up reply gives it back: `levels` and `skillLevels` higher; none without a hero.
std::shared_ptr<HeroData> raisedHero(const std::shared_ptr<HeroData>& old, int levels, int skillLevels) {
    if (!old) return nullptr;
    msg::DHero raised = old->Dhero;
    raised.set_level(Clamp32(std::int64_t{old->HeroLevel} + levels));
    raised.set_skilllevel(Clamp32(std::int64_t{old->Dhero.skilllevel()} + skillLevels));
    auto fresh = std::make_shared<HeroData>();
    return fresh->InitData(raised) ? fresh : nullptr;
}

// The show a level-up reply opens: the first hero a level up, the two picks flying in.
void openLevelUpShow() {
    const auto old = tourHero();
    const auto fresh = raisedHero(old, 1, 0);
    if (!fresh) return;
    std::vector<std::shared_ptr<HeroData>> eaten;
    for (const auto& hero : HeroModel::Instance().GetSYValue())
        if (hero->ID != old->ID && eaten.size() < 2) eaten.push_back(hero);
    WindowParams::HeroAnimation show;
    show.HeroData = fresh;
    show.HeroLevelEats = eaten;
    show.OpenHeroAnimationType = OpenHeroAnimationType::HeroLevelUp;
    show.NewHeroData = fresh;
    show.OldHeroData = old;
    UITwoManager::ShowWindow(Window_HeroAnimationScriptNew::Id, std::any(std::move(show)));
}

// The result of the first hero raised two levels with its skill one level up.
void openLevelUpResult() {
    const auto old = tourHero();
    const auto fresh = raisedHero(old, 2, 1);
    if (!fresh) return;
    WindowParams::HeroResult result;
    result.OldHeroData = old;
    result.NewHeroData = fresh;
    UITwoManager::ShowWindow(Window_HeroLevelUpResult::Id, std::any(std::move(result)));
}

// The first hero a rank up, at level 1 of it, with its skill a level up where it can rise.
void openAscendResult() {
    const auto old = tourHero();
    if (!old) return;
    msg::DHero ranked = old->Dhero;
    ranked.set_rank(Clamp32(std::int64_t{old->Dhero.rank()} + 1));
    ranked.set_level(1);
    if (old->Dhero.skilllevel() < old->ConfHero->skillMaxLv) ranked.set_skilllevel(old->Dhero.skilllevel() + 1);
    auto fresh = std::make_shared<HeroData>();
    if (!fresh->InitData(ranked)) return;
    WindowParams::HeroResult result;
    result.NewHeroData = fresh;
    result.OldHeroData = old;
    result.OldHeroSkillLevel = old->Dhero.skilllevel();
    UITwoManager::ShowWindow(Window_HeroAscendResultScript::Id, std::any(std::move(result)));
}

}  // namespace

void HeroesFeature::Start() {
    ViewClasses::Add<Window_HeroListScript>("Window_HeroListScript");
    ViewClasses::Add<Window_HeroInfoScript>("Window_HeroInfoScript");
    ViewClasses::Add<Window_Talent>("Window_Talent");
    ViewClasses::Add<Window_TalentReset>("Window_TalentReset");
    ViewClasses::Add<Window_HeroLevelUpScript>("Window_HeroLevelUpScript");
    ViewClasses::Add<Window_HeroLevelUpResult>("Window_HeroLevelUpResult");
    ViewClasses::Add<Window_HeroBreakUp>("Window_HeroBreakUp");
    ViewClasses::Add<Window_HeroAnimationScriptNew>("Window_HeroAnimationScriptNew");
    ViewClasses::Add<Window_HeroAlbumInfoScript>("Window_HeroAlbumInfoScript");
    ViewClasses::Add<Window_HeroAscendedScript>("Window_HeroAscendedScript");
    ViewClasses::Add<Window_HeroAscendResultScript>("Window_HeroAscendResultScript");
    window_shared::Add("Window_HeroLevelUpScript.ReturnHeroDatas", [] { return std::any(HeroLevelUpPicks::ReturnHeroDatas); });
    window_shared::Add("Window_HeroAscendedScript.ReqBaseDatas", [] { return std::any(Window_HeroAscendedScript::ReqBaseDatas); });
    installTips();
    addTourStops();
    HudSources::CheckTalentDediva = [] { return TalentModel::Instance().CheckTalentDediva(); };
}

namespace {
// The component of type C on a tip's view, added the first time the tip shows.
template <class C>
C& On(engine::SceneObject& view) {
    C* tip = view.GetComponent<C>();
    return tip ? *tip : *view.AddComponent<C>();
}
}  // namespace

void HeroesFeature::installTips() {
    TipManager::Fills& fill = TipManager::Fill();
    fill.TalentInfoTips.Install(
        [](engine::SceneObject& view, const tip_args::TalentInfo& args) { On<TalentInfoTipsScript>(view).OnOpen(args); });
    fill.TalentInfoTipsClose.Install([](engine::SceneObject& view) { On<TalentInfoTipsScript>(view).OnClose(); });
    fill.TalentItemTips.Install(
        [](engine::SceneObject& view, const tip_args::Place& args) { On<TalentItemTipsScript>(view).OnOpen(args.vector2); });
    fill.TalentItemTipsClose.Install([](engine::SceneObject& view) { On<TalentItemTipsScript>(view).OnClose(); });
    fill.HeroEquipItemTips.Install(
        [](engine::SceneObject& view, const tip_args::HeroEquipItem& args) { On<HeroEquipItemTips>(view).OnOpen(args); });
    fill.HeroEquipItemTipsClose.Install([](engine::SceneObject&) { HeroEquipItemTips::OnClose(); });
}

void HeroesFeature::addTourStops() {
    using Tab = Window_HeroListScript::ToggleEnumType;
    using Skill = HeroInfoSkillHandle::SkillType;
    const int list = Window_HeroListScript::Id, info = Window_HeroInfoScript::Id;
    ViewTour::Add({list, "Window_HeroListScript-Heroes", [] { openHeroList(Tab::Hero); }, {}, 10});
    ViewTour::Add({list, "Window_HeroListScript-Album", [] { openHeroList(Tab::HandBook); }, {}, 10});
    ViewTour::Add({list, "Window_HeroListScript-Equipment", [] { openHeroList(Tab::Equipment); }, {}, 10});
    // The bottom bar's two picks: the cancel bar with its prompt slides in over the bar.
    const auto pick = [](const char* name, void (Window_HeroListScript::*start)()) {
        ViewTour::Add({Window_HeroListScript::Id, name,
                       [start] {
                           openHeroList(Tab::Hero);
                           ViewTour::WhenOpen([start] {
                               if (auto* w = openWindow<Window_HeroListScript>(Window_HeroListScript::Id)) (w->*start)();
                           });
                       },
                       [] {
                           if (auto* w = openWindow<Window_HeroListScript>(Window_HeroListScript::Id)) w->startCancelUp();
                       },
                       40});
    };
    pick("Window_HeroListScript-LevelUpPick", &Window_HeroListScript::startLevelUp);
    pick("Window_HeroListScript-EquipmentPick", &Window_HeroListScript::StartConsume);
    ViewTour::Add({info, "Window_HeroInfoScript-Skill", [] { openHeroInfo(Skill::SpecialSkill); }, {}, 12});
    ViewTour::Add({info, "Window_HeroInfoScript-Talent", [] { openHeroInfo(Skill::Talent); }, {}, 12});
    ViewTour::Add({info, "Window_HeroInfoScript-Equipment", [] { openHeroInfo(Skill::Equip); }, {}, 12});
    // The equipment tab with a bag piece picked: its tip to see the piece or put it on. The first
    // bag row is tapped as the player taps it, so the tip stands where that piece is.
    ViewTour::Add({info, "Window_HeroInfoScript-EquipmentTip",
                   [] {
                       openHeroInfo(Skill::Equip);
                       ViewTour::WhenOpen([] {
                           auto* w = openWindow<Window_HeroInfoScript>(Window_HeroInfoScript::Id);
                           if (!w || !w->ViewRoot()) return;
                           for (EquipItem* row : w->ViewRoot()->GetComponentsInChildren<EquipItem>())
                               if (row->Index >= 0 && row->piece()) {
                                   row->OnTap();
                                   return;
                               }
                       });
                   },
                   [] { TipManager::Instance().HideHeroEquipItemTip(); }, 14});
    ViewTour::Add({Window_HeroLevelUpScript::Id, "Window_HeroLevelUpScript", openLevelUp, {}, 10});
    // The warning before a three-star pick is eaten, over the level-up that asks it.
    ViewTour::Add({kRedConfirm, "Window_RedTwiceNotarizeScript",
                   [] {
                       overLevelUp([] { AskBeforeConsuming("barracks_level_up_panel_title_001", "level_up_high_rarity_desc_001", {}); });
                   },
                   {}, 20});
    // The level-up button's gem offer with a purse short of the level-up's food, as the button
    // meets it.
    ViewTour::Add({hero_view::kGemExchange, "Window_TwiceTokenConfirmForConstrustScript",
                   [] {
                       ViewTour::LendPurse(ViewTour::Purse::Food, 10);
                       overLevelUp(pressLevelUp);
                   },
                   [] {
                       UITwoManager::HideWindow(hero_view::kGemExchange);
                       UITwoManager::HideWindow(kRedConfirm);
                       ViewTour::ReturnPurse();
                   },
                   20});
    // The offer's Get button when the food storage cannot hold the price.
    ViewTour::Add({kStorageFull, "Window_TwiceResourceLimitEnoughScript",
                   [] {
                       overLevelUp([] {
                           UITwoManager::ShowWindow(kStorageFull, std::any(Window_TwiceResourceLimitEnoughScript::Param{"Food"}));
                       });
                   },
                   {}, 20});
    // Mid-show: the hero revealed, the eaten heroes' tokens on their way.
    ViewTour::Add({Window_HeroAnimationScriptNew::Id, "Window_HeroAnimationScriptNew", openLevelUpShow, {}, 40});
    ViewTour::Add({Window_HeroLevelUpResult::Id, "Window_HeroLevelUpResult", openLevelUpResult, {}, 10});
    ViewTour::Add({Window_HeroAscendedScript::Id, "Window_HeroAscendedScript",
                   [] { UITwoManager::ShowWindow(Window_HeroAscendedScript::Id, std::any(WindowParams::HeroAscend{tourHero()})); }, {}, 10});
    ViewTour::Add({Window_HeroAscendResultScript::Id, "Window_HeroAscendResultScript", openAscendResult, {}, 10});
    ViewTour::Add({Window_HeroAlbumInfoScript::Id, "Window_HeroAlbumInfoScript",
                   [] {
                       const auto hero = tourHero();
                       WindowParams::HeroAlbumInfo page;
                       page.HeroData = hero ? hero->ConfHero : nullptr;
                       UITwoManager::ShowWindow(Window_HeroAlbumInfoScript::Id, std::any(std::move(page)));
                   },
                   {}, 30});
    ViewTour::Add({Window_HeroBreakUp::Id, "Window_HeroBreakUp", [] { UITwoManager::ShowWindow(Window_HeroBreakUp::Id); }, {}, 10});
    ViewTour::Add({Window_Talent::Id, "Window_Talent",
                   [] { UITwoManager::ShowWindow(Window_Talent::Id, std::any(WindowParams::Talent{tourHero()})); }, {}, 10});
    // The tree with the cell tip of its second cell open, as a tap on that cell opens it.
    ViewTour::Add({Window_Talent::Id, "Window_Talent-Tip",
                   [] {
                       UITwoManager::ShowWindow(Window_Talent::Id, std::any(WindowParams::Talent{tourHero()}));
                       ViewTour::WhenOpen([] {
                           auto* w = openWindow<Window_Talent>(Window_Talent::Id);
                           const auto nodes = w && w->treeLogic() ? w->treeLogic()->talentItems() : std::vector<TalentItem*>{};
                           if (nodes.size() > 1) nodes[1]->OnClick();
                       });
                   },
                   [] { TipManager::Instance().HideTalentInfoTip(); }, 10});
    ViewTour::Add({Window_TalentReset::Id, "Window_TalentReset",
                   [] {
                       const auto hero = tourHero();
                       WindowParams::TalentReset reset;
                       reset.heroId = hero ? hero->ID : 0;
                       if (hero) reset.talentGrids.assign(hero->Dhero.talents().begin(), hero->Dhero.talents().end());
                       reset.talentParam = WindowParams::Talent{hero};
                       UITwoManager::ShowWindow(Window_TalentReset::Id, std::any(std::move(reset)));
                       ViewTour::WhenOpen([] { ViewTour::Grown(Window_TalentReset::Id); });
                   },
                   {}, 10});
}

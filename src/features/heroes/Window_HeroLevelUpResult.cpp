/*
 * Shows the outcome of a level-up from the two hero records in param_, the old one and the new
 * one, and picks the window that follows. OnOpen fills the panel through initUI, has closeFinish
 * load the figure and then registers the guide anchor that OnClose takes off again. The new record
 * supplies the values on show, and setChangeNum sets it against the old one for the gains. closeUI
 * clears the figure holders and branches on the new record's level against its rank's cap.
 */
#include "features/heroes/Window_HeroLevelUpResult.h"

#include <any>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "features/heroes/HeroLevelUpPreview.h"
#include "features/viewparts/HeroResultFigure.h"
#include "features/viewparts/ViewElements.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/StateHooks.h"
#include "ui/DialogServices.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
using hero_view::kHeroInfo;
using hero_view::kHeroList;
constexpr int kLevelUp = 1205;
constexpr int kGuideOk = 150010;
const char* const kResultBg = "Rect_HeroInfo/Image_Bg/";
const char* const kResultSkill = "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo/";
const engine::Color kGreen1 = hero_view::Html("#ADFF31");
const engine::Color kGreen2 = hero_view::Html("#45E34E");
const engine::Color kGray = hero_view::Html("#999999");
using hero_view::kWhite;

using hero_view::At;
using hero_view::Lang;
}  // namespace

void Window_HeroLevelUpResult::OnOpen() {
    ResultWindow::OnOpen();
    initUI();
    closeFinish();
    DialogServices::GuideManagerAdd(kGuideOk, Bind("Rect_HeroInfo/GameButton_OK"));
    UITwoManager::HideWindow(kHeroInfo);
}

// Needs both records and the config row of each. With one of them missing it returns before any
// text is set, and setChangeNum isn't reached.
void Window_HeroLevelUpResult::initUI() {
    const auto& fresh = param_.NewHeroData;
    const auto& old = param_.OldHeroData;
    if (!fresh || !old || !fresh->ConfHero || !old->ConfHero) return;
    SetText(Bind<engine::Text>(At(kResultBg, "Image_HeroLevel/Text_HeroLevel")), std::to_string(fresh->HeroLevel));
    // A record without an up-level row counts as needing 0, which gives the language text in place
    // of numbers and a full bar. With 30 experience of 120 needed the text is "30/120" and the bar
    // stands at 0.25.
    const int need = fresh->ConfHeroUpLevel ? fresh->ConfHeroUpLevel->upgradeExp : 0;
    SetText(Bind<engine::Text>(At(kResultBg, "Text_SliderExp")),
            need != 0 ? engine::Format("{0}/{1}", fresh->Dhero.exp(), need) : Lang("UI_Window_HeroLevelUp_13"));
    if (auto* bar = Bind<engine::Slider>(At(kResultBg, "Slider_SliderExp")))
        bar->set_value(need > 0 ? static_cast<float>(fresh->Dhero.exp()) / static_cast<float>(need) : 1.0f);
    SetText(Bind<engine::Text>(At(kResultBg, "Image_Bg/Text_Attack")), std::to_string(fresh->Attack));
    SetText(Bind<engine::Text>(At(kResultBg, "Image_Bg/Text_Defence")), std::to_string(fresh->Defence));
    SetText(Bind<engine::Text>(At(kResultBg, "Image_Bg/Text_Hp")), std::to_string(fresh->Hp));
    if (const auto skill = ConfSkill::Get(fresh->ConfHero->specialSkill)) {
        hero_view::SetIcon(Bind(At(kResultSkill, "Image_SpecialSkill")), IconType::HeroSkillIcon, std::string(skill->icon));
        SetText(Bind<engine::Text>(At(kResultSkill, "Text_SpecialSkillName")), Lang(std::string(skill->name)));
    }
    if (const auto relation = ConfRelation::Get(old->ConfHero->relation))
        if (auto* frame = Bind<engine::Image>(At(kResultSkill, "Image_SkillBg")))
            frame->set_color(hero_view::Html(std::string(relation->troopFrameColor)));
    auto* level = Bind<engine::Text>(At(kResultSkill, "Image_SpecialSkillBg/Text_SpecialSkillLevel1"));
    auto* info = Bind<engine::Text>(At(kResultSkill, "Text_SpecialSkillInfo"));
    SetText(level, std::to_string(fresh->Dhero.skilllevel()));
    // Strictly greater: a skill going from 3 to 4 turns both texts green and shows the glow, one
    // that stays at 3 leaves them white with the glow hidden.
    const bool rose = fresh->Dhero.skilllevel() > old->Dhero.skilllevel();
    for (engine::Text* text : {level, info})
        if (text) text->set_color(rose ? kGreen2 : kWhite);
    SetText(info, Lang(rose ? "UI_Window_HeroLevelUpResult_02" : "UI_Window_HeroLevelUpResult_03"));
    hero_view::Show(Bind(At(kResultSkill, "Rect_SkillTexiao")), rose);
    setChangeNum();
}

// Reads both records without a check, so it must stay behind the guard at the top of initUI, its
// caller.
void Window_HeroLevelUpResult::setChangeNum() {
    const auto& fresh = param_.NewHeroData;
    const auto& old = param_.OldHeroData;
    // Widened before the subtraction, so the difference is taken in 64 bits. From level 10 to 13,
    // n is 3.
    const std::int64_t n = std::int64_t{fresh->HeroLevel} - old->HeroLevel;
    auto* addLevel = Bind<engine::Text>(At(kResultBg, "Text_AddLevel"));
    SetText(addLevel, Lang("UI_Window_HeroLevelUp_12", n));
    SetText(Bind<engine::Text>(At(kResultBg, "Text_AddExp")), Lang("UI_Window_HeroLevelUp_12", HeroLevelUpPreview::ExpGained(*old, *fresh)));
    // stats, adds and gains run in parallel: index i must mean the same stat in all three, or a
    // gain lands beside the wrong value.
    const char* stats[] = {"Image_Bg/Text_Attack", "Image_Bg/Text_Defence", "Image_Bg/Text_Hp"};
    const char* adds[] = {"Image_Bg/Text_AddAtt", "Image_Bg/Text_AddDef", "Image_Bg/Text_AddHp"};
    const std::int64_t gains[] = {std::int64_t{fresh->Attack} - old->Attack, std::int64_t{fresh->Defence} - old->Defence,
                                  std::int64_t{fresh->Hp} - old->Hp};
    auto* levelText = Bind<engine::Text>(At(kResultBg, "Image_HeroLevel/Text_HeroLevel"));
    // The colours hang on the level gain n, not on each stat's own gain. With n at 0 the stat
    // values are white and their gains grey, whatever the numbers say.
    if (levelText) levelText->set_color(n != 0 ? kGreen1 : kWhite);
    if (addLevel && n == 0) addLevel->set_color(kGray);
    for (int i = 0; i < 3; ++i) {
        auto* add = Bind<engine::Text>(At(kResultBg, adds[i]));
        SetText(add, Lang("UI_Window_HeroLevelUp_12", gains[i]));
        if (add && n == 0) add->set_color(kGray);
        if (auto* stat = Bind<engine::Text>(At(kResultBg, stats[i]))) stat->set_color(n != 0 ? kGreen1 : kWhite);
    }
}

// The figure and glows are the old record's: its colour and its card.
void Window_HeroLevelUpResult::closeFinish() {
    const auto& old = param_.OldHeroData;
    // Copied by value into the callback, which answers false once opening_ has moved on. That
    // tells a figure asked for in an earlier opening from one that belongs to the current opening.
    const std::uint64_t opening = opening_;
    hero_result::ShowResultFigure(Bind("Image_HeroBody"), Bind(At(kResultSkill, "Rect_SkillTexiao")), old ? old->ConfHero : nullptr,
                                  [this, opening] { return opening == opening_; });
    hero_view::Show(Bind("Rect_HeroInfo/Image_Bg/Rect_SpecialInfo"), true);
}

// The holders are cleared before the window is hidden, while their binds still belong to the open
// window.
void Window_HeroLevelUpResult::closeUI() {
    hero_result::ClearHolders({Bind("Image_HeroBody"), Bind(At(kResultSkill, "Rect_SkillTexiao"))});
    UITwoManager::HideWindow(Id);
    const auto& fresh = param_.NewHeroData;
    // With a cap of 30, a hero now at level 28 goes back to the level-up and one at 30 goes to the
    // list. A missing record takes the second branch too.
    if (fresh && fresh->HeroLevel < HeroLevelUpPreview::RankCap(*fresh)) {
        WindowParams::HeroLevelUp again;
        // Hands on the new record, so the next round starts from the level and experience just
        // reached.
        again.HeroData = fresh;
        again.OpenHeroInfoType = OpenHeroInfoType::FromHeroLevelUp;
        UITwoManager::ShowWindow(kLevelUp, std::any(std::move(again)));
    } else {
        UITwoManager::ShowWindow(kHeroList);
        WindowParams::HeroInfo info;
        info.HeroData = fresh;
        info.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
        UITwoManager::ShowWindow(kHeroInfo, std::any(std::move(info)));
    }
    // The guide moves on last, after the following window has been requested.
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void Window_HeroLevelUpResult::OnClose() {
    DialogServices::GuideManagerRemove(kGuideOk);
    ResultWindow::OnClose();
}

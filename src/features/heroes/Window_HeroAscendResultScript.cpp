/*
 * Fills the result panel from the new hero record and measures it against the old record and the
 * old skill level to show what the ascend gained. Opening hides the ascend window, writes the
 * texts through initUI and setChangeNum, then lets closeFinish place the figure and glow. That
 * order matters, because initUI empties the holders that closeFinish fills and hides the skill
 * panel that closeFinish shows again. closeUI empties the holders once more and leads back to the
 * hero windows.
 */
#include "features/heroes/Window_HeroAscendResultScript.h"

#include <any>

#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "features/viewparts/HeroResultFigure.h"
#include "features/viewparts/ViewElements.h"
#include "state/HeroData.h"
#include "state/HeroWindowParams.h"
#include "state/StateHooks.h"
#include "ui/LanguageManager.h"
#include "ui/UITwoManager.h"

namespace {
using hero_view::kHeroInfo;
using hero_view::kHeroList;
constexpr int kAscend = 1207;
const char* const kStats = "Rect_HeroInfo/Image_Bg/Image_Bg/";
const char* const kAscendSkill = "Rect_HeroInfo/Image_Bg/Rect_SpecialInfo";
const engine::Color kRose{178 / 255.0f, 1, 50 / 255.0f, 1};
using hero_view::kWhite;

using hero_view::Lang;
// kStats already ends in a slash and kAscendSkill does not, which is why only this helper adds
// one.
std::string Skill(const char* path) { return std::string(kAscendSkill) + "/" + path; }
std::string Stat(const char* path) { return std::string(kStats) + path; }
}  // namespace

void Window_HeroAscendResultScript::OnInit() {
    DialogWindow::OnInit();
    hero_view::BelowNotch(Bind("Text_Title"));
}

void Window_HeroAscendResultScript::OnOpen() {
    ResultWindow::OnOpen();
    UITwoManager::HideWindow(kAscend);
    initUI();
    closeFinish();
}

void Window_HeroAscendResultScript::initUI() {
    // Done ahead of the early return, so a figure from the last opening goes even when there is no
    // new record to show.
    hero_result::ClearHolders({Bind("Image_HeroBody"), Bind(Skill("Rect_SkillTexiao"))});
    const auto& fresh = param_.NewHeroData;
    if (!fresh || !fresh->ConfHero) return;
    const ConfHero& conf = *fresh->ConfHero;
    SetText(Bind<engine::Text>(Stat("Text_Attack")), std::to_string(fresh->Attack));
    SetText(Bind<engine::Text>(Stat("Text_Defence")), std::to_string(fresh->Defence));
    SetText(Bind<engine::Text>(Stat("Text_Hp")), std::to_string(fresh->Hp));
    if (const auto skill = ConfSkill::Get(conf.specialSkill)) {
        hero_view::SetIcon(Bind(Skill("Image_SpecialSkill")), IconType::HeroSkillIcon, std::string(skill->icon));
        SetText(Bind<engine::Text>(Skill("Text_SpecialSkillName")), Text(skill->name));
    }
    auto* level = Bind<engine::Text>(Skill("Image_SpecialSkillBg/Text_SpecialSkillLevel1"));
    auto* change = Bind<engine::Text>(Skill("Text_SpecialSkillInfo"));
    SetText(level, std::to_string(fresh->Dhero.skilllevel()));
    if (const auto relation = ConfRelation::Get(conf.relation))
        if (auto* frame = Bind<engine::Image>(Skill("Image_SkillBg"))) frame->set_color(hero_view::Html(std::string(relation->troopFrameColor)));
    // The old skill level comes as its own parameter, not from OldHeroData. Going from 3 to 4
    // gives a difference of 1 and counts as risen; staying at 4 gives 0, and the text and glow
    // then report no change.
    const bool rose = fresh->Dhero.skilllevel() - param_.OldHeroSkillLevel >= 1;
    if (level) level->set_color(rose ? kRose : kWhite);
    if (change && !rose) change->set_color(kWhite);
    SetText(change, Lang(rose ? "UI_Window_HeroLevelUpResult_02" : "UI_Window_HeroLevelUpResult_03"));
    hero_view::Show(Bind(Skill("Rect_SkillTexiao")), rose);
    setChangeNum();
}

// Relies on initUI having checked that the new record and its ConfHero exist, since both are
// dereferenced here. The old record may be null.
void Window_HeroAscendResultScript::setChangeNum() {
    const auto& fresh = param_.NewHeroData;
    const auto& old = param_.OldHeroData;
    const ConfHero& conf = *fresh->ConfHero;
    hero_view::ShowRankMarks(Bind("Image_RankBg"), conf.maxTitle, fresh->Dhero.rank());
    SetText(Bind<engine::Text>("Image_TeamCost/Text_TeamCost"), std::to_string(fresh->TeamCost));
    // Widened to 64 bits before subtracting, so the difference cannot overflow. Attack 1200
    // against 1000 before gives a gain of 200; without an old record the whole 1200 counts as
    // gain.
    const std::int64_t gains[] = {std::int64_t{fresh->Attack} - (old ? old->Attack : 0), std::int64_t{fresh->Defence} - (old ? old->Defence : 0),
                                  std::int64_t{fresh->Hp} - (old ? old->Hp : 0)};
    const char* adds[] = {"Text_AddAtt", "Text_AddDef", "Text_AddHp"};
    for (int i = 0; i < 3; ++i) SetText(Bind<engine::Text>(Stat(adds[i])), Lang("UI_Window_HeroLevelUp_12", gains[i]));
    // Hidden until its glow is in place.
    hero_view::Show(Bind(kAscendSkill), false);
}

void Window_HeroAscendResultScript::closeFinish() {
    const auto& fresh = param_.NewHeroData;
    // Captured by value, so the check passed to ShowResultFigure compares the opening that asked
    // for the figure with the one current when it is called.
    const std::uint64_t opening = opening_;
    hero_result::ShowResultFigure(Bind("Image_HeroBody"), Bind(Skill("Rect_SkillTexiao")), fresh ? fresh->ConfHero : nullptr,
                                  [this, opening] { return opening == opening_; });
    hero_view::Show(Bind(kAscendSkill), true);
}

void Window_HeroAscendResultScript::closeUI() {
    hero_result::ClearHolders({Bind("Image_HeroBody"), Bind(Skill("Rect_SkillTexiao"))});
    UITwoManager::HideWindow(Id);
    // The list goes up before the info window, which is meant to lie over it.
    UITwoManager::ShowWindow(kHeroList, std::any(), nullptr, 1);
    WindowParams::HeroInfo info;
    info.HeroData = param_.NewHeroData;
    info.OpenHeroInfoType = OpenHeroInfoType::FromHeroList;
    info.isFromWhere = IsFromWhere::None;
    UITwoManager::ShowWindow(kHeroInfo, std::any(std::move(info)));
    // The guide moves on after both windows have been requested, so its next step can build on
    // them.
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

/*
 * Runs the skill, talent and equipment panel of the hero window. The constructor wires the
 * buttons, Open takes a hero and a mode, picks a tab and draws it, and Close releases what Open
 * registered. The current tab sits in skillType_; the Click methods change it and redraw through
 * SetSkillGroupInfo, which fills either the skill lines or the worn slots and the bag list. Bulk
 * gear changes go out as requests, and UpdateEquipItem redraws from the hero model.
 * SetSkillGroupInfo and SetButtonState use heroData_ unchecked, so their callers must make sure
 * there is a hero.
 */
#include "features/heroes/HeroInfoSkillHandle.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "config/rules/ImpactType.h"
#include "config/rules/RuleMath.h"
#include "config/tables/ConfClassName.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfTalentClassRelation.h"
#include "engine/Format.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/Utf8.h"
#include "features/heroes/HeroInfoModes.h"
#include "features/viewparts/ViewElements.h"
#include "foundation/OrbexUtil.h"
#include "foundation/UTweener.h"
#include "net/Net.h"
#include "protocol/schema/equipment.pb.h"
#include "state/EquipData.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"
#include "state/StateHooks.h"
#include "state/TalentModel.h"
#include "ui/DialogServices.h"
#include "ui/GameButton.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/ScrollViewLoop.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "ui/UIWindow.h"
#include "ui/ViewTemplateLoader.h"
#include "ui/WindowMemoryManager.h"

namespace {

constexpr int kSlots = 6;
const char* const kSlotNames[kSlots] = {"EquipItem", "EquipItem1", "EquipItem2", "EquipItem3", "EquipItem4", "EquipItem5"};
// Negative target ids that take the place of a piece in CSEquipHeroUp: WearEquips sends -3,
// StripEquips sends -2.
constexpr std::int32_t kPutOnAll = -3, kTakeOffAll = -2;

// The lasting damages and heals, and the extra lasting damages: every round of theirs counts.
const std::vector<int>& LastingTypes() {
    // Joined on the first call and then kept. Waiting for that call also avoids copying
    // ImpactType's lists during static initialisation, whose order across source files is not
    // fixed.
    static const std::vector<int> types = [] {
        std::vector<int> all = ImpactType::TipsAddList;
        all.insert(all.end(), ImpactType::IMPACT_EXTRA_LASTHURT.begin(), ImpactType::IMPACT_EXTRA_LASTHURT.end());
        return all;
    }();
    return types;
}

std::string Text(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

// A null list and an empty one both count as wearing nothing.
bool WearsPieces(const HeroData& hero) { return hero.dEquipInfos && !hero.dEquipInfos->empty(); }

// Does nothing for a null object or one without a Graphic, so the result of find can be passed
// straight in.
void Paint(engine::SceneObject* o, engine::Color c) {
    if (auto* g = o ? o->GetComponent<engine::Graphic>() : nullptr) g->set_color(c);
}

}  // namespace

std::int32_t HeroInfoSkillHandle::ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, bool talentTab,
                                              std::int32_t attack) {
    return ImpactValue(impact.Numbers(), skillLevel, talentTab, attack);
}

std::int32_t HeroInfoSkillHandle::ImpactValue(const ImpactNumbers& impact, std::int32_t skillLevel, bool talentTab,
                                              std::int32_t attack) {
    // The round count is settled here, with LastingTypes naming the types whose rounds count, and
    // LineValue gets it as a finished factor. The other overload ends here too.
    const std::int32_t rounds = ConfImpact::DurationFactor(impact.type, impact.buffTime, LastingTypes());
    return ConfImpact::LineValue(impact, skillLevel, talentTab, attack, rounds);
}

int HeroInfoSkillHandle::ManaFontSize(std::size_t characters) {
    if (characters >= 36) return 26;
    if (characters >= 26) return 25;
    return 28;
}

HeroInfoSkillHandle::HeroInfoSkillHandle(UIWindow* window, engine::SceneObject* root, std::function<void()> closeAction)
    : window_(window), root_(root) {
    // A button the view lacks is passed over. The handlers hold a plain this, so the handle has to
    // live as long as its buttons can be clicked.
    auto bind = [this](const char* name, std::function<void()> handler) {
        if (auto* b = hero_view::Deep<GameButton>(root_, name)) b->onEnableClick().AddListener(std::move(handler));
    };
    bind("GameButton_LevelUp", [this] { levelUp(); });
    bind("GameButton_Ascend", [this] { heroAscende(); });
    bind("GameButton_Talent", [this] { heroTalent(); });
    bind("GameButton_OK", std::move(closeAction));
    bind("GameButton_AllWear", [this] { WearEquips(); });
    bind("GameButton_AllStrip", [this] { StripEquips(); });
    engine::SceneObject* tabs = find("Rect_TalentAndSkillBtnGroup");
    if (auto* b = hero_view::Find<GameButton>(tabs, "SpecialSkill")) b->onEnableClick().AddListener([this] { ClickSpecialSkill(); });
    if (auto* b = hero_view::Find<GameButton>(tabs, "Talent")) b->onEnableClick().AddListener([this] { ClickTalent(); });
    if (auto* b = hero_view::Find<GameButton>(tabs, "Equip")) b->onEnableClick().AddListener([this] { ClickEquip(); });
    engine::SceneObject* slots = find("Rect_Equipment");
    for (int i = 0; i < kSlots; ++i) {
        // A class without a table row leaves its slot's caption blank.
        const auto& row = ConfClassName::Get(ConfClassName::SLOT_LABEL_KEYS[i]);
        hero_view::SetText(hero_view::Find<engine::Text>(hero_view::Find(slots, kSlotNames[i]), "IconMask/Img_NullBg/EquipType"),
                           row ? Text(row->classAName) : "");
    }
    equipList_ = hero_view::Deep<ScrollViewLoop>(root_, "Scroll_EquipItems");
    skillScroll_ = hero_view::Deep<engine::ScrollRect>(root_, "Scroll View");
    // Kept as a member so that Close can remove the very listener that Open added.
    onScroll_ = engine::Delegate<void(engine::Vector2)>(this, 1,
                                                        [this](engine::Vector2) { handleScrollView(); });
}

HeroInfoSkillHandle::~HeroInfoSkillHandle() = default;

engine::SceneObject* HeroInfoSkillHandle::find(std::string_view name) const { return hero_view::Deep(root_, name); }

// ---- opening ----

void HeroInfoSkillHandle::Open(std::shared_ptr<HeroData> hero, OpenHeroInfoType mode) {
    // Ties each guide step to the object it points at; GameButton_OK serves two steps. Close
    // removes the steps listed in kGuideTargets, so a step added here has to be in that list as
    // well.
    const std::pair<int, const char*> targets[] = {{150004, "GameButton_LevelUp"}, {1040013, "GameButton_OK"},
                                                   {1060007, "Equip"}, {1060008, "GameButton_AllWear"}, {1061006, "GameButton_OK"}};
    for (const auto& [step, name] : targets) DialogServices::GuideManagerAdd(step, find(name));
    mode_ = mode;
    heroData_ = std::move(hero);
    if (skillScroll_) skillScroll_->onValueChanged.AddListener(onScroll_);
    // Without a hero nothing is drawn. Init, the Click methods, send and UpdateEquipItem test
    // heroData_ again for this case.
    if (!heroData_) return;
    // The talent tab needs a mode that allows it, a class row, rank 2 or higher and the talent
    // switch. The remembered tab is asked for after that, so a rank 1 hero opens on the special
    // skill whatever was remembered.
    talentPossible_ = ModeOf(mode_).talentTab && heroData_->ConfClass && heroData_->Dhero.rank() >= 2 &&
                      TalentModel::Instance().TalentSwitch();
    hero_view::Show(hero_view::Find(find("Rect_TalentAndSkillBtnGroup"), "Talent"), talentPossible_);
    skillType_ = talentPossible_ && TalentModel::Instance().IsOpenTalentTab(heroData_->ID, static_cast<int>(mode_))
                     ? SkillType::Talent
                     : SkillType::SpecialSkill;
    // The texts are written before setFontSize runs, because it measures the mana text that
    // SetSkillGroupInfo fills in.
    SetSkillGroupInfo();
    SetButtonState();
    setFontSize();
    auto& bus = NotificationManager::Instance();
    // Removing first leaves one registration when Open runs again without a Close in between.
    bus.Remove("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
    bus.Add("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
}

void HeroInfoSkillHandle::setFontSize() {
    // Characters as the texts count them: UTF-16 units.
    const auto units = [this](const char* name) {
        auto* t = hero_view::Deep<engine::Text>(root_, name);
        return t ? engine::Utf8::ToUtf16(t->text()).size() : 0;
    };
    // One size for all four texts, taken from the joint length of two of them: 10 and 18 units
    // make 28, which gives size 25.
    const int size = ManaFontSize(units("Text_SpecialSkillMaNaSpeed") + units("Text_ManaBg"));
    for (const char* name : {"Text_LevelBg", "Text_SpecialSkillLevel", "Text_SpecialSkillMaNaSpeed", "Text_ManaBg"})
        if (auto* t = hero_view::Deep<engine::Text>(root_, name)) t->set_fontSize(size);
}

void HeroInfoSkillHandle::Init() {
    if (!heroData_) return;
    // isCkickType is stored on the hero, so forcing it here also decides the tab the next time
    // Init runs for the same HeroData. Any value other than EquipShow leads to the special skill.
    if (HeroListClassValues::isCkickSwallow) heroData_->isCkickType = CkickType::EquipShow;
    if (heroData_->isCkickType == CkickType::EquipShow) ClickEquip();
    else ClickSpecialSkill();
}

// ---- tabs ----

void HeroInfoSkillHandle::ClickSpecialSkill() {
    if (!heroData_) return;
    // Recorded even when this tab is already showing, since Open can draw it without touching
    // isCkickType.
    heroData_->isCkickType = CkickType::HeroDetails;
    // Open has drawn the tab it chose.
    if (skillType_ == SkillType::SpecialSkill) return;
    skillType_ = SkillType::SpecialSkill;
    // Open reads this memory back through IsOpenTalentTab, so leaving the talent tab has to clear
    // it.
    TalentModel::Instance().SetHeroInfoTalentTab(heroData_->ID, false);
    SetSkillGroupInfo();
    SetButtonState();
}

void HeroInfoSkillHandle::ClickTalent() {
    // isCkickType stays as it was: the talent choice is remembered in TalentModel instead.
    if (!heroData_ || skillType_ == SkillType::Talent) return;
    skillType_ = SkillType::Talent;
    TalentModel::Instance().SetHeroInfoTalentTab(heroData_->ID, true);
    SetSkillGroupInfo();
    SetButtonState();
    if (auto* slide = hero_view::Deep<UTweenPosition>(root_, "Rect_EquipItems")) slide->PlayBackward();
}

void HeroInfoSkillHandle::ClickEquip() {
    if (!heroData_) return;
    heroData_->isCkickType = CkickType::EquipShow;
    if (skillType_ != SkillType::Equip) {
        skillType_ = SkillType::Equip;
        SetSkillGroupInfo();
        if (auto* slide = hero_view::Deep<UTweenPosition>(root_, "Rect_EquipItems")) {
            // SetSkillGroupInfo has just switched the tween off, so it must be enabled again
            // before it plays.
            slide->SetEnabled(true);
            slide->PlayForward();
        }
    }
    // Outside the tab test on purpose: during a lesson tabColours keeps the open equipment tab
    // clickable, and that click must still move the lesson on.
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

// Redraws what depends on the tab: first the tab's data, then which groups show, then texts and
// colours. skill stays null on the equipment tab and for a special skill without a hero row; the
// skill texts are then left untouched.
void HeroInfoSkillHandle::SetSkillGroupInfo() {
    const HeroData& hero = *heroData_;
    const ConfHero* conf = hero.ConfHero.get();
    const HeroInfoMode& mode = ModeOf(mode_);
    std::shared_ptr<const ConfSkill> skill;
    if (skillType_ == SkillType::Equip) {
        SetHeroEquipItem();
        // Index -1 with type 0 matches neither a bag row nor a slot, so this clears the highlights
        // before the list is filled again.
        SelectOnrItem(-1, 0);
        ShowTypeEquipItems(0);
    } else if (skillType_ == SkillType::Talent) {
        skill = ConfSkill::Get(hero.passiveSkillId);
        skillLevel_ = hero.passiveSkillLevel;
        if (hero.ConfTalentClassRelation) skillMaxLevel_ = AmountOrNone(hero.ConfTalentClassRelation->maxPassiveSkillLevel);
    } else if (conf) {
        skill = ConfSkill::Get(conf->specialSkill);
        // A top level below 0 in the table is none: the skill shows no negative goal.
        skillMaxLevel_ = AmountOrNone(conf->skillMaxLv);
        // With skillAtMax, as in FromSummonNormal, a skill at level 1 of 8 is shown as 8/8, and
        // setSkillInfo computes its lines for level 8 too.
        skillLevel_ = mode.skillAtMax ? skillMaxLevel_ : hero.Dhero.skilllevel();
    }
    hero_view::Show(find("Rect_TalentAndSkillBtnGroup"), mode.tabBarWithoutPieces || WearsPieces(hero));
    const bool equipTab = skillType_ == SkillType::Equip;
    if (engine::SceneObject* list = find("Rect_EquipItems")) {
        hero_view::Show(list, equipTab && mode_ != OpenHeroInfoType::FromRaids);
        // Off by default, so that a plain redraw does not slide the list in again.
        if (auto* slide = list->GetComponent<UTweenPosition>()) slide->SetEnabled(false);
    }
    hero_view::Show(find("Rect_Equipment"), equipTab);
    hero_view::Show(find("Rect_SpecialInfo"), !equipTab);
    const bool special = skillType_ == SkillType::SpecialSkill, talent = skillType_ == SkillType::Talent;
    for (const char* name : {"Text_ManaBg", "Text_SpecialSkillMaNaSpeed", "SpecialSkillIconGroup"}) hero_view::Show(find(name), special);
    hero_view::Show(find("TalentIconGroup"), talent);
    // A talent below level 1 counts as not yet active; setSkillInfo greys its lines by the same
    // test.
    hero_view::Show(find("Text_TalentInactivated"), talent && skillLevel_ < 1);
    if (skill && !equipTab) {
        if (talent) {
            hero_view::SetIcon(hero_view::Find(find("TalentIconGroup"), "Icon"), IconType::Talent, std::string(skill->icon));
        } else {
            hero_view::SetIcon(find("Image_SpecialSkill"), IconType::HeroSkillIcon, std::string(skill->icon));
            engine::SceneObject* link = find("Image_Skill_Line");
            hero_view::Show(link, !skill->iconLink.empty());
            if (!skill->iconLink.empty()) hero_view::SetIcon(link, IconType::Buff, std::string(skill->iconLink));
        }
        hero_view::SetText(hero_view::Deep<engine::Text>(root_, "Text_SpecialSkillName"), Text(skill->name));
        hero_view::SetText(hero_view::Deep<engine::Text>(root_, "Text_SpecialSkillLevel"),
                           engine::Format("{0}/{1}", skillLevel_, skillMaxLevel_));
        hero_view::SetText(hero_view::Deep<engine::Text>(root_, "Text_SpecialSkillLevel1"), std::to_string(skillLevel_));
        if (conf) hero_view::SetText(hero_view::Deep<engine::Text>(root_, "Text_SpecialSkillMaNaSpeed"), Text(conf->manaType));
        setSkillInfo(*skill);
    }
    tabColours();
}

void HeroInfoSkillHandle::tabColours() {
    engine::SceneObject* tabs = find("Rect_TalentAndSkillBtnGroup");
    const std::pair<const char*, SkillType> each[] = {
        {"SpecialSkill", SkillType::SpecialSkill}, {"Talent", SkillType::Talent}, {"Equip", SkillType::Equip}};
    // The chosen tab has nothing to change; the equipment tab stays open to a lesson that points at it.
    for (const auto& [name, type] : each)
        if (auto* tab = hero_view::Find<GameButton>(tabs, name))
            tab->SetEnabled(skillType_ != type || (type == SkillType::Equip && StateHooks::IsGuide()));
    // The enabled states above need no table row and are set first; a hero without a relation row
    // just keeps the colours the tabs had.
    const auto& row = heroData_->ConfHero ? ConfRelation::Get(heroData_->ConfHero->relation) : nullptr;
    if (!row) return;
    Paint(tabs, hero_view::Html(row->talentTabBgColorActive));
    // An unchosen tab gets zero alpha, so the bar's own colour shows through it.
    for (const auto& [name, type] : each)
        Paint(hero_view::Find(tabs, name), skillType_ == type ? hero_view::Html(row->talentTabBgColor) : engine::Color{0, 0, 0, 0});
}

// Builds one line of text per described impact, those on enemies first, then those on friends. It
// reads skillLevel_ and skillType_, so both must be set before the call.
void HeroInfoSkillHandle::setSkillInfo(const ConfSkill& skill) {
    engine::SceneObject* lines = find("Rect_SkillInfo");
    engine::SceneObject* lineTemplate = find("Rect_SkillIntroduce");
    // Removed at once, because old lines still waiting to be destroyed would count towards the
    // height measured below.
    if (lines) OrbexUtil::ClearChildrenImmediate(&lines->transform());
    ids_.clear();
    for (std::int32_t id : skill.impactEnemy) ids_.push_back(id);
    for (std::int32_t id : skill.impactFriend) ids_.push_back(id);
    auto* content = skillScroll_ ? skillScroll_->content() : nullptr;
    if (content) content->SetSizeDelta({0, 0});
    const bool talentTab = skillType_ == SkillType::Talent;
    for (int id : ids_) {
        const auto& impact = ConfImpact::Get(id);
        // An impact without a row or a description key gets no line, so there can be fewer lines
        // than ids.
        if (!impact || impact->impactDes.empty() || !lines || !lineTemplate) continue;
        // ImpactValue works out the same factor for itself; impactWave is overwritten on each pass
        // and ends up with that of the last line drawn.
        impactWave = ConfImpact::DurationFactor(impact->type, impact->buffTime, LastingTypes());
        const std::int32_t value = ImpactValue(*impact, skillLevel_, talentTab, heroData_->Attack);
        engine::SceneObject* line = engine::SceneObject::Instantiate(*lineTemplate, lines, false);
        line->SetActive(true);
        auto* text = hero_view::Find<engine::Text>(line, "Text_SkillIntroduce");
        hero_view::SetText(text, LanguageManager::Instance().GetLanguageText(impact->impactDes, value));
        if (skillLevel_ < 1) {
            if (text) text->set_color({0.5f, 0.5f, 0.5f, 1});
            if (line->childCount() > 0) line->GetChild(0)->SetActive(false);
        }
        // Layout is rebuilt from the inside out: each line, then the group of lines, then the
        // scroll content. The other way round, the outer ones would be measured from stale sizes,
        // and the content's height decides about the arrows.
        if (auto* r = line->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    }
    if (auto* r = lines ? lines->GetComponent<engine::RectTransform>() : nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    if (content) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // The arrows start as they stand at the top of the text, up plain and down lit.
    // handleScrollView takes a visible up arrow as the sign that there is something to scroll.
    const bool tall = content && content->rect().height > kArrowsAbove;
    hero_view::Show(find("Image_UpTriangle"), tall);
    hero_view::Show(find("Image_DownLightTriangle"), tall);
}

void HeroInfoSkillHandle::handleScrollView() {
    engine::SceneObject* up = find("Image_UpTriangle");
    engine::SceneObject* upLit = find("Image_UpLightTriangle");
    // Each state set below shows exactly one of the two up arrows, so when neither is visible the
    // arrows are not in use.
    if (!(up && up->activeInHierarchy()) && !(upLit && upLit->activeInHierarchy())) return;
    auto* content = skillScroll_ ? skillScroll_->content() : nullptr;
    if (!content) return;
    const float y = content->anchoredPosition().y;
    engine::SceneObject* down = find("Image_DownTriangle");
    engine::SceneObject* downLit = find("Image_DownLightTriangle");
    const auto set = [&](bool upPlain, bool upLight, bool downPlain, bool downLight) {
        hero_view::Show(up, upPlain);
        hero_view::Show(upLit, upLight);
        hero_view::Show(down, downPlain);
        hero_view::Show(downLit, downLight);
    };
    // A lit arrow points to where more text waits: at y 0 just the lower one is lit, at 40 both
    // are, at 120 just the upper one.
    if (y > 2 && y <= 80) set(false, true, false, true);
    else if (y < 2) set(true, false, false, true);
    else set(false, true, true, false);
}

void HeroInfoSkillHandle::SetColor(const ConfRelation& row) {
    const engine::Color light = hero_view::Html(row.cardTextLight);
    // Of the arrows just the lit pair takes the light colour; the plain pair keeps its own.
    for (const char* name : {"Image_SpecialSkillBg", "Text_SpecialSkillName", "Text_SpecialSkillLevel", "Text_SpecialSkillMaNaSpeed",
                             "Text_TalentInactivated", "Text_Special", "Image_UpLightTriangle", "Image_DownLightTriangle"})
        Paint(find(name), light);
    Paint(find("Image_SkillBg"), hero_view::Html(row.troopFrameColor));
    for (const char* name : {"Text_LevelBg", "Text_ManaBg"}) Paint(find(name), hero_view::Html(row.cardTextDeep));
}

// ---- buttons ----

void HeroInfoSkillHandle::SetButtonActive() {
    // Level-up, ascend and talent buttons belong to FromHeroList alone and also depend on the tab,
    // while the OK button depends on the mode and not on the tab.
    const bool fromList = mode_ == OpenHeroInfoType::FromHeroList;
    hero_view::Show(find("GameButton_LevelUp"), fromList && skillType_ == SkillType::SpecialSkill);
    hero_view::Show(find("GameButton_Ascend"), fromList && skillType_ == SkillType::SpecialSkill);
    hero_view::Show(find("GameButton_Talent"), fromList && skillType_ == SkillType::Talent);
    hero_view::Show(find("GameButton_OK"), ModeOf(mode_).okButton);
}

// Settles visibility first, then what is enabled by rank, level and skill. The order matters,
// because the positions at the end depend on whether the level-up button is showing.
void HeroInfoSkillHandle::SetButtonState() {
    SetButtonActive();
    const HeroData& hero = *heroData_;
    if (!hero.ConfHero) return;
    const ConfHero& conf = *hero.ConfHero;
    const int r = hero.Dhero.rank(), M = conf.maxTitle, L = hero.HeroLevel;
    // A rank past the table's caps has no cap to reach.
    const int C = conf.RankCap(r).value_or(std::numeric_limits<int>::max());
    const int S = hero.Dhero.skilllevel(), Smax = conf.skillMaxLv;
    auto* ascend = hero_view::Deep<GameButton>(root_, "GameButton_Ascend");
    if (ascend) ascend->SetButtonEnable(r < M);
    auto* level = hero_view::Deep<GameButton>(root_, "GameButton_LevelUp");
    // These three are looked up from the window's root, not from root_, and stay null without a
    // window.
    engine::SceneObject* textMax = window_ && window_->ViewRoot() ? hero_view::Deep(window_->ViewRoot(), "Text_Max") : nullptr;
    engine::SceneObject* maxTip = window_ && window_->ViewRoot() ? hero_view::Deep(window_->ViewRoot(), "MaxLevelTipObj") : nullptr;
    engine::SceneObject* summonInfo = window_ && window_->ViewRoot() ? hero_view::Deep(window_->ViewRoot(), "SummonInfoObj") : nullptr;
    bool levelEnabled = true, maxShown = false, tipShown = false;
    // Take a cap of 50 and a top rank of 4. At level 30 the button is on. At level 50 and rank 3
    // it is off until the hero ascends. At level 50 and rank 4 it stays on while the skill is
    // short of its top level, and goes off once the skill is there too. Text_Max shows in all but
    // the first case.
    if (L < C) {
        levelEnabled = true;
    } else if (r < M) {
        levelEnabled = false;
        maxShown = true;
    } else if (r == M && S < Smax) {
        maxShown = true;
        // In a skillAtMax mode the skill is drawn at its top level, and a tip about levels still
        // to gain would contradict that.
        tipShown = skillType_ == SkillType::SpecialSkill && !ModeOf(mode_).skillAtMax;
    } else if (r == M) {
        levelEnabled = false;
        maxShown = true;
    }
    if (level) level->SetButtonEnable(levelEnabled);
    hero_view::Show(textMax, maxShown);
    hero_view::Show(maxTip, tipShown);
    // activeInHierarchy also counts a hidden parent as hidden. Without the button the tip moves
    // from -490 to -430 and the summon info from -850 to -780, closing the gap.
    const bool levelShown = level && level->gameObject().activeInHierarchy();
    if (auto* rect = maxTip ? maxTip->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({0, levelShown ? -490.0f : -430.0f});
    if (auto* rect = summonInfo ? summonInfo->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition({0, levelShown ? -850.0f : -780.0f});
}

void HeroInfoSkillHandle::levelUp() {
    WindowParams::HeroLevelUp param;
    param.HeroData = heroData_;
    // The next window gets its own mode here, whereas heroTalent passes on mode_.
    param.OpenHeroInfoType = OpenHeroInfoType::FromHeroLevelUp;
    UITwoManager::ShowWindow(kLevelUpWindow, std::any(std::move(param)));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void HeroInfoSkillHandle::heroAscende() {
    UITwoManager::ShowWindow(kAscendWindow, std::any(WindowParams::HeroAscend{heroData_}));
    if (StateHooks::IsGuide()) StateHooks::GuideNext();
}

void HeroInfoSkillHandle::heroTalent() {
    // A true answer ends the click before anything is opened.
    if (TalentModel::Instance().TalentLockTip()) return;
    WindowParams::Talent param;
    param.heroData = heroData_;
    // Hero and mode travel along with the talent window, which is what this page needs to be
    // opened again.
    WindowParams::HeroInfo page;
    page.HeroData = heroData_;
    page.OpenHeroInfoType = mode_;
    param.heroPage = std::move(page);
    WindowMemoryManager::ShowWindow(kHeroListWindow, {}, kTalentWindow, std::any(std::move(param)));
}

// ---- equipment ----

void HeroInfoSkillHandle::SetHeroEquipItem() {
    // Slot components are found, or added where absent, on the first call and reused afterwards.
    if (showEquipItems_.empty()) {
        engine::SceneObject* slots = find("Rect_Equipment");
        for (const char* name : kSlotNames) {
            engine::SceneObject* o = hero_view::Find(slots, name);
            if (!o) continue;
            auto* item = o->GetComponent<EquipItem>();
            showEquipItems_.emplace_back(item ? item : o->AddComponent<EquipItem>());
        }
    }
    // Each slot is first reset with its own number and no piece, so one whose piece was taken off
    // stops showing it. The worn pieces then overwrite theirs.
    for (std::size_t i = 0; i < showEquipItems_.size(); ++i)
        if (EquipItem* slot = showEquipItems_[i].get()) {
            slot->InitItem(this, mode_, heroData_, nullptr, static_cast<int>(i) + 1);
            // The value SelectOnrItem reads as "not a row of the bag list".
            slot->Index = -1;
        }
    if (heroData_->dEquipInfos)
        for (const msg::DEquipInfo& worn : *heroData_->dEquipInfos) {
            const auto& row = ConfEquip::Get(worn.configid());
            // classA counts from 1: a piece of class 3 goes to showEquipItems_[2]. With six slots,
            // class 0 or 7 is skipped here before it can become an index out of range.
            if (!row || row->classA < 1 || row->classA > static_cast<int>(showEquipItems_.size())) continue;
            auto piece = std::make_shared<EquipData>();
            // A piece whose data cannot be read leaves its slot as reset above.
            if (!piece->InitData(worn)) continue;
            if (EquipItem* slot = showEquipItems_[row->classA - 1].get()) slot->InitItem(this, mode_, heroData_, piece, 0);
        }
    engine::SceneObject* slots = find("Rect_Equipment");
    for (std::size_t i = 0; i < showEquipItems_.size(); ++i) {
        EquipItem* slot = showEquipItems_[i].get();
        // The details show where the slot's type differs from the number it was reset with.
        hero_view::Show(hero_view::Find(slots, "EquipInfo" + std::to_string(i + 1)), slot && slot->GetItemType() != static_cast<int>(i) + 1);
    }
}

// Type 0 takes the list from GetSYValue, another number the pieces of that class. typeEquips_ has
// to be filled before InitScrollEquipItems, which takes its count and contents from it.
void HeroInfoSkillHandle::ShowTypeEquipItems(int equipType) {
    if (equipType == 0) typeEquips_ = EquipModel::Instance().GetSYValue();
    else typeEquips_ = EquipModel::Instance().GetEquipsClassA(equipType);
    InitScrollEquipItems();
}

void HeroInfoSkillHandle::InitScrollEquipItems() {
    if (!equipList_ || !equipList_->content()) return;
    const int n = static_cast<int>(typeEquips_.size());
    // Filled again below in child order, which the modulo in SelectOnrItem relies on.
    bagEquipItem_.clear();
    equipList_->LoopState = true;
    equipList_->GroupSize = 2;
    equipList_->MaxCount = n;
    equipList_->Spacing = 5;
    equipList_->ChildSize = {140, 140};
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(EquipItem::TemplateName));
    engine::SceneObject& content = equipList_->content()->gameObject();
    // However long the list, at most kListRows rows exist; UpdateEquipItemInfo refills them as the
    // list asks for other indexes.
    const int rows = std::min(n, kListRows);
    for (int i = 0; i < rows; ++i) {
        // Rows from an earlier build are used first and the template just fills up the rest. With
        // neither at hand the loop ends with fewer rows.
        engine::SceneObject* row = content.GetChild(i);
        if (!row && view) row = UGUIHelper::AddChild(&content, view.get(), true);
        if (!row) break;
        row->SetActive(true);
        auto* item = row->GetComponent<EquipItem>();
        bagEquipItem_.emplace_back(item ? item : row->AddComponent<EquipItem>());
    }
    // Rows beyond what the list shows now stay for the next build, hidden.
    for (int i = rows; i < content.childCount(); ++i) content.GetChild(i)->SetActive(false);
    // Set before InitScrollView, so that any row asked for during setup is already filled through
    // it.
    equipList_->OnUpdateItem = [this](int index, engine::SceneObject* row) { UpdateEquipItemInfo(index, row); };
    equipList_->InitScrollView(0, true, false);
}

void HeroInfoSkillHandle::UpdateEquipItemInfo(int index, engine::SceneObject* row) {
    auto* item = row ? row->GetComponent<EquipItem>() : nullptr;
    if (!item) return;
    // With 5 pieces the last valid index is 4; a row asked to show index 5 is hidden instead of
    // keeping its old piece.
    if (index < 0 || index >= static_cast<int>(typeEquips_.size())) {
        row->SetActive(false);
        return;
    }
    row->SetActive(true);
    item->InitItem(this, mode_, heroData_, typeEquips_[index], 0);
    // The place in typeEquips_, not among the rows, so it changes each time a row is reused.
    item->Index = index;
}

// Marks one pick and unmarks the rest. An index from 0 picks a bag row; -1 turns to the worn
// slots, where equipType picks one and 0 picks none.
void HeroInfoSkillHandle::SelectOnrItem(int index, int equipType) {
    const int c = static_cast<int>(bagEquipItem_.size());
    // The list index is folded onto the rows in use: with 8 rows, index 19 marks row 3. With no
    // rows the body does not run, so the modulo never sees a zero.
    for (int p = 0; p < c; ++p)
        if (EquipItem* row = bagEquipItem_[p].get()) row->Cick(index != -1 && p == index % c, EquipPosition::EquipBackpack);
    for (const auto& s : showEquipItems_)
        if (EquipItem* slot = s.get()) slot->Cick(index == -1 && equipType != 0 && equipType == slot->GetItemType(), EquipPosition::EquipFance);
    // Follows the index alone, so clearing the pick also sets it to EquipFance.
    equipPosition = index == -1 ? EquipPosition::EquipFance : EquipPosition::EquipBackpack;
}

void HeroInfoSkillHandle::send(std::int32_t targetId) {
    if (!heroData_) return;
    msg::CSEquipHeroUp request;
    request.set_targetid(targetId);
    request.set_heroid(heroData_->ID);
    Functions::Net::Send(request, true);
}

void HeroInfoSkillHandle::WearEquips() { send(kPutOnAll); }
void HeroInfoSkillHandle::StripEquips() { send(kTakeOffAll); }

void HeroInfoSkillHandle::UpdateEquipItem() {
    if (!heroData_) return;
    // The hero held here may predate the change, so the model's current one replaces it; if the
    // model has none, the old one is kept and drawn.
    if (auto fresh = HeroModel::Instance().GetOneHero(heroData_->ID)) heroData_ = fresh;
    SetHeroEquipItem();
    // The list is about to be refilled, and an old index could then mark a different piece.
    SelectOnrItem(-1, 0);
    ShowTypeEquipItems(0);
}

// Undoes what Open registered and lets go of the hero. The button handlers from the constructor
// stay, so the panel can be opened again.
void HeroInfoSkillHandle::Close() {
    for (int step : kGuideTargets) DialogServices::GuideManagerRemove(step);
    if (skillScroll_) skillScroll_->onValueChanged.RemoveListener(onScroll_);
    heroData_.reset();
    NotificationManager::Instance().Remove("ApplicationCMD_EQUIP_HEROUP", onEquipHeroUp_);
}

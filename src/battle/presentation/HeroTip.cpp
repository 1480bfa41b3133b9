/*
 * Writes one unit's figures into a tip panel and brings the panel into view once its layout has
 * been rebuilt over several frames. Both update calls go through one fill, which finds its parts
 * by name, hides the optional sections, leaves the row work to TipRows and ends by scheduling the
 * placement. The delayed steps run only while the ticket in placement_ is alive, so a newer fill
 * or a park cancels them. impactWave has to be set before a fill, because the skill and talent
 * rows are computed from it.
 */
#include "battle/presentation/HeroTip.h"

#include <string>

#include "battle/presentation/MonsterTip.h"
#include "battle/presentation/TipRows.h"
#include "battle/presentation/ViewParts.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogWindow.h"
#include "ui/ResourcePath.h"
#include "ui/ViewTemplateLoader.h"

namespace {
constexpr engine::Color kOwnMinionColour{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kEnemyMinionColour{1.0f, 0.5f, 0.0f, 1.0f};
constexpr engine::Color kBonusColour{0.67f, 1.0f, 0.2f, 1.0f};
constexpr engine::Color kMalusColour{0.96f, 0.33f, 0.33f, 1.0f};

// A bonus of 1 or more in green with its sign, a negative one in red, none as empty text.
void showBonus(engine::Text* label, std::int64_t bonus) {
    if (!label) return;
    if (bonus >= 1) {
        label->set_text("+" + std::to_string(bonus));
        label->set_color(kBonusColour);
    } else if (bonus < 0) {
        label->set_text(std::to_string(bonus));
        label->set_color(kMalusColour);
    } else {
        // The label is reused from unit to unit, so it is emptied here or the last unit's bonus
        // would stay.
        label->set_text("");
    }
}
}  // namespace

HeroTip* HeroTip::TakePlace(engine::SceneObject* place) {
    if (!place) return nullptr;
    // A place that already carries a tip is returned as it is, so a repeated call makes no second
    // panel.
    if (auto* tip = place->GetComponent<HeroTip>()) return tip;
    const auto view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplatePath));
    engine::SceneObject* made = view ? view->Instantiate(place->parent()) : nullptr;
    HeroTip* tip = made ? made->GetComponent<HeroTip>() : nullptr;
    if (!tip) {
        // A template without the component is useless here, so the copy is destroyed and the place
        // itself is left standing.
        if (made) engine::Object::DestroyImmediate(made);
        engine::EngineLog::Warning(std::string("no view template ") + TemplatePath);
        return nullptr;
    }
    // The sibling index has to be read before the place is destroyed; it gives the tip the same
    // drawing order among its siblings.
    made->transform().SetSiblingIndex(place->transform().GetSiblingIndex());
    engine::Object::DestroyImmediate(place);
    return tip;
}

// Looks the part up again on each call and yields null when the layout has no such descendant, so
// callers have to allow for null.
engine::SceneObject* HeroTip::part(std::string_view name) const {
    engine::Transform* found = transform().FindDescendant(name);
    return found ? &found->gameObject() : nullptr;
}

template <class T>
T* HeroTip::partOf(std::string_view name) const {
    engine::SceneObject* o = part(name);
    return o ? o->GetComponent<T>() : nullptr;
}

std::int64_t HeroTip::ImpactValue(const ConfImpact& impact, const BattleHuman& unit) {
    return TipRows::ImpactValue(impact, unit.getSkillLevel(), unit.getAtk(), impactWave);
}

void HeroTip::SetPoolX() {
    // Dropping the ticket comes with hiding: a layout step still waiting would otherwise move the
    // parked tip back into view.
    placement_.reset();
    gameObject().SetActive(false);
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({kParkedX, rect->anchoredPosition().y});
}

void HeroTip::SetVisible() {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
}

void HeroTip::OnUpdate(BattleHeroData& data) { fill(data, data.confHero, data.skillId, false); }

void HeroTip::OnUpdateEnemy(BattleEnemy& data) {
    // An opponent's skill comes from its hero row, while an own hero carries its own skillId;
    // without a row the id is 0.
    fill(data, data.confHero, data.confHero ? data.confHero->specialSkill : 0, true);
}

void HeroTip::fill(BattleHuman& unit, const ConfHero* hero, std::int32_t skillId, bool enemy) {
    // The tip is active from here on but stays where it last stood; place moves it when the last
    // layout step runs.
    gameObject().SetActive(true);
    ViewParts::Show(part("RoundImage"), enemy);
    ViewParts::Show(part("RoundTxt"), enemy);
    if (enemy)
        if (const auto* opponent = dynamic_cast<const BattleEnemy*>(&unit))
            DialogWindow::SetText(partOf<engine::Text>("RoundTxt"), std::to_string(opponent->round));
    if (hero) DialogWindow::SetText(partOf<engine::Text>("HeroNameText"), DialogWindow::Text(hero->name));
    // With star 3, children 0 to 2 are switched on and the rest off; without a hero row all go
    // off.
    if (engine::SceneObject* stars = part("StarList"))
        for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->SetActive(hero && i < hero->star);
    // The same panel serves one unit after another, so sections shown for the last one are hidden
    // before the new unit's are filled.
    for (const char* section : {"SkillHeader", "SkillInfoList", "FanilyBuffTitle", "BuffTitle"})
        ViewParts::Show(part(section), false);
    fillSkill(unit, skillId);
    const std::size_t members = hero ? TipRows::FamilyMembers(enemy, hero->family) : 0;
    TipRows::FillBuffs(part("FanilyBuffTitle"), part("FanilyBuffInfoList"), part("FanilyBuffInfo"), unit, true, members);
    TipRows::FillBuffs(part("BuffTitle"), part("BuffInfoList"), part("BuffInfo"), unit, false, 0);
    // Relations 1 to 5 pick icons 0 to 4 of the list; the range check keeps the index inside it,
    // and outside that range the image keeps its sprite.
    const std::int32_t relation = unit.getRelation();
    if (auto* image = partOf<engine::Image>("RelutionImg"); image && relation >= 1 && relation <= 5)
        image->set_sprite(TipRows::Icon(IconType::HeroTypeIcon, MonsterTip::IconList[static_cast<std::size_t>(relation - 1)]));
    TipRows::FillHealth(partOf<engine::Text>("HpCurTxt"), partOf<engine::Text>("HpTotalTxt"), unit);
    fillBonuses(unit);
    TipRows::FillMinions(part("SummonedTitle"), part("SummonedInfo"), part("MinionItem"), unit,
                         enemy ? kEnemyMinionColour : kOwnMinionColour);
    TipRows::FillTalent(part("TalentInfoRect"), unit, impactWave);
    // Comes last because the layout is measured from the texts and rows written above.
    OnResetPos(enemy ? kEnemyDistance : kOwnDistance);
}

// A unit without a power bar has no active skill to show.
void HeroTip::fillSkill(const BattleHuman& unit, std::int32_t skillId) {
    engine::SceneObject* list = part("SkillInfoList");
    engine::SceneObject* templ = part("SkillInfo");
    TipRows::ClearRows(list, templ);
    ViewParts::Show(templ, false);
    // Returning here leaves the header and list hidden, as fill set them.
    if (unit.getMaxPower() <= 0) return;
    ViewParts::Show(part("SkillHeader"), true);
    ViewParts::Show(list, true);
    const auto& skill = ConfSkill::Get(skillId);
    if (!skill) return;
    DialogWindow::SetText(partOf<engine::Text>("SkillNameText"), DialogWindow::Text(skill->name));
    TipRows::FillSkillRows(list, templ, *skill, unit.getSkillLevel(), unit.getAtk(), impactWave);
    if (auto* icon = partOf<engine::Image>("BuffIconImage")) icon->set_sprite(TipRows::Icon(IconType::HeroSkillIcon, skill->icon));
    DialogWindow::SetText(partOf<engine::Text>("Text_SpecialSkillLevel1"), std::to_string(unit.getSkillLevel()));
}

// The bonus is the value BattleUtils works out less the unit's own: 120 against 100 shows "+20",
// 85 against 100 shows "-15". The Total labels take the unit's own value, not the sum. Widening to
// 64 bits before subtracting keeps the difference from overflowing.
void HeroTip::fillBonuses(const BattleHuman& unit) {
    showBonus(partOf<engine::Text>("DefendCurTxt"),
              static_cast<std::int64_t>(BattleUtils::getDef(unit, false, -1)) - unit.getDef());
    DialogWindow::SetText(partOf<engine::Text>("DefendTotalTxt"), std::to_string(unit.getDef()));
    showBonus(partOf<engine::Text>("AtkCurTxt"), static_cast<std::int64_t>(BattleUtils::getAtk(unit, false)) - unit.getAtk());
    DialogWindow::SetText(partOf<engine::Text>("AtkTotalTxt"), std::to_string(unit.getAtk()));
}

// The panel BgImageAlpha is rebuilt after the sections named before it, since place reads the
// panel's height afterwards.
void HeroTip::relayout() {
    for (const char* name : {"HeroNameText", "SkillInfoList", "BuffInfoList", "SummonedTitle", "SummonedInfo",
                             "TalentInfoRect", "BgImageAlpha"})
        TipRows::Rebuild(part(name));
}

void HeroTip::OnResetPos(float d) {
    relayout();
    // Replacing the ticket expires the earlier one. If a second fill comes 4 frames after the
    // first, the first fill's steps at frames 5 and 10 do nothing, and the second's run at frames
    // 9 and 14.
    placement_ = std::make_shared<int>(0);
    std::weak_ptr<int> ticket = placement_;
    OrbexUtil::SetFrameOut(kSecondLayoutFrames, [this, ticket] {
        // The ticket is checked before any member is touched: it also expires when the tip is
        // destroyed, and then the captured this must not be used.
        if (ticket.lock()) relayout();
    });
    OrbexUtil::SetFrameOut(kLastLayoutFrames, [this, ticket, d] {
        if (!ticket.lock()) return;
        relayout();
        place(d);
    });
}

void HeroTip::place(float d) {
    auto* panel = partOf<engine::RectTransform>("BgImageAlpha");
    TipRows::FitBackground(partOf<engine::RectTransform>("BgImage"), panel);
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // An own hero's tip hangs from its panel's height above the bottom edge, an opponent's from the top.
        const bool own = d == kOwnDistance;
        const engine::Vector2 anchor{0.5f, own ? 0.0f : 1.0f};
        rect->SetAnchorMin(anchor);
        rect->SetAnchorMax(anchor);
        const float height = panel ? panel->sizeDelta().y : 0.0f;
        // With a panel 500 high, an own hero's tip is anchored at y = 500 + 300 = 800 from the
        // bottom edge, an opponent's at -350 from the top.
        rect->SetAnchoredPosition({0.0f, own ? height + d : d});
    }
    SetVisible();
}

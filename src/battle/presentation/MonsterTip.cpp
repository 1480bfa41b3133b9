/*
 * Fills two enemy tips: the panel shown in battle, from a live BattleEnemy, and the larger tip
 * outside battle, from plain names, impact ids and an attack value. OnUpdate hides the optional
 * sections, lets the fill methods show again what applies to this enemy, then rebuilds the layouts
 * and fits the background. Most row work is handed to TipRows, and both tips get impact numbers
 * from its ImpactValue. The big tip is reached through a slot of the tip manager that InstallHook
 * fills; it replays its opening tween, rebuilds its rows and is placed last.
 */
#include "battle/presentation/MonsterTip.h"

#include <algorithm>
#include <cstdlib>

#include "assets/managers/AssetItemManager.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/presentation/TipRows.h"
#include "battle/presentation/ViewParts.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleEnemy.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "engine/Graphic.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/EngineLog.h"
#include "engine/Tweens.h"
#include "foundation/OrbexUtil.h"
#include "ui/DialogWindow.h"
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/WhiteTipsScripte.h"

namespace {

using TipRows::ClearRows;
using TipRows::Icon;
using TipRows::Rebuild;
using TipRows::RowAt;
using TipRows::SetRowText;

}  // namespace

engine::SceneObject* MonsterTip::part(std::string_view path) const { return ViewParts::Child(&gameObject(), path); }

std::int64_t MonsterTip::ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack,
                                     const std::vector<int>& turnTypes, const std::vector<int>& attackTypes,
                                     std::int32_t& wave) {
    return TipRows::ImpactValue(impact, skillLevel, attack, turnTypes, attackTypes, wave);
}

std::int64_t MonsterTip::EffectValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack) {
    return TipRows::ImpactValue(impact, skillLevel, attack, impactWave);
}

void MonsterTip::SetVisible() {
    auto* rect = GetComponent<engine::RectTransform>();
    // Only x changes, which undoes the parking of SetPoolX while the height stays. The object is
    // not activated here; OnUpdate does that.
    if (rect) rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
}

void MonsterTip::SetPoolX() {
    // Parking both deactivates the panel and moves it to x = 2000, so showing it again takes
    // OnUpdate for the active state and SetVisible for the position.
    gameObject().SetActive(false);
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition({kParkedX, rect->anchoredPosition().y});
}

void MonsterTip::OnUpdate(const BattleEnemy& enemy) {
    // The panel is activated before it is filled, because SetPoolX left it inactive.
    gameObject().SetActive(true);
    const ConfMonster* monster = enemy.confMonster;
    if (auto* name = ViewParts::ChildOf<engine::Text>(&gameObject(), "HeroNameText"); name && monster)
        name->set_text(DialogWindow::Text(monster->name));
    // The panel is reused from enemy to enemy, so the templates and the buff titles start hidden;
    // otherwise a title of the last enemy could stay above an empty list.
    for (const char* hidden : {"SkillInfoList/SkillInfo", "DefSkillDesList/DefSkillInfo", "BuffTitle", "FanilyBuffTitle"})
        ViewParts::Show(part(hidden), false);
    if (auto* skillName = ViewParts::ChildOf<engine::Text>(&gameObject(), "SkillHeader/SkillNameText"))
        skillName->transform().parent()->gameObject().SetActive(false);
    fillDefence(enemy);
    fillSkill(enemy);
    fillBuffs(enemy, true);
    fillBuffs(enemy, false);
    fillMinions(enemy);
    fillTalent(enemy);
    // Relations 1 to 5 map to IconList entries 0 to 4, so 3 takes "Icon_professional_blue". With
    // any other value the image keeps the sprite it has.
    const std::int32_t relation = enemy.getRelation();
    if (auto* image = ViewParts::ChildOf<engine::Image>(&gameObject(), "RelutionImg"); image && relation >= 1 && relation <= 5)
        image->set_sprite(Icon(IconType::HeroTypeIcon, IconList[static_cast<std::size_t>(relation - 1)]));
    if (auto* round = ViewParts::ChildOf<engine::Text>(&gameObject(), "RoundTxt")) round->set_text(std::to_string(enemy.round));
    fillHealth(enemy);
    // Layouts are rebuilt only after all the fills, with BgImageAlpha last, since fitBackground
    // takes it as the measure for BgImage.
    for (const char* list : {"SkillInfoList", "BuffInfoList", "SummonedTitle", "SummonedInfo", "TalentInfoRect", "BgImageAlpha"})
        Rebuild(part(list));
    fitBackground();
    // What settles in the frame after the fill (the canvas's own layout pass) moves the panel once
    // more: the background follows it then.
    engine::WeakRef<engine::SceneObject> tip(&gameObject());
    // The panel may be destroyed within that frame, so the step holds a weak reference to the
    // object and looks the component up again instead of capturing this.
    OrbexUtil::SetFrameOut(1, [tip] {
        engine::SceneObject* o = tip.get();
        MonsterTip* self = o ? o->GetComponent<MonsterTip>() : nullptr;
        if (!self) return;
        Rebuild(self->part("BgImageAlpha"));
        self->fitBackground();
    });
}

void MonsterTip::fitBackground() {
    // BgImage is the rectangle being fitted and BgImageAlpha the one it follows, so the latter's
    // layout has to be rebuilt before this call.
    TipRows::FitBackground(ViewParts::ChildOf<engine::RectTransform>(&gameObject(), "BgImage"),
                           ViewParts::ChildOf<engine::RectTransform>(&gameObject(), "BgImageAlpha"));
}

void MonsterTip::fillDefence(const BattleEnemy& enemy) {
    engine::SceneObject* name = part("DefSkillName");
    engine::SceneObject* list = part("DefSkillDesList");
    // An enemy without a config row counts as one without a defence skill: 0 is below 1, so both
    // the name and the list are hidden.
    const std::int32_t defSkill = enemy.confMonster ? enemy.confMonster->defSkill : 0;
    if (defSkill < 1) {
        ViewParts::Show(name, false);
        ViewParts::Show(list, false);
        return;
    }
    ViewParts::Show(name, true);
    ViewParts::Show(list, true);
    if (auto* text = name ? name->GetComponent<engine::Text>() : nullptr)
        if (const auto& skill = ConfSkill::Get(defSkill)) text->set_text(DialogWindow::Text(skill->name));
    engine::SceneObject* templ = part("DefSkillDesList/DefSkillInfo");
    // Rows of the previous enemy go first; the template is passed along because new rows are made
    // from it.
    ClearRows(list, templ);
    const auto& hidden = enemy.getBuffsHide();
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        // A buff without tip text in its config gets no row.
        if (hidden[i]->getConf().buffTip.empty()) continue;
        SetRowText(RowAt(list, templ, i), hidden[i]->GetDesc(&enemy));
    }
}

void MonsterTip::fillSkill(const BattleEnemy& enemy) {
    engine::SceneObject* list = part("SkillInfoList");
    engine::SceneObject* templ = part("SkillInfoList/SkillInfo");
    // The rows are cleared before the power check below, so an enemy without an active skill does
    // not show the rows of the one before it.
    ClearRows(list, templ);
    if (enemy.getMaxPower() < 1) return;
    const auto& skill = ConfSkill::Get(enemy.skillId);
    if (auto* name = ViewParts::ChildOf<engine::Text>(&gameObject(), "SkillHeader/SkillNameText")) {
        // The header appears even when the skill has no config row; in that case the name text is
        // left as it was and no rows are filled.
        name->transform().parent()->gameObject().SetActive(true);
        if (skill) name->set_text(DialogWindow::Text(skill->name));
    }
    if (skill) TipRows::FillSkillRows(list, templ, *skill, enemy.getSkillLevel(), enemy.getAtk(), impactWave);
}

void MonsterTip::fillBuffs(const BattleEnemy& enemy, bool family) {
    // The member count matters for the family section only; it is 0 for the other buffs and for an
    // enemy without a config row.
    const std::size_t familyCount = family && enemy.confMonster ? TipRows::FamilyMembers(true, enemy.confMonster->family) : 0;
    // One method serves both sections by switching the title, list and row paths. The "Fanily"
    // spelling belongs to the layout paths and has to match the one OnUpdate uses.
    TipRows::FillBuffs(part(family ? "FanilyBuffTitle" : "BuffTitle"), part(family ? "FanilyBuffInfoList" : "BuffInfoList"),
                       part(family ? "FanilyBuffInfoList/FanilyBuffInfo" : "BuffInfoList/BuffInfo"), enemy, family,
                       familyCount);
}

void MonsterTip::fillMinions(const BattleEnemy& enemy) {
    TipRows::FillMinions(part("SummonedTitle"), part("SummonedInfo"), part("SummonedInfo/MinionItem"),
                         const_cast<BattleEnemy&>(enemy), engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
}

void MonsterTip::fillTalent(const BattleEnemy& enemy) { TipRows::FillTalent(part("TalentInfoRect"), enemy, impactWave); }

void MonsterTip::fillHealth(const BattleEnemy& enemy) {
    TipRows::FillHealth(ViewParts::ChildOf<engine::Text>(&gameObject(), "HpCurTxt"),
                        ViewParts::ChildOf<engine::Text>(&gameObject(), "HpTotalTxt"), enemy);
}

// --- the big tip outside battle

void MonsterSkillBigTipsScript::InitSkillTipUI(const std::string& monsterName, const std::string& skillName,
                                               const std::vector<int>& confImpactIDs, std::int32_t skillLevel,
                                               float vector2_x, float vector2_y, std::int32_t monsterAtk) {
    // The opening tween restarts on each fill, so a tip that is already open pops again for its
    // new content.
    setEffect();
    engine::SceneObject* root = &gameObject();
    if (auto* name = ViewParts::ChildOf<engine::Text>(root, "Text_MonsterName"))
        name->set_text(DialogWindow::Text(monsterName));
    if (auto* title = ViewParts::ChildOf<engine::Text>(root, "Text_SkillName"))
        title->set_text(LanguageManager::Instance().GetLanguageText("monster_tips_special_skill_desc_001",
                                                                    DialogWindow::Text(skillName)));
    engine::SceneObject* info = ViewParts::Child(root, "Transform_Info");
    // The tip is made once and filled many times, so the rows of the last call are removed before
    // new ones are added.
    ViewParts::DestroyChildren(info);
    engine::SceneObject* templ = ViewParts::Child(root, "Rect_SkillIntroduce");
    // Lasting hurt, power and recovery are multiplied by their turns; of these only lasting hurt
    // also scales with the attack.
    static const std::vector<int> turnTypes{ImpactType::LAST_HURT, ImpactType::LAST_POWER, ImpactType::LAST_RECOVER};
    static const std::vector<int> attackTypes{ImpactType::LAST_HURT};
    // A level of 0 is shown with the values of level 1.
    const std::int32_t level = skillLevel == 0 ? 1 : skillLevel;
    for (int sn : confImpactIDs) {
        const auto& impact = ConfImpact::Get(sn);
        // The first id without a config row ends the list, while an empty description below skips
        // just its own row. With the second of three ids missing, only the first can get a row.
        if (!impact) break;
        const std::string des = DialogWindow::Text(impact->impactDes);
        if (des.empty() || !templ || !info) continue;
        engine::SceneObject* row = engine::SceneObject::Instantiate(*templ, info);
        row->SetActive(true);
        const std::int64_t value = MonsterTip::ImpactValue(*impact, level, monsterAtk, turnTypes, attackTypes, impactWave);
        // The label is the row's second child, so a row needs at least two children before
        // GetChild(1) is asked for.
        if (row->childCount() > 1)
            if (auto* label = row->GetChild(1)->GetComponent<engine::Text>()) label->set_text(engine::Format(des, value));
        // The new row is laid out before the root, so the root measures the row at its settled
        // size.
        Rebuild(row);
        Rebuild(root);
    }
    // Positioned last, once the rows have given the tip its size.
    setPos(vector2_x, vector2_y);
}

void MonsterSkillBigTipsScript::setEffect() {
    engine::Transform& t = transform();
    // Scaling starts at 0.85 and ends at 1; z is carried over in both steps so that only the plane
    // of the tip changes.
    t.SetLocalScale({0.85f, 0.85f, t.localScale().z});
    // A tween still running from an earlier opening is stopped, so two tweens never drive the same
    // scale.
    engine::Tweens::Kill(&t);
    engine::Tweens::Scale(t, engine::Vector3{1.0f, 1.0f, t.localScale().z}, 0.2f)->SetEase(engine::Ease::InOutBack);
}

void MonsterSkillBigTipsScript::setPos(float vector2_x, float vector2_y) {
    // The world position is set first and then read back as an anchored one, whose x is held
    // within -200 to 200: an anchored x of 350 becomes 200. The height is not limited.
    transform().SetPosition({vector2_x, vector2_y, 0.0f});
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({std::clamp(rect->anchoredPosition().x, -200.0f, 200.0f), rect->anchoredPosition().y});
}

void MonsterSkillBigTipsScript::InstallHook() {
    // The slot receives a bare view, so the script is looked up on it; a view without the script
    // logs an error and stays unfilled.
    TipManager::Fill().MonsterSkillBigTips.Install([](engine::SceneObject& view, const tip_args::MonsterSkill& a) {
        if (auto* tip = view.GetComponent<MonsterSkillBigTipsScript>())
            tip->InitSkillTipUI(a.monsterName, a.skillName, a.confImpactIDs, a.skillLevel, a.vector2.x, a.vector2.y,
                                a.monsterAtk);
        else
            engine::EngineLog::Error("MonsterSkillBigTips: the tip has no MonsterSkillBigTipsScript");
    });
}

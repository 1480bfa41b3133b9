/*
 * Fills the sections of a unit tip from battle and config data: skill rows, buff rows, minion
 * rows, health and talent. The list fillers share one pattern, in which ClearRows strips the
 * earlier rows but spares the template, and the new rows are then made from it. LevelEntry and
 * ImpactValue supply the numbers for both the skill rows and the talent text. Apart from two type
 * lists built once, nothing is remembered between calls, so a tip is refreshed by filling it
 * again.
 */
#include "battle/presentation/TipRows.h"

#include <algorithm>
#include <cstdlib>

#include "assets/managers/AssetItemManager.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/presentation/ViewParts.h"
#include "battle/rules/BattleUtils.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/BattleMinionData.h"
#include "config/tables/ConfMinion.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "ui/LanguageManager.h"
#include "ui/WhiteTipsScripte.h"

namespace TipRows {

// With three entries, level 5 reads index 2 and level 0 reads index 0. The subtraction is done in
// 64 bits so that the lowest 32-bit level cannot overflow before the clamp.
std::int32_t LevelEntry(const std::vector<std::int32_t>& list, std::int32_t level) {
    if (list.empty()) return 0;
    const auto at = std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0,
                                             static_cast<std::int64_t>(list.size()) - 1);
    return list[static_cast<std::size_t>(at)];
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Runs from the last child down because DestroyImmediate takes a child out at once, which would
// shift the indices still to be visited. A null keep removes every child.
void ClearRows(engine::SceneObject* list, const engine::SceneObject* keep) {
    if (!list) return;
    for (int i = list->childCount() - 1; i >= 0; --i)
        if (list->GetChild(i) != keep) engine::Object::DestroyImmediate(list->GetChild(i));
}

// A copy is taken from the template in its present state, which may already be filled as row 0, so
// the caller must overwrite whatever differs. The row is activated because a copy of a hidden
// template starts hidden.
engine::SceneObject* RowAt(engine::SceneObject* list, engine::SceneObject* templ, std::size_t i) {
    if (!templ) return nullptr;
    engine::SceneObject* row = i == 0 ? templ : engine::SceneObject::Instantiate(*templ, list);
    row->SetActive(true);
    return row;
}

void SetRowText(engine::SceneObject* row, const std::string& text) {
    if (!row) return;
    // A TipSkillInfo without a usable label falls through to the search below, which also looks at
    // inactive children.
    if (auto* info = row->GetComponent<TipSkillInfo>())
        if (engine::Text* label = info->SkillDes.Get(*info)) {
            label->set_text(text);
            return;
        }
    if (auto* label = row->GetComponentInChildren<engine::Text>(true)) label->set_text(text);
}

void Rebuild(engine::SceneObject* o) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void FitBackground(engine::RectTransform* background, const engine::RectTransform* panel) {
    if (!background || !panel) return;
    // A panel of 590 by 295 gives a background of 1000 by 500.
    background->SetSizeDelta({panel->sizeDelta().x / kBackgroundScale, panel->sizeDelta().y / kBackgroundScale});
    background->SetAnchoredPosition(panel->anchoredPosition());
}

engine::SpritePtr Icon(IconType set, std::string_view name) {
    return AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(set, std::string(name));
}

// The choice between num and rate rests on the first entry of num alone, whatever the level: a num
// of {0, 5} still uses rate. Example with rate: entry 50, buffTime 3, a type in both lists and
// attack 1200 give wave 3, then 50 * 3 = 150, then 150 * 1200 / 100 = 1800.
std::int64_t ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack,
                         const std::vector<int>& turnTypes, const std::vector<int>& attackTypes, std::int32_t& wave) {
    wave = impact.buffTime >= 1 && Contains(turnTypes, impact.type) ? impact.buffTime : 1;
    std::int64_t v = 0;
    if (!impact.num.empty() && impact.num[0] != 0) {
        v = static_cast<std::int64_t>(LevelEntry(impact.num, skillLevel)) * wave;
    } else {
        v = static_cast<std::int64_t>(LevelEntry(impact.rate, skillLevel)) * wave;
        // Multiplying before dividing keeps the precision: the fraction is dropped once, at the
        // end.
        if (Contains(attackTypes, impact.type)) v = v * attack / 100;
    }
    return std::llabs(v);
}

std::int64_t ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack, std::int32_t& wave) {
    // Built on the first call and reused. The shared TipsAddList is copied, so the lasting hurt
    // types are appended without changing it.
    static const std::vector<int> turnTypes = [] {
        std::vector<int> t = ImpactType::TipsAddList;
        t.insert(t.end(), ImpactType::IMPACT_EXTRA_LASTHURT.begin(), ImpactType::IMPACT_EXTRA_LASTHURT.end());
        return t;
    }();
    static const std::vector<int> attackTypes{ImpactType::LAST_HURT, ImpactType::LAST_HURT_ADD};
    return ImpactValue(impact, skillLevel, attack, turnTypes, attackTypes, wave);
}

// Each described impact overwrites wave, so the caller is left with the multiplier of the last
// one; without any, wave keeps the value it came with.
void FillSkillRows(engine::SceneObject* list, engine::SceneObject* templ, const ConfSkill& skill, std::int32_t skillLevel,
                   std::int64_t attack, std::int32_t& wave) {
    ClearRows(list, templ);
    std::vector<std::int32_t> impacts = skill.impactEnemy;
    impacts.insert(impacts.end(), skill.impactFriend.begin(), skill.impactFriend.end());
    for (std::size_t i = 0; i < impacts.size(); ++i) {
        const auto& impact = ConfImpact::Get(impacts[i]);
        // An impact without a config row or a description gets no row, but it still uses up its
        // index i.
        if (!impact || impact->impactDes.empty()) continue;
        const std::int64_t value = ImpactValue(*impact, skillLevel, attack, wave);
        engine::SceneObject* row = RowAt(list, templ, i);
        SetRowText(row, LanguageManager::Instance().GetLanguageText(impact->impactDes, value));
        // The layout is rebuilt after the text is set, since the new text can change the size the
        // row needs.
        Rebuild(row);
    }
}

// Called once per section with the opposite family flag, it splits the unit's buffs in two.
// Template and title are hidden first and come back only when a buff passes the filters, so an
// empty section shows neither.
void FillBuffs(engine::SceneObject* title, engine::SceneObject* list, engine::SceneObject* templ, const BattleHuman& unit,
               bool family, std::size_t familyCount) {
    ClearRows(list, templ);
    ViewParts::Show(templ, false);
    ViewParts::Show(title, false);
    LanguageManager& lang = LanguageManager::Instance();
    const auto& buffs = unit.getBuffs();
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        const ConfImpact& conf = buffs[i]->getConf();
        if (conf.buffTip.empty() || conf.hide == 1) continue;
        if ((conf.buffType == BattleConstants::BUFF_TYPE_FAMILY) != family) continue;
        ViewParts::Show(title, true);
        // The index is the buff's place in the unit's whole list, not the row count. If buff 0 is
        // filtered out and buffs 1 and 2 pass, the template stays hidden and both rows are copies.
        engine::SceneObject* row = RowAt(list, templ, i);
        auto* info = row ? row->GetComponent<TipBuffInfo>() : nullptr;
        if (!info) continue;
        if (engine::Image* image = info->BuffImage.Get(*info))
            image->set_sprite(Icon(family ? IconType::Talent : IconType::Buff, buffs[i]->getIcon()));
        // Family buffs end with the member count passed in, the others with the buff's own
        // remaining rounds.
        const std::string extra = family ? lang.GetLanguageText("family_tip_battle_member_count", familyCount)
                                         : lang.GetLanguageText("battle_tips_turnleft", buffs[i]->GetRound());
        if (engine::Text* label = info->BuffDesText.Get(*info))
            label->set_text(engine::Format("{0}{1}", buffs[i]->GetDesc(&unit), extra));
        Rebuild(row);
    }
}

// Gives 0 both when no battle model exists and when the family is not listed on that side.
std::size_t FamilyMembers(bool enemySide, std::int32_t family) {
    BattleModel* model = BattleManager::Instance().battleInfo.get();
    if (!model) return 0;
    for (const auto& [key, members] : enemySide ? model->FamilyTeamEnemyDic : model->FamilyTeamHeroDic)
        if (key == family) return members.size();
    return 0;
}

void FillMinions(engine::SceneObject* title, engine::SceneObject* list, engine::SceneObject* templ, BattleHuman& unit,
                 engine::Color colour) {
    ClearRows(list, templ);
    ViewParts::Show(templ, false);
    const auto& minions = unit.GetMinionList();
    ViewParts::Show(title, !minions.empty());
    ViewParts::Show(list, !minions.empty());
    if (!templ) return;
    for (const BattleHuman* minion : minions) {
        // Unlike RowAt, every minion gets a copy and the template itself stays hidden.
        engine::SceneObject* row = engine::SceneObject::Instantiate(*templ, list);
        row->SetActive(true);
        row->transform().SetAsLastSibling();
        auto* info = row->GetComponent<TipMinionInfo>();
        if (!info) continue;
        // The list holds BattleHuman pointers, and the icon is in the config of BattleMinionData.
        // A minion of another type keeps the template's picture but still gets its health text.
        if (const auto* m = dynamic_cast<const BattleMinionData*>(minion))
            if (engine::Image* image = info->MinionImage.Get(*info)) image->set_sprite(Icon(IconType::Buff, m->Config.icon));
        if (engine::Text* hp = info->MinionHpText.Get(*info)) {
            hp->set_text(engine::Format("{0}/{1}", minion->getHp(), minion->getMaxHp()));
            hp->set_color(colour);
        }
    }
}

// A base of 1000 and a buffed maximum of 1200 read as 1000 followed by +200 in colour. A
// difference of 0 or less shows the base alone.
void FillHealth(engine::Text* cur, engine::Text* total, const BattleHuman& unit) {
    if (cur) cur->set_text(engine::Format("{0}/", unit.getHp()));
    if (!total) return;
    const std::int64_t base = unit.getMaxHp();
    const std::int64_t full = BattleUtils::getMaxHp(unit);
    if (full - base < 1) total->set_text(std::to_string(base));
    else total->set_text(engine::Format("{0}<color=#abff33>+{1}</color>", base, full - base));
}

// The section is shown before the config lookup, so a missing skill row leaves it visible with its
// earlier content.
void FillTalent(engine::SceneObject* rect, const BattleHuman& unit, std::int32_t& wave) {
    ViewParts::Show(rect, false);
    if (unit.TalentsSkillId < 1) return;
    ViewParts::Show(rect, true);
    const auto& skill = ConfSkill::Get(unit.TalentsSkillId);
    if (!skill) return;
    LanguageManager& lang = LanguageManager::Instance();
    std::vector<std::int32_t> impacts = skill->impactEnemy;
    impacts.insert(impacts.end(), skill->impactFriend.begin(), skill->impactFriend.end());
    engine::Transform* found = rect ? rect->transform().FindDescendant("TalentDesc") : nullptr;
    auto* desc = found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
    for (std::int32_t sn : impacts) {
        const auto& impact = ConfImpact::Get(sn);
        if (!impact || impact->impactDes.empty() || !desc) continue;
        // Each described impact replaces the text before it. The two numbers are read at different
        // levels: the talent rate at TalentsSkillLv, the value at the unit's skill level.
        desc->set_text(lang.GetLanguageText(impact->impactDes, LevelEntry(impact->talentRate, unit.TalentsSkillLv),
                                            ImpactValue(*impact, unit.getSkillLevel(), unit.getAtk(), wave)));
    }
    // Looks the part up by name at any depth below rect and gives null when rect or the part is
    // missing.
    auto part = [rect](std::string_view name) {
        engine::Transform* t = rect ? rect->transform().FindDescendant(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    };
    if (auto* o = part("TalentIconImage"))
        if (auto* image = o->GetComponent<engine::Image>()) image->set_sprite(Icon(IconType::Talent, skill->icon));
    if (auto* o = part("TalentName"))
        if (auto* name = o->GetComponent<engine::Text>()) name->set_text(lang.GetLanguageText(skill->name));
}

}  // namespace TipRows

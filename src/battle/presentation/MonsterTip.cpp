#include "battle/presentation/MonsterTip.h"

#include <algorithm>
#include <cstdlib>

#include "assets/managers/AssetItemManager.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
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
#include "ui/LanguageManager.h"
#include "ui/TipManager.h"
#include "ui/WhiteTipsScripte.h"

namespace {

LanguageManager& lang() { return LanguageManager::Instance(); }

std::int32_t levelEntry(const std::vector<std::int32_t>& list, std::int32_t level) {
    if (list.empty()) return 0;
    const auto at = std::clamp<std::int64_t>(static_cast<std::int64_t>(level) - 1, 0,
                                             static_cast<std::int64_t>(list.size()) - 1);
    return list[static_cast<std::size_t>(at)];
}

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// The rows below a list, the template kept: the template serves row 0, copies the others.
void clearRows(engine::SceneObject* list, const engine::SceneObject* keep) {
    if (!list) return;
    for (int i = list->childCount() - 1; i >= 0; --i)
        if (list->GetChild(i) != keep) engine::Object::DestroyImmediate(list->GetChild(i));
}

engine::SceneObject* rowAt(engine::SceneObject* list, engine::SceneObject* templ, std::size_t i) {
    if (!templ) return nullptr;
    engine::SceneObject* row = i == 0 ? templ : engine::SceneObject::Instantiate(*templ, list);
    row->SetActive(true);
    return row;
}

void setRowText(engine::SceneObject* row, const std::string& text) {
    if (!row) return;
    if (auto* info = row->GetComponent<TipSkillInfo>())
        if (engine::Text* label = info->SkillDes.Get(*info)) {
            label->set_text(text);
            return;
        }
    if (auto* label = row->GetComponentInChildren<engine::Text>(true)) label->set_text(text);
}

void rebuild(engine::SceneObject* o) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

engine::SpritePtr icon(IconType set, std::string_view name) {
    return AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(set, std::string(name));
}

}  // namespace

engine::SceneObject* MonsterTip::part(std::string_view path) const { return ViewParts::Child(&gameObject(), path); }

std::int64_t MonsterTip::ImpactValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack,
                                     const std::vector<int>& turnTypes, const std::vector<int>& attackTypes,
                                     std::int32_t& wave) {
    wave = impact.buffTime >= 1 && contains(turnTypes, impact.type) ? impact.buffTime : 1;
    std::int64_t v = 0;
    if (!impact.num.empty() && impact.num[0] != 0) {
        v = static_cast<std::int64_t>(levelEntry(impact.num, skillLevel)) * wave;
    } else {
        v = static_cast<std::int64_t>(levelEntry(impact.rate, skillLevel)) * wave;
        if (contains(attackTypes, impact.type)) v = v * attack / 100;
    }
    return std::llabs(v);
}

std::int64_t MonsterTip::EffectValue(const ConfImpact& impact, std::int32_t skillLevel, std::int64_t attack) {
    static const std::vector<int> turnTypes = [] {
        std::vector<int> t = ImpactType::TipsAddList;
        t.insert(t.end(), ImpactType::IMPACT_EXTRA_LASTHURT.begin(), ImpactType::IMPACT_EXTRA_LASTHURT.end());
        return t;
    }();
    static const std::vector<int> attackTypes{ImpactType::LAST_HURT, ImpactType::LAST_HURT_ADD};
    return ImpactValue(impact, skillLevel, attack, turnTypes, attackTypes, impactWave);
}

void MonsterTip::SetVisible() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
}

void MonsterTip::SetPoolX() {
    gameObject().SetActive(false);
    auto* rect = GetComponent<engine::RectTransform>();
    if (rect) rect->SetAnchoredPosition({kParkedX, rect->anchoredPosition().y});
}

void MonsterTip::OnUpdate(const BattleEnemy& enemy) {
    gameObject().SetActive(true);
    const ConfMonster* monster = enemy.confMonster;
    if (auto* name = ViewParts::ChildOf<engine::Text>(&gameObject(), "HeroNameText"); name && monster)
        name->set_text(lang().GetLanguageText(monster->name));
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
    const std::int32_t relation = enemy.getRelation();
    if (auto* image = ViewParts::ChildOf<engine::Image>(&gameObject(), "RelutionImg"); image && relation >= 1 && relation <= 5)
        image->set_sprite(icon(IconType::HeroTypeIcon, IconList[static_cast<std::size_t>(relation - 1)]));
    if (auto* round = ViewParts::ChildOf<engine::Text>(&gameObject(), "RoundTxt")) round->set_text(std::to_string(enemy.round));
    fillHealth(enemy);
    for (const char* list : {"SkillInfoList", "BuffInfoList", "SummonedTitle", "SummonedInfo", "TalentInfoRect", "BgImageAlpha"})
        rebuild(part(list));
    auto* alpha = ViewParts::ChildOf<engine::RectTransform>(&gameObject(), "BgImageAlpha");
    auto* bg = ViewParts::ChildOf<engine::RectTransform>(&gameObject(), "BgImage");
    if (alpha && bg) {
        bg->SetSizeDelta({alpha->sizeDelta().x / 0.59f, alpha->sizeDelta().y / 0.59f});
        bg->SetAnchoredPosition(alpha->anchoredPosition());
    }
}

void MonsterTip::fillDefence(const BattleEnemy& enemy) {
    engine::SceneObject* name = part("DefSkillName");
    engine::SceneObject* list = part("DefSkillDesList");
    const std::int32_t defSkill = enemy.confMonster ? enemy.confMonster->defSkill : 0;
    if (defSkill < 1) {
        ViewParts::Show(name, false);
        ViewParts::Show(list, false);
        return;
    }
    ViewParts::Show(name, true);
    ViewParts::Show(list, true);
    if (auto* text = name ? name->GetComponent<engine::Text>() : nullptr)
        if (const auto& skill = ConfSkill::Get(defSkill)) text->set_text(lang().GetLanguageText(skill->name));
    engine::SceneObject* templ = part("DefSkillDesList/DefSkillInfo");
    clearRows(list, templ);
    const auto& hidden = enemy.getBuffsHide();
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i]->getConf().buffTip.empty()) continue;
        setRowText(rowAt(list, templ, i), hidden[i]->GetDesc(&enemy));
    }
}

void MonsterTip::fillSkill(const BattleEnemy& enemy) {
    engine::SceneObject* list = part("SkillInfoList");
    engine::SceneObject* templ = part("SkillInfoList/SkillInfo");
    clearRows(list, templ);
    if (enemy.getMaxPower() < 1) return;
    const auto& skill = ConfSkill::Get(enemy.skillId);
    if (auto* name = ViewParts::ChildOf<engine::Text>(&gameObject(), "SkillHeader/SkillNameText")) {
        name->transform().parent()->gameObject().SetActive(true);
        if (skill) name->set_text(lang().GetLanguageText(skill->name));
    }
    if (!skill) return;
    std::vector<std::int32_t> impacts = skill->impactEnemy;
    impacts.insert(impacts.end(), skill->impactFriend.begin(), skill->impactFriend.end());
    for (std::size_t i = 0; i < impacts.size(); ++i) {
        const auto& impact = ConfImpact::Get(impacts[i]);
        if (!impact || impact->impactDes.empty()) continue;
        const std::int64_t value = EffectValue(*impact, enemy.getSkillLevel(), enemy.getAtk());
        setRowText(rowAt(list, templ, i), lang().GetLanguageText(impact->impactDes, value));
    }
}

void MonsterTip::fillBuffs(const BattleEnemy& enemy, bool family) {
    engine::SceneObject* title = part(family ? "FanilyBuffTitle" : "BuffTitle");
    engine::SceneObject* list = part(family ? "FanilyBuffInfoList" : "BuffInfoList");
    engine::SceneObject* templ = part(family ? "FanilyBuffInfoList/FanilyBuffInfo" : "BuffInfoList/BuffInfo");
    clearRows(list, templ);
    ViewParts::Show(templ, false);
    ViewParts::Show(title, false);
    std::size_t familyCount = 0;
    if (family && enemy.confMonster)
        if (BattleModel* model = BattleManager::Instance().battleInfo.get())
            for (const auto& [key, members] : model->FamilyTeamEnemyDic)
                if (key == enemy.confMonster->family) familyCount = members.size();
    const auto& buffs = enemy.getBuffs();
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        const ConfImpact& conf = buffs[i]->getConf();
        if (conf.buffTip.empty() || conf.hide == 1) continue;
        if ((conf.buffType == BattleConstants::BUFF_TYPE_FAMILY) != family) continue;
        ViewParts::Show(title, true);
        engine::SceneObject* row = rowAt(list, templ, i);
        auto* info = row ? row->GetComponent<TipBuffInfo>() : nullptr;
        if (!info) continue;
        if (engine::Image* image = info->BuffImage.Get(*info))
            image->set_sprite(icon(family ? IconType::Talent : IconType::Buff, buffs[i]->getIcon()));
        const std::string extra = family ? lang().GetLanguageText("family_tip_battle_member_count", familyCount)
                                         : lang().GetLanguageText("battle_tips_turnleft", buffs[i]->GetRound());
        if (engine::Text* label = info->BuffDesText.Get(*info))
            label->set_text(engine::Format("{0}{1}", buffs[i]->GetDesc(&enemy), extra));
        rebuild(row);
    }
}

void MonsterTip::fillMinions(const BattleEnemy& enemy) {
    engine::SceneObject* title = part("SummonedTitle");
    engine::SceneObject* list = part("SummonedInfo");
    engine::SceneObject* templ = part("SummonedInfo/MinionItem");
    clearRows(list, templ);
    ViewParts::Show(templ, false);
    const auto& minions = const_cast<BattleEnemy&>(enemy).GetMinionList();
    ViewParts::Show(title, !minions.empty());
    ViewParts::Show(list, !minions.empty());
    if (!templ) return;
    for (const BattleHuman* minion : minions) {
        engine::SceneObject* row = engine::SceneObject::Instantiate(*templ, list);
        row->SetActive(true);
        row->transform().SetAsLastSibling();
        auto* info = row->GetComponent<TipMinionInfo>();
        engine::Text* hp = info ? info->MinionHpText.Get(*info) : nullptr;
        if (!hp) continue;
        hp->set_text(engine::Format("{0}/{1}", minion->getHp(), minion->getMaxHp()));
        hp->set_color(engine::Color{1.0f, 0.5f, 0.0f, 1.0f});
    }
}

void MonsterTip::fillTalent(const BattleEnemy& enemy) {
    engine::SceneObject* rect = part("TalentInfoRect");
    ViewParts::Show(rect, false);
    if (enemy.TalentsSkillId < 1) return;
    ViewParts::Show(rect, true);
    const auto& skill = ConfSkill::Get(enemy.TalentsSkillId);
    if (!skill) return;
    std::vector<std::int32_t> impacts = skill->impactEnemy;
    impacts.insert(impacts.end(), skill->impactFriend.begin(), skill->impactFriend.end());
    auto* desc = ViewParts::ChildOf<engine::Text>(rect, "TalentDesc");
    for (std::int32_t sn : impacts) {
        const auto& impact = ConfImpact::Get(sn);
        if (!impact || impact->impactDes.empty() || !desc) continue;
        desc->set_text(lang().GetLanguageText(impact->impactDes, levelEntry(impact->talentRate, enemy.TalentsSkillLv),
                                              EffectValue(*impact, enemy.getSkillLevel(), enemy.getAtk())));
    }
    if (auto* image = ViewParts::ChildOf<engine::Image>(rect, "TalentIconImage")) image->set_sprite(icon(IconType::Talent, skill->icon));
    if (auto* name = ViewParts::ChildOf<engine::Text>(rect, "TalentName")) name->set_text(lang().GetLanguageText(skill->name));
}

void MonsterTip::fillHealth(const BattleEnemy& enemy) {
    if (auto* cur = ViewParts::ChildOf<engine::Text>(&gameObject(), "HpCurTxt"))
        cur->set_text(engine::Format("{0}/", enemy.getHp()));
    auto* total = ViewParts::ChildOf<engine::Text>(&gameObject(), "HpTotalTxt");
    if (!total) return;
    const std::int64_t base = enemy.getMaxHp();
    const std::int64_t full = BattleUtils::getMaxHp(enemy);
    if (full - base < 1) total->set_text(std::to_string(base));
    else total->set_text(engine::Format("{0}<color=#abff33>+{1}</color>", base, full - base));
}

// --- the big tip outside battle

void MonsterSkillBigTipsScript::InitSkillTipUI(const std::string& monsterName, const std::string& skillName,
                                               const std::vector<int>& confImpactIDs, std::int32_t skillLevel,
                                               float vector2_x, float vector2_y, std::int32_t monsterAtk) {
    setEffect();
    engine::SceneObject* root = &gameObject();
    if (auto* name = ViewParts::ChildOf<engine::Text>(root, "Text_MonsterName")) name->set_text(lang().GetLanguageText(monsterName));
    if (auto* title = ViewParts::ChildOf<engine::Text>(root, "Text_SkillName"))
        title->set_text(lang().GetLanguageText("monster_tips_special_skill_desc_001", lang().GetLanguageText(skillName)));
    engine::SceneObject* info = ViewParts::Child(root, "Transform_Info");
    ViewParts::DestroyChildren(info);
    engine::SceneObject* templ = ViewParts::Child(root, "Rect_SkillIntroduce");
    static const std::vector<int> turnTypes{ImpactType::LAST_HURT, ImpactType::LAST_POWER, ImpactType::LAST_RECOVER};
    static const std::vector<int> attackTypes{ImpactType::LAST_HURT};
    const std::int32_t level = skillLevel == 0 ? 1 : skillLevel;
    for (int sn : confImpactIDs) {
        const auto& impact = ConfImpact::Get(sn);
        if (!impact) break;
        const std::string des = lang().GetLanguageText(impact->impactDes);
        if (des.empty() || !templ || !info) continue;
        engine::SceneObject* row = engine::SceneObject::Instantiate(*templ, info);
        row->SetActive(true);
        const std::int64_t value = MonsterTip::ImpactValue(*impact, level, monsterAtk, turnTypes, attackTypes, impactWave);
        if (row->childCount() > 1)
            if (auto* label = row->GetChild(1)->GetComponent<engine::Text>()) label->set_text(engine::Format(des, value));
        rebuild(row);
        rebuild(root);
    }
    setPos(vector2_x, vector2_y);
}

void MonsterSkillBigTipsScript::setEffect() {
    engine::Transform& t = transform();
    t.SetLocalScale({0.85f, 0.85f, t.localScale().z});
    engine::Tweens::Kill(&t);
    engine::Tweens::Scale(t, engine::Vector3{1.0f, 1.0f, t.localScale().z}, 0.2f)->SetEase(engine::Ease::InOutBack);
}

void MonsterSkillBigTipsScript::setPos(float vector2_x, float vector2_y) {
    transform().SetPosition({vector2_x, vector2_y, 0.0f});
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({std::clamp(rect->anchoredPosition().x, -200.0f, 200.0f), rect->anchoredPosition().y});
}

void MonsterSkillBigTipsScript::InstallHook() {
    TipManager::Fill().MonsterSkillBigTips.Install([](engine::SceneObject& view, const tip_args::MonsterSkill& a) {
        if (auto* tip = view.GetComponent<MonsterSkillBigTipsScript>())
            tip->InitSkillTipUI(a.monsterName, a.skillName, a.confImpactIDs, a.skillLevel, a.vector2.x, a.vector2.y,
                                a.monsterAtk);
        else
            engine::EngineLog::Error("MonsterSkillBigTips: the tip has no MonsterSkillBigTipsScript");
    });
}

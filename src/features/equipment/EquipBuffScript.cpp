/*
 * Builds one row of an equipment level-up result and fills it. GetBuffItem puts the row's template
 * under a parent and hands back the script on it; InitBuff then turns the numbers it is given into
 * texts and picks their colours and visibility by whether the stat grew. The script holds no
 * fields, so all a row shows comes from the arguments of its latest InitBuff call.
 */
#include "features/equipment/EquipBuffScript.h"

#include "config/tables/ConfEquip.h"
#include "features/equipment/EquipPreview.h"
#include "features/viewparts/ViewElements.h"
#include "state/EquipData.h"
#include "ui/LanguageManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace {
const engine::Color kBuffGray = hero_view::Html("#999999");
using hero_view::kWhite;
const engine::Color kBuffGreen = hero_view::Html("#45E34E");

void Paint(engine::Text* t, engine::Color c) {
    if (t) t->set_color(c);
}
}  // namespace

// Null when the template does not load or cannot be added, so test the result before use. A
// template that already carries the script keeps that instance; one is added only where it is
// absent.
EquipBuffScript* EquipBuffScript::GetBuffItem(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<EquipBuffScript>();
    return row ? row : root->AddComponent<EquipBuffScript>();
}

// addNum chooses only the look. The gains written are baseValue less buffNum and affixValue less
// oldbuffNum: 120 and 100 give a gain of 20, or "20%" when the new piece's classA is 3 to 6.
void EquipBuffScript::InitBuff(const std::string& iconName, int buffNum, int addNum, bool isShowGray, bool, bool percent,
                               const WindowParams::LevelUpResult& param, int oldbuffNum, int baseValue, int affixValue) {
    const auto& fresh = param.NewEquipData;
    // Without a new piece or its config row classA falls to 0, outside the percentage range, so
    // the numbers stay plain.
    const int classA = fresh && fresh->ConfEquipData ? fresh->ConfEquipData->classA : 0;
    // A percentage piece writes every number of its rows as a percentage, whatever the row's stat.
    const bool percentPiece = classA >= 3 && classA <= 6;
    const std::string V = equip_preview::Number(baseValue, percentPiece), A = equip_preview::Number(affixValue, percentPiece);
    const std::string dV = equip_preview::Change(baseValue, buffNum, percentPiece);
    const std::string dA = equip_preview::Change(affixValue, oldbuffNum, percentPiece);
    engine::SceneObject* root = &gameObject();
    hero_view::SetIcon(hero_view::Find(root, "Image_BuffIcon"), IconType::Public, iconName);
    auto* value = hero_view::Find<engine::Text>(root, "Text_Buff");
    auto* gain = hero_view::Find<engine::Text>(root, "Tex_Add");
    auto* affix = hero_view::Find<engine::Text>(root, "Text_AffixBuff");
    auto* affixGain = hero_view::Find<engine::Text>(root, "TextAffixAdd");
    LanguageManager& lang = LanguageManager::Instance();
    if (addNum >= 1) {
        Paint(value, kBuffGreen);
        Paint(affix, kBuffGreen);
        hero_view::Show(gain, true);
        hero_view::Show(affixGain, true);
        Paint(gain, kBuffGreen);
        Paint(affixGain, kBuffGreen);
        hero_view::SetText(gain, lang.GetLanguageText("UI_Window_HeroLevelUp_12", dV));
        hero_view::SetText(affixGain, lang.GetLanguageText("UI_Window_HeroLevelUp_12", dA));
        hero_view::SetText(affix, lang.GetLanguageText("raid_battle_report_desc_002", A));
        hero_view::SetText(value, lang.GetLanguageText(percent ? "UI_Window_EditTeamScript_16" : "raid_battle_report_desc_002", V));
    } else {
        Paint(value, kWhite);
        Paint(affix, kWhite);
        hero_view::Show(gain, false);
        hero_view::Show(affixGain, false);
        hero_view::SetText(affix, lang.GetLanguageText("raid_battle_report_desc_002", A));
        hero_view::SetText(value, lang.GetLanguageText("raid_battle_report_desc_002", V));
        // The gains were hidden just above; this brings them back in gray for a row that did not
        // grow.
        if (isShowGray) {
            Paint(gain, kBuffGray);
            Paint(affixGain, kBuffGray);
            hero_view::Show(gain, true);
            hero_view::Show(affixGain, true);
            hero_view::SetText(gain, lang.GetLanguageText("UI_Window_HeroLevelUp_12", dV));
            hero_view::SetText(affixGain, lang.GetLanguageText("UI_Window_HeroLevelUp_12", dA));
        }
    }
    // Must stay last: both branches above can show the affix gain, and a piece without an affix
    // row has none to show.
    if (!fresh || !fresh->ConfAffix) hero_view::Show(affixGain, false);
}

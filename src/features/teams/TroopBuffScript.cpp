/*
 * Fills one stat line with an icon, a value and a gain, and uses colour to tell whether the stat
 * grows. GetBuffItem makes the row under a parent; InitBuff then sets both texts, both colours and
 * the gain's visibility on each call, so the same row can be filled again.
 */
#include "features/teams/TroopBuffScript.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "features/viewparts/ViewElements.h"
#include "features/teams/TeamRows.h"
#include "features/teams/TroopRules.h"
#include "ui/LanguageManager.h"

namespace {
const engine::Color kBuffGained = hero_view::Html("#45E34E");
const engine::Color kBuffNotAdded = hero_view::Html("#999999");
const engine::Color kBuffPlain = hero_view::Html("#FFFFFF");
}  // namespace

// An unknown column gives an empty string and not null, because building the std::string that
// InitBuff takes from a null pointer is undefined.
const char* TroopBuffScript::IconOf(int column) {
    const troop_rules::StatLook* look = troop_rules::LookOf(column);
    return look ? look->icon : "";
}

TroopBuffScript* TroopBuffScript::GetBuffItem(engine::SceneObject* parent) {
    return team_rows::MakeRow<TroopBuffScript>(parent, TemplateName);
}

void TroopBuffScript::InitBuff(const std::string& icon, int value, int gain, bool showGrey, bool addToValue, bool percent) {
    engine::SceneObject* root = &gameObject();
    hero_view::SetIcon(hero_view::Find(root, "Image_BuffIcon"), IconType::Public, icon);
    LanguageManager& language = LanguageManager::Instance();
    const char* valueKey = percent ? "UI_Window_EditTeamScript_16" : "raid_battle_report_desc_002";
    auto* shown = hero_view::Find<engine::Text>(root, "Text_Buff");
    auto* added = hero_view::Find<engine::Text>(root, "Tex_Add");
    const bool gained = gain >= 1;
    // Value 120 with gain 15 reads 135 when addToValue is set and 120 otherwise. A gain below 1
    // leaves the value alone whatever the flag says, and its label then shows only with showGrey.
    hero_view::SetText(shown, language.GetLanguageText(valueKey, gained && addToValue ? value + gain : value));
    hero_view::SetText(added, language.GetLanguageText("UI_Window_HeroLevelUp_12", gain));
    if (shown) shown->set_color(gained ? kBuffGained : kBuffPlain);
    if (added) added->set_color(gained ? kBuffGained : kBuffNotAdded);
    hero_view::Show(added, gained || showGrey);
}

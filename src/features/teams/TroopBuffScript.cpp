#include "features/teams/TroopBuffScript.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "features/heroes/HeroViewParts.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/ViewTemplateLoader.h"

namespace {
const engine::Color kGreen = hero_view::Html("#ADFF31");
const engine::Color kGrey = hero_view::Html("#999999");
const engine::Color kWhite{1, 1, 1, 1};
}  // namespace

const char* TroopBuffScript::IconOf(int column) {
    static const char* const icons[] = {"Ui_icon_common_atk",  "Ui_icon_common_defense",  "Ui_icon_common_health",
                                        "Ui_icon_common_heal", "Ui_icon_common_critical", "Ui_icon_common_mana"};
    return column >= 1 && column <= 6 ? icons[column - 1] : "";
}

TroopBuffScript* TroopBuffScript::GetBuffItem(engine::SceneObject* parent) {
    ViewTemplateLoader::Template view = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(TemplateName));
    engine::SceneObject* root = view ? UGUIHelper::AddChild(parent, view.get(), true) : nullptr;
    if (!root) return nullptr;
    auto* row = root->GetComponent<TroopBuffScript>();
    return row ? row : root->AddComponent<TroopBuffScript>();
}

void TroopBuffScript::InitBuff(const std::string& icon, int value, int gain, bool showGrey, bool addToValue, bool percent) {
    engine::SceneObject* root = &gameObject();
    hero_view::SetIcon(hero_view::Find(root, "Image_Icon"), IconType::Buff, icon);
    const std::string unit = percent ? "%" : "";
    auto* shown = hero_view::Find<engine::Text>(root, "Text_Value");
    auto* added = hero_view::Find<engine::Text>(root, "Text_Add");
    hero_view::SetText(shown, std::to_string(addToValue ? value + gain : value) + unit);
    hero_view::SetText(added, "+" + std::to_string(gain) + unit);
    if (shown) shown->set_color(gain > 0 ? kGreen : kWhite);
    if (added) added->set_color(gain > 0 ? kGreen : kGrey);
    hero_view::Show(added, gain > 0 || showGrey);
}

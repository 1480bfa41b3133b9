#pragma once
// Small pieces the home base's windows share: keyed texts, a section's label, and the layout pass
// that fits a button to its text.
#include <string>
#include <string_view>

#include "config/rules/eBuildingType.h"
#include "engine/SceneObject.h"
#include "ui/LanguageManager.h"

class GameButton;

namespace home_windows {

inline std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
// The key at `index` of a list column, empty when the list is shorter.
template <class List>
std::string KeyAt(const List& keys, std::size_t index) {
    return index < keys.size() ? std::string(keys[index]) : std::string();
}
// Runs the horizontal layout of the object's size fitter and layout group, where present.
void LayoutHorizontal(engine::SceneObject* object);
// The section of the upgrade and info panels that shows a building type's values.
enum class PanelSection { None, Storage, Producer, Watchtower, Other };
// `collegeIsOther`: the info panel shows the college's text, the upgrade panel nothing. A type
// without a section is logged.
PanelSection SectionOf(eBuildingType type, bool collegeIsOther);
// The common tip of a resource's cap under its button.
void CapTip(GameButton* button, std::string_view titleKey, std::string_view textKey, const std::string& cap, float drop);
// Places and resizes the object's rect.
void Place(engine::SceneObject* object, float x, float y, float w, float h);

}  // namespace home_windows

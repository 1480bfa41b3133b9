#pragma once
// Small pieces the home base's windows share: keyed texts, a section's label, and the layout pass
// that fits a button to its text.
#include <string>
#include <string_view>

#include "config/rules/eBuildingType.h"
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"
#include "features/FeatureText.h"
#include "foundation/NumHelper.h"
#include "ui/LanguageManager.h"

class GameButton;

namespace home_windows {

inline std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }
using feature_text::Upper;
// An amount in the short form of the counters, whole.
inline std::string Short(std::int64_t value) { return NumHelper::ToNumberString(value); }
// How full a store or bar is; a store of no room reads empty.
inline float Fill(std::int64_t amount, std::int64_t cap) { return cap > 0 ? static_cast<float>(amount) / static_cast<float>(cap) : 0.0f; }

// Colours of an amount on the panels: one the player has, one the player lacks, and plain text.
inline constexpr engine::Color kGreen{173 / 255.0f, 1.0f, 49 / 255.0f, 1.0f};
inline constexpr engine::Color kRed{246 / 255.0f, 83 / 255.0f, 86 / 255.0f, 1.0f};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
// The two-button confirm dialog (1114).
inline constexpr int kConfirmDialog = 1114;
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

#pragma once
// Small reads and writes of view elements by path that the windows and rows of most features share.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "assets/managers/IconType.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/FeatureText.h"

namespace engine {
class Slider;
}

namespace hero_view {

inline engine::SceneObject* Find(engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

template <class T>
T* Find(engine::SceneObject* root, std::string_view path) {
    engine::SceneObject* o = Find(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}

inline void Show(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
inline void Show(engine::Component* c, bool shown) { Show(c ? &c->gameObject() : nullptr, shown); }

inline void SetText(engine::Text* t, const std::string& text) {
    if (t) t->set_text(text);
}

// A pooled element moved under a new parent at its origin, at unit scale, on the parent's layer.
void Adopt(engine::Component& pooled, engine::SceneObject* parent);

// The picture of an icon set on the element's image; none when the element has no image.
void SetIcon(engine::SceneObject* image, IconType set, const std::string& name);

// Shows the first `count` children of a row of marks (stars, ranks) and hides the rest.
void ShowFirst(engine::SceneObject* row, int count);

// A rank strip whose children 0 to 3 are the frames of ranks 1 to 4 and children 4 on the lit
// marks: the frames of the ranks the hero or piece can reach, the marks of those it has.
void ShowRankMarks(engine::SceneObject* strip, int maxTitle, int rank);

// Moves the element down by the notch height of the screen, keeping its x.
void BelowNotch(engine::SceneObject* o);

// Colour of an HTML colour text; white when it does not read.
engine::Color Html(std::string_view text);

// The element colour as the placeholder art draws it (1 red, 2 green, 3 blue, 4 purple, 5 gold).
engine::Color ElementColour(int relation);

using feature_text::Lang;
// The path of a child under a folder path that ends in a slash.
inline std::string At(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += name;
    return path;
}
// A bar of progress toward a need; a need of nothing shows full rather than dividing by zero.
void SetBar(engine::Slider* bar, std::int64_t have, std::int64_t need);
// How many of the item the bag holds.
std::int32_t Held(std::int32_t itemSn);

// The windows the hero and equipment panels open or go back to.
inline constexpr int kHeroList = 1202, kHeroInfo = 1204, kConfirmDialog = 1114, kGemExchange = 1514;
// The resources levels and ranks cost.
inline constexpr std::int32_t kFood = 2, kIron = 3;
// The base music, which a result window's own show replaced until it closes.
inline constexpr int kBaseMusic = 2001;
// The star limit of a hero card that sets none.
inline constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
// Plain text, and a stat that did not change.
inline constexpr engine::Color kWhite{1, 1, 1, 1};
// The sort buttons of a hero picker: by power, by element, by name.
inline constexpr const char* kSortEntries[] = {"gameObject_Sort/gameButton_SortByPower", "gameObject_Sort/gameButton_SortByElement",
                                               "gameObject_Sort/gameButton_SortByName"};

}  // namespace hero_view

namespace hero_view {
// A descendant by name, depth first, the root itself first.
engine::SceneObject* Deep(engine::SceneObject* root, std::string_view name);
template <class T>
T* Deep(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* o = Deep(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace hero_view

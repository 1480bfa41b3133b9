#pragma once
// Small reads and writes of view elements by path that the hero windows and their rows share.
#include <string>
#include <string_view>

#include "assets/managers/IconType.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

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

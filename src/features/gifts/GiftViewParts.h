#pragma once
// Small reads and writes of view elements that the gift windows share.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "ui/CommonUtil.h"

namespace gift_view {

// The element at the path under the root, or its component T; null when either is missing.
template <class T = engine::SceneObject>
T* Part(engine::SceneObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, engine::SceneObject>) return &t->gameObject();
    else return t->gameObject().GetComponent<T>();
}

// The colour of an HTML colour text; a row that names no colour leaves the graphic as it is.
inline void Tint(engine::Graphic* g, std::string_view html) {
    if (g && !html.empty()) g->set_color(CommonUtil::GetColorFromHtml(html));
}

// The colour of an HTML colour text, set even when the text is empty.
inline void SetColour(engine::Graphic* g, const std::string& html) {
    if (g) g->set_color(CommonUtil::GetColorFromHtml(html));
}

}  // namespace gift_view

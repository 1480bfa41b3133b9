#pragma once
// Small view helpers the social windows share: parts of a row by path, shown flags, rows from
// their templates, a button's one press, tab panels and the server's on/off switches.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SceneObject.h"

class GameButton;
namespace engine {
class RectTransform;
}

namespace social_views {

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path);
template <class T>
T* In(engine::SceneObject* root, std::string_view path) {
    engine::SceneObject* o = Child(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}
void SetOn(engine::SceneObject* o, bool shown);
// The element's rect transform; null for none or for a plain transform.
engine::RectTransform* Rect(engine::SceneObject* o);
// A row of a template, added under `parent`.
engine::SceneObject* NewRow(engine::SceneObject* parent, const char* templateName);
// The button runs `press` and nothing bound before (rows are refilled with other records).
void OnlyPress(GameButton* button, std::function<void()> press);
// Each toggle shows its panel while on.
void BindTabs(engine::SceneObject* root, const std::vector<std::pair<std::string, std::string>>& togglePanels);
// The hero figure of a window's art, moving once its animation has loaded (and looping
// `loopAnimation` on track 0 when one is named); a hero the tables lack leaves it empty.
void ShowHeroFigure(engine::SceneObject* view, int heroSn, const std::string& loopAnimation = {});
// A server switch that reads as a number other than 0 ("0" when the server sent none).
bool SwitchOn(const std::string& key);

}  // namespace social_views

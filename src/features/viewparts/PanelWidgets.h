#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/managers/IconType.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/Selectable.h"
#include "engine/Vector3.h"
#include "foundation/UTweener.h"
#include "ui/GameButton.h"

class HongDian;

// What the HUD's panels do to the widgets of the view template: they bind by child path once and
// then only show, hide, write and move what they bound. Every call takes a missing widget as a
// widget the template leaves out and does nothing.
namespace hud {

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path);
// The first object of that name under the root, depth first.
engine::SceneObject* FindByName(engine::SceneObject* root, std::string_view name);
// Lays a row out again after its children changed.
void Relayout(engine::SceneObject* row);
// The one-button confirm dialog (window 1114) with finished texts and the OK caption's key.
void OneButtonDialog(const std::string& title, const std::string& info);
template <class T>
T* Get(engine::SceneObject* root, std::string_view path) {
    engine::SceneObject* o = Child(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}
// The object of a bound widget (a button's holder is its parent).
engine::SceneObject* Object(const engine::Component* c);
engine::SceneObject* Parent(const engine::Component* c);

void SetActive(engine::SceneObject* o, bool active);
void SetActive(const engine::Component* c, bool active);
bool IsActive(const engine::SceneObject* o);
bool IsActive(const engine::Component* c);
void SetText(engine::Text* text, const std::string& value);
void SetValue(engine::Slider* bar, float value);
// The picture of an icon set by name; an empty name leaves the image as it is.
void SetIcon(engine::Image* image, IconType type, const std::string& name);
// The sprite of an icon set by name (the set's fallback when it lacks the name, null without the
// set); `exact`: null when the set lacks the name. Null too before the icon sets are loaded.
engine::SpritePtr Icon(IconType type, const std::string& name, bool exact = false);
void OnClick(GameButton* button, engine::Delegate<void()> click);
void OnDisabledClick(GameButton* button, engine::Delegate<void()> click);

// The panels' moves: show plays a tween back to its from position, hide forward to its to one.
void PlayTween(UTweenPosition* tween, bool show);
void ResetPosition(UTweenPosition* tween, bool isFrom);
// Within one unit of the tween's from (true) or to (false) position.
bool Near(const UTweenPosition* tween, bool from);
// The object's y (a panel's, from its anchor) moved down by the notch.
void BelowNotch(engine::SceneObject* o, float baseY = 0.0f);
float NotchHeight();

std::string Lang(std::string_view key);
// A 64-bit amount as the counters show it: the number below 100,000, whole thousands with "K"
// below 10,000,000, whole millions with "M" beyond; never cut to 32 bits.
std::string AmountText(std::int64_t amount);
engine::Vector3 WorldPosition(const engine::Component* c);

// The server's clock in whole seconds, and the whole seconds from now to an end time in ms
// (truncated toward zero; a far time saturates).
std::int64_t Now();
std::int32_t SecondsUntil(std::int64_t endMs);
// The run timer's unscaled seconds; 0 before the timer runs.
float UnscaledNow();

// The red dot of a button; null when the button or its dot is missing.
HongDian* Badge(GameButton* button, const char* name = "RedDotItem");
// Opens a window of the shell at the given level, without a close callback.
void Open(int windowId, std::any data = {}, int level = -1);

}  // namespace hud

#pragma once
#include <any>
#include <string>
#include <string_view>

#include "assets/managers/IconType.h"
#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

// What the home scene asks of the shell, the guide and the asset layer, each safe to call where
// that service is missing (a test without navigators, a run without icon sets or sounds).
namespace home_scene {

// The ring menu window over a tapped building.
inline constexpr int kRingMenu = 1501;

bool IsGuide();
void GuideNext();
// The tutorial's current step (0: none) and the target its step registered.
int GuideId();
engine::SceneObject* GuideTarget();
// While a tutorial runs, only a click on the step's target counts: one whose parent is `owner`.
bool GuideLetsThrough(const engine::Transform& owner);
bool IsWindowOpen(int windowId);
void HideWindow(int windowId);
void ShowWindow(int windowId, std::any data = {});
void PlaySound(int soundId);
// The picture of an icon set on the image; an empty name or a missing sprite leaves it unchanged
// and answers false.
bool SetIcon(engine::Image* image, IconType set, const std::string& name);
// A new instance of a view template under the parent (scale one, zero position); null when the
// template does not load.
engine::SceneObject* Instantiate(std::string_view templatePath, engine::Transform* parent);
// The screen layer's overlay container of that name ("BuildingBalloonContainer" and its like).
engine::Transform* OverlayContainer(std::string_view name);
engine::SceneObject* Child(engine::SceneObject* root, std::string_view path);
template <class T>
T* Get(engine::SceneObject* root, std::string_view path) {
    engine::SceneObject* o = Child(root, path);
    return o ? o->GetComponent<T>() : nullptr;
}
// The first descendant of the root with that name, at any depth: for views whose templates may
// nest their parts.
template <class T>
T* Descendant(engine::SceneObject* root, std::string_view name) {
    engine::Transform* t = root ? root->transform().FindDescendant(name) : nullptr;
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}
void SetActive(engine::SceneObject* o, bool active);
// The scene's own chance (a winnower's angle, a flock's look, a flight's curve): drawn apart from
// the engine's stream, which the battle's hints and auto play read, so the home's life never
// changes a battle. [min, max) for whole numbers, [min, max] for others.
int Random(int min, int max);
float Random(float min, float max);

}  // namespace home_scene

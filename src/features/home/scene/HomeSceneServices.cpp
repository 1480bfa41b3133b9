/*
 * Puts small free functions between the home scene and the guide, window, sound, icon and template
 * services. A null node, a missing navigator or a failed lookup ends in a no-op or a null or false
 * answer, so callers can chain these calls without checks. The only state held here is one random
 * stream, which both Random overloads share.
 */
#include "features/home/scene/HomeSceneServices.h"

#include <random>

#include "assets/managers/AssetItemManager.h"
#include "ui/ViewTemplateLoader.h"
#include "assets/media/SoundManager.h"
#include "ui/LayerManager.h"
#include "ui/ResourcePath.h"
#include "ui/UGUIHelper.h"
#include "ui/UITwoManager.h"
#include "state/StateHooks.h"
#include "features/hud/HudSources.h"
#include "ui/DialogServices.h"

namespace home_scene {

bool IsGuide() { return StateHooks::IsGuide(); }
void GuideNext() { StateHooks::GuideNext(); }
int GuideId() { return HudSources::GuideId(); }
engine::SceneObject* GuideTarget() { return DialogServices::GuideManagerGetGuideTf(); }

bool GuideLetsThrough(const engine::Transform& owner) {
    if (!IsGuide()) return true;
    engine::SceneObject* target = GuideTarget();
    // Only the direct parent counts: a target nested deeper under the owner does not pass. While a
    // guide runs with no target registered, no owner passes.
    return target && target->transform().parent() == &owner;
}

bool IsWindowOpen(int windowId) { return UITwoManager::Navigator && UITwoManager::IsOpen(windowId); }

void HideWindow(int windowId) {
    if (IsWindowOpen(windowId)) UITwoManager::HideWindow(windowId);
}

void ShowWindow(int windowId, std::any data) {
    if (UITwoManager::Navigator) UITwoManager::ShowWindow(windowId, std::move(data));
}

void PlaySound(int soundId) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(soundId);
}

bool SetIcon(engine::Image* image, IconType set, const std::string& name) {
    if (!image || name.empty()) return false;
    engine::SpritePtr sprite;
    try {
        sprite = AssetItemManager_IconObjectDictionary::Instance().GetIconSprite(set, name);
    } catch (const std::exception&) {
        return false;  // the icon sets are not loaded (a run without assets)
    }
    if (!sprite) return false;
    image->set_sprite(sprite);
    return true;
}

engine::SceneObject* Instantiate(std::string_view templatePath, engine::Transform* parent) {
    // The window layer's loader: the one the screens' own views come through.
    auto prefab = ViewTemplateLoader::Load(ResourcePath::GetUIPrefabPath(templatePath));
    if (!prefab) return nullptr;
    return UGUIHelper::AddChild(parent ? &parent->gameObject() : nullptr, prefab.get(), true);
}

engine::Transform* OverlayContainer(std::string_view name) {
    engine::Transform* layer = LayerManager::Instance().GetLayerContainer(LayerType::ScreenLayer);
    if (!layer) return nullptr;
    return layer->Find(std::string("ScreenContainer/") + std::string(name));
}

engine::SceneObject* Child(engine::SceneObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void SetActive(engine::SceneObject* o, bool active) {
    // Compares the object's own flag, not whether its parents are active, so repeated calls from a
    // refresh cost no needless switch.
    if (o && o->activeSelf() != active) o->SetActive(active);
}

namespace {
std::mt19937& Stream() {
    // The fixed seed gives the same draws in each run as long as the calls come in the same order;
    // one more draw anywhere shifts those after it.
    static std::mt19937 stream(20261228u);
    return stream;
}
}  // namespace

int Random(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends, hence max - 1: Random(0, 3) gives 0, 1 or 2. The
    // check above keeps the range from turning upside down.
    return std::uniform_int_distribution<int>(min, max - 1)(Stream());
}

float Random(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Stream());
}

}  // namespace home_scene

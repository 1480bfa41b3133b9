/*
 * Fits root canvases to the screen or to a camera's view, and answers what depends on where an
 * object stands in the tree: scale, sorting, camera, group alpha and input gating. Awake,
 * OnEnable, LateUpdate and ForceUpdateCanvases go through FitToScreen, which stores the scale
 * factor that nested canvases later read from their root. Pointer points take the way back,
 * through the root's camera when one is active. The sorting layer and render layer names live in
 * tables shared by the whole program.
 */
#include "engine/Canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/UiRuntime.h"

namespace engine {

namespace {
// The search starts at the parent object, so a canvas does not find itself; null means it is a
// root.
const Canvas* ParentCanvas(const Canvas& canvas) {
    const SceneObject* p = canvas.gameObject().parent();
    return p ? p->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::rootCanvas() {
    Canvas* c = this;
    while (const Canvas* p = ParentCanvas(*c)) c = const_cast<Canvas*>(p);
    return *c;
}

// Climbs to the nearest canvas that overrides sorting and ends at the root if none does.
const Canvas& Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        const Canvas* p = ParentCanvas(*c);
        if (!p) break;
        c = p;
    }
    return *c;
}

// A nested canvas with order 5 and no override, under a root with order 2, gives 2; its own 5 is
// kept but has no effect until it overrides sorting.
int Canvas::sortingOrder() const {
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    return sortingCanvas().sortingOrder_;
}

// Looked up by name on each call, so the id follows a later SortingLayer::Define.
int Canvas::sortingLayerID() const { return SortingLayer::NameToID(sortingCanvas().sortingLayerName); }

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
    return scaleFactor_;
}

// A camera that is gone, disabled or on an inactive object counts as none, and the canvas then
// falls back to standing in screen pixels.
Camera* Canvas::rootCamera() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    if (root.renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = root.worldCamera.get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

Camera* Canvas::CameraOf(const SceneObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCamera() : nullptr;
}

UiPlacement Canvas::ScreenPlacement(const UiPlacement& world) const {
    Camera* camera = rootCamera();
    if (!camera) return world;
    // As an overlay root stands: its centre's screen point, facing the screen, in pixels of its
    // scale factor; so what a camera canvas shows lands on the same pixels an overlay's would.
    UiPlacement screen;
    const Vector3 at = camera->WorldToScreenPoint(world.position);
    screen.position = {at.x, at.y, 0.0f};
    // A factor of zero or less is replaced by 1, as in FitToScreen, so both agree on the size of a
    // canvas unit.
    const float s = scaleFactor() > 0.0f ? scaleFactor() : 1.0f;
    screen.scale = {s, s, s};
    screen.rect = world.rect;
    return screen;
}

Vector2 Canvas::ScreenToLocal(const RectTransform& rect, Vector2 screen) {
    const Camera* camera = CameraOf(rect.gameObject());
    if (!camera) return rect.WorldToLocal(screen);
    Vector2 local;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local);
    return local;
}

bool Canvas::ContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
    return rect.rect().Contains(ScreenToLocal(rect, screen));
}

void Canvas::Awake() {
    UiRuntime::Ensure();
    FitToScreen();
}

// Nested and world-space canvases keep the rectangle they have. For an overlay of 1920 x 1080
// pixels at scale 2, the size becomes 960 x 540 units and the centre stands at (960, 540).
void Canvas::FitToScreen() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    Camera* camera = rootCamera();
    const Rect pixels = camera ? camera->pixelRect() : Rect{0.0f, 0.0f, static_cast<float>(Screen::width()),
                                                            static_cast<float>(Screen::height())};
    float w = pixels.width;
    float h = pixels.height;
    // A scaler on the same object overwrites the stored factor at each fit; without one, the value
    // from SetScaleFactor stays. This must come before the size is set, which divides by it.
    if (auto* scaler = GetComponent<CanvasScaler>()) scaleFactor_ = scaler->ComputeScale(w, h);
    float s = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / s, h / s});
    if (!camera) {
        rt->SetLocalScale({s, s, s});
        rt->SetLocalRotation(Quaternion::identity());
        rt->SetPosition({w / 2.0f, h / 2.0f, 0.0f});
        return;
    }
    // The canvas fills the camera's view at the plane distance: one screen pixel is the view's
    // height there over the pixel height.
    const float distance = planeDistance;
    const float halfHeight = camera->orthographic
                                 ? camera->orthographicSize
                                 : distance * std::tan(camera->fieldOfView * 0.5f * 3.14159265358979f / 180.0f);
    // With an orthographicSize of 5 and 1000 pixels of height, a pixel is 0.01 world units. At s =
    // 2 the local scale is 0.02, and the 500 units of canvas height span the view's full 10.
    const float unitsPerPixel = h > 0.0f ? halfHeight * 2.0f / h : 1.0f;
    rt->SetLocalScale({s * unitsPerPixel, s * unitsPerPixel, s * unitsPerPixel});
    // The canvas turns with the camera, so it stays square to the view, centred on it at the plane
    // distance.
    rt->SetRotation(camera->transform().rotation());
    rt->SetPosition(camera->ViewportToWorldPoint({0.5f, 0.5f, distance}));
}

// The fit comes before the rebuilds, so pending layouts work from this frame's size.
void Canvas::LateUpdate() {
    FitToScreen();
    if (isRootCanvas()) {
        LayoutRebuilder::RebuildPending();
        Graphic::RebuildPending();
    }
}

// Fits the canvases found first and then rebuilds once for all of them, for callers that need
// sizes before the next LateUpdate.
void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : SceneObject::FindObjectsOfType<Canvas>()) canvas->FitToScreen();
    LayoutRebuilder::RebuildPending();
    Graphic::RebuildPending();
}

// Take an 800 x 600 reference on a 1600 x 600 screen: the width ratio is 2 and the height ratio 1.
// Expand gives 1, so the whole reference fits; Shrink gives 2, so it covers the screen. Matching
// gives 2 at 0, about 1.41 at 0.5 and 1 at 1.
float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ConstantPhysicalSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // A reference without a positive size has no ratio to follow, and dividing by zero is avoided.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float wr = screenWidth / referenceResolution.x;
    float hr = screenHeight / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(wr, hr);
        case ScreenMatchMode::Shrink: return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Interpolated in log space so that 0.5 treats width and height alike.
    float lw = std::log2(wr);
    float lh = std::log2(hr);
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

float CanvasGroup::GroupAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha;
            if (g->ignoreParentGroups) return alpha;
        }
    }
    return alpha;
}

namespace {
// The first enabled group up the tree that turns the flag off wins, until a group that ignores its parents.
bool GroupsAllow(const SceneObject& object, bool CanvasGroup::*flag) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that ignores its parents can still
            // refuse for itself.
            if (!(g->*flag)) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const SceneObject& object) { return GroupsAllow(object, &CanvasGroup::interactable); }

bool CanvasGroup::AllowsRaycast(const SceneObject& object) { return GroupsAllow(object, &CanvasGroup::blocksRaycasts); }

namespace {
// A layer's id is its position in this list. Being a local static, the list is built on first use.
std::vector<std::string>& SortingLayers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
std::map<int, std::string>& LayerNames() {
    static std::map<int, std::string> names{{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},
                                            {4, "Water"},   {5, "UI"}};
    return names;
}
}  // namespace

// An unknown name gives 0, the same as "Default", so the result cannot tell the two apart.
int SortingLayer::NameToID(const std::string& name) {
    auto& layers = SortingLayers();
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? 0 : static_cast<int>(it - layers.begin());
}

int SortingLayer::GetLayerValueFromName(const std::string& name) { return NameToID(name); }

std::string SortingLayer::IDToName(int id) {
    auto& layers = SortingLayers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[static_cast<std::size_t>(id)] : "Default";
}

// Replaces the earlier list, so ids obtained before may now mean other layers. {"Back", "Front"}
// gives Back 1 and Front 2; a "Default" in the input is skipped to keep its id at 0.
void SortingLayer::Define(const std::vector<std::string>& namesInOrder) {
    auto& layers = SortingLayers();
    layers = {"Default"};
    for (const auto& n : namesInOrder)
        if (n != "Default") layers.push_back(n);
}

// If two layers share a name, the lowest number wins, since the map is walked in key order.
int LayerMask::NameToLayer(const std::string& name) {
    for (const auto& [layer, n] : LayerNames())
        if (n == name) return layer;
    return -1;
}

// An unnamed layer, such as 3 before it is defined, gives an empty string.
std::string LayerMask::LayerToName(int layer) {
    auto it = LayerNames().find(layer);
    return it == LayerNames().end() ? std::string{} : it->second;
}

void LayerMask::Define(int layer, const std::string& name) { LayerNames()[layer] = name; }

}  // namespace engine

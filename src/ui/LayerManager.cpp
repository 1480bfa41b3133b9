#include "ui/LayerManager.h"

#include <array>

#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "foundation/GlobalConstants.h"
#include "foundation/RunPlatformHelper.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace {
constexpr std::array<const char*, 9> kLayerNames = {"SoundLayer",  "BackGroundLayer", "ScreenLayer",
                                                    "FaceLayer",   "WindowLayer",     "EffectLayer",
                                                    "TipLayer",    "GuideLayer",      "TopLayer"};

// The UI root is drawn by the UI camera, so the UI stands in world units: a hundred reference
// pixels to the unit, the scale its pictures are made at. A scene that brings its own camera
// keeps it; a headless run gets one that clears nothing, so the screen looks as it always did.
// The camera sees orthographically, so its distance changes nothing drawn; it stands close, so
// that the short rays scene taps cast from it reach the scene items on the UI's plane.
constexpr float kUIPlaneDistance = 10.0f;

void DrawByUICamera(engine::Canvas& canvas) {
    if (canvas.rootCamera()) return;
    canvas.planeDistance = kUIPlaneDistance;
    engine::Camera* camera = GlobalConstants::UICamera();
    if (!camera) {
        engine::SceneObject* eye = engine::SceneObject::Create(std::string(GlobalConstants::UICameraName));
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        const float scale = canvas.scaleFactor() > 0.0f ? canvas.scaleFactor() : 1.0f;
        camera->orthographicSize =
            static_cast<float>(engine::Screen::height()) / 2.0f / (canvas.referencePixelsPerUnit * scale);
        camera->clearFlags = engine::Camera::ClearFlags::Depth;
        // The canvas stands at the plane distance in front: the UI's world origin is the screen's centre.
        eye->transform().SetPosition({0.0f, 0.0f, -canvas.planeDistance});
    }
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    canvas.FitToScreen();
}

void fillParent(engine::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}
}  // namespace

const char* LayerTypeName(LayerType type) { return kLayerNames[static_cast<std::size_t>(type)]; }

void LayerManager::Initialize() {
    if (!uiRoot_) {
        engine::SceneObject* root = engine::SceneObject::Find("UIRoot");
        if (!root) {
            // A headless run has no scene file that brings the root along.
            root = engine::SceneObject::Create("UIRoot");
            root->AddComponent<engine::RectTransform>();
            root->AddComponent<engine::Canvas>();
            // The screens' layer has no canvas of its own: pointers reach its views through the root's.
            root->AddComponent<engine::GraphicRaycaster>();
        }
        uiRoot_ = root;
        if (auto* canvas = root->GetComponent<engine::Canvas>()) DrawByUICamera(*canvas);
        if (engine::SceneObject* edit = engine::SceneObject::Find("UIEdit")) engine::Object::DestroyImmediate(edit);
    }
    engine::SceneObject* root = uiRoot_.get();
    for (int value = 0; value < static_cast<int>(kLayerNames.size()); ++value) {
        if (root->transform().Find(kLayerNames[value])) continue;
        auto* layer = engine::SceneObject::Create(kLayerNames[value]);
        layer->SetLayer(root->layer());
        auto* rect = layer->AddComponent<engine::RectTransform>();
        layer->SetParent(root, false);
        rect->SetLocalPosition({0, 0, 0});
        rect->SetLocalScale({1, 1, 1});
        fillParent(*rect);
        int order = value * 10 - 20;
        if (order >= 1) {
            auto* canvas = layer->AddComponent<engine::Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(order);
            layer->AddComponent<engine::GraphicRaycaster>();
        }
    }
}

void LayerManager::InitAspectRatio() {
    float notch = aspect_ ? aspect_->NotchHeight : 0.0f;
    bool tall = RunPlatformHelper::IsAndroid() || RunPlatformHelper::IsWindowsEditor();
    aspect_ = std::make_unique<AspectRatioInfo>(tall ? engine::Vector2{1, 2.5f} : engine::Vector2{1, 1.93f},
                                                engine::Vector2{3, 4}, engine::Vector2{1080, 1920});
    aspect_->SetNotchHeight(notch);
    aspect_->CalculationNowResolution(static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height()));
}

void LayerManager::InitCanvasScale(engine::CanvasScaler& scaler) {
    InitAspectRatio();
    scaler.matchWidthOrHeight = aspect_->IsEnlargeWidth ? 1.0f : 0.0f;
    scaler.referenceResolution = aspect_->NowResolution;
}

engine::Transform* LayerManager::GetLayerContainer(LayerType type) const {
    engine::SceneObject* root = uiRoot_.get();
    return root ? root->transform().Find(LayerTypeName(type)) : nullptr;
}

void LayerManager::AddToLayer(LayerType type, engine::SceneObject& object, bool useParentPos) {
    if (engine::Transform* layer = GetLayerContainer(type)) object.transform().SetParent(layer, useParentPos);
}

void LayerManager::HideLayer(LayerType type) {
    if (engine::Transform* layer = GetLayerContainer(type)) layer->gameObject().SetActive(false);
}

void LayerManager::ShowLayer(LayerType type) {
    if (engine::Transform* layer = GetLayerContainer(type)) layer->gameObject().SetActive(true);
}

void LayerManager::Clean(const std::map<std::string, bool>* exclude) {
    UITwoManager::HideAllWindow(true, true);
    UIOneManager::HideAllScreen(true, true);
    for (int value = 0; value < static_cast<int>(kLayerNames.size()); ++value) {
        auto type = static_cast<LayerType>(value);
        engine::Transform* layer = Instance().GetLayerContainer(type);
        if (!layer) continue;
        bool keepAll = exclude && (type == LayerType::TipLayer || type == LayerType::TopLayer);
        if (keepAll) continue;
        for (int i = layer->childCount() - 1; i >= 0; --i) {
            engine::SceneObject& child = layer->GetChild(i)->gameObject();
            if (exclude) {
                std::string name = child.name();
                if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
                if (exclude->contains(name)) continue;
            }
            engine::Object::Destroy(&child);
        }
    }
}

void LayerManager::ResetRun() {
    uiRoot_.reset();
    Instance().aspect_.reset();
}

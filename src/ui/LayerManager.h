#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "foundation/Singleton.h"
#include "ui/AspectRatioInfo.h"

// The layer containers under the UI root, bottom to top.
enum class LayerType : int {
    SoundLayer = 0,
    BackGroundLayer = 1,
    ScreenLayer = 2,
    FaceLayer = 3,
    WindowLayer = 4,
    EffectLayer = 5,
    TipLayer = 6,
    GuideLayer = 7,
    TopLayer = 8,
};

const char* LayerTypeName(LayerType type);

// Builds the fixed stack of layers and holds the screen-shape record the canvas and the views use.
class LayerManager : public Singleton<LayerManager> {
public:
    // Finds the UI root (made when the scene has none) and adds the nine layers once.
    static void Initialize();
    // Rebuilds the screen-shape record from the current screen, keeping the notch height, and
    // points the canvas scaler at its reference resolution.
    void InitCanvasScale(engine::CanvasScaler& scaler);
    // The same record computation without a scaler (start-up before the canvas exists, tests).
    void InitAspectRatio();

    engine::Transform* GetLayerContainer(LayerType type) const;
    void AddToLayer(LayerType type, engine::SceneObject& object, bool useParentPos);
    void HideLayer(LayerType type);
    void ShowLayer(LayerType type);
    // Closes every window and screen with dispose and empties the layers; children whose name
    // (without "(Clone)") is in `exclude`, and everything in the tip and top layers, stay when an
    // exclude map is given.
    static void Clean(const std::map<std::string, bool>* exclude = nullptr);

    static engine::SceneObject* UIRootObject() { return uiRoot_.get(); }
    const AspectRatioInfo* UIAspectRatioInfo() const { return aspect_.get(); }
    AspectRatioInfo* UIAspectRatioInfo() { return aspect_.get(); }

    // Forgets the root and the record, for a new engine run (tests, tools).
    static void ResetRun();

private:
    inline static engine::WeakRef<engine::SceneObject> uiRoot_;
    std::unique_ptr<AspectRatioInfo> aspect_;
};

#pragma once
// Canvases hold the UI: a root canvas covers the screen (its rectangle is the
// screen divided by the scale factor), nested canvases draw with their parent
// unless they override sorting. Canvas groups fade and gate a subtree.
// An overlay root stands in screen pixels. A camera-mode root with a camera
// stands at the camera's plane distance in the camera's world units (2 x
// orthographicSize / screen height per pixel), and that camera draws it and
// maps pointers onto it; without a camera it stands as an overlay does.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiGeometry.h"
#include "engine/UiPlacement.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Copyable<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;
    float referencePixelsPerUnit = 100.0f;
    std::string sortingLayerName = "Default";
    // The camera of a camera-mode canvas; not owned.
    WeakRef<Camera> worldCamera;

    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // A nested canvas without override sorting draws in its root's order.
    int sortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int sortingLayerID() const;

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The canvas whose order this one draws in: itself when it sorts on its own.
    const Canvas& sortingCanvas() const;
    float scaleFactor() const;
    void SetScaleFactor(float f) { scaleFactor_ = f; }

    // The camera that draws this canvas's root and maps screen points onto it; null when the
    // root stands in screen pixels.
    Camera* rootCamera() const;
    // The same for the canvas an object is under.
    static Camera* CameraOf(const SceneObject& object);
    // Where this root canvas stands on its camera's screen, from where it stands in the world;
    // the world placement itself when no camera draws it.
    UiPlacement ScreenPlacement(const UiPlacement& world) const;
    // A screen point in a rectangle's own space, through the camera of its canvas when one draws
    // it (world and screen are one under an overlay canvas).
    static Vector2 ScreenToLocal(const RectTransform& rect, Vector2 screen);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screen);

    // Sizes root canvases to the screen and rebuilds pending layouts and graphics.
    static void ForceUpdateCanvases();
    // Sizes this root canvas to the screen now.
    void FitToScreen();

protected:
    void Awake() override;
    void OnEnable() override { FitToScreen(); }
    void LateUpdate() override;

private:
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

// The scale of a root canvas: a fixed factor, or one that fits a reference
// resolution by width, by height or between them.
class CanvasScaler : public Copyable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    float ComputeScale(float screenWidth, float screenHeight) const;
};

class CanvasGroup : public Copyable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The product of the groups from the object up to the first that ignores its parents.
    static float GroupAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycast(const SceneObject& object);
};

// Marks a canvas whose graphics receive pointer events.
class GraphicRaycaster : public Copyable<GraphicRaycaster> {
public:
    bool ignoreReversedGraphics = true;
};

// Sorting layers by name, in drawing order; "Default" is always there with id 0.
struct SortingLayer {
    static int NameToID(const std::string& name);
    static int GetLayerValueFromName(const std::string& name);
    // "Default" for an id never defined.
    static std::string IDToName(int id);
    static void Define(const std::vector<std::string>& namesInOrder);
};

// Render layers of scene objects by name.
struct LayerMask {
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void Define(int layer, const std::string& name);
};

}  // namespace engine

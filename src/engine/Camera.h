#pragma once
// A camera: where the scene is seen from and how its points map to the
// screen. Screen points are pixels from the lower-left corner of the target
// (the screen, or the camera's target texture); viewport points run from 0 to
// 1 over the camera's part of it; a screen or viewport z is the distance in
// front of the camera. Enabled cameras are listed in the order they were
// enabled; `main` is the first tagged "MainCamera".

#include <vector>

#include "engine/Component.h"
#include "engine/Plane.h"
#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

namespace engine {

class RenderTarget;
class RenderTexture;

class Camera : public Copyable<Camera> {
public:
    enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view's height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;             // cameras render from the lowest depth up
    int cullingMask = -1;           // layers whose canvases this camera draws
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // the viewport, as fractions of the target
    // Where Render draws when set; the screen otherwise. Not owned.
    RenderTexture* targetTexture = nullptr;


    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // Draws what this camera sees into its target now, then lets the
    // post-render handlers on its object draw over it.
    void Render();
    // The same into a given target.
    void RenderInto(RenderTarget& target);

    static Camera* main();
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // The camera rendering right now (inside Render), else null.
    static Camera* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Components on a camera's object that draw after the camera has rendered.
class IPostRenderHandler {
public:
    virtual ~IPostRenderHandler() = default;
    virtual void OnPostRender() = 0;
};

}  // namespace engine

/*
 * Converts points between world, viewport and screen space, and runs a camera's drawing. Viewport
 * coordinates go from 0 to 1 across the camera's pixel rectangle, and z carries the distance in
 * front of the camera through the conversions. Enabled cameras register in one shared list, and a
 * second shared pointer names the camera being drawn.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineLog.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace engine {

namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera*& CurrentCamera() {
    static Camera* current = nullptr;
    return current;
}

}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
    auto& cameras = Enabled();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    // Keeps the shared pointer from naming a camera that is no longer enabled.
    if (CurrentCamera() == this) CurrentCamera() = nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

// The first tagged camera in order of enabling wins; disabling and enabling one again moves it to
// the back.
Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::current() { return CurrentCamera(); }

Rect Camera::pixelRect() const {
    float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    // The rect is a fraction of the target: x 0.5 and width 0.5 on an 800 pixel wide target give x
    // 400 and width 400.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Half the view's size at a distance in front of the camera.
static Vector2 HalfExtent(const Camera& c, float distance) {
    // A 90 degree field of view at distance 10 gives a half height of 10, and with an aspect of 2
    // a half width of 20. An orthographic view ignores the distance.
    float halfH = c.orthographic ? c.orthographicSize : distance * std::tan(c.fieldOfView * 0.5f * Quaternion::kDegToRad);
    return {halfH * c.aspect(), halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    Vector2 half = HalfExtent(*this, local.z);
    // A perspective view has no size at distance zero, so the centre is returned instead of
    // dividing by zero. Behind the camera the half sizes turn negative and mirror x and y, so
    // callers need to look at the sign of z.
    if (half.x == 0.0f || half.y == 0.0f) return {0.5f, 0.5f, local.z};
    return {(local.x / half.x + 1.0f) * 0.5f, (local.y / half.y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Undoes WorldToViewportPoint: with a half width of 10, x 0.75 becomes 5 to the right of the
    // camera.
    Vector2 half = HalfExtent(*this, viewport.z);
    Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    // The direction is of unit length already; the ray's own constructor would normalise it again.
    Ray ray;
    ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    Vector3 d = ray.origin - transform().position();
    float len = d.magnitude();
    // Perspective rays fan out from the camera's position; orthographic ones all run along its
    // forward axis. That axis also serves when the near plane lies at the camera itself and leaves
    // no direction to measure.
    ray.direction = !orthographic && len > 0 ? d / len : transform().forward();
    return ray;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::RenderInto(RenderTarget& target) {
    Camera* before = CurrentCamera();
    CurrentCamera() = this;
    SceneRenderer::RenderCamera(*this, target);
    RenderTarget* active = RenderTarget::active();
    // Handlers run after the scene is drawn and with this target active, so what they draw lands
    // on top of it. The previous target and camera are put back afterwards, which lets a handler
    // render another camera in between.
    RenderTarget::SetActive(&target);
    for (int i = 0; i < gameObject().componentCount(); ++i) {
        Component* c = gameObject().GetComponentAt(i);
        if (auto* handler = dynamic_cast<IPostRenderHandler*>(c); handler && c->enabled()) handler->OnPostRender();
    }
    RenderTarget::SetActive(active);
    CurrentCamera() = before;
}

void Camera::Render() {
    RenderTarget* target = targetTexture ? targetTexture : SceneRenderer::screen();
    if (!target) {
        EngineLog::Warning("Camera.Render: no target texture and no screen to draw on");
        return;
    }
    RenderInto(*target);
}

}  // namespace engine

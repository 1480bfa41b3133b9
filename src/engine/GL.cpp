#include "engine/GL.h"

#include <SDL2/SDL.h>

#include "engine/Camera.h"
#include "engine/RenderTarget.h"

namespace engine {

bool GL::Lines(const std::vector<std::pair<Vector3, Vector3>>& segments, Color color) {
    Camera* camera = Camera::current();
    RenderTarget* target = RenderTarget::active();
    if (!camera || !target) return false;
    auto byte = &RenderTarget::ColorByte;
    SDL_Renderer* r = target->renderer();
    SDL_SetRenderDrawColor(r, byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    const float h = static_cast<float>(target->height());
    for (const auto& [a, b] : segments) {
        Vector3 sa = camera->WorldToScreenPoint(a), sb = camera->WorldToScreenPoint(b);
        SDL_RenderDrawLineF(r, sa.x, h - sa.y, sb.x, h - sb.y);
    }
    return true;
}

}  // namespace engine

/*
 * Projects world-space segments through the current camera and draws them on the active target,
 * appends them as one call to an open recording, or does both; a dry pass skips the drawing.
 */
#include "engine/GL.h"

#include <SDL2/SDL.h>

#include "engine/Camera.h"
#include "engine/DrawCalls.h"
#include "engine/RenderTarget.h"

namespace engine {

bool GL::Lines(const std::vector<std::pair<Vector3, Vector3>>& segments, Color color) {
    Camera* camera = Camera::current();
    RenderTarget* target = RenderTarget::active();
    if (!camera || !target) return false;
    auto byte = &RenderTarget::ColorByte;
    SDL_Renderer* r = target->renderer();
    const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    const bool draw = !DrawCalls::dry();
    std::vector<DrawCall>* calls = DrawCalls::recording();
    if (draw) SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    DrawCall lines;
    lines.kind = DrawCall::Kind::Lines;
    lines.color = c;
    const float h = static_cast<float>(target->height());
    for (const auto& [a, b] : segments) {
        Vector3 sa = camera->WorldToScreenPoint(a), sb = camera->WorldToScreenPoint(b);
        // Projected points count y up from the bottom while the renderer counts down from the top,
        // so y is flipped: at height 100, y 30 lands on 70.
        if (draw) SDL_RenderDrawLineF(r, sa.x, h - sa.y, sb.x, h - sb.y);
        if (calls) {
            lines.vertices.push_back({{sa.x, h - sa.y}, c, {0, 0}});
            lines.vertices.push_back({{sb.x, h - sb.y}, c, {0, 0}});
        }
    }
    if (calls) calls->push_back(std::move(lines));
    return true;
}

}  // namespace engine

#pragma once
// A frame's draw calls recorded once from the scene renderer and issued straight to SDL: the
// reference of the screen benchmarks, the least a frame of those calls costs (no walk, no sort, no
// layout, textures and text runs already made).
#include <SDL2/SDL.h>

#include <vector>

#include "engine/Canvas.h"
#include "engine/DrawCalls.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"

namespace bench {

// The calls of one frame of the screen as it stands, drawn into the target they will be issued to
// (a first frame before the recorded one makes what a frame makes once).
inline std::vector<engine::DrawCall> RecordFrame(engine::RenderTexture& target) {
    std::vector<engine::DrawCall> recorded;
    engine::Canvas::ForceUpdateCanvases();
    engine::SceneRenderer::RenderScreen(target);
    engine::DrawCalls::Record(&recorded);
    engine::SceneRenderer::RenderScreen(target);
    engine::DrawCalls::Record(nullptr);
    return recorded;
}

inline void Issue(SDL_Renderer* r, const std::vector<engine::DrawCall>& calls) {
    for (const engine::DrawCall& c : calls) engine::DrawCalls::IssuePlain(r, c);
}

}  // namespace bench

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
    using engine::DrawCall;
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Kind::Clear:
                SDL_RenderSetClipRect(r, nullptr);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(r);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                break;
            case DrawCall::Kind::Clip: SDL_RenderSetClipRect(r, &c.clip); break;
            case DrawCall::Kind::Unclip: SDL_RenderSetClipRect(r, nullptr); break;
            case DrawCall::Kind::Fill:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_SetRenderDrawBlendMode(r, c.blend);
                SDL_RenderFillRectF(r, &c.destination);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                break;
            case DrawCall::Kind::Copy:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyF(r, c.texture, &c.source, &c.destination);
                break;
            case DrawCall::Kind::CopyEx:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyExF(r, c.texture, &c.source, &c.destination, c.angle, nullptr, c.flip);
                break;
            case DrawCall::Kind::Geometry:
                if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                                   static_cast<int>(c.indices.size()));
                break;
            case DrawCall::Kind::Lines:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                for (std::size_t i = 0; i + 1 < c.vertices.size(); i += 2)
                    SDL_RenderDrawLineF(r, c.vertices[i].position.x, c.vertices[i].position.y, c.vertices[i + 1].position.x,
                                        c.vertices[i + 1].position.y);
                break;
        }
    }
}

}  // namespace bench

#include "engine/DrawCalls.h"

#include "engine/RenderTarget.h"

namespace engine {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool SameCall(const DrawCall& a, const DrawCall& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.blend != b.blend || !SameColor(a.color, b.color)) return false;
    switch (a.kind) {
        case DrawCall::Kind::Clear: case DrawCall::Kind::Unclip: return true;
        case DrawCall::Kind::Clip: return SameRect(a.clip, b.clip);
        case DrawCall::Kind::Fill: return SameRect(a.destination, b.destination);
        case DrawCall::Kind::Copy: return SameRect(a.source, b.source) && SameRect(a.destination, b.destination);
        case DrawCall::Kind::CopyEx:
            return SameRect(a.source, b.source) && SameRect(a.destination, b.destination) && a.angle == b.angle &&
                   a.flip == b.flip;
        case DrawCall::Kind::Geometry: case DrawCall::Kind::Lines:
            if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
            for (std::size_t i = 0; i < a.vertices.size(); ++i)
                if (!SameVertex(a.vertices[i], b.vertices[i])) return false;
            return true;
    }
    return false;
}

}  // namespace

bool DrawCalls::Same(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameCall(a[i], b[i])) return false;
    return true;
}

void DrawCalls::IssuePlain(SDL_Renderer* r, const DrawCall& c) {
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
        case DrawCall::Kind::CopyEx:
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.kind == DrawCall::Kind::Copy) SDL_RenderCopyF(r, c.texture, &c.source, &c.destination);
            else SDL_RenderCopyExF(r, c.texture, &c.source, &c.destination, c.angle, nullptr, c.flip);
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

// Each call as the scene renderer makes it, with the state it set before it: the target's own
// clears, fills and copies first, SDL's where they decline, so the pixels are those of a direct frame.
void DrawCalls::Issue(RenderTarget& target, const std::vector<DrawCall>& calls) {
    SDL_Renderer* r = target.renderer();
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Kind::Clear: target.ClearTo(c.color); break;
            case DrawCall::Kind::Fill:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                if (c.color.a == 255 ? !target.ReplaceFill(c.destination, c.color) : !target.BlendFill(c.destination, c.color))
                    IssuePlain(r, c);
                break;
            case DrawCall::Kind::Copy:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (!target.DirectCopy(c.texture, c.source, c.destination, c.color, c.blend != SDL_BLENDMODE_NONE))
                    SDL_RenderCopyF(r, c.texture, &c.source, &c.destination);
                break;
            default: IssuePlain(r, c); break;
        }
    }
}

}  // namespace engine

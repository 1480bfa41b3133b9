#pragma once
// The drawing calls the scene renderer issues to SDL, as a list: what a frame asks of SDL once the
// scene has been walked, sorted and laid out. While a list is being recorded every call the
// renderer makes is also appended to it, so the same frame can be issued again straight to SDL.

#include <SDL2/SDL.h>

#include <vector>

namespace engine {

struct DrawCall {
    enum class Kind { Clear, Clip, Unclip, Fill, Copy, CopyEx, Geometry };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_Rect clip{};
    SDL_FRect destination{};
    SDL_Color color{255, 255, 255, 255};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

class DrawCalls {
public:
    // Starts (a list) or stops (null) recording the renderer's calls.
    static void Record(std::vector<DrawCall>* calls) { recording() = calls; }
    static std::vector<DrawCall>*& recording() {
        static std::vector<DrawCall>* calls = nullptr;
        return calls;
    }
};

}  // namespace engine

#pragma once
// The drawing calls the scene renderer issues to SDL, as a list: what a frame asks of SDL once the
// scene has been walked, sorted and laid out. While a list is being recorded every call the
// renderer makes is also appended to it, so the same frame can be issued again straight to SDL.
// A dry recording only lists the calls and draws nothing: a window compares a frame's list with
// the one it showed last and draws only a frame that would look different.

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

class RenderTarget;

struct DrawCall {
    enum class Kind { Clear, Clip, Unclip, Fill, Copy, CopyEx, Geometry, Lines };
    Kind kind = Kind::Copy;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_Rect clip{};
    SDL_FRect destination{};
    SDL_Color color{255, 255, 255, 255};
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;  // of geometry; of lines, the ends of each segment in turn
    std::vector<int> indices;
};

class DrawCalls {
public:
    // Starts (a list) or stops (null) recording the renderer's calls; a dry one draws nothing.
    static void Record(std::vector<DrawCall>* calls, bool dry = false) {
        recording() = calls;
        dryRun() = calls && dry;
    }
    static std::vector<DrawCall>*& recording() {
        static std::vector<DrawCall>* calls = nullptr;
        return calls;
    }
    static bool dry() { return dryRun(); }

    // Issues recorded calls to the target they were recorded for, as the renderer issued them:
    // the same pixels as the frame drawn directly. The textures they name must still be the
    // target's, so the list is issued in the frame it was recorded in.
    static void Issue(RenderTarget& target, const std::vector<DrawCall>& calls);
    static void IssueOne(RenderTarget& target, const DrawCall& call);
    // One recorded call straight to SDL's renderer, with the state it needs.
    static void IssuePlain(SDL_Renderer* renderer, const DrawCall& call);
    // Whether two lists ask for the same drawing, call for call (the textures by identity).
    static bool Same(const std::vector<DrawCall>& a, const std::vector<DrawCall>& b);
    // The parts (renderer units, rows from the top, within width x height) where `next` may draw
    // other pixels than `shown`: about every call of either list that the other lacks at its place,
    // a little wider than the call reaches, overlapping parts joined and, past `most` of them, all
    // joined in one. False where no such parts can be told (a clear or a clip that differs): the
    // whole frame differs.
    static bool Changed(const std::vector<DrawCall>& shown, const std::vector<DrawCall>& next, int width, int height,
                        std::size_t most, std::vector<SDL_Rect>& parts);
    // `bound` grown until no call that SDL samples from where a clip cuts it (a scaled or turned
    // copy, a line, geometry) crosses its edge: within it, such calls are drawn uncut.
    static SDL_Rect Uncut(const std::vector<DrawCall>& calls, int width, int height, SDL_Rect bound);
    // Issues the calls as Issue does, within `bound` alone: every clip is cut to it and a clear
    // fills it, so the pixels inside are those of the whole frame (for a bound made by Uncut) and
    // those outside are left as they were.
    static void IssueWithin(RenderTarget& target, const std::vector<DrawCall>& calls, const SDL_Rect& bound);

private:
    static bool& dryRun() {
        static bool dry = false;
        return dry;
    }
};

}  // namespace engine

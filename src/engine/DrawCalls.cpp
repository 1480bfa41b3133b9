#include "engine/DrawCalls.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// How far past a call's rectangle its pixels may reach (filtering, a line's width, the scissor's
// rounding to the window's pixels), in renderer units.
constexpr float kReach = 3.0f;

// The rectangle a call may draw in; false for a clear or a clip, whose reach is the whole frame.
bool Reach(const DrawCall& c, int width, int height, SDL_Rect& out) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (c.kind) {
        case DrawCall::Kind::Clear: case DrawCall::Kind::Clip: case DrawCall::Kind::Unclip: return false;
        case DrawCall::Kind::Fill: case DrawCall::Kind::Copy:
            x0 = c.destination.x, y0 = c.destination.y;
            x1 = x0 + c.destination.w, y1 = y0 + c.destination.h;
            break;
        case DrawCall::Kind::CopyEx: {
            // Turned about its centre: within the circle through its corners.
            const float cx = c.destination.x + c.destination.w / 2, cy = c.destination.y + c.destination.h / 2;
            const float r = std::sqrt(c.destination.w * c.destination.w + c.destination.h * c.destination.h) / 2;
            x0 = cx - r, y0 = cy - r, x1 = cx + r, y1 = cy + r;
            break;
        }
        case DrawCall::Kind::Geometry: case DrawCall::Kind::Lines:
            if (c.vertices.empty()) {
                out = {0, 0, 0, 0};
                return true;
            }
            x0 = x1 = c.vertices.front().position.x;
            y0 = y1 = c.vertices.front().position.y;
            for (const SDL_Vertex& v : c.vertices) {
                x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
            }
            break;
    }
    // A rectangle given with a negative size still spans its two corners.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    const auto clamp = [](float v, int most) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(most))); };
    const int left = clamp(std::floor(x0 - kReach), width), top = clamp(std::floor(y0 - kReach), height);
    const int right = clamp(std::ceil(x1 + kReach), width), bottom = clamp(std::ceil(y1 + kReach), height);
    out = {left, top, right - left, bottom - top};
    return true;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// Joins overlapping parts until no two overlap, and past `most` of them all in one.
void JoinParts(std::vector<SDL_Rect>& parts, std::size_t most) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < parts.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                if (Overlap(parts[i], parts[j])) {
                    parts[i] = Join(parts[i], parts[j]);
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
    }
    if (parts.size() > most) {
        for (std::size_t i = 1; i < parts.size(); ++i) parts[0] = Join(parts[0], parts[i]);
        parts.resize(1);
    }
}

// Whether SDL's own drawing of the call could come out otherwise where a clip cuts it: a scaled or
// turned copy samples from where the cut falls, a line steps from where it enters, and geometry is
// left to SDL. A fill and a copy at its own size land pixel for pixel, cut or not.
bool SamplesFromItsCut(const DrawCall& c) {
    switch (c.kind) {
        case DrawCall::Kind::Copy:
            return static_cast<int>(c.destination.w) != c.source.w || static_cast<int>(c.destination.h) != c.source.h;
        case DrawCall::Kind::CopyEx: case DrawCall::Kind::Geometry: case DrawCall::Kind::Lines: return true;
        default: return false;
    }
}

}  // namespace

bool DrawCalls::Changed(const std::vector<DrawCall>& shown, const std::vector<DrawCall>& next, int width, int height,
                        std::size_t most, std::vector<SDL_Rect>& parts) {
    parts.clear();
    const auto add = [&](const DrawCall& c) {
        SDL_Rect r;
        if (!Reach(c, width, height, r)) return false;
        if (r.w > 0 && r.h > 0) parts.push_back(r);
        return true;
    };
    // What lies between the lists' common start and common end may differ.
    std::size_t head = 0;
    const std::size_t fewest = std::min(shown.size(), next.size());
    while (head < fewest && SameCall(shown[head], next[head])) ++head;
    std::size_t tail = 0;
    while (tail < fewest - head && SameCall(shown[shown.size() - 1 - tail], next[next.size() - 1 - tail])) ++tail;
    const std::size_t shownEnd = shown.size() - tail, nextEnd = next.size() - tail;
    // Call for call, where the two stretches are as long and their clips the same: a call the same
    // as the one at its place in the other list draws the same pixels over the same ones wherever
    // no differing call reaches.
    bool paired = shownEnd - head == nextEnd - head;
    for (std::size_t i = head; paired && i < nextEnd; ++i)
        if (!SameCall(shown[i], next[i])) paired = add(shown[i]) && add(next[i]);
    if (paired) {
        JoinParts(parts, most);
        return true;
    }
    // Else every call of both stretches, so long as the calls after them are drawn under the same
    // clip in both: then only what the stretches draw differs.
    parts.clear();
    const auto clipAt = [](const std::vector<DrawCall>& calls, std::size_t end) -> const DrawCall* {
        for (std::size_t i = end; i-- > 0;)
            if (calls[i].kind == DrawCall::Kind::Clip) return &calls[i];
            else if (calls[i].kind == DrawCall::Kind::Unclip || calls[i].kind == DrawCall::Kind::Clear) return nullptr;
        return nullptr;
    };
    // (Which matters only for the calls of the common end before it sets a clip of its own.)
    bool drawnUnderIt = false;
    for (std::size_t i = shownEnd; i < shown.size() && !drawnUnderIt; ++i) {
        const DrawCall::Kind kind = shown[i].kind;
        if (kind == DrawCall::Kind::Clip || kind == DrawCall::Kind::Unclip || kind == DrawCall::Kind::Clear) break;
        drawnUnderIt = true;
    }
    const DrawCall* shownClip = clipAt(shown, shownEnd);
    const DrawCall* nextClip = clipAt(next, nextEnd);
    if (drawnUnderIt && ((shownClip == nullptr) != (nextClip == nullptr) || (shownClip && !SameCall(*shownClip, *nextClip))))
        return false;
    const auto addAll = [&](const std::vector<DrawCall>& calls, std::size_t end) {
        for (std::size_t i = head; i < end; ++i) {
            if (calls[i].kind == DrawCall::Kind::Clear) return false;
            if (calls[i].kind != DrawCall::Kind::Clip && calls[i].kind != DrawCall::Kind::Unclip && !add(calls[i])) return false;
        }
        return true;
    };
    if (!addAll(shown, shownEnd) || !addAll(next, nextEnd)) return false;
    JoinParts(parts, most);
    return true;
}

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
void DrawCalls::IssueOne(RenderTarget& target, const DrawCall& c) {
    SDL_Renderer* r = target.renderer();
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

void DrawCalls::Issue(RenderTarget& target, const std::vector<DrawCall>& calls) {
    for (const DrawCall& c : calls) IssueOne(target, c);
}

SDL_Rect DrawCalls::Uncut(const std::vector<DrawCall>& calls, int width, int height, SDL_Rect bound) {
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCall& c : calls) {
            SDL_Rect reach;
            if (!SamplesFromItsCut(c) || !Reach(c, width, height, reach) || reach.w <= 0 || reach.h <= 0) continue;
            SDL_Rect both;
            if (!SDL_IntersectRect(&reach, &bound, &both)) continue;
            if (both.x == reach.x && both.y == reach.y && both.w == reach.w && both.h == reach.h) continue;
            bound = Join(bound, reach);
            grown = true;
        }
    }
    return bound;
}

void DrawCalls::IssueWithin(RenderTarget& target, const std::vector<DrawCall>& calls, const SDL_Rect& bound) {
    SDL_Renderer* r = target.renderer();
    SDL_RenderSetClipRect(r, &bound);
    // Under a clip that misses the bound nothing is drawn at all.
    bool hidden = false;
    for (const DrawCall& c : calls) {
        switch (c.kind) {
            case DrawCall::Kind::Clear: {
                // The clear of the bound alone, as a replacing fill of it.
                SDL_RenderSetClipRect(r, &bound);
                hidden = false;
                const SDL_FRect all{static_cast<float>(bound.x), static_cast<float>(bound.y), static_cast<float>(bound.w),
                                    static_cast<float>(bound.h)};
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                if (!target.ReplaceFill(all, c.color)) SDL_RenderFillRect(r, nullptr);
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                break;
            }
            case DrawCall::Kind::Clip: {
                SDL_Rect cut;
                hidden = !SDL_IntersectRect(&c.clip, &bound, &cut);
                if (!hidden) SDL_RenderSetClipRect(r, &cut);
                break;
            }
            case DrawCall::Kind::Unclip:
                SDL_RenderSetClipRect(r, &bound);
                hidden = false;
                break;
            default:
                if (!hidden) IssueOne(target, c);
                break;
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace engine

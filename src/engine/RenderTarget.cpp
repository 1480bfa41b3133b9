#include "engine/RenderTarget.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/DrawCalls.h"
#include "engine/EngineLog.h"
#include "engine/ImageConversion.h"

namespace engine {

namespace {
RenderTarget*& Active() {
    static RenderTarget* active = nullptr;
    return active;
}
// Text runs are cheap to remake and many; a full cache is dropped rather than tracked.
constexpr std::size_t kMaxTextRuns = 4096;

// x * y / 255 for bytes, as the renderer divides its products.
constexpr std::uint32_t Mul255(std::uint32_t x, std::uint32_t y) { return x * y / 255; }

#if defined(__SSE2__)
// Byte products in 16-bit lanes divided by 255 exactly: x * y / 255 is ((x * y + 1) * 257) >> 16
// over bytes, so one high multiply stands for the division.
inline __m128i Div255(__m128i product) {
    return _mm_mulhi_epu16(_mm_add_epi16(product, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}
// Each pixel's alpha (16-bit lane 3 of 4) in all four of its lanes.
inline __m128i EachAlpha(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

// The renderer's blend of a copy with alpha per pixel and no modulation of its own: each channel
// weighted by the source's alpha (its alpha channel by 255) and what lies under it by the rest,
// each product shifted down by 8 rather than divided by 255; a clear pixel leaves what is under it
// and an opaque one replaces it.
void BlendRow(std::uint32_t* to, const std::uint32_t* from, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i ones = _mm_set1_epi16(255);
    const auto blend = [&](__m128i s, __m128i d) {
        const __m128i a = EachAlpha(s);
        const __m128i over = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLane)), 8);
        return _mm_add_epi16(over, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, ones)), 8));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, full), clear = _mm_cmpeq_epi32(alpha, zero);
        const int opaqueBits = _mm_movemask_epi8(opaque), clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(to + i);
        if (opaqueBits == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        const __m128i mixed = _mm_packus_epi16(blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                               blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        const __m128i kept = _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d));
        _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(_mm_or_si128(opaque, clear), mixed), kept));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t s = from[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            to[i] = s;
            continue;
        }
        const std::uint32_t d = to[i];
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t weight = shift == 24 ? 255 : a;
            out |= ((((s >> shift) & 0xFF) * weight >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
        }
        to[i] = out;
    }
}

// The renderer's blend of a copy with a colour or alpha of its own: each channel modulated, the
// colour weighted by the modulated alpha, over what lies under it weighted by the rest, each
// product divided by 255.
void ModulatedBlendRow(std::uint32_t* to, const std::uint32_t* from, int n, SDL_Color mod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i by = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i ones = _mm_set1_epi16(255);
    const auto blend = [&](__m128i s, __m128i d) {
        s = Div255(_mm_mullo_epi16(s, by));
        const __m128i a = EachAlpha(s);
        // The alpha lane weighted by 255 keeps the modulated alpha.
        const __m128i over = Div255(_mm_mullo_epi16(s, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane)));
        return _mm_add_epi16(over, Div255(_mm_mullo_epi16(d, _mm_sub_epi16(ones, a))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        auto* at = reinterpret_cast<__m128i*>(to + i);
        const __m128i d = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                              blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t s = from[i], d = to[i];
        const std::uint32_t a = Mul255(s >> 24, mod.a), rest = 255 - a;
        const auto channel = [&](int shift, Uint8 by) {
            return Mul255(Mul255((s >> shift) & 0xFF, by), a) + Mul255(rest, (d >> shift) & 0xFF);
        };
        to[i] = (a + Mul255(rest, d >> 24)) << 24 | channel(16, mod.r) << 16 | channel(8, mod.g) << 8 | channel(0, mod.b);
    }
}
}  // namespace

RenderTarget::~RenderTarget() {
    if (Active() == this) Active() = nullptr;
    DropCaches();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void RenderTarget::Attach(SDL_Renderer* renderer, int width, int height, SDL_Surface* pixels) {
    renderer_ = renderer;
    pixels_in_memory_ = pixels;
    width_ = width;
    height_ = height;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderTarget::DropCaches() {
    for (auto& [key, copy] : prepared_) SDL_DestroyTexture(copy.texture);
    prepared_.clear();
    asked_.clear();
    middles_.clear();
    pixels_.clear();
    opaque_.clear();
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
    textures_.clear();
    for (auto& [key, entry] : looks_) SDL_DestroyTexture(entry.cached.texture);
    looks_.clear();
    for (auto& [key, run] : texts_) SDL_DestroyTexture(run.texture);
    texts_.clear();
}

bool RenderTarget::directBounds(SDL_Rect& bounds) const {
    SDL_Surface* surface = pixels_in_memory_;
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (sx != 1.0f || sy != 1.0f || view.x != 0 || view.y != 0 || view.w != surface->w || view.h != surface->h) return false;
    bounds = {0, 0, surface->w, surface->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&bounds, &clip, &bounds)) bounds = {};
    }
    return true;
}

bool RenderTarget::DrawsDirect() const {
    SDL_Rect bounds{};
    return renderer_ && directBounds(bounds);
}

template <class Span>
void RenderTarget::eachUncovered(const SDL_Rect& area, Span span) const {
    if (area.w <= 0 || area.h <= 0) return;
    // More parts than this over one draw are left drawn over: the picture is the same.
    constexpr int kMost = 24;
    SDL_Rect over[kMost];
    int n = 0;
    for (std::size_t i = 0; i < coveredCount_ && n < kMost; ++i) {
        SDL_Rect part{};
        if (!SDL_IntersectRect(&area, &covered_[i], &part)) continue;
        if (part.x == area.x && part.y == area.y && part.w == area.w && part.h == area.h) return;
        over[n++] = part;
    }
    if (n == 0) {
        for (int y = area.y; y < area.y + area.h; ++y) span(y, area.x, area.w);
        return;
    }
    // Bands of rows between the parts' top and bottom edges, each with the same runs left.
    int edges[2 * kMost + 2];
    int m = 0;
    edges[m++] = area.y;
    edges[m++] = area.y + area.h;
    for (int i = 0; i < n; ++i) {
        edges[m++] = over[i].y;
        edges[m++] = over[i].y + over[i].h;
    }
    std::sort(edges, edges + m);
    m = static_cast<int>(std::unique(edges, edges + m) - edges);
    for (int b = 0; b + 1 < m; ++b) {
        const int top = edges[b], bottom = edges[b + 1];
        std::pair<int, int> held[kMost];
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (over[i].y <= top && over[i].y + over[i].h >= bottom) held[k++] = {over[i].x, over[i].x + over[i].w};
        std::sort(held, held + k);
        std::pair<int, int> runs[kMost + 1];
        int r = 0, at = area.x;
        for (int i = 0; i < k; ++i) {
            if (held[i].first > at) runs[r++] = {at, held[i].first - at};
            at = std::max(at, held[i].second);
        }
        if (at < area.x + area.w) runs[r++] = {at, area.x + area.w - at};
        for (int y = top; y < bottom; ++y)
            for (int i = 0; i < r; ++i) span(y, runs[i].first, runs[i].second);
    }
}

bool RenderTarget::Covered(const SDL_Rect& area) const {
    bool any = false;
    eachUncovered(area, [&](int, int, int) { any = true; });
    return !any;
}

bool RenderTarget::fillArea(const SDL_FRect& dst, SDL_Rect& area) {
    SDL_Rect bounds{};
    if (!directBounds(bounds)) return false;
    area = {static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
    if (bounds.w <= 0 || (area.w > 0 && !SDL_IntersectRect(&area, &bounds, &area))) area = {};
    // The calls queued so far land first: the fill goes on top of them.
    if (area.w > 0) SDL_RenderFlush(renderer_);
    return true;
}

void RenderTarget::fillWith(const SDL_Rect& area, SDL_Color c) {
    // Plain stores: the renderer's own fill streams past the cache, and what it fills is read
    // back at once by everything drawn over it.
    const std::uint32_t word = std::uint32_t{c.a} << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
#if defined(__SSE2__)
    // Sixteen bytes a store: the clears and opaque panels of a frame cover the screen several
    // times over, and a word a store left the fill the frame's largest cost.
    const __m128i four = _mm_set1_epi32(static_cast<int>(word));
#endif
    eachUncovered(area, [&](int y, int x, int n) {
        auto* at = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels_in_memory_->pixels) + y * pixels_in_memory_->pitch) + x;
#if defined(__SSE2__)
        for (; n >= 16; n -= 16, at += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 4), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 8), four);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 12), four);
        }
        for (; n >= 4; n -= 4, at += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(at), four);
#endif
        std::fill_n(at, n, word);
    });
}

bool RenderTarget::ReplaceFill(const SDL_FRect& dst, SDL_Color c) {
    SDL_Rect area{};
    if (!fillArea(dst, area)) return false;
    if (area.w > 0) fillWith(area, c);
    return true;
}

bool RenderTarget::BlendFill(const SDL_FRect& dst, SDL_Color c) {
    if (c.a == 0 || c.a == 255) return false;
    SDL_Rect area{};
    if (!fillArea(dst, area)) return false;
    if (area.w <= 0) return true;
    SDL_Surface* surface = pixels_in_memory_;
    // The renderer's blend, channel by channel: the colour weighted by its alpha, over what lies
    // under it weighted by the rest, each product divided down by 255.
    const unsigned a = c.a, inva = 255 - a;
    const auto mul = Mul255;
    const unsigned r = mul(c.r, a), g = mul(c.g, a), b = mul(c.b, a);
    // Every byte's result hangs on that byte alone: a table per channel serves every pixel.
    std::uint8_t over[256], overAlpha[256];
    for (unsigned v = 0; v < 256; ++v) {
        over[v] = static_cast<std::uint8_t>(mul(inva, v));
        overAlpha[v] = static_cast<std::uint8_t>(mul(inva, v) + a);
    }
#if defined(__SSE2__)
    // Four pixels at a time, each byte widened to 16 bits.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<short>(inva));
    // Memory order of a pixel: blue, green, red, alpha.
    const __m128i added = _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r),
                                         static_cast<short>(a), static_cast<short>(b), static_cast<short>(g),
                                         static_cast<short>(r), static_cast<short>(a));
    const auto blend = [&](__m128i wide) { return _mm_add_epi16(Div255(_mm_mullo_epi16(wide, weight)), added); };
#endif
    eachUncovered(area, [&](int y, int x, int n) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        const int end = x + n;
#if defined(__SSE2__)
        for (; x + 4 <= end; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i p = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_packus_epi16(blend(_mm_unpacklo_epi8(p, zero)), blend(_mm_unpackhi_epi8(p, zero))));
        }
#endif
        for (; x < end; ++x) {
            const std::uint32_t p = row[x];
            row[x] = static_cast<std::uint32_t>(overAlpha[p >> 24]) << 24 | (over[(p >> 16) & 0xFF] + r) << 16 |
                     (over[(p >> 8) & 0xFF] + g) << 8 | (over[p & 0xFF] + b);
        }
    });
    return true;
}

RenderTarget::Placement RenderTarget::directPlace(int width, int height, const SDL_Rect& source, const SDL_FRect& dst, SDL_Rect& area,
                                                  SDL_Rect& src) const {
    SDL_Rect bounds{};
    if (!directBounds(bounds)) return Placement::NotDirect;
    // As the renderer takes a copy: the source cut to the texture, the destination dropped when
    // it misses the target and truncated to pixels, a copy to another size scaled (left to it).
    src = {0, 0, width, height};
    if (!SDL_IntersectRect(&source, &src, &src)) return Placement::Nothing;
    // The renderer's own test of the destination against the target, in floats.
    const auto overlaps = [](float at, float size, int extent) {
        float low = at, high = at + size;
        if (0.0f > low) low = 0.0f;
        if (static_cast<float>(extent) < high) high = static_cast<float>(extent);
        return size > 0.0f && high > low;
    };
    if (!overlaps(dst.x, dst.w, width_) || !overlaps(dst.y, dst.h, height_)) return Placement::Nothing;
    area = {static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (area.w != src.w || area.h != src.h) return Placement::NotDirect;
    // Clipped, the part left keeps its place in the source.
    const int x0 = area.x, y0 = area.y;
    if (bounds.w <= 0 || !SDL_IntersectRect(&area, &bounds, &area)) return Placement::Nothing;
    src.x += area.x - x0;
    src.y += area.y - y0;
    return Placement::Direct;
}

bool RenderTarget::DirectCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst, SDL_Color mod, bool blend) {
    const auto found = pixels_.find(texture);
    if (found == pixels_.end()) return false;
    const bool modulated = (mod.r & mod.g & mod.b) != 255 || mod.a != 255;
    if (modulated && !blend) return false;
    const Pixels& from = found->second;
    SDL_Rect area{}, src{};
    const Placement placed = directPlace(from.width, from.height, source, dst, area, src);
    if (placed != Placement::Direct) return placed == Placement::Nothing;
    SDL_RenderFlush(renderer_);
    SDL_Surface* surface = pixels_in_memory_;
    eachUncovered(area, [&](int y, int x, int n) {
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch) + x;
        const std::uint32_t* of = &from.words[static_cast<std::size_t>(src.y + y - area.y) * static_cast<std::size_t>(from.width) +
                                              static_cast<std::size_t>(src.x + x - area.x)];
        if (!blend) std::memcpy(to, of, static_cast<std::size_t>(n) * sizeof *to);
        else if (modulated) ModulatedBlendRow(to, of, n, mod);
        else BlendRow(to, of, n);
    });
    return true;
}

RenderTarget::Middle RenderTarget::middleOf(SDL_Texture* texture, const Pixels& from, const SDL_Rect& source) {
    const PreparedKey key{texture, source.x, source.y, source.w, source.h, 0, 0, 0};
    if (auto it = middles_.find(key); it != middles_.end()) return it->second;
    const auto opaque = [&](int x, int y) {
        return from.words[static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) + static_cast<std::size_t>(x)] >> 24 == 255;
    };
    Middle m;
    const int cx = source.x + source.w / 2, cy = source.y + source.h / 2;
    if (opaque(cx, cy)) {
        m = {cx, cy, cx + 1, cy + 1};
        while (m.x0 > source.x && opaque(m.x0 - 1, cy)) --m.x0;
        while (m.x1 < source.x + source.w && opaque(m.x1, cy)) ++m.x1;
        const auto whole = [&](int y) {
            for (int x = m.x0; x < m.x1; ++x)
                if (!opaque(x, y)) return false;
            return true;
        };
        while (m.y0 > source.y && whole(m.y0 - 1)) --m.y0;
        while (m.y1 < source.y + source.h && whole(m.y1)) ++m.y1;
    }
    middles_.emplace(key, m);
    return m;
}

SDL_Rect RenderTarget::ReplacedBy(SDL_Texture* texture, const SDL_Rect& source, int width, int height, const SDL_FRect& dst, bool sampled) {
    const auto found = pixels_.find(texture);
    if (found == pixels_.end()) return {};
    const Pixels& from = found->second;
    SDL_Rect area{}, src{};
    if (sampled) {
        if (!preparable(texture, source, width, height)) return {};
        if (directPlace(width, height, {0, 0, width, height}, dst, area, src) != Placement::Direct) return {};
    } else {
        if (width != source.w || height != source.h) return {};
        if (directPlace(from.width, from.height, source, dst, area, src) != Placement::Direct) return {};
    }
    const SDL_Rect part = sampled ? source : src;
    if (part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > from.width || part.y + part.h > from.height) return {};
    const Middle m = middleOf(texture, from, part);
    if (m.x1 <= m.x0 || m.y1 <= m.y0) return {};
    // The texel each pixel of the area shows, as the copy samples it: a run, since it only grows.
    const Sampling sampling(from, source, width, height, {255, 255, 255, 255});
    const auto texelX = [&](int i) { return sampled ? sampling.TexelX(src.x + i) : src.x + i; };
    const auto texelY = [&](int j) { return sampled ? sampling.TexelY(src.y + j) : src.y + j; };
    int i0 = 0, i1 = area.w, j0 = 0, j1 = area.h;
    while (i0 < i1 && texelX(i0) < m.x0) ++i0;
    while (i1 > i0 && texelX(i1 - 1) >= m.x1) --i1;
    while (j0 < j1 && texelY(j0) < m.y0) ++j0;
    while (j1 > j0 && texelY(j1 - 1) >= m.y1) --j1;
    if (i1 <= i0 || j1 <= j0) return {};
    return {area.x + i0, area.y + j0, i1 - i0, j1 - j0};
}

RenderTarget* RenderTarget::active() { return Active(); }
void RenderTarget::SetActive(RenderTarget* target) { Active() = target; }

void RenderTarget::ClearTo(SDL_Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (pixels_in_memory_ && pixels_in_memory_->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // What is queued lands first, or it would draw over the clear.
        SDL_RenderFlush(renderer_);
        fillWith({0, 0, pixels_in_memory_->w, pixels_in_memory_->h}, c);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void RenderTarget::StartFrame() {
    lastFrameStart_ = frameStart_;
    frameStart_ = frame_ + 1;
}

void RenderTarget::Clear(Color c) {
    auto byte = &RenderTarget::ColorByte;
    const SDL_Color color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    if (!DrawCalls::dry()) ClearTo(color);
    sweepPrepared();
    if (std::vector<DrawCall>* calls = DrawCalls::recording()) {
        DrawCall clear;
        clear.kind = DrawCall::Kind::Clear;
        clear.color = color;
        calls->push_back(clear);
    }
}

std::vector<Color32> RenderTarget::ReadPixels(int x, int y, int width, int height) const {
    std::vector<Color32> out(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0), Color32{0, 0, 0, 0});
    if (out.empty()) return out;
    // The part of the rectangle inside the target, in the target's top-down rows.
    int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
    int y0 = std::max(y, 0), y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1) return out;
    SDL_Rect area{x0, height_ - y1, x1 - x0, y1 - y0};
    std::vector<Color32> rows(static_cast<std::size_t>(area.w * area.h));
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rows.data(), area.w * 4) != 0) {
        EngineLog::Error(std::string("reading pixels failed: ") + SDL_GetError());
        return out;
    }
    for (int row = 0; row < area.h; ++row) {
        int fromBottom = y1 - 1 - row - y;  // row 0 of the read is the top of the area
        std::memcpy(&out[static_cast<std::size_t>(fromBottom * width + (x0 - x))], &rows[static_cast<std::size_t>(row * area.w)],
                    static_cast<std::size_t>(area.w) * sizeof(Color32));
    }
    return out;
}

Color32 RenderTarget::GetPixel(int x, int y) const { return ReadPixels(x, y, 1, 1)[0]; }

bool RenderTarget::SavePNG(const std::string& path) const {
    std::string error;
    if (!ImageConversion::WritePNG(ReadPixels(0, 0, width_, height_), width_, height_, path, &error)) {
        EngineLog::Error(error);
        return false;
    }
    return true;
}

namespace {
// Whether the cache entry was made from this very texture at its current pixels.
template <class Cached>
bool CacheIsCurrent(const Cached& cached, const std::shared_ptr<Texture2D>& texture) {
    const bool same = !cached.source.owner_before(texture) && !texture.owner_before(cached.source) && !cached.source.expired();
    return cached.texture && same && cached.version == texture->applyCount();
}
}  // namespace

template <class Texel>
SDL_Texture* RenderTarget::Make(const Texture2D& texture, Texel texel) {
    const int w = texture.width(), h = texture.height();
    // In the targets' own layout (alpha, red, green, blue in one word): the software renderer's
    // plain copies, blends and fills between surfaces of one layout are its fast ones.
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made) {
        EngineLog::Error(std::string("texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    ++made_;
    // The texture's rows run from the bottom, the drawing surface's from the top.
    std::vector<Uint32> flipped(texture.GetPixels32().size());
    const auto& pixels = texture.GetPixels32();
    const bool opaque = texture.format() == TextureFormat::RGB24;
    bool allOpaque = true;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            Color32 p = pixels[static_cast<std::size_t>((h - 1 - row) * w + x)];
            if (opaque) p.a = 255;
            p = texel(p);
            allOpaque = allOpaque && p.a == 255;
            flipped[static_cast<std::size_t>(row * w + x)] = Uint32{p.a} << 24 | Uint32{p.r} << 16 | Uint32{p.g} << 8 | p.b;
        }
    SDL_UpdateTexture(made, nullptr, flipped.data(), w * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (allOpaque) opaque_.insert(made);
    pixels_[made] = {w, h, std::move(flipped)};
    return made;
}

SDL_Texture* RenderTarget::TextureOf(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    CachedTexture& cached = textures_[texture.get()];
    if (CacheIsCurrent(cached, texture)) return cached.texture;
    if (cached.texture) {
        forget(cached.texture);
        SDL_DestroyTexture(cached.texture);
    }
    cached.texture = nullptr;
    SDL_Texture* made = Make(*texture, [](Color32 p) { return p; });
    if (!made) {
        textures_.erase(texture.get());
        return nullptr;
    }
    cached = {texture, texture->applyCount(), made};
    return made;
}

SDL_Texture* RenderTarget::TextureOf(const std::shared_ptr<Texture2D>& texture, const ShaderLook& look, Color tint) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // Alpha is left to the draw's own modulation, so a fading graphic keeps its copy.
    tint.a = 1.0f;
    LookTexture& entry = looks_[texture.get()];
    if (CacheIsCurrent(entry.cached, texture) && entry.look == look && entry.tint == tint) return entry.cached.texture;
    if (entry.cached.texture) {
        forget(entry.cached.texture);
        SDL_DestroyTexture(entry.cached.texture);
    }
    entry.cached.texture = nullptr;
    auto byte = &RenderTarget::ColorByte;
    SDL_Texture* made = Make(*texture, [&](Color32 p) {
        Color c = look.Apply({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f}, tint);
        return Color32{byte(c.r), byte(c.g), byte(c.b), p.a};
    });
    if (!made) {
        looks_.erase(texture.get());
        return nullptr;
    }
    entry = {{texture, texture->applyCount(), made}, look, tint};
    return made;
}

std::size_t RenderTarget::PreparedHash::operator()(const PreparedKey& k) const {
    std::size_t h = std::hash<const void*>()(k.texture);
    for (std::uint64_t v : {std::uint64_t(k.x) << 32 | std::uint32_t(k.y), std::uint64_t(k.w) << 32 | std::uint32_t(k.h),
                            std::uint64_t(k.width) << 32 | std::uint32_t(k.height), std::uint64_t(k.tint)})
        h = h * 1099511628211ull ^ std::hash<std::uint64_t>()(v);
    return h;
}

RenderTarget::PreparedMap::iterator RenderTarget::dropPrepared(PreparedMap::iterator it) {
    pixels_.erase(it->second.texture);
    forgetMiddles(it->second.texture);
    SDL_DestroyTexture(it->second.texture);
    return prepared_.erase(it);
}

void RenderTarget::forget(SDL_Texture* texture) {
    opaque_.erase(texture);
    pixels_.erase(texture);
    for (auto it = prepared_.begin(); it != prepared_.end();) it = it->first.texture == texture ? dropPrepared(it) : std::next(it);
    std::erase_if(asked_, [texture](const auto& entry) { return entry.first.texture == texture; });
    forgetMiddles(texture);
}

void RenderTarget::forgetMiddles(SDL_Texture* texture) {
    std::erase_if(middles_, [texture](const auto& entry) { return entry.first.texture == texture; });
}

void RenderTarget::dropText(const TextTexture& run) {
    pixels_.erase(run.texture);
    forgetMiddles(run.texture);
    SDL_DestroyTexture(run.texture);
}

void RenderTarget::sweepPrepared() {
    // A copy a tween or a counter asked for once is not kept long.
    constexpr std::uint64_t kKeptFrames = 30;
    if (++frame_ % kKeptFrames != 0) return;
    for (auto it = prepared_.begin(); it != prepared_.end();)
        it = it->second.lastFrame + kKeptFrames < frame_ ? dropPrepared(it) : std::next(it);
    std::erase_if(asked_, [this](const auto& entry) { return entry.second + kKeptFrames < frame_; });
}

const RenderTarget::Pixels* RenderTarget::preparable(SDL_Texture* texture, const SDL_Rect& source, int width, int height, bool orText) const {
    const auto found = pixels_.find(texture);
    if (found == pixels_.end() || !(found->second.preparable || (orText && found->second.text)) || width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) return nullptr;
    const Pixels& from = found->second;
    if (source.x < 0 || source.y < 0 || source.x + source.w > from.width || source.y + source.h > from.height) return nullptr;
    if (static_cast<std::int64_t>(width) * height > static_cast<std::int64_t>(width_) * height_) return nullptr;
    return &from;
}

RenderTarget::Sampling::Sampling(const Pixels& from, const SDL_Rect& source, int width, int height, SDL_Color tint)
    : from_(from), sourceX_(source.x), sourceY_(source.y), r_(tint.r), g_(tint.g), b_(tint.b),
      // The software renderer's nearest sampling: 16.16 steps from half a step in.
      stepX_((static_cast<std::uint32_t>(source.w) << 16) / static_cast<std::uint32_t>(width)),
      stepY_((static_cast<std::uint32_t>(source.h) << 16) / static_cast<std::uint32_t>(height)) {}

bool RenderTarget::Sampling::Row(int y, int x, int n, std::uint32_t* out) const {
    const auto channel = [](std::uint32_t v, Uint8 by) { return by == 255 ? v : v * by / 255; };
    const std::uint32_t* row = &from_.words[static_cast<std::size_t>(TexelY(y)) * from_.width];
    std::uint32_t posX = stepX_ / 2 + static_cast<std::uint32_t>(x) * stepX_;
    bool allOpaque = true;
    for (int i = 0; i < n; ++i, posX += stepX_) {
        const std::uint32_t p = row[sourceX_ + static_cast<int>(posX >> 16)];
        const std::uint32_t a = p >> 24;
        allOpaque = allOpaque && a == 255;
        out[i] = a << 24 | channel(p >> 16 & 0xFF, r_) << 16 | channel(p >> 8 & 0xFF, g_) << 8 | channel(p & 0xFF, b_);
    }
    return allOpaque;
}

bool RenderTarget::SampledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_Color tint, const SDL_FRect& dst) {
    const Pixels* from = preparable(texture, source, width, height, true);
    if (!from) return false;
    // A text run is never prepared: scaled (each frame of a tween, and each of an outline's four
    // copies at one size), it is sampled every time; unscaled, its tint is the direct copy's.
    const bool text = from->text;
    if (text && width == source.w && height == source.h) return false;
    const PreparedKey key{texture, source.x, source.y, source.w, source.h, width, height,
                          std::uint32_t{tint.r} << 16 | std::uint32_t{tint.g} << 8 | tint.b};
    if (!text && prepared_.count(key)) return false;
    SDL_Rect area{}, src{};
    const Placement placed = directPlace(width, height, {0, 0, width, height}, dst, area, src);
    // The renderer's own scaled copy of a text run cuts its source where the target or the clip
    // cuts the run, to other texels than the whole run's sampling: only a whole run is ours.
    if (text && (placed != Placement::Direct || area.w != width || area.h != height)) return placed == Placement::Nothing;
    // Asked for again in a later frame, the size is worth its prepared copy. Asked for again in
    // the same frame (the same picture at the same size twice on a window, as the twin columns of
    // a gift window are), it is sampled again: a tween's next frame asks for another size, and
    // a copy of a window's size prepared for one frame costs more than sampling it twice.
    // On a target that draws whole frames, only a copy asked for in the frame before stands still:
    // one asked for again after frames without it (the same picture at the same step of another
    // window's tween) is sampled again.
    if (!text) {
        const auto [asked, first] = asked_.emplace(key, frame_);
        if (!first) {
            const bool sameFrame = frameStart_ > 0 ? asked->second >= frameStart_ : asked->second == frame_;
            if (!sameFrame && (frameStart_ == 0 || asked->second >= lastFrameStart_)) return false;
            if (!sameFrame) asked->second = frame_;
        }
    }
    if (placed != Placement::Direct) return placed == Placement::Nothing;
    SDL_RenderFlush(renderer_);
    const Sampling sampling(*from, source, width, height, tint);
    sampledRow_.resize(static_cast<std::size_t>(area.w));
    // The prepared copy drawn with the alpha alone: an opaque pixel replaces what lies under it in
    // the unmodulated blend, so a copy whose pixels are all opaque (which would be drawn as a plain
    // copy) comes to the same bytes through it.
    const SDL_Color alpha{255, 255, 255, tint.a};
    SDL_Surface* surface = pixels_in_memory_;
    // An enlarged copy shows each texel row on several rows of pixels (a small panel picture
    // stretched over a window shows each one on eight or nine): such a row is sampled whole once
    // and serves every run of the rows after it that show the same texels.
    int wholeTexelRow = -1;
    eachUncovered(area, [&](int y, int x, int n) {
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch) + x;
        const int row = src.y + y - area.y;
        const int texelRow = sampling.TexelY(row);
        const std::uint32_t* sampled = sampledRow_.data() + (x - area.x);
        if (texelRow != wholeTexelRow) {
            if (y + 1 < area.y + area.h && sampling.TexelY(row + 1) == texelRow) {
                sampling.Row(row, src.x, area.w, sampledRow_.data());
                wholeTexelRow = texelRow;
            } else {
                sampling.Row(row, src.x + x - area.x, n, sampledRow_.data());
                sampled = sampledRow_.data();
                wholeTexelRow = -1;
            }
        }
        // The renderer blends a scaled run as its modulating blit does, dividing by 255 even
        // untinted, where a prepared copy drawn unscaled at full alpha goes through its per-pixel
        // alpha blit.
        if (tint.a != 255 || text) ModulatedBlendRow(to, sampled, n, alpha);
        else BlendRow(to, sampled, n);
    });
    return true;
}

SDL_Texture* RenderTarget::PreparedOf(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                                      SDL_Color tint, bool& opaque) {
    const Pixels* found = preparable(texture, source, width, height);
    if (!found) return nullptr;
    const Pixels& from = *found;
    const PreparedKey key{texture, source.x, source.y, source.w, source.h, width, height,
                          std::uint32_t{tint.r} << 16 | std::uint32_t{tint.g} << 8 | tint.b};
    if (auto it = prepared_.find(key); it != prepared_.end()) {
        it->second.lastFrame = frame_;
        opaque = it->second.opaque;
        return it->second.texture;
    }
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!made) return nullptr;
    ++made_;
    asked_.erase(key);
    std::vector<std::uint32_t> words(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const Sampling sampling(from, source, width, height, tint);
    bool allOpaque = true;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = &words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        // A row showing the same texels as the one above is the same words.
        if (y > 0 && sampling.TexelY(y) == sampling.TexelY(y - 1)) std::memcpy(row, row - width, static_cast<std::size_t>(width) * sizeof *row);
        else allOpaque = sampling.Row(y, 0, width, row) && allOpaque;
    }
    SDL_UpdateTexture(made, nullptr, words.data(), width * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    pixels_[made] = {width, height, std::move(words), false};
    prepared_[key] = {made, allOpaque, frame_};
    opaque = allOpaque;
    return made;
}

TextTexture RenderTarget::TextOf(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return {};
    std::string key(reinterpret_cast<const char*>(&font), sizeof font);
    key += text;
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    if (texts_.size() >= kMaxTextRuns) {
        for (auto& [k, run] : texts_) dropText(run);
        texts_.clear();
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    TextTexture run{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    if (run.texture) ++made_;
    // Kept for direct copies where the texture holds the same words: texts are drawn tinted, which
    // the renderer does pixel by pixel in its slowest blit.
    Uint32 format = 0;
    if (run.texture && SDL_QueryTexture(run.texture, &format, nullptr, nullptr, nullptr) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888 && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
        Pixels kept{surface->w, surface->h, std::vector<std::uint32_t>(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h)), false, true};
        for (int row = 0; row < surface->h; ++row)
            std::memcpy(&kept.words[static_cast<std::size_t>(row) * static_cast<std::size_t>(surface->w)],
                        static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch, static_cast<std::size_t>(surface->w) * 4);
        SDL_UnlockSurface(surface);
        pixels_[run.texture] = std::move(kept);
    }
    SDL_FreeSurface(surface);
    if (!run.texture) return {};
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    texts_.emplace(std::move(key), run);
    return run;
}

RenderTexture::RenderTexture(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a render texture needs a positive size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer) {
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("offscreen surface could not be made: ") + SDL_GetError());
    }
    Attach(renderer, width, height, surface_);
    Clear(Color::clear());
}

RenderTexture::~RenderTexture() {
    // The renderer draws on the surface, so it goes first.
    DropCaches();
    if (renderer()) SDL_DestroyRenderer(renderer());
    Detach();
    SDL_FreeSurface(surface_);
}

}  // namespace engine

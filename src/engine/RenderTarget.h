#pragma once
// Where drawing lands: a window's surface or an offscreen texture in memory
// (a software surface, so no display is needed). A target keeps the GPU-side
// copies of the textures and text runs it has drawn, keyed by what they were
// made from. Pixel reads use the engine's convention: rows from the bottom.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Material.h"
#include "engine/Sprite.h"
#include "engine/UiGeometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class RenderTarget {
public:
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    virtual ~RenderTarget();

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(Color color);
    // A screen's frame begins (before its first clear): a copy asked for in it and in the frame
    // before stands still, and is worth preparing.
    void StartFrame();
    // What a clear draws, without starting the frame's own bookkeeping (for a recorded clear
    // issued again).
    void ClearTo(SDL_Color color);
    // How many drawable textures this target has made: a texture remade in place of another may
    // come back at its address, so two frames naming the same textures are the same only while
    // none was made between them.
    std::uint64_t texturesMade() const { return made_; }
    // The pixels of a rectangle (x, y from the lower-left corner), rows from the bottom;
    // parts outside the target read as transparent black.
    std::vector<Color32> ReadPixels(int x, int y, int width, int height) const;
    Color32 GetPixel(int x, int y) const;
    // The whole target as a PNG file; false (and the reason in the engine log) on failure.
    bool SavePNG(const std::string& path) const;

    // The drawable copy of a texture, remade when its pixels were applied again.
    SDL_Texture* TextureOf(const std::shared_ptr<Texture2D>& texture);
    // A copy of the texture with a shader look and the graphic's colour worked into its pixels
    // (to be drawn untinted but for alpha). One per texture, remade when the look, the colour or
    // the pixels change.
    SDL_Texture* TextureOf(const std::shared_ptr<Texture2D>& texture, const ShaderLook& look, Color tint);
    // A run of text in white, to be tinted when drawn; cached by font and text.
    TextTexture TextOf(TTF_Font* font, const std::string& text);
    // Whether every pixel of a texture this target made is opaque: drawn at full alpha it needs no
    // blending, and a plain copy is far cheaper on the software renderer.
    bool IsOpaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }
    // The part `source` of a texture this target made, sampled to `width` x `height` pixels as the
    // software renderer's scaled copies sample, with the colour `tint` worked in as its copies
    // modulate: drawn unscaled and untinted it is the same picture, without the per-pixel scaling
    // and tinting every frame. Kept while it is drawn; null for a texture whose pixels the target
    // does not keep (text runs) and for a size past a screen's. `opaque` tells whether every pixel
    // of the copy is opaque.
    SDL_Texture* PreparedOf(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_Color tint,
                            bool& opaque);
    // The prepared copy PreparedOf would make, drawn to `dst` with the alpha `tint.a` as the
    // prepared copy is drawn directly, without making it: sampled, tinted and blended straight into
    // the target's pixels, to the same bytes. Only for a copy not prepared and not asked for in the
    // frame before this one, which is what each frame of a tween that scales a view asks for: true
    // when drawn (or nothing is to be drawn). False, with nothing drawn, for a copy asked for in
    // the frame before, or in any earlier one on a target not drawn in whole frames (prepare it),
    // or one PreparedOf or DirectCopy would not take. A text run scaled and wholly
    // inside the target and its clip is sampled whenever asked, to the renderer's own scaled copy's
    // bytes; unscaled, or cut by an edge, it is left to the direct copy or the renderer.
    bool SampledCopy(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_Color tint, const SDL_FRect& dst);

    // A copy of `source` of a texture this target keeps the pixels of (its textures, text runs and
    // prepared copies) to `dst`, with the colour and alpha `mod`, blended or replacing what lies
    // under it, written straight into the pixels the target keeps in memory, to the software
    // renderer's bytes: its modulating blend goes pixel by pixel through its most general blit.
    // False, with nothing drawn, where the renderer's own copy must draw it: a texture whose pixels
    // are not kept, a scaled copy, a modulated copy that replaces, a target not in memory or scaled.
    bool DirectCopy(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst, SDL_Color mod, bool blend);

    // The pixels a copy of `source` of a texture this target made replaces whatever lies under
    // them, drawn at full alpha to `dst` as DirectCopy draws it (`width` x `height` the source's
    // size) or, sampled to `width` x `height` with any tint, as its prepared copy is drawn: those
    // showing texels of the source's opaque middle (the rectangle about its centre every texel of
    // which is opaque, as wide as the centre row allows). Empty where the copy would not be
    // written straight into the pixels, and for a source with no opaque centre. The target's clip
    // is not applied.
    SDL_Rect ReplacedBy(SDL_Texture* texture, const SDL_Rect& source, int width, int height, const SDL_FRect& dst, bool sampled);

    // A translucent fill of `dst` (renderer units, truncated to pixels as the software renderer
    // truncates them, inside its clip) blended into the pixels the target keeps in memory, to the
    // same bytes as the software renderer's blended fill at a fraction of its per-pixel cost: a
    // modal shade covers the whole screen every frame. False, with nothing drawn, for a target
    // whose pixels are not in memory or are scaled.
    bool BlendFill(const SDL_FRect& dst, SDL_Color color);
    // The same for a fill that replaces what lies under it (drawn unblended), to the renderer's
    // bytes.
    bool ReplaceFill(const SDL_FRect& dst, SDL_Color color);

    // Whether the target's pixels are in memory in its own layout and drawn unscaled: then its
    // fills and copies land on pixels known exactly before they are drawn.
    bool DrawsDirect() const;
    // Parts of the target (pixels, rows from the top) that a later draw of the frame replaces
    // whole, whatever lies under them: the fills, clears and copies written straight into the
    // pixels leave them as they are, since nothing drawn there now could be seen. None by default;
    // the rectangles are the caller's and must stand until it sets others.
    void SetCovered(const SDL_Rect* rects, std::size_t count) {
        covered_ = rects;
        coveredCount_ = count;
    }
    // Whether every pixel of `area` is in those parts.
    bool Covered(const SDL_Rect& area) const;

    // A colour channel as the byte the targets store, rounded and clamped.
    static std::uint8_t ColorByte(float v) {
        return static_cast<std::uint8_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : static_cast<int>(v * 255.0f + 0.5f));
    }

    // The target the renderer draws into while a camera or the screen renders.
    static RenderTarget* active();
    static void SetActive(RenderTarget* target);

protected:
    RenderTarget() = default;
    // Takes the renderer; the subclass owns what it draws on.
    void Attach(SDL_Renderer* renderer, int width, int height, SDL_Surface* pixels = nullptr);
    void DropCaches();
    // Forgets the renderer after the subclass destroyed it.
    void Detach() { renderer_ = nullptr; }

private:
    SDL_Surface* pixels_in_memory_ = nullptr;  // the surface a software renderer draws on, if any
    struct CachedTexture {
        std::weak_ptr<Texture2D> source;
        int version = -1;
        SDL_Texture* texture = nullptr;
    };
    struct LookTexture {
        CachedTexture cached;
        ShaderLook look;
        Color tint;
    };
    // The texture's pixels top-down, each through `texel`, as a new drawable texture (null on failure).
    template <class Texel>
    SDL_Texture* Make(const Texture2D& texture, Texel texel);
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<const Texture2D*, CachedTexture> textures_;
    std::unordered_map<const Texture2D*, LookTexture> looks_;
    std::unordered_map<std::string, TextTexture> texts_;
    std::unordered_set<SDL_Texture*> opaque_;
    // The pixels of each texture Make made, in its own layout and rows, for its prepared copies and
    // direct copies; of text runs and prepared copies too, for direct copies only.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint32_t> words;
        bool preparable = true;
        bool text = false;  // a text run's: sampled when scaled, never prepared
    };
    std::unordered_map<SDL_Texture*, Pixels> pixels_;
    struct PreparedKey {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        std::uint32_t tint;
        bool operator==(const PreparedKey&) const = default;
    };
    struct PreparedHash {
        std::size_t operator()(const PreparedKey& k) const;
    };
    struct PreparedCopy {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        std::uint64_t lastFrame = 0;
    };
    using PreparedMap = std::unordered_map<PreparedKey, PreparedCopy, PreparedHash>;
    PreparedMap prepared_;
    // The copies drawn by SampledCopy, with the frame each was asked for in.
    std::unordered_map<PreparedKey, std::uint64_t, PreparedHash> asked_;
    // The opaque middle of each source asked for, in texels (keyed by texture and source alone).
    struct Middle {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // texels from (x0, y0) up to (x1, y1), not included
    };
    std::unordered_map<PreparedKey, Middle, PreparedHash> middles_;
    Middle middleOf(SDL_Texture* texture, const Pixels& from, const SDL_Rect& source);
    std::vector<std::uint32_t> sampledRow_;
    // The texture's pixels where a prepared copy of `source` at that size may be made from them
    // (or, `orText`, where a text run's may be sampled to it).
    const Pixels* preparable(SDL_Texture* texture, const SDL_Rect& source, int width, int height, bool orText = false) const;
    // A prepared copy's pixels, row by row: `n` of row `y` from column `x`, as the renderer's
    // scaled copy samples and modulates them; true when all of them are opaque.
    class Sampling {
    public:
        Sampling(const Pixels& from, const SDL_Rect& source, int width, int height, SDL_Color tint);
        bool Row(int y, int x, int n, std::uint32_t* out) const;
        // The texel column and row that the copy's pixel column `x` and row `y` show.
        int TexelX(int x) const { return sourceX_ + static_cast<int>((stepX_ / 2 + static_cast<std::uint32_t>(x) * stepX_) >> 16); }
        int TexelY(int y) const { return sourceY_ + static_cast<int>((stepY_ / 2 + static_cast<std::uint32_t>(y) * stepY_) >> 16); }

    private:
        const Pixels& from_;
        int sourceX_, sourceY_;
        std::uint8_t r_, g_, b_;
        std::uint32_t stepX_, stepY_;
    };
    // Where an unscaled copy of `source` of a `width` x `height` texture to `dst` lands in the
    // target's pixels (`area`) and which of its pixels it takes (`src`), as the renderer places it.
    enum class Placement { Nothing, Direct, NotDirect };
    Placement directPlace(int width, int height, const SDL_Rect& source, const SDL_FRect& dst, SDL_Rect& area, SDL_Rect& src) const;
    std::uint64_t frame_ = 0;  // clears so far
    // The clear counts the current and the last frame started at (0: the target is not drawn in
    // whole frames).
    std::uint64_t frameStart_ = 0, lastFrameStart_ = 0;
    std::uint64_t made_ = 0;
    const SDL_Rect* covered_ = nullptr;
    std::size_t coveredCount_ = 0;
    // Calls `span(y, x, n)` for each run of pixels of `area` (inside the target) that no covered
    // part holds, row by row from the top.
    template <class Span>
    void eachUncovered(const SDL_Rect& area, Span span) const;
    // The pixels a fill of `dst` covers, truncated and clipped as the renderer does, with the calls
    // queued before it drawn; false for pixels not in memory, or scaled.
    bool fillArea(const SDL_FRect& dst, SDL_Rect& area);
    // Whether the target's pixels are in memory in its own layout and drawn unscaled, and where
    // the renderer's clip lets it draw (empty when it draws nothing).
    bool directBounds(SDL_Rect& bounds) const;
    void fillWith(const SDL_Rect& area, SDL_Color color);
    // Drops what was made from a texture about to go.
    void forget(SDL_Texture* texture);
    // The opaque middles found in a texture that goes.
    void forgetMiddles(SDL_Texture* texture);
    void dropText(const TextTexture& run);
    PreparedMap::iterator dropPrepared(PreparedMap::iterator it);
    // A clear starts a frame: copies not drawn for a while go.
    void sweepPrepared();
};

// An offscreen target in memory.
class RenderTexture : public RenderTarget {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine

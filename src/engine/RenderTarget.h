#pragma once
// Where drawing lands: a window's surface or an offscreen texture in memory
// (a software surface, so no display is needed). A target keeps the GPU-side
// copies of the textures and text runs it has drawn, keyed by what they were
// made from. Pixel reads use the engine's convention: rows from the bottom.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"
#include "engine/UiGeometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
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
    // The pixels of a rectangle (x, y from the lower-left corner), rows from the bottom;
    // parts outside the target read as transparent black.
    std::vector<Color32> ReadPixels(int x, int y, int width, int height) const;
    Color32 GetPixel(int x, int y) const;
    // The whole target as a PNG file; false (and the reason in the engine log) on failure.
    bool SavePNG(const std::string& path) const;

    // The drawable copy of a texture, remade when its pixels were applied again.
    SDL_Texture* TextureOf(const std::shared_ptr<Texture2D>& texture);
    // A run of text in white, to be tinted when drawn; cached by font and text.
    TextTexture TextOf(TTF_Font* font, const std::string& text);

    // The target the renderer draws into while a camera or the screen renders.
    static RenderTarget* active();
    static void SetActive(RenderTarget* target);

protected:
    RenderTarget() = default;
    // Takes the renderer; the subclass owns what it draws on.
    void Attach(SDL_Renderer* renderer, int width, int height);
    void DropCaches();
    // Forgets the renderer after the subclass destroyed it.
    void Detach() { renderer_ = nullptr; }

private:
    struct CachedTexture {
        std::weak_ptr<Texture2D> source;
        int version = -1;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<const Texture2D*, CachedTexture> textures_;
    std::unordered_map<std::string, TextTexture> texts_;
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

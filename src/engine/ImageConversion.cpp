#include "engine/ImageConversion.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

bool ImageConversion::LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "no image data");
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface decoded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!decoded) {
        SetError(error, std::string("image could not be decoded: ") + IMG_GetError());
        return false;
    }
    // ABGR8888 lays each pixel out as the bytes R, G, B, A on every byte order SDL supports here.
    Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        SetError(error, std::string("image could not be converted: ") + SDL_GetError());
        return false;
    }
    const int w = rgba->w, h = rgba->h;
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const bool opaque = texture.format() == TextureFormat::RGB24;
    for (int row = 0; row < h; ++row) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        // Image rows run from the top; the texture's from the bottom.
        Color32* dst = &pixels[static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w)];
        for (int x = 0; x < w; ++x)
            dst[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], opaque ? std::uint8_t{255} : src[4 * x + 3]};
    }
    texture.Reinitialize(w, h);
    texture.SetPixels32(std::move(pixels));
    texture.Apply();
    return true;
}

bool ImageConversion::WritePNG(const Texture2D& texture, const std::string& path, std::string* error) {
    return WritePNG(texture.GetPixels32(), texture.width(), texture.height(), path, error);
}

bool ImageConversion::WritePNG(const std::vector<Color32>& pixels, int width, int height, const std::string& path,
                               std::string* error) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        SetError(error, "no pixels to write");
        return false;
    }
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        SetError(error, SDL_GetError());
        return false;
    }
    for (int row = 0; row < height; ++row) {
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch;
        std::memcpy(dst, &pixels[static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width)],
                    static_cast<std::size_t>(width) * 4);
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        SetError(error, "cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once
// Encoded images and textures: PNG (and the other formats SDL_image reads)
// decoded into a texture's pixels, and textures written out as PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class ImageConversion {
public:
    // Decodes the bytes into the texture, which takes the image's size. False, with the
    // reason in `error`, when the bytes are no image; the texture is then unchanged.
    static bool LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    // Writes the texture as a PNG file; false, with the reason in `error`, on failure.
    static bool WritePNG(const Texture2D& texture, const std::string& path, std::string* error = nullptr);
    // Writes pixels (rows from the bottom) as a PNG file.
    static bool WritePNG(const std::vector<Color32>& pixels, int width, int height, const std::string& path,
                         std::string* error = nullptr);
};

}  // namespace engine

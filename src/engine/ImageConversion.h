#pragma once
// Encoded images and textures: PNG decoded into a texture's pixels, and textures written out as
// PNG. Images come from archives and downloads, so only PNG is decoded (the one format the client
// uses) and its header's size is checked before anything is allocated or decoded.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class ImageConversion {
public:
    // The largest picture the client takes: no side beyond kMaxSide, no more than kMaxPixels.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;
    // The width and height a PNG's header gives; false, with the reason in `error`, when the bytes
    // are no PNG or its size is empty or beyond the limits.
    static bool ReadPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string* error = nullptr);
    // Decodes the PNG bytes into the texture, which takes the image's size. False, with the
    // reason in `error`, when the bytes are no PNG within the limits or a chunk of it lies past its
    // end or fails its CRC; the texture is then unchanged.
    static bool LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    // Writes the texture as a PNG file; false, with the reason in `error`, on failure.
    static bool WritePNG(const Texture2D& texture, const std::string& path, std::string* error = nullptr);
    // Writes pixels (rows from the bottom) as a PNG file.
    static bool WritePNG(const std::vector<Color32>& pixels, int width, int height, const std::string& path,
                         std::string* error = nullptr);
};

}  // namespace engine

/*
 * Decodes PNG bytes into a texture and writes pixels out as PNG files through SDL surfaces.
 * Loading goes through gates in order: the header's size, the chunk walk, then the decoder, so the
 * decoder sees just bytes that passed both checks. Both directions flip the rows, since image rows
 * run from the top and texture rows from the bottom. Failures return false and put a reason in the
 * caller's string if one was given.
 */
#include "engine/ImageConversion.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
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

// Reads four bytes from i without a bounds check; callers make sure that i + 3 is inside.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t i) {
    return (std::uint32_t{b[i]} << 24) | (std::uint32_t{b[i + 1]} << 16) | (std::uint32_t{b[i + 2]} << 8) |
           std::uint32_t{b[i + 3]};
}

// Walks the chunks after the signature up to IEND: each must lie inside the bytes and match its
// CRC. The system's decoder, handed a chunk that claims more bytes than the file holds, can retry
// it for good; one pass over the bytes here refuses such a file before it gets there.
bool CheckPngChunks(const std::vector<std::uint8_t>& b, std::string* error) {
    // Skips the 8-byte signature. ReadPngSize must have passed first: it guarantees at least 24
    // bytes, so the subtraction below cannot wrap.
    std::size_t at = 8;
    while (true) {
        // A chunk is at least 12 bytes: 4 of length, 4 of type and 4 of CRC, around its data.
        if (b.size() - at < 12) {
            SetError(error, "a PNG picture that ends before its IEND chunk");
            return false;
        }
        const std::uint32_t length = BigEndian32(b, at);
        const std::string type(reinterpret_cast<const char*>(&b[at + 4]), 4);
        // Compared by subtraction, so a huge length cannot overflow a sum. Passing also keeps the
        // next position within the bytes, which the check at the top of the loop relies on.
        if (length > b.size() - at - 12) {
            SetError(error, "a PNG picture whose " + type + " chunk of " + std::to_string(length) +
                                " bytes runs past its end");
            return false;
        }
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the 4 extra bytes.
        const std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0L, &b[at + 4], length + 4));
        if (crc != BigEndian32(b, at + 8 + length)) {
            SetError(error, "a PNG picture whose " + type + " chunk fails its CRC");
            return false;
        }
        if (type == "IEND") return true;
        // An IHDR chunk with 13 bytes of data at 8 leads to the next chunk at 8 + 13 + 12 = 33.
        at += std::size_t{length} + 12;
    }
}

}  // namespace

bool ImageConversion::ReadPngSize(const std::vector<std::uint8_t>& b, int& width, int& height, std::string* error) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes reach to the end of the height: signature, IHDR's length and type, then width at 16
    // and height at 20.
    if (b.size() < 24 || !std::equal(signature, signature + 8, b.begin()) || b[12] != 'I' || b[13] != 'H' ||
        b[14] != 'D' || b[15] != 'R') {
        SetError(error, "not a PNG picture");
        return false;
    }
    const std::uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
    // The product is taken in 64 bits. 8192 x 2048 is exactly kMaxPixels and passes; 8192 x 2049
    // fits the side limit but is refused. The outputs are written only after these checks.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide ||
        static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h) > kMaxPixels) {
        SetError(error, "a PNG picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is beyond " +
                            std::to_string(kMaxSide) + " a side or " + std::to_string(kMaxPixels) + " in all");
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ImageConversion::LoadImage(Texture2D& texture, const std::vector<std::uint8_t>& bytes, std::string* error) {
    int width = 0, height = 0;
    if (!ReadPngSize(bytes, width, height, error) || !CheckPngChunks(bytes, error)) return false;
    // The PNG decoder only: the general loader would guess other formats from the bytes.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface decoded(rw ? IMG_LoadPNG_RW(rw) : nullptr);
    // The PNG loader leaves the stream open, so it is closed here whether or not decoding worked.
    // The bytes stay the caller's.
    if (rw) SDL_RWclose(rw);
    // The decoded size must equal the header's, since the limits were checked against the header.
    if (!decoded || decoded->w != width || decoded->h != height) {
        SetError(error, std::string("image could not be decoded: ") + (decoded ? "its size changed" : IMG_GetError()));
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
    // An RGB24 texture has no alpha to keep, so its pixels are made fully opaque. The format is
    // read before the texture is changed.
    const bool opaque = texture.format() == TextureFormat::RGB24;
    for (int row = 0; row < h; ++row) {
        // Rows are found by pitch, which may be larger than four bytes times the width.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
        // Image rows run from the top; the texture's from the bottom.
        Color32* dst = &pixels[static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w)];
        for (int x = 0; x < w; ++x)
            dst[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], opaque ? std::uint8_t{255} : src[4 * x + 3]};
    }
    // Every failure has returned by now, which is what keeps the texture unchanged on error. The
    // size is set before the pixels that fill it.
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
    // The exact count keeps the row copies below inside the vector.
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
        // Copies a whole row at once, which relies on Color32 being four bytes in the order R, G,
        // B, A. With a height of 3, surface row 0 takes pixel row 2.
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

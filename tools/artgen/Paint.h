#pragma once
// The drawing helpers every kind of placeholder shares: a colour lit or darkened, a picture filled
// pixel by pixel from a function of its coordinates, and a PNG written with the reason on failure.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ImageConversion.h"

namespace artgen {

using engine::Color32;
using engine::Texture2D;

struct Rgb {
    int r, g, b;
};

inline Color32 Shade(Rgb c, float light, std::uint8_t alpha = 255) {
    auto ch = [light](int v) {
        float x = light >= 1 ? v + (255 - v) * (light - 1) : v * light;
        return static_cast<std::uint8_t>(std::clamp(x, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), alpha};
}

// Fills every pixel for which `paint` gives a colour; the others stay clear. Coordinates are pixel
// centres with y growing upwards, as the texture keeps its rows.
inline Texture2D Draw(int w, int h, const std::function<bool(float x, float y, Color32& out)>& paint) {
    // A new texture's pixels are opaque black: what is not painted must be cleared by hand.
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 c{0, 0, 0, 0};
            if (paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c)) pixels[static_cast<std::size_t>(y * w + x)] = c;
        }
    Texture2D t(w, h);
    t.SetPixels32(std::move(pixels));
    return t;
}

inline bool Save(const Texture2D& t, const std::filesystem::path& file) {
    std::string error;
    if (engine::ImageConversion::WritePNG(t, file.string(), &error)) return true;
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return false;
}

}  // namespace artgen

/*
 * Turns a colour text into four float channels from 0 to 1. A leading "#" selects the hexadecimal
 * path and other text goes to the name table; both end in FromBytes, and failure is an empty
 * optional.
 */
#include "engine/HtmlColor.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

#include "engine/Number.h"

namespace engine {

namespace {

Color FromBytes(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

std::optional<Color> FromHex(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha starts at 255 because 3 and 6 digits fill just the first three channels.
    std::array<std::uint32_t, 4> channel{0, 0, 0, 255};
    // One digit a channel for the short forms, two for the long. "f80" gives 15, 8 and 0, times
    // 17: 255, 136 and 0.
    const std::size_t width = n <= 4 ? 1 : 2;
    for (std::size_t i = 0; i < n / width; ++i) {
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const int d = HexDigitValue(digits[i * width + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        // A single digit stands for the byte that repeats it: "f" is 0xff.
        channel[i] = width == 1 ? value * 17 : value;
    }
    return FromBytes(channel[0], channel[1], channel[2], channel[3]);
}

// Lowers the case of text alone, so name must already be in lower case.
bool SameName(std::string_view text, std::string_view name) {
    if (text.size() != name.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char, which a non-ASCII byte
        // can be.
        if (std::tolower(static_cast<unsigned char>(text[i])) != name[i]) return false;
    }
    return true;
}

std::optional<Color> FromName(std::string_view text) {
    static constexpr std::pair<std::string_view, std::uint32_t> names[] = {
        {"black", 0x000000},  {"silver", 0xC0C0C0}, {"gray", 0x808080}, {"white", 0xFFFFFF},
        {"maroon", 0x800000}, {"red", 0xFF0000},    {"purple", 0x800080}, {"fuchsia", 0xFF00FF},
        {"green", 0x008000},  {"lime", 0x00FF00},   {"olive", 0x808000}, {"yellow", 0xFFFF00},
        {"navy", 0x000080},   {"blue", 0x0000FF},   {"teal", 0x008080}, {"aqua", 0x00FFFF},
    };
    for (const auto& [name, rgb] : names) {
        // The values are packed as 0xRRGGBB: olive, 0x808000, splits into 128, 128 and 0. Red
        // needs no mask, as nothing lies above it.
        if (SameName(text, name)) return FromBytes(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> HtmlColor::Parse(std::string_view text) {
    // A lone "#" leaves no digits and is refused by FromHex's length check; an empty text matches
    // no name.
    if (!text.empty() && text.front() == '#') return FromHex(text.substr(1));
    return FromName(text);
}

}  // namespace engine

/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. Append is the one encoder, which
 * Encode and FromUtf16 feed a code point at a time, and Decode is the one reader, which ToUtf16
 * builds on. The functions share no state.
 */
#include "engine/Utf8.h"

namespace engine::Utf8 {

void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte picks the length and its low bits start the value. E2 82 AC has length 3
        // and starts with 2; the next bytes add six bits each, giving 0x82 and then 0x20AC.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        // After a sequence cut short this steps past the end, and the loop test then stops.
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) Append(out, cp);
    return out;
}

std::u16string ToUtf16(const std::string& text) {
    std::u16string units;
    for (char32_t cp : Decode(text)) {
        if (cp > 0xFFFF) {
            // 0x1F600 leaves 0xF600: its upper ten bits are 0x3D and its lower ten 0x200, so the
            // pair is D83D DE00.
            const char32_t v = cp - 0x10000;
            units += static_cast<char16_t>(0xD800 + (v >> 10));
            units += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    return units;
}

std::string FromUtf16(const std::u16string& units) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto high = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
    auto low = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (high(u) && i + 1 < units.size() && low(units[i + 1])) {
            Append(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half went into this pair, so it must not be visited again as a lone
            // surrogate.
            ++i;
        } else {
            Append(out, high(u) || low(u) ? kReplacement : u);
        }
    }
    return out;
}

}  // namespace engine::Utf8

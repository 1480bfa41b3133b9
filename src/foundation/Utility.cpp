/*
 * Draws a random positive 64-bit identifier and counts UTF-16 units in UTF-8 text, with no state
 * kept between calls.
 */
#include "foundation/Utility.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace CsUtil::Util {

std::int64_t Utility::GenLongGUID() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("random bytes unavailable");
    // Version 4 marks, as an identifier generator sets them; they sit past the 8 bytes read.
    bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::uint64_t v = 0;
    // Byte 7 is shifted in first and ends on top; its high nibble is 4, so the result is positive
    // and has 60 random bits.
    for (int i = 7; i >= 0; --i) v = (v << 8) | bytes[i];
    return static_cast<std::int64_t>(v);
}

int Utility::GetCharCount(std::string_view utf8, char16_t c) {
    int count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b;
        std::size_t n = 1;
        // The length tests keep a sequence cut off by the end of the text from being read past it.
        if (b >= 0xF0 && i + 3 < utf8.size()) {
            cp = ((b & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
            n = 4;
        } else if (b >= 0xE0 && i + 2 < utf8.size()) {
            cp = ((b & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
            n = 3;
        } else if (b >= 0xC0 && i + 1 < utf8.size()) {
            cp = ((b & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
            n = 2;
        }
        if (cp > 0xFFFF) {
            // Above 0xFFFF a character is two units, each compared: U+1F600 gives 0xD83D and
            // 0xDE00.
            const char32_t v = cp - 0x10000;
            count += (0xD800 + (v >> 10)) == c;
            count += (0xDC00 + (v & 0x3FF)) == c;
        } else {
            count += cp == c;
        }
        i += n;
    }
    return count;
}

}  // namespace CsUtil::Util

#pragma once
// The shop's texts: a key of the language table, and names upper-cased as the shop's titles show them.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "ui/LanguageManager.h"

namespace shop_text {

inline std::string Lang(std::string_view key) { return LanguageManager::Instance().GetLanguageText(key); }

// Byte by byte through the C library's toupper, as the titles always were.
inline std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace shop_text

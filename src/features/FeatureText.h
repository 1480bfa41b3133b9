#pragma once
// Texts as the feature windows print them: keyed texts of the language table, and titles in
// capitals.
#include <string>
#include <string_view>

#include "foundation/ToolFuncs.h"
#include "ui/LanguageManager.h"

namespace feature_text {

// A text of the language table, its places filled from the arguments.
template <class... A>
std::string Lang(std::string_view key, const A&... args) {
    return LanguageManager::Instance().GetLanguageText(key, args...);
}

// A title in capitals: the ASCII letters change, every other character stays.
inline std::string Upper(std::string text) {
    StringEx::ToUpper2(text);
    return text;
}

}  // namespace feature_text

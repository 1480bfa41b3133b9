#pragma once
// The raid windows' texts: a key of the language table, filled with arguments.
#include <string>
#include <string_view>

#include "ui/LanguageManager.h"

namespace raids_text {

template <class... A>
std::string Lang(std::string_view key, const A&... args) {
    return LanguageManager::Instance().GetLanguageText(key, args...);
}

}  // namespace raids_text

#include "config/tables/ConfKey.h"

const ConfText& ConfKey::Column(std::string_view language) const {
    if (language == "Chinese") return Chinese;
    if (language == "German") return German;
    if (language == "French") return French;
    if (language == "Italian") return Italian;
    if (language == "Russian") return Russian;
    if (language == "Polish") return Polish;
    if (language == "Korean") return Korean;
    if (language == "Spanish") return Spanish;
    if (language == "Portuguese") return Portuguese;
    return English;
}

std::string ConfKey::GetText(std::string_view key, std::string_view languageSetting) {
    const RowPtr& row = Get(key);
    if (row == nullptr) return std::string(key);
    return row->Column(languageSetting);
}

std::string ConfKey::ResolveLanguageSetting(std::string_view current, std::string_view saved) {
    if (!current.empty()) return std::string(current);
    if (!saved.empty()) return std::string(saved);
    return "en";
}

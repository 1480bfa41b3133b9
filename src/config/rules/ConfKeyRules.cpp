/*
 * Chooses the text shown for a key: GetText finds the row, Column picks the translation or
 * English, and ResolveLanguageSetting supplies a setting while the player's own is empty.
 */
#include "config/tables/ConfKey.h"

namespace {
// Null stands for "English" and for unrecognised spellings alike, and Column turns it into the
// English text. The comparison is case-sensitive, so "german" is unrecognised.
const ConfText* Translation(const ConfKey& row, std::string_view language) {
    if (language == "Chinese") return &row.Chinese;
    if (language == "German") return &row.German;
    if (language == "French") return &row.French;
    if (language == "Italian") return &row.Italian;
    if (language == "Russian") return &row.Russian;
    if (language == "Polish") return &row.Polish;
    if (language == "Korean") return &row.Korean;
    if (language == "Spanish") return &row.Spanish;
    if (language == "Portuguese") return &row.Portuguese;
    return nullptr;
}
}  // namespace

const ConfText& ConfKey::Column(std::string_view language) const {
    // Most rows are translated into a few languages only: an empty cell would blank the text.
    const ConfText* own = Translation(*this, language);
    // The result refers to a field of this row and must not be used after the row is gone.
    return own && !own->empty() ? *own : English;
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

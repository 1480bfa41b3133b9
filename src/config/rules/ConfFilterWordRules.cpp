/*
 * Detects or masks blocked words by exact byte match in table order, with Utf16Length deciding how
 * many stars stand for a word.
 */
#include "config/tables/ConfFilterWord.h"

std::size_t ConfFilterWord::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // continuation bytes belong to the unit already counted
        units += byte >= 0xF0 ? 2 : 1;        // four-byte sequences lie outside the BMP: a surrogate pair
    }
    return units;
}

std::string ConfFilterWord::SentiWordsCheck(std::string_view text) {
    std::string result(text);
    if (result.empty()) return result;
    for (const auto& row : array) {
        const std::string& word = row->word;
        if (word.empty()) continue;
        // A word made of one four-byte character gets two stars.
        const std::string stars(Utf16Length(word), '*');
        // The search resumes after the stars just written, so a blocked word made of stars cannot
        // match its own mask endlessly.
        for (std::size_t at = result.find(word); at != std::string::npos; at = result.find(word, at + stars.size()))
            result.replace(at, word.size(), stars);
    }
    return result;
}

bool ConfFilterWord::isHaveFilter(std::string_view name) {
    for (const auto& row : array)
        if (!row->word.empty() && name.find(row->word) != std::string_view::npos) return true;
    return false;
}

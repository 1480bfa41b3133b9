/*
 * Turns text into the 64-bit value of an enumeration, which the typed templates in the header cast
 * to their type. The text is cut at commas, and each trimmed piece is read as a number or looked
 * up as a member name before the values are OR-ed together. The first piece that fits neither ends
 * the parse with an exception, so no partial result gets out.
 */
#include "foundation/EnumHelper.h"

#include <cctype>

#include "engine/Number.h"

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (ignoreCase) {
            x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
            y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
        }
        if (x != y) return false;
    }
    return true;
}

bool isNumber(std::string_view s) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    // A sign alone is no number, so it goes on to the name lookup.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

}  // namespace

std::int64_t EnumHelper::parse(const EnumInfo& type, std::string_view text, bool ignoreCase, ValueRange range) {
    std::int64_t result = 0;
    bool any = false;
    std::size_t start = 0;
    // The bound includes text.size(), so an empty text or a trailing comma still yields an empty
    // piece: "A," fails on its second piece, not silently.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view item = trim(text.substr(start, comma - start));
        std::optional<std::int64_t> value;
        if (isNumber(item)) {
            // An empty result is reported as out of range too, not as an unknown name.
            value = engine::TryParseLong(item);
            if (!value || *value < range.min || *value > range.max)
                throw std::overflow_error("Value was either too large or too small for " + type.FullName + ".");
        } else {
            for (const auto& m : type.Members)
                if (sameName(m.Name, item, ignoreCase)) {
                    value = m.Value;
                    break;
                }
        }
        if (!value)
            throw std::invalid_argument("Requested value '" + std::string(item) + "' was not found in " + type.FullName + ".");
        // With A = 1 and B = 2, "A, B" gives 1 | 2 = 3.
        result |= *value;
        any = true;
        start = comma + 1;
    }
    if (!any) throw std::invalid_argument("Must specify valid information for parsing in the string.");
    return result;
}

#include "features/social/profile/NameRules.h"

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFilterWord.h"
#include "engine/Utf8.h"

namespace {

// Every white space character of Unicode, not only the ASCII blanks: a name padded with a
// no-break or ideographic space is trimmed as well.
bool IsBlank(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(const std::string& text) {
    const std::u32string points = engine::Utf8::Decode(text);
    std::size_t b = 0, e = points.size();
    while (b < e && IsBlank(points[b])) ++b;
    while (e > b && IsBlank(points[e - 1])) --e;
    // Cut the bytes of the blanks only, so the rest of the name keeps its bytes as typed.
    const std::size_t head = engine::Utf8::Encode(points.substr(0, b)).size();
    const std::size_t tail = engine::Utf8::Encode(points.substr(e)).size();
    return text.substr(head, text.size() - head - tail);
}

}  // namespace

NameRules::Limits NameRules::GetLimits() {
    const auto minMax = ConfConstants::MinMax("PLAYER_NAME_CHARACTER_NUMBER");
    if (!minMax) return {};
    return {minMax->first, minMax->second};
}

NameRules::Verdict NameRules::Confirm(std::string& name, const Limits& limits) {
    name = Trim(name);
    if (ConfFilterWord::Utf16Length(name) < static_cast<std::size_t>(limits.min < 0 ? 0 : limits.min))
        return Verdict::TooShort;
    if (ConfFilterWord::isHaveFilter(name)) return Verdict::Forbidden;
    return Verdict::Ok;
}

const char* NameRules::MessageKey(Verdict verdict) {
    return verdict == Verdict::TooShort ? "invalit_name_error_desc_003" : "invalit_name_error_desc_001";
}

std::int64_t NameRules::PackAvatar(std::int32_t frameSn, std::int32_t pinSn) {
    const std::uint64_t frame = static_cast<std::uint32_t>(frameSn) & 0xFFFFu;
    const std::uint64_t pin = static_cast<std::uint32_t>(pinSn) & 0xFFFFu;
    return static_cast<std::int64_t>(frame << 32 | pin << 48);
}

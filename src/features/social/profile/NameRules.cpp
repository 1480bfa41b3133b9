#include "features/social/profile/NameRules.h"

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfFilterWord.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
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

#include "config/tables/ConfEmoji.h"

#include "config/tables/ConfFilterWord.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;  // an empty pattern would match everywhere; such a row changes nothing
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Bytes of the white-space character at `at` (the Unicode separators and the ASCII controls that
// count as space), or 0 when the character there is not white space.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 == ' ' || (b0 >= 0x09 && b0 <= 0x0D)) return 1;
    if (b0 == 0xC2 && at + 1 < text.size()) {
        const auto b1 = static_cast<unsigned char>(text[at + 1]);
        return (b1 == 0x85 || b1 == 0xA0) ? 2 : 0;
    }
    if ((b0 & 0xF0) != 0xE0 || at + 2 >= text.size()) return 0;
    const std::uint32_t cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6) |
                             (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
    const bool space = cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 ||
                       cp == 0x202F || cp == 0x205F || cp == 0x3000;
    return space ? 3 : 0;
}

// Each run of `unit` (one or more in a row) becomes `with`.
std::string CollapseRuns(std::string_view text, std::string_view unit, std::string_view with) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.substr(at, unit.size()) != unit) {
            out += text[at++];
            continue;
        }
        while (text.substr(at, unit.size()) == unit) at += unit.size();
        out += with;
    }
    return out;
}

std::string CollapseSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t n = SpaceAt(text, at);
        if (n == 0) {
            out += text[at++];
            continue;
        }
        while (n != 0) {
            at += n;
            n = at < text.size() ? SpaceAt(text, at) : 0;
        }
        out += ' ';
    }
    return out;
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    for (std::size_t n; begin < text.size() && (n = SpaceAt(text, begin)) != 0;) begin += n;
    // Walk forward, so that the end never lands inside a multi-byte character.
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        const std::size_t n = SpaceAt(text, at);
        if (n != 0) {
            at += n;
        } else {
            end = ++at;
        }
    }
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

std::vector<std::int32_t> ConfEmoji::PickerPage(std::int32_t page, std::int32_t cells) {
    std::vector<std::int32_t> ids;
    if (page < 0 || cells <= 0) return ids;
    const std::int64_t first = std::int64_t{page} * cells + 1;
    for (std::int64_t id = first; id < first + cells && id <= INT32_MAX; ++id) {
        if (Get(static_cast<std::int32_t>(id)) == nullptr) break;
        ids.push_back(static_cast<std::int32_t>(id));
    }
    return ids;
}

std::string ConfEmoji::ToEditText(std::string_view text) {
    std::string out(text);
    for (const auto& row : array) ReplaceAll(out, row->spriteCode, row->imageTxt);
    return out;
}

std::string ConfEmoji::RegexContent(std::string_view text) {
    std::string out = CollapseRuns(text, "\r\n", "<br>");
    out = CollapseRuns(out, "\n", "<br>");
    out = CollapseRuns(out, "\r", "<br>");
    out = CollapseSpaces(out);
    for (const auto& row : array) ReplaceAll(out, row->imageTxt, row->spriteCode);
    out = Trim(out);
    // Line breaks and blanks alone say nothing: such a text is empty, so that it cannot be sent.
    std::string_view rest = out;
    while (!rest.empty()) {
        if (rest.starts_with("<br>")) rest.remove_prefix(4);
        else if (rest.front() == ' ') rest.remove_prefix(1);
        else break;
    }
    if (rest.empty()) out.clear();
    return ConfFilterWord::SentiWordsCheck(out);
}

std::shared_ptr<const ConfEmoji> ConfEmoji::OfSpriteCode(std::string_view code) {
    for (const auto& row : array)
        if (std::string_view(row->spriteCode) == code) return row;
    return nullptr;
}

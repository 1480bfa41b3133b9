#include "ui/RichTextEscape.h"

namespace {
// A zero-width space after "<" keeps what follows from reading as a tag name, and shows nothing.
constexpr std::string_view kTagBreak = "\xE2\x80\x8B";
}  // namespace

std::string RichTextEscape::Escape(std::string_view playerText) {
    std::string out;
    out.reserve(playerText.size());
    for (char c : playerText) {
        out += c;
        if (c == '<') out += kTagBreak;
    }
    return out;
}

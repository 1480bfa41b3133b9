/*
 * Breaks up markup in player text by putting an invisible character after each "<", so "<b>" is no
 * longer read as a tag. The emoji variant copies known codes whole and hands the stretches between
 * them to Escape.
 */
#include "ui/RichTextEscape.h"

#include "config/tables/ConfEmoji.h"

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

std::string RichTextEscape::EscapeKeepingEmoji(std::string_view playerText) {
    std::string out;
    out.reserve(playerText.size());
    for (std::size_t at = 0; at < playerText.size();) {
        if (playerText[at] == '<') {
            const std::string_view rest = playerText.substr(at);
            bool emoji = false;
            for (const auto& row : ConfEmoji::array) {
                const std::string_view code = row->spriteCode;
                // The first row that matches wins, so table order decides if one code begins
                // another. An empty code would match everywhere without moving on.
                if (!code.empty() && rest.starts_with(code)) {
                    out += code;
                    at += code.size();
                    emoji = true;
                    break;
                }
            }
            if (emoji) continue;
        }
        // Searching from at + 1 steps past a "<" that began no emoji, so each pass consumes text.
        std::size_t next = playerText.find('<', at + 1);
        if (next == std::string_view::npos) next = playerText.size();
        out += Escape(playerText.substr(at, next - at));
        at = next;
    }
    return out;
}

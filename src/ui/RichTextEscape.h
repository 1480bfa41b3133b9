#pragma once
#include <string>
#include <string_view>

// Text that players write (names, chat lines, notices) goes onto rich-text labels: escaped, its
// markup shows as the characters typed, so only the client's own tags format a label.
struct RichTextEscape {
    static std::string Escape(std::string_view playerText);
    // The same, but the emoji codes the chat puts into a player's text stay codes, so that each
    // is drawn as its emoji.
    static std::string EscapeKeepingEmoji(std::string_view playerText);
};

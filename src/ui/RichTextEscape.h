#pragma once
#include <string>
#include <string_view>

// Text that players write (names, chat lines, notices) goes onto rich-text labels: escaped, its
// markup shows as the characters typed, so only the client's own tags format a label.
struct RichTextEscape {
    static std::string Escape(std::string_view playerText);
};

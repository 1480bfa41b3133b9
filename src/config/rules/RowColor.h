#pragma once
#include <string_view>

#include "engine/UiGeometry.h"

// Colour columns hold HTML colour texts. Most readers start from opaque white, so a text that
// does not parse (or an empty cell) leaves the widget white.
class RowColor {
public:
    static engine::Color FromHtml(std::string_view text);
    // Columns that hold the hexadecimal digits alone: the reader puts "#" in front.
    static engine::Color FromDigits(std::string_view digits);
};

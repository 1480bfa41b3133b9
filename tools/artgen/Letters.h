/*
 * Tells whether a point lies on the strokes of a line of text, so a picture painted pixel by pixel
 * can carry words without a font file. OnText turns the point into a column and row of square
 * cells, finds the character from the column, and asks Glyph for that character's rows. Points
 * have y growing upwards while glyph rows count down from the top, so the row is measured from the
 * text's upper edge.
 */
#pragma once
// The letters the placeholders carry: a picture's mark, a banner's word.
#include <array>
#include <cctype>
#include <string_view>

namespace artgen {

// A 5 by 7 pixel font, rows from the top, for the letters and numbers the placeholders carry.
inline const std::array<const char*, 7>* Glyph(char c) {
    // Each row must keep five characters, since OnText indexes columns 0 to 4 without a length
    // check.
    static const std::array<const char*, 7> digits[10] = {
        {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},
        {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
        {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
        {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
        {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
        {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
        {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
        {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
        {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
        {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}};
    // The order must stay A to Z, because the letter's distance from 'A' is the index.
    static const std::array<const char*, 7> letters[26] = {
        {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
        {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
        {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "},  // C
        {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
        {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
        {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
        {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"},  // G
        {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
        {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // I
        {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "},  // J
        {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
        {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},  // L
        {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
        {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"},  // N
        {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
        {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
        {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
        {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
        {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
        {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
        {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
        {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
        {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "},  // W
        {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
        {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
        {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}};  // Z
    // Drawn for whatever is neither a letter nor a digit, a space included, so the result is never
    // null.
    static const std::array<const char*, 7> question{" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "};
    // Plain char may be negative, which toupper does not accept, hence the cast to unsigned char
    // first.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u >= '0' && u <= '9') return &digits[u - '0'];
    if (u >= 'A' && u <= 'Z') return &letters[u - 'A'];
    return &question;
}

// Whether (x, y) falls on `text` set `height` pixels tall with its centre at (cx, cy).
inline bool OnText(std::string_view text, float cx, float cy, float height, float x, float y) {
    const float cell = height / 7.0f;
    // Each character takes five columns and a gap, the last one no gap: 7 letters make 41 cells,
    // about 258 pixels at height 44. Empty text gives a negative width, so the next test rejects
    // every point before a character is looked up.
    const float width = cell * (6.0f * static_cast<float>(text.size()) - 1.0f);
    const float left = cx - width / 2, top = cy + height / 2;
    // This must precede the casts, which truncate towards zero and would pull points just outside
    // into column or row 0.
    if (x < left || x >= left + width || y > top || y <= top - height) return false;
    const int col = static_cast<int>((x - left) / cell), row = static_cast<int>((top - y) / cell);
    // Column 14, for instance, is column 2 of the third character.
    const int glyph = col / 6, within = col % 6;
    // Column 5 is the gap; the row test catches rounding at the lower edge.
    if (within == 5 || row < 0 || row > 6) return false;
    return (*Glyph(text[static_cast<std::size_t>(glyph)]))[static_cast<std::size_t>(row)][within] == '#';
}

}  // namespace artgen

/*
 * Checks HtmlColor::Parse from both sides: texts that must give an exact colour, and texts that
 * must give nullopt.
 */
#include <gtest/gtest.h>

#include "engine/HtmlColor.h"

namespace {

using engine::Color;
using engine::HtmlColor;

TEST(HtmlColor, ReadsEveryHexFormAndTheColourNames) {
    struct Case {
        const char* text;
        Color want;
    };
    const Case cases[] = {
        {"#FF8000", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#ff800080", {1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
        {"#f80", {1.0f, 136.0f / 255.0f, 0.0f, 1.0f}},  // one digit repeats: 8 is 0x88
        {"#f808", {1.0f, 136.0f / 255.0f, 0.0f, 136.0f / 255.0f}},
        {"Teal", {0.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlColor::Parse(c.text), c.want) << c.text;
}

TEST(HtmlColor, AnythingElseIsNoColour) {
    // Two, five and ten digits are refused, as are a missing hash and non-hex letters; the last
    // two show that the whole text must match, without trimming.
    for (const char* text : {"", "#", "#FF", "FF8000", "#FF800", "#GG8000", "#FF8000FF00", "tealish", " #FFFFFF"}) {
        EXPECT_EQ(HtmlColor::Parse(text), std::nullopt) << text;
    }
}

}  // namespace

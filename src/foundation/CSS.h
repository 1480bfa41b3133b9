/*
 * Declares style texts that are filled by dynamic initialization in CSS.cpp, so a static object in
 * another source file must not read them in its own initializer: they may not be built yet.
 */
#pragma once
#include <string>

// Ten text-style definitions, each one JSON object.
struct CSS {
    static const std::string STYLE_BLACK_18_GLOW;
    static const std::string STYLE_BLACK_24_NORMAL;
    static const std::string STYLE_BLACK_24_RED;
    static const std::string STYLE_BLACK_24_YELLOW;
    static const std::string STYLE_BLACK_24_GREEN;
    static const std::string STYLE_BLACK_24_WHITE;
    static const std::string STYLE_BLACK_24_PURPLE;
    static const std::string STYLE_BLACK_24_GRAY;
    static const std::string STYLE_BLACK_24_BLACK;
    static const std::string STYLE_BLACK_18_RED_NUMBER;
};

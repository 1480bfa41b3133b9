/*
 * Parses table colour texts; FromDigits goes through FromHtml, so both share one fallback to
 * white.
 */
#include "config/rules/RowColor.h"

#include <string>

#include "engine/HtmlColor.h"

engine::Color RowColor::FromHtml(std::string_view text) {
    return engine::HtmlColor::Parse(text).value_or(engine::Color::white());
}

engine::Color RowColor::FromDigits(std::string_view digits) {
    return FromHtml("#" + std::string(digits));
}

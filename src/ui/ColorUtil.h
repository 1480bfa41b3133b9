/*
 * Names the shared label colours and declares the lookups that choose a colour from a game value.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Colours of rich-text labels, as 24-bit RGB numbers (#RRGGBB read as hexadecimal).
struct ColorUtil {
    static constexpr int QUALITY_COLOR_NUMBER = 6;
    // Written in decimal: 16769911 is 0xFFE377, so red FF, green E3 and blue 77.
    static constexpr std::uint32_t LABEL_TITLE = 16769911;
    static constexpr std::uint32_t LABEL_SUBTITLE = 15849329;
    static constexpr std::uint32_t LABEL_NORMAL = 12497825;
    static constexpr std::uint32_t WHITE = 16777215;
    // Text, unlike its numeric neighbours, so it fits addHtmlColor directly but not a parameter
    // that takes a number.
    static constexpr std::string_view BLACK = "#000000";
    static constexpr std::uint32_t RED = 16711680;
    static constexpr std::uint32_t GREEN = 65280;
    static constexpr std::uint32_t BLUE = 255;
    static constexpr std::uint32_t GREY = 0;
    static constexpr std::uint32_t YELLOW = 16698112;

    static std::uint32_t getColorByQuality(int quality);
    static std::string getColorByQualityHtml(int quality);
    static std::uint32_t getColorByCountry(int country);
    static std::uint32_t getColorByMultiple(int multiple);
    static std::string addHtmlColor(std::string_view color, std::string_view text);
};

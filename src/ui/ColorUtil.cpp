/*
 * Maps game values such as quality, country and multiple to label colours through fixed tables,
 * and wraps text in a font tag. Values outside a table get a default, white for quality and grey
 * for the other two.
 */
#include "ui/ColorUtil.h"

std::uint32_t ColorUtil::getColorByQuality(int quality) {
    switch (quality) {
        case 2: return 0x53BBE3;
        case 3: return 0x73AE46;
        case 4: return 0xE5B54C;
        case 5: return 0xED0000;
        case 6:
        case 11: return 0xD48DFF;
        case 7: return 0xB9B9B9;
        default: return 0xFFFFFF;
    }
}

// The same table as getColorByQuality in text form; change both together, or one quality shows two
// colours.
std::string ColorUtil::getColorByQualityHtml(int quality) {
    switch (quality) {
        case 2: return "#53bbe3";
        case 3: return "#73ae46";
        case 4: return "#e5b54c";
        case 5: return "#ed0000";
        case 6:
        case 11: return "#d48dff";
        case 7: return "#b9b9b9";
        default: return "#ffffff";
    }
}

std::uint32_t ColorUtil::getColorByCountry(int country) {
    switch (country) {
        case 1: case 5: case 7: return 0x2666D1;
        case 2: case 8: return 0x0CFF00;
        case 3: case 6: case 9: return 0xFF7E00;
        case 4: return 0xDD54FF;
        case 10: case 11: return 0xFFFF00;
        default: return 0x999999;
    }
}

// 7 falls in the 5 to 10 band, while 0 and 11 both reach the grey at the end.
std::uint32_t ColorUtil::getColorByMultiple(int multiple) {
    if (multiple == 1) return 0xFFFFFF;
    if (multiple == 2) return 0xFFCC00;
    if (multiple == 3 || multiple == 4) return 0xFF5400;
    if (multiple >= 5 && multiple <= 10) return 0xFF5EF9;
    return 0x999999;
}

// Both parts go in as they stand, so color must bring its own '#'.
std::string ColorUtil::addHtmlColor(std::string_view color, std::string_view text) {
    std::string out = "<font color='";
    out.append(color).append("'>").append(text).append("</font>");
    return out;
}

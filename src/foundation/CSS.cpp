/*
 * Builds the text-style constants as JSON text, once, during static initialization. Each constant
 * passes its own values to one helper, which adds the type tag and the font style they share, so a
 * new field for all styles belongs there.
 */
#include "foundation/CSS.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* uiMaterial = "DefaultUIMaterial";
constexpr const char* spriteMaterial = "DefaultSpriteMaterial";

// Each inner pair starts with a string, so the list becomes a JSON object and not an array.
// ordered_json keeps the keys as written here, where the plain json type would sort them. Size and
// colour stay strings, so 24 is written as "24".
std::string style(const char* name, const char* font, const char* color, const char* size, const char* material) {
    nlohmann::ordered_json j{{"@type", "TextStyle"}, {"name", name},   {"fontName", font},   {"color", color},
                             {"fontSize", size},     {"fontStyle", "Normal"}, {"material", material}};
    return j.dump();
}
}  // namespace

const std::string CSS::STYLE_BLACK_18_GLOW = style("STYLE_BLACK_18_GLOW", "mnjzy", "0.7686275,0.7215686,0.6078432,1", "0", uiMaterial);
const std::string CSS::STYLE_BLACK_24_NORMAL = style("STYLE_BLACK_24_NORMAL", "mnjzy", "1,0.9686275,0.8470588,1", "24", uiMaterial);
const std::string CSS::STYLE_BLACK_24_RED = style("STYLE_BLACK_24_RED", "mnjzy", "0.6941177,0.05490196,0,1", "24", uiMaterial);
const std::string CSS::STYLE_BLACK_24_YELLOW = style("STYLE_BLACK_24_YELLOW", "mnjzy", "0.9490196,0.7411765,0.1137255,1", "24", uiMaterial);
const std::string CSS::STYLE_BLACK_24_GREEN = style("STYLE_BLACK_24_GREEN", "mnjzy", "0.02745098,0.9019608,0.2078431,1", "24", uiMaterial);
const std::string CSS::STYLE_BLACK_24_WHITE = style("STYLE_BLACK_24_WHITE", "mnjzy", "0.9960784,0.9960784,0.9960784,1", "24", uiMaterial);
// The one style with an alpha below 1.
const std::string CSS::STYLE_BLACK_24_PURPLE = style("STYLE_BLACK_24_PURPLE", "mnjzy", "1,0.02962806,0.8851373,0.5333334", "24", uiMaterial);
const std::string CSS::STYLE_BLACK_24_GRAY = style("STYLE_BLACK_24_GRAY", "mnjzy", "0.7450981,0.7882353,0.8117647,1", "24", uiMaterial);
const std::string CSS::STYLE_BLACK_24_BLACK = style("STYLE_BLACK_24_BLACK", "mnjzy", "0.3568628,0.3843137,0.4431373,1", "24", uiMaterial);
// The one style that uses the sprite material and the redNum font.
const std::string CSS::STYLE_BLACK_18_RED_NUMBER = style("STYLE_BLACK_18_RED_NUMBER", "redNum", "1,1,1,1", "0", spriteMaterial);

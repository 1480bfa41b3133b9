#pragma once
#include <optional>
#include <string_view>

#include "engine/UiGeometry.h"

namespace engine {

// The platform's reading of an HTML colour text: "#" with 3, 4, 6 or 8 hexadecimal digits
// (RGB, RGBA, RRGGBB, RRGGBBAA; alpha opaque when absent) or one of the sixteen HTML colour
// names, case ignored. Anything else is no colour.
class HtmlColor {
public:
    static std::optional<Color> Parse(std::string_view text);
};

}  // namespace engine

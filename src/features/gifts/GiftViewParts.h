#pragma once
// Small reads and writes of view elements that the gift windows share.
#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "ui/CommonUtil.h"

namespace gift_view {

// The colour of an HTML colour text; a row that names no colour leaves the graphic as it is.
inline void Tint(engine::Graphic* g, std::string_view html) {
    if (g && !html.empty()) g->set_color(CommonUtil::GetColorFromHtml(html));
}

// The colour of an HTML colour text, set even when the text is empty.
inline void SetColour(engine::Graphic* g, const std::string& html) {
    if (g) g->set_color(CommonUtil::GetColorFromHtml(html));
}

}  // namespace gift_view

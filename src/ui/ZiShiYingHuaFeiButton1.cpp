/*
 * Measures icon and label, then shrinks the root evenly so that both fit the set width.
 */
#include "ui/ZiShiYingHuaFeiButton1.h"

#include <algorithm>

#include "engine/Canvas.h"

float ZiShiYingHuaFeiButton1::ScaleFor(float iconWidth, float labelWidth) const {
    // Icon 40 and label 300 with two gaps of 6 make 352, so 276 / 352 gives about 0.78; shorter
    // content stays at 1.
    return std::clamp(ShiJieKuan / (iconWidth + labelWidth + 2 * JianJu), 0.5f, 1.0f);
}

void ZiShiYingHuaFeiButton1::Init() {
    // Layout must be brought up to date before the widths below are read.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* root = Rect_Root();
    if (!root) return;
    float icon = Rect_Icon() ? Rect_Icon()->rect().width : 0.0f;
    float label = Text_Desc() ? Text_Desc()->preferredWidth() : 0.0f;
    float scale = ScaleFor(icon, label);
    root->SetLocalScale({scale, scale, scale});
}

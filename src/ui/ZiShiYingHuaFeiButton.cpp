#include "ui/ZiShiYingHuaFeiButton.h"

#include <algorithm>

#include "config/tables/ConfFilterWord.h"

int ZiShiYingHuaFeiButton::FontSizeFor(std::size_t textLength, float iconWidth) const {
    // Two empty texts need no fitting; the largest size stands rather than a division by zero.
    if (textLength == 0) return ZDZHao;
    // A width narrower than the icon would give a size of zero or less, and the labels would vanish.
    return std::clamp(static_cast<int>(KZBi * (ZKuan - iconWidth) / static_cast<float>(textLength)), 1, std::max(ZDZHao, 1));
}

void ZiShiYingHuaFeiButton::Init(const std::string& miaoshuText, const std::string& huafeiText) {
    miaoshu = miaoshuText;
    huafei = huafeiText;
    engine::RectTransform* icon = Rect_Icon();
    float iconWidth = icon ? icon->rect().width : 0.0f;
    int size = FontSizeFor(ConfFilterWord::Utf16Length(miaoshu) + ConfFilterWord::Utf16Length(huafei), iconWidth);
    if (icon) {
        float scale = std::max(static_cast<float>(size) / static_cast<float>(ZDZHao), 0.7f);
        icon->SetLocalScale({scale, scale, scale});
    }
    if (engine::Text* desc = Text_Desc()) {
        desc->set_text(miaoshu);
        desc->set_fontSize(size);
    }
    if (engine::Text* cost = Text_Cost()) {
        cost->set_text(huafei);
        cost->set_fontSize(size);
    }
}

void ZiShiYingHuaFeiButton::OnEnable() {
    if (!miaoshu.empty() && !huafei.empty()) Init(std::string(miaoshu), std::string(huafei));
}

#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// A cost button that fits its description and cost texts into a fixed width by font size, and
// shrinks its cost icon with them.
class ZiShiYingHuaFeiButton : public engine::Copyable<ZiShiYingHuaFeiButton> {
public:
    float KZBi = 2.0f;
    engine::WeakRef<engine::Text> Text_Desc;
    engine::WeakRef<engine::Text> Text_Cost;
    engine::WeakRef<engine::RectTransform> Rect_Icon;
    float ZKuan = 0.0f;
    int ZDZHao = 53;

    void Init(const std::string& miaoshu, const std::string& huafei);
    // The font size both texts get.
    int FontSizeFor(std::size_t textLength, float iconWidth) const;

protected:
    void OnEnable() override;

private:
    std::string miaoshu;
    std::string huafei;
};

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
    float ZKuan = 0.0f;
    int ZDZHao = 53;

    engine::Text* Text_Desc() const { return Text_Desc_.Get(*this); }
    void SetText_Desc(engine::Text* v) { Text_Desc_.Set(*this, v); }
    engine::Text* Text_Cost() const { return Text_Cost_.Get(*this); }
    void SetText_Cost(engine::Text* v) { Text_Cost_.Set(*this, v); }
    engine::RectTransform* Rect_Icon() const { return Rect_Icon_.Get(*this); }
    void SetRect_Icon(engine::RectTransform* v) { Rect_Icon_.Set(*this, v); }

    void Init(const std::string& miaoshu, const std::string& huafei);
    // The font size both texts get.
    int FontSizeFor(std::size_t textLength, float iconWidth) const;

protected:
    void OnEnable() override;

private:
    engine::ObjectRef<engine::Text> Text_Desc_;
    engine::ObjectRef<engine::Text> Text_Cost_;
    engine::ObjectRef<engine::RectTransform> Rect_Icon_;
    std::string miaoshu;
    std::string huafei;
};

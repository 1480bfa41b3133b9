#pragma once
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// A cost button that scales its whole root down (to half at most) until icon and label fit.
class ZiShiYingHuaFeiButton1 : public engine::Copyable<ZiShiYingHuaFeiButton1> {
public:
    float JianJu = 6.0f;
    float ShiJieKuan = 276.0f;
    float ZongKuan = 350.0f;

    engine::RectTransform* Rect_Root() const { return Rect_Root_.Get(*this); }
    void SetRect_Root(engine::RectTransform* v) { Rect_Root_.Set(*this, v); }
    engine::Text* Text_Desc() const { return Text_Desc_.Get(*this); }
    void SetText_Desc(engine::Text* v) { Text_Desc_.Set(*this, v); }
    engine::RectTransform* Rect_Icon() const { return Rect_Icon_.Get(*this); }
    void SetRect_Icon(engine::RectTransform* v) { Rect_Icon_.Set(*this, v); }

    void Init();
    // The root's scale for an icon and a label of these widths.
    float ScaleFor(float iconWidth, float labelWidth) const;

protected:
    void Start() override { Init(); }

private:
    engine::ObjectRef<engine::RectTransform> Rect_Root_;
    engine::ObjectRef<engine::Text> Text_Desc_;
    engine::ObjectRef<engine::RectTransform> Rect_Icon_;
};

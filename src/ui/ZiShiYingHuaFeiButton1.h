#pragma once
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"

// A cost button that scales its whole root down (to half at most) until icon and label fit.
class ZiShiYingHuaFeiButton1 : public engine::Copyable<ZiShiYingHuaFeiButton1> {
public:
    engine::WeakRef<engine::RectTransform> Rect_Root;
    engine::WeakRef<engine::Text> Text_Desc;
    engine::WeakRef<engine::RectTransform> Rect_Icon;
    float JianJu = 6.0f;
    float ShiJieKuan = 276.0f;
    float ZongKuan = 350.0f;

    void Init();
    // The root's scale for an icon and a label of these widths.
    float ScaleFor(float iconWidth, float labelWidth) const;

protected:
    void Start() override { Init(); }
};

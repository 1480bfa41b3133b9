#pragma once
#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"

// A red dot on a button: shown while its count is above 0, with the number when it has a label.
// It only shows what it is given; HongDianManager decides the count.
class HongDian : public engine::Copyable<HongDian> {
public:
    // The number label; a badge without one is a plain dot.
    engine::Text* Text_Num() const { return textNum_.Get(*this); }
    void SetTextNum(engine::Text* label) { textNum_.Set(*this, label); }

    int dianType = 0;

    void SetData(int type) { dianType = type; }
    void ShuaXinDian(int num);

private:
    engine::ObjectRef<engine::Text> textNum_;
};

#pragma once
// A four-corner colour gradient over a label's glyphs, multiplied into the text's colour. The
// renderer shades the glyphs in thin bands from the top corners' colours to the bottom ones',
// each band taking the mean of its left and right colours.
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/UiGeometry.h"

namespace engine {

class TextGradient : public Copyable<TextGradient> {
public:
    Color topLeft = Color::white(), topRight = Color::white();
    Color bottomLeft = Color::white(), bottomRight = Color::white();

    // The band colour at a height from 0 (top) to 1 (bottom).
    Color At(float down) const {
        const Color top = Color::LerpUnclamped(topLeft, topRight, 0.5f);
        const Color bottom = Color::LerpUnclamped(bottomLeft, bottomRight, 0.5f);
        return Color::LerpUnclamped(top, bottom, down);
    }

    // The label's gradient (added when it has none) running from one colour at the top to another at the bottom.
    static TextGradient& Vertical(SceneObject& label, Color top, Color bottom) {
        auto* gradient = label.GetComponent<TextGradient>();
        if (!gradient) gradient = label.AddComponent<TextGradient>();
        gradient->topLeft = gradient->topRight = top;
        gradient->bottomLeft = gradient->bottomRight = bottom;
        return *gradient;
    }
};

}  // namespace engine

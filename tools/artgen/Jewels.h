#pragma once
// The board's jewels: a cut stone of each colour, each colour with an outline of its own so the
// colours tell apart without their hue, and each special level with a mark of its own.
#include "Paint.h"

namespace artgen {

// The jewel of colour 1 to 5 (red, green, blue, purple, gold) at a level: 2 the cross blast,
// 3 the colour clear, any other a plain stone.
Texture2D CutJewel(int colour, int level, int w, int h);

}  // namespace artgen

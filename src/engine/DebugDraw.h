#pragma once
// Debug lines for developers. The headless engine has no picture to draw them
// on, so it records them: what a frame drew is there to read until the next
// frame begins. Main thread only.

#include <vector>

#include "engine/UiGeometry.h"
#include "engine/Vector3.h"

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    constexpr bool operator==(const DebugLine&) const = default;
};

class DebugDraw {
public:
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white());
    // The lines drawn since the current frame began, in the order drawn.
    static const std::vector<DebugLine>& Lines();
    // Run as each frame begins.
    static void Clear();
};

}  // namespace engine

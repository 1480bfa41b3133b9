#pragma once
// An axis-aligned box by its centre and its half sizes.

#include <array>

#include "engine/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // The eight corners: bit 0 of the index picks max x, bit 1 max y, bit 2 max z.
    std::array<Vector3, 8> Corners() const {
        std::array<Vector3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[i] = {i & 1 ? center.x + extents.x : center.x - extents.x,
                          i & 2 ? center.y + extents.y : center.y - extents.y,
                          i & 4 ? center.z + extents.z : center.z - extents.z};
        return corners;
    }
};

}  // namespace engine

#include "Jewels.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace artgen {
namespace {

// The element colours of the board's jewels, as the relation table's card frames have them.
constexpr Rgb kJewelColours[] = {{224, 64, 48}, {64, 176, 64}, {48, 112, 224}, {144, 64, 192}, {224, 176, 32}};

struct Edge {
    float nx, ny;  // the outward normal
    float reach;   // how far the edge's line lies from the centre
};

// A stone's outline, corners in units of just under half the picture, y up, about the centre.
std::vector<Edge> Outline(const std::vector<std::pair<float, float>>& corners) {
    std::vector<Edge> edges;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [ax, ay] = corners[i];
        const auto [bx, by] = corners[(i + 1) % corners.size()];
        float nx = by - ay, ny = ax - bx;
        const float length = std::sqrt(nx * nx + ny * ny);
        nx /= length;
        ny /= length;
        if (nx * ax + ny * ay < 0) {
            nx = -nx;
            ny = -ny;
        }
        edges.push_back({nx, ny, nx * ax + ny * ay});
    }
    return edges;
}

std::vector<std::pair<float, float>> Regular(int sides, float radius, float turn) {
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        corners.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return corners;
}

// Each colour's cut: a square for red, a tall octagon for green, a lozenge for blue, a triangle
// for purple and a round stone for gold, so no two colours share an outline.
const std::vector<Edge>& Cut(int colour) {
    static const std::vector<Edge> cuts[] = {
        Outline({{0.8f, 0.8f}, {-0.8f, 0.8f}, {-0.8f, -0.8f}, {0.8f, -0.8f}}),
        Outline({{0.34f, 0.97f}, {-0.34f, 0.97f}, {-0.62f, 0.68f}, {-0.62f, -0.68f}, {-0.34f, -0.97f}, {0.34f, -0.97f},
                 {0.62f, -0.68f}, {0.62f, 0.68f}}),
        Outline({{0.0f, 0.98f}, {-0.8f, 0.0f}, {0.0f, -0.98f}, {0.8f, 0.0f}}),
        Outline({{0.0f, 0.97f}, {-0.98f, -0.74f}, {0.98f, -0.74f}}),
        Outline(Regular(12, 0.95f, 0.2617994f)),
    };
    return cuts[colour >= 1 && colour <= 5 ? colour - 1 : 0];
}

}  // namespace

Texture2D CutJewel(int colour, int level, int w, int h) {
    const Rgb c = kJewelColours[colour >= 1 && colour <= 5 ? colour - 1 : 0];
    const std::vector<Edge>& cut = Cut(colour);
    // The light comes from the upper left.
    constexpr float kLightX = -0.57f, kLightY = 0.82f;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), s = std::min(fw, fh) * 0.48f;
    return Draw(w, h, [&](float x, float y, Color32& out) {
        const float u = (x - fw / 2) / s, v = (y - fh / 2) / s;
        // How far out the point lies (0 at the centre, 1 on the outline) and on which edge's facet.
        float reach = 0;
        std::size_t facet = 0;
        for (std::size_t i = 0; i < cut.size(); ++i)
            if (const float r = (u * cut[i].nx + v * cut[i].ny) / cut[i].reach; r > reach) {
                reach = r;
                facet = i;
            }
        if (reach > 1) return false;
        const Edge& e = cut[facet];
        if (level == 2) {
            // The cross blast: a lit cross of bars in a dark edge, reaching out over the crown.
            const float across = std::min(std::fabs(u), std::fabs(v)), along = std::max(std::fabs(u), std::fabs(v));
            if (reach < 0.86f && along < 0.8f) {
                if (across < 0.1f) {
                    out = Shade(c, 1.7f - 0.3f * along);
                    return true;
                }
                if (across < 0.16f) {
                    out = Shade(c, 0.25f);
                    return true;
                }
            }
        } else if (level == 3) {
            // The colour clear: a four-pointed spark on the table and a glowing band inside the rim.
            const float spark = std::sqrt(std::fabs(u)) + std::sqrt(std::fabs(v));
            if (spark < 0.78f) {
                out = Shade(c, 1.7f - 0.4f * spark);
                return true;
            }
            if (spark < 0.9f) {
                out = Shade(c, 0.25f);
                return true;
            }
            if (reach > 0.76f && reach < 0.86f) {
                out = Shade(c, 1.75f);
                return true;
            }
        }
        if (reach > 0.88f) {
            out = Shade(c, 0.3f);  // the dark outline
            return true;
        }
        if (reach < 0.5f) {
            // The table, with a glint at its upper left.
            const float gx = u + 0.17f, gy = v - 0.2f;
            out = gx * gx + gy * gy < 0.011f ? Shade({255, 255, 255}, 1.0f) : Shade(c, 1.1f + 0.12f * v);
            return true;
        }
        if (reach < 0.55f) {
            out = Shade(c, 1.45f);  // the table's lit edge
            return true;
        }
        // A crown facet, lit by how its edge faces the light; each half of it (towards one corner or
        // the other) a little apart, as the star facets of a cut catch the light.
        const float half = u * e.ny - v * e.nx > 0 ? 0.07f : -0.07f;
        out = Shade(c, 0.95f + 0.38f * (e.nx * kLightX + e.ny * kLightY) + half);
        return true;
    });
}

}  // namespace artgen

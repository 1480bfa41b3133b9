/*
 * Twists a texture's pixels on the CPU and keeps the result for each source texture. Of reads the
 * settings from a material, CopyOf decides whether the kept copy still fits, and Apply computes
 * new pixels when it does not.
 */
#include "engine/Swirl.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Material.h"

namespace engine {

std::optional<Swirl> Swirl::Of(const Material* material) {
    if (!material || !material->shader() || material->shader()->name() != Shader) return std::nullopt;
    return Swirl{material->GetFloat("_Angle"), material->GetFloat("_Radius")};
}

std::vector<Color32> Swirl::Apply(const Texture2D& texture) const {
    const int w = texture.width(), h = texture.height();
    const std::vector<Color32>& source = texture.GetPixels32();
    // Without a radius or an angle nothing would move, and a zero radius would be divided by
    // below.
    if (w <= 0 || h <= 0 || radius <= 0.0f || angle == 0.0f) return source;
    std::vector<Color32> out(source.size());
    const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f, unit = static_cast<float>(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The half puts the lookup in the middle of a texel, so an unturned one reads itself
            // after rounding down.
            const float dx = (static_cast<float>(x) + 0.5f - cx) / unit, dy = (static_cast<float>(y) + 0.5f - cy) / unit;
            const float dist = std::sqrt(dx * dx + dy * dy);
            float sx = dx, sy = dy;
            if (dist < radius) {
                const float left = (radius - dist) / radius;
                // With radius 0.5, distance 0.25 and angle 0.5, left is 0.5 and the turn is 0.25 *
                // 0.5 * 8 = 1 radian.
                const float theta = left * left * angle * 8.0f;
                const float c = std::cos(theta), s = std::sin(theta);
                sx = dx * c - dy * s;
                sy = dx * s + dy * c;
            }
            // Turned places can fall outside the picture and then take the nearest edge texel.
            const int px = std::clamp(static_cast<int>(std::floor(cx + sx * unit)), 0, w - 1);
            const int py = std::clamp(static_cast<int>(std::floor(cy + sy * unit)), 0, h - 1);
            out[static_cast<std::size_t>(y * w + x)] = source[static_cast<std::size_t>(py * w + px)];
        }
    return out;
}

std::shared_ptr<Texture2D> Swirl::CopyOf(const std::shared_ptr<Texture2D>& texture) const {
    if (!texture) return nullptr;
    struct Copy {
        std::weak_ptr<Texture2D> source;
        int version = -1;
        Swirl swirl;
        std::shared_ptr<Texture2D> twisted;
    };
    static std::unordered_map<const Texture2D*, Copy> copies;
    // Keeps the map from growing with dead textures, whose addresses may be used again by new
    // ones.
    std::erase_if(copies, [](const auto& entry) { return entry.second.source.expired(); });
    Copy& copy = copies[texture.get()];
    // The apply count stands for the pixels, so a change to the source shows after its Apply call.
    if (copy.twisted && copy.source.lock() == texture && copy.version == texture->applyCount() && copy.swirl == *this)
        return copy.twisted;
    // The same object is refilled while the size holds, so its holders see the new pixels;
    // SetPixels32 would throw on another size.
    if (!copy.twisted || copy.twisted->width() != texture->width() || copy.twisted->height() != texture->height())
        copy.twisted = std::make_shared<Texture2D>(texture->width(), texture->height(), texture->name(), texture->format());
    copy.twisted->SetPixels32(Apply(*texture));
    // A new count tells the targets that the pixels changed.
    copy.twisted->Apply();
    copy.source = texture;
    copy.version = texture->applyCount();
    copy.swirl = *this;
    return copy.twisted;
}

}  // namespace engine

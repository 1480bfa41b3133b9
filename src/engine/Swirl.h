#pragma once
// The swirl shader: a picture twisted about its centre. Within "_Radius" of the centre (in units
// of the picture's height, so the twist stays round) each texel is taken from its place turned
// about the centre by "_Angle" * 8 radians, the most at the centre and fading to none at the
// radius as the square of the distance left; outside it the picture is as it was. The scene
// renderer draws a graphic under this shader from such a twisted copy of its texture.

#include <memory>
#include <optional>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class Material;

struct Swirl {
    static constexpr const char* Shader = "Custom/Swirl";

    float angle = 0.0f;
    float radius = 0.0f;

    // The swirl a material asks for; none when its shader is another.
    static std::optional<Swirl> Of(const Material* material);
    // The texture's pixels (rows from the bottom) as the swirl shows them.
    std::vector<Color32> Apply(const Texture2D& texture) const;
    // A twisted copy of the texture, kept while the texture lives and remade only when the swirl
    // or the texture's pixels change.
    std::shared_ptr<Texture2D> CopyOf(const std::shared_ptr<Texture2D>& texture) const;
    bool operator==(const Swirl&) const = default;
};

}  // namespace engine

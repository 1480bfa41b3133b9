// Pictures as archives and downloads hand them over: decoded into a texture, whose size the
// header gave and the limits allow, with a pixel for every place.
#include "FuzzTarget.h"
#include "engine/ImageConversion.h"
#include "engine/Sprite.h"

namespace {

bool Run(fuzz::Input input) {
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    engine::Texture2D texture(2, 3, "fuzz");
    std::string error;
    if (!engine::ImageConversion::LoadImage(texture, bytes, &error)) {
        // A refusal says why and leaves the texture as it was.
        return !error.empty() && texture.width() == 2 && texture.height() == 3;
    }
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0 || w > engine::ImageConversion::kMaxSide || h > engine::ImageConversion::kMaxSide) return false;
    return texture.GetPixels32().size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

const fuzz::Registration registration{"images", &fuzz::QuietLog, &Run};

}  // namespace

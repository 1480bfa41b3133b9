// Asset archives as the loaders open them: a zip file, or the packed form (a descrambled ".pkz"),
// the first byte picks which. Every entry is then loaded as the kind its name gives and as a
// picture, and a picture that loads has a size the header gave within the limits.
#include <stdexcept>

#include "FuzzTarget.h"
#include "engine/AssetArchive.h"
#include "engine/ImageConversion.h"
#include "engine/Sprite.h"
#include "foundation/OrbexUtil.h"

namespace {

engine::AssetKind KindOf(const std::string& name) {
    const auto ends = [&name](std::string_view tail) { return name.ends_with(tail); };
    if (ends(".prefab")) return engine::AssetKind::Object;
    if (ends(".png")) return engine::AssetKind::Sprite;
    if (ends(".mat")) return engine::AssetKind::Material;
    if (ends(".ogg")) return engine::AssetKind::AudioClip;
    return engine::AssetKind::Text;
}

bool SaneSize(int w, int h) {
    return w > 0 && h > 0 && w <= engine::ImageConversion::kMaxSide && h <= engine::ImageConversion::kMaxSide &&
           static_cast<std::int64_t>(w) * h <= engine::ImageConversion::kMaxPixels;
}

bool Run(fuzz::Input input) {
    const bool packed = fuzz::TakeNumber(input, 1) % 2 == 1;
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    if (packed) OrbexUtil::Encypt(bytes);
    std::shared_ptr<engine::AssetArchive> archive;
    try {
        archive = engine::AssetArchive::LoadFromMemory(std::move(bytes), "fuzz");
    } catch (const std::runtime_error&) {
        return true;  // refused as no archive
    }
    for (const std::string& name : archive->GetAllAssetNames()) {
        for (const engine::AssetKind kind : {KindOf(name), engine::AssetKind::Texture}) {
            try {
                const engine::AssetPtr asset = archive->LoadAsset(name, kind);
                if (!asset) return false;  // a listed entry is there
                if (kind != engine::AssetKind::Texture) continue;
                const auto texture = asset->As<engine::Texture2D>();
                if (!texture || !SaneSize(texture->width(), texture->height())) return false;
            } catch (const std::runtime_error&) {
                // an entry that is not of that kind
            }
        }
    }
    archive->Unload(true);
    return true;
}

const fuzz::Registration registration{"archives", &fuzz::QuietLog, &Run};

}  // namespace

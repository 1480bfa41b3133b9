#pragma once
// Loaded assets as one handle type: whatever an archive or the development database hands out
// (a view template, a sprite, a texture, an audio clip, a material, raw bytes, an open archive, the
// archive manifest) travels as an Asset, and callers take the kind they expect with As<T>().
// Identity is the handle's address: caches keyed by asset compare handles, not contents.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// `Component` is data a layer above takes from a loaded object (an icon set of a template).
enum class AssetKind { None = 0, Object, Material, Sprite, Texture, AudioClip, Text, Archive, Manifest, Component };

const char* AssetKindName(AssetKind kind);

class ViewTemplate;
struct Sprite;
class Texture2D;
struct AudioClip;
class Material;
class AssetArchive;
class ArchiveManifest;

// Raw bytes of an entry (config tables and other data files).
struct TextAsset {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

template <class T> struct AssetKindOf;
template <> struct AssetKindOf<ViewTemplate> { static constexpr AssetKind value = AssetKind::Object; };
template <> struct AssetKindOf<Sprite> { static constexpr AssetKind value = AssetKind::Sprite; };
template <> struct AssetKindOf<Texture2D> { static constexpr AssetKind value = AssetKind::Texture; };
template <> struct AssetKindOf<AudioClip> { static constexpr AssetKind value = AssetKind::AudioClip; };
template <> struct AssetKindOf<Material> { static constexpr AssetKind value = AssetKind::Material; };
template <> struct AssetKindOf<TextAsset> { static constexpr AssetKind value = AssetKind::Text; };
template <> struct AssetKindOf<AssetArchive> { static constexpr AssetKind value = AssetKind::Archive; };
template <> struct AssetKindOf<ArchiveManifest> { static constexpr AssetKind value = AssetKind::Manifest; };

class Asset {
public:
    Asset(AssetKind kind, std::string name, std::shared_ptr<void> payload)
        : kind_(kind), name_(std::move(name)), payload_(std::move(payload)) {}

    template <class T>
    static std::shared_ptr<Asset> Make(std::string name, std::shared_ptr<T> payload) {
        if (!payload) return nullptr;
        return std::make_shared<Asset>(AssetKindOf<T>::value, std::move(name), std::move(payload));
    }

    AssetKind kind() const { return kind_; }
    const std::string& name() const { return name_; }

    // The payload when it is of kind T, else null.
    template <class T>
    std::shared_ptr<T> As() const {
        if (kind_ != AssetKindOf<T>::value) return nullptr;
        return std::static_pointer_cast<T>(payload_);
    }
    template <class T>
    bool Is() const { return kind_ == AssetKindOf<T>::value; }

private:
    AssetKind kind_;
    std::string name_;
    std::shared_ptr<void> payload_;
};
using AssetPtr = std::shared_ptr<Asset>;

// The payload of an asset handle of kind T, null for a null handle or another kind.
template <class T>
std::shared_ptr<T> AssetAs(const AssetPtr& asset) {
    return asset ? asset->As<T>() : nullptr;
}

}  // namespace engine

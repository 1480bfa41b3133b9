#pragma once
// Textures and sprites as data: names and native sizes, plus the pixels of
// textures made at run time (QR codes). Sprites are grouped in icon sets.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UiGeometry.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

// How a texture keeps its pixels; an RGB texture reads back opaque.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {}, TextureFormat format = TextureFormat::RGBA32);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // A new size with every pixel transparent black, as decoding an image into the texture does.
    void Reinitialize(int width, int height);
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    void SetPixels32(std::vector<Color32> pixels);
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    // Counted so tests can see that the pixels were committed.
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

private:
    std::string name_;
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

// Edges of a sprite that a sliced image keeps unstretched, in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
    std::string name;
    Rect rect;                       // native size in pixels
    SpriteBorder border;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    std::shared_ptr<Texture2D> texture;

    Vector2 nativeSize() const { return rect.size(); }
    // A sprite covering a whole texture, pivot at its centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);
};

using SpritePtr = std::shared_ptr<Sprite>;

// Icon sets by name, each a map of sprites by name. One registry per run; the
// asset layer fills it and tests register what they draw.
class SpriteRegistry {
public:
    static SpriteRegistry& Instance();

    SpritePtr Register(const std::string& iconSet, const std::string& name, float width, float height);
    void Register(const std::string& iconSet, SpritePtr sprite);
    // Empty when the set or the sprite is unknown.
    SpritePtr Find(const std::string& iconSet, const std::string& name) const;
    bool HasIconSet(const std::string& iconSet) const { return sets_.count(iconSet) != 0; }
    // "set/name" as view templates write a sprite reference; a name without a
    // set is looked up in the unnamed set.
    SpritePtr FindByPath(const std::string& path) const;
    // Every folder under `root` is an icon set and every PNG file in it a sprite named by its
    // file's stem; an optional "borders.json" in a set ({"name": [left, bottom, right, top]})
    // gives the sliced edges. Returns the number of sprites loaded; files that do not decode
    // are reported in the engine log and skipped.
    int LoadIconSets(const std::string& root);
    void Clear() { sets_.clear(); }

private:
    std::unordered_map<std::string, std::unordered_map<std::string, SpritePtr>> sets_;
};

}  // namespace engine

#include "engine/Sprite.h"

#include <stdexcept>

namespace engine {

Texture2D::Texture2D(int width, int height, std::string name)
    : name_(std::move(name)), width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0)) {}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size()) throw std::invalid_argument("SetPixels32: pixel count does not match the texture size");
    pixels_ = std::move(pixels);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name();
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->texture = std::move(texture);
    return sprite;
}

SpriteRegistry& SpriteRegistry::Instance() {
    static SpriteRegistry registry;
    return registry;
}

SpritePtr SpriteRegistry::Register(const std::string& iconSet, const std::string& name, float width, float height) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, width, height};
    Register(iconSet, sprite);
    return sprite;
}

void SpriteRegistry::Register(const std::string& iconSet, SpritePtr sprite) {
    if (!sprite) return;
    sets_[iconSet][sprite->name] = std::move(sprite);
}

SpritePtr SpriteRegistry::Find(const std::string& iconSet, const std::string& name) const {
    auto set = sets_.find(iconSet);
    if (set == sets_.end()) return nullptr;
    auto it = set->second.find(name);
    return it == set->second.end() ? nullptr : it->second;
}

SpritePtr SpriteRegistry::FindByPath(const std::string& path) const {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return Find({}, path);
    return Find(path.substr(0, slash), path.substr(slash + 1));
}

}  // namespace engine

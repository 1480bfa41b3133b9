/*
 * Keeps pictures in memory as arrays of pixels, and sprites in a two-level map of icon sets and
 * names. Loading walks a folder tree: the bytes of a PNG are decoded into a texture, a sprite is
 * made to cover it, edges are added from the set's JSON, and the sprite is registered under its
 * folder's name. Lookups go through the same map, which lives in one registry shared by the whole
 * process. A lookup that finds nothing gives a null pointer.
 */
#include "engine/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/EngineLog.h"
#include "engine/ImageConversion.h"

namespace engine {

namespace {
// The product in the size type: two ints of a picture's size may overflow an int together.
std::size_t pixelCount(int width, int height) {
    return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
}
}  // namespace

// A new texture starts opaque black, because the pixels take Color32's defaults with alpha 255. A
// zero or negative side gives an empty pixel array.
Texture2D::Texture2D(int width, int height, std::string name, TextureFormat format)
    : name_(std::move(name)), width_(width), height_(height), format_(format), pixels_(pixelCount(width, height)) {}

void Texture2D::Reinitialize(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.assign(pixelCount(width, height), Color32{0, 0, 0, 0});
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rows lie one after another: in a texture 4 wide, (1, 2) is at index 2 * 4 + 1 = 9. SetPixel
    // and GetPixel must agree on this.
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = c;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Reading outside gives opaque black, not the transparent black that Reinitialize fills with.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    // Checked before the move, so the old pixels stay in place when this throws.
    if (pixels.size() != pixels_.size()) throw std::invalid_argument("SetPixels32: pixel count does not match the texture size");
    pixels_ = std::move(pixels);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name();
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Moved last, since the lines above still read the name and size through the pointer.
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
    // A sprite of the same name in the set is replaced. The key is read before the assignment
    // empties the pointer.
    sets_[iconSet][sprite->name] = std::move(sprite);
}

SpritePtr SpriteRegistry::Find(const std::string& iconSet, const std::string& name) const {
    // Searched with find, as operator[] would add an empty set that HasIconSet then reports.
    auto set = sets_.find(iconSet);
    if (set == sets_.end()) return nullptr;
    auto it = set->second.find(name);
    return it == set->second.end() ? nullptr : it->second;
}

SpritePtr SpriteRegistry::FindByPath(const std::string& path) const {
    // The last slash divides, so "a/b/c" is sprite "c" of set "a/b".
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return Find({}, path);
    return Find(path.substr(0, slash), path.substr(slash + 1));
}

namespace {

// A file that cannot be opened gives an empty vector, not an exception.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sliced edges by sprite name; a malformed file is reported and gives none.
nlohmann::json ReadBorders(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nlohmann::json::object();
    std::ifstream in(file);
    // With exceptions off, bad JSON gives a discarded value, which the object test below turns
    // away.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        EngineLog::Error("icon set borders are not a JSON object: " + file.string());
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace

int SpriteRegistry::LoadIconSets(const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        EngineLog::Error("no icon set folder: " + root);
        return 0;
    }
    std::vector<fs::path> sets;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory()) sets.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of loading and of log lines
    // repeatable.
    std::sort(sets.begin(), sets.end());
    int loaded = 0;
    for (const auto& dir : sets) {
        const std::string setName = dir.filename().string();
        nlohmann::json borders = ReadBorders(dir / "borders.json");
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const std::string name = file.stem().string();
            auto texture = std::make_shared<Texture2D>(0, 0, name);
            std::string error;
            if (!ImageConversion::LoadImage(*texture, ReadAll(file), &error)) {
                EngineLog::Error(file.string() + ": " + error);
                continue;
            }
            // Made after decoding, because Create copies the texture's size and the texture starts
            // as 0 by 0.
            SpritePtr sprite = Sprite::Create(texture);
            // Edges are taken when the entry is exactly four numbers, such as [4, 4, 8, 8] for
            // left, bottom, right and top; otherwise the border stays zero.
            if (auto b = borders.find(name); b != borders.end() && b->is_array() && b->size() == 4 &&
                                             std::all_of(b->begin(), b->end(), [](const auto& v) { return v.is_number(); }))
                sprite->border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
            Register(setName, sprite);
            ++loaded;
        }
    }
    return loaded;
}

}  // namespace engine

#pragma once
// Shaders and materials as data: a shader is a name with the properties it
// declares; a material holds values for them. Nothing is drawn.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Sprite.h"
#include "engine/UiGeometry.h"

namespace engine {

class Shader {
public:
    Shader(std::string name, std::vector<std::string> properties, int renderQueue = 3000);

    const std::string& name() const { return name_; }
    bool HasProperty(const std::string& property) const;
    int renderQueue() const { return renderQueue_; }
    // Counted for the start-up warm-up that tests check.
    void WarmUp() { ++warmUps_; }
    int warmUpCount() const { return warmUps_; }

    // Registry of every known shader, found by name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    static std::shared_ptr<Shader> Register(const std::string& name, std::vector<std::string> properties,
                                            int renderQueue = 3000);
    static void ClearRegistry();
    // Warms up every shader loaded so far.
    static void WarmupAllShaders();

private:
    std::string name_;
    std::vector<std::string> properties_;
    int renderQueue_;
    int warmUps_ = 0;
};

// The shader variants an asset names for warming up ahead of their first use.
class ShaderVariantCollection {
public:
    std::vector<std::shared_ptr<Shader>> shaders;

    int shaderCount() const { return static_cast<int>(shaders.size()); }
    bool isWarmedUp() const { return warmedUp_; }
    void WarmUp();

private:
    bool warmedUp_ = false;
};

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A material instance: the same shader with its own copy of the values.
    Material(const Material&) = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void set_shader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    // A property counts when the shader declares it or a value was set.
    bool HasProperty(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    Color color() const { return GetColor("_Color"); }
    void set_color(Color c) { SetColor("_Color", c); }

    int renderQueue() const;
    void set_renderQueue(int queue) { renderQueue_ = queue; }
    const std::shared_ptr<Texture2D>& mainTexture() const { return mainTexture_; }
    void set_mainTexture(std::shared_ptr<Texture2D> texture) { mainTexture_ = std::move(texture); }

private:
    std::shared_ptr<Shader> shader_;
    std::string name_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    int renderQueue_ = -1;  // -1: the shader's own queue
    std::shared_ptr<Texture2D> mainTexture_;
};

using MaterialPtr = std::shared_ptr<Material>;

// What a material's shader does to the colours a graphic draws, for the few shaders the renderer
// knows: the fill shader tints toward "_FillColor" by "_FillPhase" (0 none, 1 full), the grey
// shaders draw the luminance. Every other shader draws plainly. Alpha is never changed.
struct ShaderLook {
    enum class Kind { Plain, Fill, Gray, GrayAndColor };
    static constexpr const char* FillShader = "Skeletal/Fill";
    static constexpr const char* GrayShader = "UGUI/ImageGray";
    static constexpr const char* GrayAndColorShader = "UGUI/ImageGrayAndColor";

    Kind kind = Kind::Plain;
    Color fill = Color::white();
    float phase = 0.0f;  // clamped to 0..1

    static ShaderLook Of(const Material* material);
    bool plain() const { return kind == Kind::Plain; }
    // A texel drawn with the graphic's colour: plain, it is their product; the grey-and-colour
    // look greys the texel before the colour, the others change the product.
    Color Apply(Color texel, Color tint) const;
    bool operator==(const ShaderLook&) const = default;
};

// Shared materials by name (as assets are), so that changing one changes it
// for every renderer that draws with it.
class MaterialRegistry {
public:
    static MaterialRegistry& Instance();
    MaterialPtr Register(const std::string& name, const std::string& shaderName);
    MaterialPtr Find(const std::string& name) const;
    void Clear() { materials_.clear(); }

private:
    std::unordered_map<std::string, MaterialPtr> materials_;
};

}  // namespace engine

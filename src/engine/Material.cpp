/*
 * Keeps shaders and materials in two tables keyed by name, and works out how a material changes
 * drawn colours. A material looks up its shader once, when it is registered, so the shader has to
 * be registered first or the material gets a null one. ShaderLook::Of condenses a material into a
 * small value, from which Apply computes colours without going back to the material.
 */
#include "engine/Material.h"

#include <algorithm>

namespace engine {

namespace {
// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::unordered_map<std::string, std::shared_ptr<Shader>>& Shaders() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    return shaders;
}
}  // namespace

Shader::Shader(std::string name, std::vector<std::string> properties, int renderQueue)
    : name_(std::move(name)), properties_(std::move(properties)), renderQueue_(renderQueue) {}

bool Shader::HasProperty(const std::string& property) const {
    return std::find(properties_.begin(), properties_.end(), property) != properties_.end();
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto it = Shaders().find(name);
    return it == Shaders().end() ? nullptr : it->second;
}

std::shared_ptr<Shader> Shader::Register(const std::string& name, std::vector<std::string> properties, int renderQueue) {
    auto shader = std::make_shared<Shader>(name, std::move(properties), renderQueue);
    // Registering a name again replaces the entry, but materials that hold the earlier shader keep
    // it alive and go on using it.
    Shaders()[name] = shader;
    return shader;
}

void Shader::ClearRegistry() { Shaders().clear(); }

void Shader::WarmupAllShaders() {
    for (auto& [name, shader] : Shaders()) shader->WarmUp();
}

// Null entries are skipped. The flag is not consulted, so a second call warms every shader again.
void ShaderVariantCollection::WarmUp() {
    for (auto& shader : shaders)
        if (shader) shader->WarmUp();
    warmedUp_ = true;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name) : shader_(std::move(shader)), name_(std::move(name)) {}

bool Material::HasProperty(const std::string& property) const {
    return (shader_ && shader_->HasProperty(property)) || floats_.count(property) != 0 || colors_.count(property) != 0;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

// An unset colour reads as white, which changes nothing when multiplied in, while an unset float
// reads as 0.
Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

int Material::renderQueue() const {
    // Any value from 0 up overrides the shader's queue; a negative one defers to it.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : 2000;
}

// A null material, a missing shader or a name not listed here gives the plain look.
ShaderLook ShaderLook::Of(const Material* material) {
    ShaderLook look;
    if (!material || !material->shader()) return look;
    const std::string& name = material->shader()->name();
    if (name == FillShader) {
        look.kind = Kind::Fill;
        look.fill = material->GetColor("_FillColor");
        look.phase = std::clamp(material->GetFloat("_FillPhase"), 0.0f, 1.0f);
    } else if (name == GrayShader) {
        look.kind = Kind::Gray;
    } else if (name == GrayAndColorShader) {
        look.kind = Kind::GrayAndColor;
    }
    return look;
}

Color ShaderLook::Apply(Color texel, Color tint) const {
    // The weights add up to 1, so white keeps a luminance of 1.
    auto luminance = [](Color c) { return c.r * 0.299f + c.g * 0.587f + c.b * 0.114f; };
    Color c{texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a};
    switch (kind) {
        case Kind::Plain:
            return c;
        case Kind::Fill:
            // Moves each channel from the product toward the fill by the phase: 0.2 toward 1 at
            // phase 0.5 gives 0.6.
            return {c.r + (fill.r - c.r) * phase, c.g + (fill.g - c.g) * phase, c.b + (fill.b - c.b) * phase, c.a};
        case Kind::Gray: {
            float y = luminance(c);
            return {y, y, y, c.a};
        }
        case Kind::GrayAndColor: {
            // Greying the texel before tinting keeps the tint's hue. A pure red texel with a pure
            // green tint gives green 0.299 here, but black under Gray, where the product is
            // already zero.
            float y = luminance(texel);
            return {y * tint.r, y * tint.g, y * tint.b, c.a};
        }
    }
    return c;
}

MaterialRegistry& MaterialRegistry::Instance() {
    static MaterialRegistry registry;
    return registry;
}

MaterialPtr MaterialRegistry::Register(const std::string& name, const std::string& shaderName) {
    auto material = std::make_shared<Material>(Shader::Find(shaderName), name);
    materials_[name] = material;
    return material;
}

MaterialPtr MaterialRegistry::Find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace engine

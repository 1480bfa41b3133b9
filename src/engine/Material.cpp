#include "engine/Material.h"

#include <algorithm>

namespace engine {

namespace {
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
    Shaders()[name] = shader;
    return shader;
}

void Shader::ClearRegistry() { Shaders().clear(); }

void Shader::WarmupAllShaders() {
    for (auto& [name, shader] : Shaders()) shader->WarmUp();
}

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

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : 2000;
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

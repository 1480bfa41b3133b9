/*
 * Teaches the view templates to build a ShadersHolder from JSON fields. The registered builder
 * turns the List entries into shaders first, because the svc names that follow are looked up among
 * them before the engine is asked.
 */
#include "ui/ShadersHolder.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ViewTemplate.h"

namespace {
// A shader of the asset itself: known to the holder, not to the engine's search.
std::shared_ptr<engine::Shader> shaderOf(const nlohmann::json& entry) {
    if (entry.is_string()) return std::make_shared<engine::Shader>(entry.get<std::string>(), std::vector<std::string>{});
    if (!entry.is_object() || !entry.contains("name")) return nullptr;
    // An entry without properties gets an empty list; one without a name was already dropped
    // above.
    std::vector<std::string> properties = entry.value("properties", std::vector<std::string>{});
    return std::make_shared<engine::Shader>(entry["name"].get<std::string>(), std::move(properties));
}
}  // namespace

void ShadersHolder::RegisterTemplateType() {
    if (engine::ViewTemplate::IsRegistered("ShadersHolder")) return;
    engine::ViewTemplate::RegisterComponent(
        "ShadersHolder", [](engine::SceneObject& object, const nlohmann::json& fields, engine::TemplateBuild&) {
            auto* holder = object.AddComponent<ShadersHolder>();
            if (auto list = fields.find("List"); list != fields.end() && list->is_array())
                for (const auto& entry : *list)
                    if (auto shader = shaderOf(entry)) holder->List.push_back(std::move(shader));
            if (auto svc = fields.find("svc"); svc != fields.end() && svc->is_array()) {
                // Created even when the array is empty or no name resolves, so InitShaders then
                // warms up this collection and not all shaders. Without an svc array it stays
                // null.
                holder->svc = std::make_shared<engine::ShaderVariantCollection>();
                for (const auto& entry : *svc) {
                    if (!entry.is_string()) continue;
                    auto name = entry.get<std::string>();
                    // A variant of one of the holder's own shaders, else of a shader the engine knows.
                    std::shared_ptr<engine::Shader> shader;
                    for (const auto& own : holder->List)
                        if (own->name() == name) shader = own;
                    if (!shader) shader = engine::Shader::Find(name);
                    // A name that neither the holder nor the engine knows is left out without a
                    // log.
                    if (shader) holder->svc->shaders.push_back(std::move(shader));
                }
            }
        });
}

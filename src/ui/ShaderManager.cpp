/*
 * Warms up shaders at start-up, keeps an index of the holder asset's shaders, and changes the
 * materials of graphics under a UI object. InstallHook hands InitShaders to the game loop, and
 * InitShaders fills shaderHolder, which FindQuietly consults after the engine's own search.
 * FindShader logs a miss, while SetEffect silently falls back to a null material. Until a holder
 * has been indexed, lookups rest on the engine's search alone.
 */
#include "ui/ShaderManager.h"

#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Object.h"
#include "foundation/GameLoop.h"
#include "foundation/StopwatchItem.h"
#include "ui/ShadersHolder.h"
#include "ui/ViewTemplateLoader.h"

namespace Framework::Manager {

// The two skeletal effects use the shaders of the skeletal-animation facility.
const std::array<std::string, 10> ShaderManager::shaderNames = {
    "",
    "UGUI/ImageGray",
    "UI/White",
    "UI/White",
    "UI/BlendImageEffect",
    "Skeletal/Fill",
    "Skeletal/UIGraphic",
    "UGUI/ImageGray",
    "UGUI/ImageGrayAndColor",
    "Particles/Additive",
};

namespace {
// Restarts the watch after logging, so each line reports its own step and not the running total.
void logStep(const char* format, Stopwatch& watch) {
    engine::EngineLog::Log(engine::Format(format, watch.ElapsedMilliseconds()));
    watch.Reset();
    watch.Start();
}

// The holder asset's component, copied out of a throwaway instance of the template.
std::optional<ShadersHolder> loadHolder() {
    ShadersHolder::RegisterTemplateType();
    auto asset = ViewTemplateLoader::Load(ShaderManager::ShaderHolderPath);
    if (!asset) return std::nullopt;
    engine::SceneObject* instance = asset->Instantiate();
    std::optional<ShadersHolder> holder;
    if (instance)
        if (auto* found = instance->GetComponentInChildren<ShadersHolder>(true)) {
            // Both members hold shared pointers, so the copies keep the shaders alive after the
            // instance is destroyed below.
            holder.emplace();
            holder->svc = found->svc;
            holder->List = found->List;
        }
    engine::Object::DestroyImmediate(instance);
    return holder;
}
}  // namespace

void ShaderManager::InstallHook() { GameLoop::InitShaders.Install(&ShaderManager::InitShaders); }

void ShaderManager::InitShaders() {
    Stopwatch watch;
    watch.Start();
    engine::Shader::WarmupAllShaders();
    logStep("******first warnup shader hold {0}", watch);

    std::optional<ShadersHolder> holder = loadHolder();
    logStep("******load shader hold {0}", watch);
    if (!holder) return;

    if (holder->svc) {
        holder->svc->WarmUp();
        logStep("******warmup shader svc {0}", watch);
    } else {
        engine::Shader::WarmupAllShaders();
        logStep("******warmup shader hold {0}", watch);
    }
    // Starts an empty index, replacing an earlier one; HasShaderHolder answers true from here on,
    // even if List is empty. Of two shaders with the same name, the first is kept.
    shaderHolder.emplace();
    for (const auto& shader : holder->List)
        if (shader) shaderHolder->try_emplace(shader->name(), shader);
}

std::shared_ptr<engine::Shader> ShaderManager::FindQuietly(const std::string& name) {
    if (auto shader = engine::Shader::Find(name)) return shader;
    if (!shaderHolder) return nullptr;
    auto it = shaderHolder->find(name);
    return it == shaderHolder->end() ? nullptr : it->second;
}

std::shared_ptr<engine::Shader> ShaderManager::FindShader(const std::string& name) {
    auto shader = FindQuietly(name);
    if (!shader) engine::EngineLog::Error(engine::Format("###shader not find {0}", name));
    return shader;
}

void ShaderManager::SetEffect(engine::Transform* target, int type) {
    // The type arrives as a plain int and indexes shaderNames, so values outside the enum leave
    // the target untouched.
    if (!target || type < 0 || type >= static_cast<int>(ShaderType::Count)) return;
    const std::string& name = shaderNames[static_cast<std::size_t>(type)];
    std::shared_ptr<engine::Shader> shader = name.empty() ? nullptr : FindQuietly(name);
    engine::MaterialPtr material;
    // For ColorGraphic the shader found only decides whether the effect applies; the material
    // itself comes from the registry.
    if (shader) {
        // One material for the whole call, not one per graphic.
        material = type == static_cast<int>(ShaderType::ColorGraphic)
                       ? engine::MaterialRegistry::Instance().Find(SkeletonGraphicMaterialPath)
                       : std::make_shared<engine::Material>(shader);
    }
    tmpList.clear();
    target->gameObject().GetComponentsInChildren<engine::Graphic>(tmpList, false);
    for (engine::Graphic* graphic : tmpList) {
        if (dynamic_cast<engine::Text*>(graphic)) continue;
        graphic->set_material(material);
    }
    // Keeps no raw graphic pointers between calls, as the objects may be destroyed by then.
    tmpList.clear();
}

}  // namespace Framework::Manager

#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/Transform.h"

namespace Framework::Manager {

// The effects a UI object can be drawn with; the value indexes ShaderManager::shaderNames.
enum class ShaderType : int {
    None = 0,
    Gray = 1,
    White = 2,
    White2 = 3,
    Blend = 4,
    ColorFill = 5,
    ColorGraphic = 6,
    ImageGray = 7,
    ImageGrayAndColor = 8,
    Additive = 9,
    Count = 10,
};

// The client's shaders: warmed up at start-up, found by name (the engine's search first, then the
// shader holder's), and put on every graphic under a UI object as one of the fixed effects.
// Main thread.
class ShaderManager {
public:
    static constexpr const char* ShaderHolderPath = "assets/tavoskassets/youxianjiazai/shadersholder";
    static constexpr const char* SkeletonGraphicMaterialPath = "Assets/TavoskAssets/Materials/SkeletonGraphic";
    static const std::array<std::string, 10> shaderNames;

    // Warms the shaders up and indexes the holder's shaders by name; logs each step's duration.
    static void InitShaders();
    // The shader of that name, or null (logged).
    static std::shared_ptr<engine::Shader> FindShader(const std::string& name);
    // Every active graphic under the target except labels takes the effect; an effect whose
    // shader is missing, and None, give them back their default material.
    static void SetEffect(engine::Transform* target, int type);
    static void SetEffect(engine::Transform* target, ShaderType type) { SetEffect(target, static_cast<int>(type)); }

    // Has the start-up's shader step run InitShaders.
    static void InstallHook();
    // Whether InitShaders has indexed a holder.
    static bool HasShaderHolder() { return shaderHolder.has_value(); }
    // Forgets the holder, for a new engine run (tests, tools).
    static void ResetRun() { shaderHolder.reset(); }

private:
    static std::shared_ptr<engine::Shader> FindQuietly(const std::string& name);

    inline static std::optional<std::unordered_map<std::string, std::shared_ptr<engine::Shader>>> shaderHolder;
    // Reused by every SetEffect call, which never overlap.
    inline static std::vector<engine::Graphic*> tmpList;
};

}  // namespace Framework::Manager

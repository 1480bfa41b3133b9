#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

// The component of the shader-holder asset: the shaders the client looks up by name when the
// engine's own search does not know them, and the variants to warm up at start-up. Built from a
// view template ("svc": shader names, "List": shaders by name or as {"name", "properties"}).
class ShadersHolder : public engine::Copyable<ShadersHolder> {
public:
    std::shared_ptr<engine::ShaderVariantCollection> svc;
    std::vector<std::shared_ptr<engine::Shader>> List;

    // Makes the type known to view templates; repeated calls do nothing more.
    static void RegisterTemplateType();
};

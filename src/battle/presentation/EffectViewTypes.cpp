#include "battle/presentation/EffectViewTypes.h"

#include "battle/presentation/DamageUI.h"
#include "battle/presentation/Match3Manager.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"

void EffectViewTypes::Register() {
    using engine::SceneObject;
    using Json = nlohmann::json;
    engine::ViewTemplate::RegisterComponent("DamageUI", [](SceneObject& o, const Json&, engine::TemplateBuild&) {
        o.AddComponent<DamageUI>();
    });
    engine::ViewTemplate::RegisterComponent("MatchCellView", [](SceneObject& o, const Json&, engine::TemplateBuild&) {
        o.AddComponent<MatchCellView>();
    });
}

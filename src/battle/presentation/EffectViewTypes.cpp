#include "battle/presentation/EffectViewTypes.h"

#include <nlohmann/json.hpp>

#include "battle/presentation/BattleEndTextUI.h"
#include "battle/presentation/BattleItemTip.h"
#include "battle/presentation/DamageUI.h"
#include "battle/presentation/DropItem.h"
#include "battle/presentation/EffectAnimation.h"
#include "battle/presentation/ItemUsePost.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/TenCdUI.h"
#include "engine/SceneObject.h"
#include "engine/ViewTemplate.h"

namespace {
// A type whose template entry carries no settings of its own.
template <class T>
void plain(const char* type) {
    engine::ViewTemplate::RegisterComponent(type, [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
        o.AddComponent<T>();
    });
}
}  // namespace

void EffectViewTypes::Register() {
    plain<DamageUI>("DamageUI");
    plain<MatchCellView>("MatchCellView");
    plain<BattleItemTip>("BattleItemTip");
    plain<ItemUsePost>("ItemUsePost");
    plain<TenCdUI>("TenCdUI");
    plain<DropItem>("DropItem");
    plain<BattleEndTextUI>("BattleEndTextUI");
    // Each effect's life is set on its own template.
    engine::ViewTemplate::RegisterComponent(
        "EffectAnimation", [](engine::SceneObject& o, const nlohmann::json& j, engine::TemplateBuild&) {
            o.AddComponent<EffectAnimation>()->DestroyTime = j.value("DestroyTime", 0.0f);
        });
}

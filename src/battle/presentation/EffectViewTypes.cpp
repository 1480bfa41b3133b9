/*
 * Tells the template builder how to make the battle screen's components: seven plain ones under
 * their class names, and the effect timer through a builder that also reads its lifetime from the
 * template's JSON.
 */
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

void EffectViewTypes::Register() {
    engine::ViewTemplate::RegisterPlain<DamageUI>("DamageUI");
    engine::ViewTemplate::RegisterPlain<MatchCellView>("MatchCellView");
    engine::ViewTemplate::RegisterPlain<BattleItemTip>("BattleItemTip");
    engine::ViewTemplate::RegisterPlain<ItemUsePost>("ItemUsePost");
    engine::ViewTemplate::RegisterPlain<TenCdUI>("TenCdUI");
    engine::ViewTemplate::RegisterPlain<DropItem>("DropItem");
    engine::ViewTemplate::RegisterPlain<BattleEndTextUI>("BattleEndTextUI");
    // Each effect's life is set on its own template.
    engine::ViewTemplate::RegisterComponent(
        "EffectAnimation", [](engine::SceneObject& o, const nlohmann::json& j, engine::TemplateBuild&) {
            // A template without the key gets 0 seconds. A string under the key makes value()
            // throw instead of falling back to 0.
            o.AddComponent<EffectAnimation>()->DestroyTime = j.value("DestroyTime", 0.0f);
        });
}

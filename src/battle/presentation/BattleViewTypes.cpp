/*
 * Makes component types known to the view templates by name. A name that is already registered is
 * skipped, so a repeated call leaves the earlier registration in place. The alpha tween has its
 * own builder because its fields are read from the template's JSON.
 */
#include "battle/presentation/BattleViewTypes.h"

#include <nlohmann/json.hpp>

#include "battle/presentation/BattleRound.h"
#include "battle/presentation/HeroTip.h"
#include "battle/presentation/MonsterTip.h"
#include "battle/presentation/SkillSliders.h"
#include "engine/JsonRead.h"
#include "engine/TemplateFields.h"
#include "engine/ViewTemplate.h"
#include "foundation/UTweener.h"

namespace {
template <class T>
void plainUnlessRegistered(const char* type) {
    if (!engine::ViewTemplate::IsRegistered(type)) engine::ViewTemplate::RegisterPlain<T>(type);
}
}  // namespace

void BattleViewTypes::Register() {
    plainUnlessRegistered<BattleRound>("BattleRound");
    plainUnlessRegistered<S2SkillSlider>("S2SkillSlider");
    plainUnlessRegistered<AllianceSkillSlider>("AllianceSkillSlider");
    plainUnlessRegistered<MonsterTip>("MonsterTip");
    plainUnlessRegistered<HeroTip>("HeroTip");
    plainUnlessRegistered<MonsterSkillBigTipsScript>("MonsterSkillBigTipsScript");
    // The fades of the board and of the screen's tips, over every graphic below them.
    if (!engine::ViewTemplate::IsRegistered("UTweenAlpha"))
        engine::ViewTemplate::RegisterComponent(
            "UTweenAlpha", [](engine::SceneObject& o, const nlohmann::json& f, engine::TemplateBuild&) {
                auto* t = o.AddComponent<UTweenAlpha>();
                t->from = engine::template_fields::Get(f, "from", 1.0f);
                t->to = engine::template_fields::Get(f, "to", 1.0f);
                // The fallback is the value the new component already holds, so a template without
                // "duration" keeps the tween's own default. Missing "from" and "to" both become 1,
                // which is a fade without visible change.
                t->m_duration = engine::template_fields::Get(f, "duration", t->m_duration);
            });
}

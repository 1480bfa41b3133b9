/*
 * Fills a skill tip with a name and one line of text per impact, then places it. InitSkillTipUI
 * clears the old lines, clones the line template for each impact and has ImpactValue work out the
 * number for its text. The big tip reuses that whole path and defines its own list of lasting
 * impact types.
 */
#include "ui/SkillTipsScript.h"

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "foundation/OrbexUtil.h"
#include "ui/LanguageManager.h"
#include "ui/TipPlacement.h"

namespace {
// The battle's impact types that the tips read.
constexpr int LAST_HURT = 2, LAST_RECOVER = 4, LAST_POWER = 6;
}  // namespace

const std::vector<int>& SkillTipsScript::DurationTypes() const {
    static const std::vector<int> types{LAST_HURT, LAST_RECOVER, LAST_POWER};
    return types;
}

const std::vector<int>& SkillBigTipsScript::DurationTypes() const {
    // The lasting damage and healing, and the five extra lasting damages.
    static const std::vector<int> types{2, 4, 53, 54, 55, 56, 57};
    return types;
}

// The factor is both a result and an input: it is written first, then passed to LineValue, so the
// caller receives the one its value was computed with.
std::int32_t SkillTipsScript::ImpactValue(const ConfImpact& impact, int showSkillLevel,
                                          std::optional<std::int32_t> heroAttack, const std::vector<int>& durationTypes,
                                          std::int32_t& factor) {
    factor = ConfImpact::DurationFactor(impact.type, impact.buffTime, durationTypes);
    return ConfImpact::LineValue(impact.Numbers(), showSkillLevel, false, heroAttack, factor);
}

void SkillTipsScript::InitSkillTipUI(const std::string& skillName, const std::vector<int>& confImpactIDs, int showSkillLevel,
                                     engine::Vector2 anchored, std::optional<std::int32_t> heroAttack) {
    engine::RectTransform* rect = TipPlacement::RectOf(*this);
    TipPlacement::PopIn(rect);
    if (auto* name = TipPlacement::Named<engine::Text>(*this, "Text_Name")) name->set_text(skillName);
    engine::SceneObject* lines = TipPlacement::Named(*this, "Transform_Info");
    engine::SceneObject* lineTemplate = TipPlacement::Named(*this, "Rect_SkillIntroduce");
    // The tip can be filled again for another skill, so the lines of the last call go first.
    if (lines) OrbexUtil::ClearChildrenImmediate(&lines->transform());
    for (int id : confImpactIDs) {
        const ConfImpact::RowPtr& impact = ConfImpact::Get(id);
        // An id without a row ends the list, and later ids are not shown; an impact whose text is
        // empty only skips its own line.
        if (!impact) break;
        if (LanguageManager::Instance().GetLanguageText(impact->impactDes).empty()) continue;
        if (!lines || !lineTemplate) continue;
        // impactWave is overwritten for each line, so afterwards it holds the factor of the last
        // one shown.
        const std::int32_t v = ImpactValue(*impact, showSkillLevel, heroAttack, DurationTypes(), impactWave);
        engine::SceneObject* line = engine::SceneObject::Instantiate(*lineTemplate, lines, false);
        line->SetActive(true);
        // The label is expected as the template's second child; without it the line appears with
        // its text unchanged.
        if (line->childCount() > 1)
            if (auto* label = line->GetChild(1)->GetComponent<engine::Text>())
                label->set_text(LanguageManager::Instance().GetLanguageText(impact->impactDes, v));
        TipPlacement::RebuildLayout(&line->transform());
    }
    // Each line has been laid out by now, so the whole tip is rebuilt around finished lines and
    // then positioned.
    TipPlacement::RebuildLayout(rect);
    if (rect) rect->SetAnchoredPosition(anchored);
}

// The unnamed bool has no effect here; the rest is passed on unchanged.
void SkillBigTipsScript::InitSkillTipUI(const std::string& skillName, const std::vector<int>& confImpactIDs,
                                        int showSkillLevel, engine::Vector2 anchored, bool,
                                        std::optional<std::int32_t> heroAttack) {
    SkillTipsScript::InitSkillTipUI(skillName, confImpactIDs, showSkillLevel, anchored, heroAttack);
}

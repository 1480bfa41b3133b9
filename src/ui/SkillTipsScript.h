#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfImpact.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

// The skill tips (tip elements 5 and 4): the skill's name and one line per impact with its value at
// the shown level. A hero's attack (when a hero is given) scales the lasting damage.
class SkillTipsScript : public engine::Copyable<SkillTipsScript> {
public:
    void InitSkillTipUI(const std::string& skillName, const std::vector<int>& confImpactIDs, int showSkillLevel,
                        engine::Vector2 anchored, std::optional<std::int32_t> heroAttack);

    // The duration factor of the latest line.
    std::int32_t impactWave = 1;

    // The value a line shows, as the hero's skill panel shows it.
    static std::int32_t ImpactValue(const ConfImpact& impact, int showSkillLevel, std::optional<std::int32_t> heroAttack,
                                    const std::vector<int>& durationTypes, std::int32_t& factor);

protected:
    // The impact types whose value lasts over the buff's rounds.
    virtual const std::vector<int>& DurationTypes() const;
};

// The large skill tip: other duration types; its task flag changes nothing.
class SkillBigTipsScript : public engine::Copyable<SkillBigTipsScript, SkillTipsScript> {
public:
    using SkillTipsScript::InitSkillTipUI;
    void InitSkillTipUI(const std::string& skillName, const std::vector<int>& confImpactIDs, int showSkillLevel,
                        engine::Vector2 anchored, bool task, std::optional<std::int32_t> heroAttack);

protected:
    const std::vector<int>& DurationTypes() const override;
};

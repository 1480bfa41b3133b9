/*
 * Turns a maze cell skill row into what the player reads and what picking it does. GetMazeSkillDes
 * feeds the numbers from DescriptionArgs, in that order, into the language text, so argument
 * positions must match the text's placeholders. Choose only reads the held skills and reports a
 * decision; the caller carries it out.
 */
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMazeCellSkill.h"
#include "config/tables/ConfSkill.h"
#include "engine/Format.h"
#include "foundation/TimeHelper.h"

std::vector<int> ConfMazeCellSkill::DescriptionArgs(int steps) const {
    std::vector<int> args;
    if (skillId >= 1) {
        if (const ConfSkill* skill = ConfSkill::Get(skillId).get()) {
            for (const ConfList<int>* list : {&skill->impactFriend, &skill->impactEnemy}) {
                for (int id : *list) {
                    const ConfImpact* impact = ConfImpact::Get(id).get();
                    if (!impact) {
                        RuleMiss::Log("ConfImpact has no row " + std::to_string(id));
                    }
                    // A missing impact still takes its place as 0; skipping it would shift each
                    // later number into the wrong placeholder.
                    args.push_back(impact ? impact->RateAt(skillLv) : 0);
                }
            }
        } else {
            RuleMiss::Log("ConfSkill has no row " + std::to_string(skillId));
        }
    }
    args.push_back(steps);
    return args;
}

std::string ConfMazeCellSkill::GetMazeSkillDes(int steps) const {
    std::vector<engine::FormatArg> args;
    for (int value : DescriptionArgs(steps)) args.emplace_back(value);
    return TimeHelper::GetLanguageText(des, args);
}

ConfMazeCellSkill::Choice ConfMazeCellSkill::Choose(const std::vector<int>& held) const {
    // This runs before the count check, so a skill of the same group is replaced even with free
    // places. Held ids without a row cannot match.
    for (int id : held) {
        const ConfMazeCellSkill* other = Get(id).get();
        if (other && other->buffGroup == buffGroup) {
            return {false, id, true};
        }
    }
    if (held.size() < static_cast<std::size_t>(MAX_HELD)) {
        return {true, 0, false};
    }
    // At least MAX_HELD ids are held here, so front() has an element to return.
    return {false, held.front(), false};
}

/*
 * Gives the damage factor between two colours and the card frame name of a colour. Both look up
 * the row by colour and carry on without one, with no bonus or an empty name.
 */
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfRelation.h"

float ConfRelation::ElementFactor(int attackColour, int defenderColour, bool critical) {
    float bonus = 0.0f;
    if (const ConfRelation* row = Get(attackColour).get()) {
        // Colours count from 1 and list items from 0; widening first keeps the subtraction from
        // overflowing.
        bonus = RuleMiss::At(row->relationData, static_cast<std::int64_t>(defenderColour) - 1, 0.0f,
                             "ConfRelation.relationData " + std::to_string(attackColour));
    } else {
        RuleMiss::Log("ConfRelation has no colour " + std::to_string(attackColour));
    }
    // The bonus is added, not multiplied: 0.5 on a critical hit gives 2.5.
    return (critical ? 2.0f : 1.0f) + bonus;
}

std::string ConfRelation::BattleCardFrame(int colour) {
    const ConfRelation* row = Get(colour).get();
    if (!row) {
        return {};
    }
    std::string name = row->battleCardFrameImage;
    const std::string colourText = std::to_string(colour);
    // The search resumes behind the inserted number, so each placeholder is replaced once.
    for (std::size_t at = name.find("{0}"); at != std::string::npos; at = name.find("{0}", at + colourText.size())) {
        name.replace(at, 3, colourText);
    }
    return name;
}

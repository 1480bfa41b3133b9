#pragma once

// The slot a piece of equipment is worn in, which is also the one stat it raises.
enum class EquipType : int {
    none = 0,
    weapon = 1,   // attack
    armour = 2,   // defence
    gloves = 3,   // critical bonus
    boot = 4,     // health (heal bonus in battle)
    helmet = 5,   // accuracy
    ornament = 6, // power-gain bonus
};

inline bool IsEquipStat(int classA) {
    return classA >= 1 && classA <= 6;
}

// One stat's columns of an equipment or affix row: the base value that marks the stat as carried,
// the growth per level and per rank, and (equipment only) the width of the server's roll.
struct EquipStatColumns {
    float base = 0.0f;
    float perLevel = 0.0f;
    float perRank = 0.0f;
    float rollWidth = 0.0f;
    bool Carried() const { return base > 0.0f; }
};

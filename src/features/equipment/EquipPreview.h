#pragma once
// What the equipment windows compute before they show it: the six stats in their fixed order with
// their class keys, the values of a piece at another rank and level, the level-up preview of a
// selection of materials and the rank-up's cost row. Everything a needed row lacks for reads as
// "nothing to show" instead of a value.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/EquipData.h"

class ConfEquipUpLevel;
class ConfEquipUpgrade;

namespace equip_preview {

struct Stat {
    int kind;      // ConfEquip.classA of the stat (1 attack ... 6 mana); its widget is "classAName_<kind>"
    bool percent;  // shown as a percentage
    std::int32_t EquipAffixProperty::*base;
    std::int32_t EquipAffixProperty::*affix;
};
// Attack, defence, critical, health, accuracy, mana.
const std::array<Stat, 6>& Stats();

// The number as the windows write it: "12", or "12%" for a percentage stat.
std::string Number(std::int64_t value, bool percent);
// The change from `now` to `then` written so, taken in 64 bits: two int32 stats far apart differ by
// more than an int32 holds.
std::string Change(std::int64_t then, std::int64_t now, bool percent);

// Whether the piece's row carries the stat: attack and defence from 1, the others above 0.
bool Carries(const ConfEquip& row, int kind);

// Base and affix values of the piece at `rank` and `level`, in the order of Stats().
struct Values {
    std::array<std::int32_t, 6> base{}, affix{};
};
Values ValuesAt(const EquipData& piece, int rank, int level);
Values Present(const EquipData& piece);

// The stat (its index in Stats()) of the piece's class, when its ConfClassName row names one of the
// six: the windows show only that stat's gains.
std::optional<std::size_t> ClassStat(const EquipData& piece);

// The level row of the piece's star and rank at `level`.
const ConfEquipUpLevel* LevelRow(const EquipData& piece, int level);

struct LevelUp {
    bool known = false;          // the target's own level row and its rank's cap were found
    std::int32_t M = 0;          // levels left in the rank
    std::int32_t b = 0;          // levels the selection gains (not capped at M)
    std::int64_t rest = 0;       // experience left at the level reached
    std::int64_t R0 = 0;         // the target's own requirement
    std::int64_t reachedNeed = 0;// the requirement of the level reached
    std::vector<std::int64_t> consumed;
    bool IsMax = false;          // the level reached needs no more experience (or cannot be read)
    std::int64_t supply = 0;     // experience of the selection
    std::int64_t cost = 0;       // iron of the selection
    bool haveThree = false;      // a material of three stars or more
};
LevelUp PreviewLevelUp(const EquipData& target, const std::vector<std::shared_ptr<EquipData>>& chosen);

// The rank-up row of the piece at its present rank: star, rank, the rank's cap and classA.
const ConfEquipUpgrade* RankUpRow(const EquipData& piece);

}  // namespace equip_preview

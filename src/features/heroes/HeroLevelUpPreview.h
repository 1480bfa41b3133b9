#pragma once
// What the chosen material heroes do to the level-up target: the experience they give (the same
// colour adds its bonus), the chance points of the special skill, the levels the experience
// reaches within the cap of the target's rank and the row of the level reached. The level walk
// is the troops' one: it stops at the first level whose requirement is above what is left.
#include <cstdint>
#include <memory>
#include <vector>

#include "features/teams/TroopLevelWalk.h"

class ConfHeroUpLevel;
class HeroData;

struct HeroLevelUpPreview {
    static constexpr int CopyPoints = 25;  // a copy of the target itself
    static constexpr int CapMultiplier = 5;

    std::int64_t supplyExp = 0;   // the experience of all picks
    int skillPoints = 0;          // summed, ×5 at the highest rank's cap
    bool ishavethree = false;     // a pick of three stars or more
    std::int32_t maxAddLevel = 0;  // levels still open below the rank's cap (0 without a cap)
    std::int64_t R = 0;           // the requirement of the target's own level
    TroopLevelWalk walk;          // levels gained, experience left, requirements passed
    const ConfHeroUpLevel* predicted = nullptr;  // the row of the level reached
    bool IsMax = false;           // the level reached asks for nothing more

    int Chance() const { return skillPoints < 100 ? skillPoints : 100; }

    // The experience one eaten hero gives the target: an experience card its star's row, any
    // other hero its own level's row.
    static std::int64_t ExpGiven(const HeroData& eaten, const HeroData& target);
    static int SkillPoints(const HeroData& eaten, const HeroData& target);
    // The cap of the hero's rank, 0 when the config row has no cap for it.
    static std::int32_t RankCap(const HeroData& hero);
    static std::int32_t Cost(const HeroData& target, std::size_t picks);
    static HeroLevelUpPreview Run(const HeroData& target, const std::vector<std::shared_ptr<HeroData>>& picks);

    // The experience a finished level-up gave: the rest of the old level, the requirements of
    // the levels passed between, and the experience within the new level.
    static std::int64_t ExpGained(const HeroData& old, const HeroData& fresh);
    // The same from the two levels and experiences, the old level's requirement and the
    // requirement of any level between.
    static std::int64_t ExpGained(std::int32_t oldLevel, std::int64_t oldExp, std::int64_t oldNeed, std::int32_t newLevel,
                                  std::int64_t newExp, const TroopLevelWalk::FindExp& needOf);
};

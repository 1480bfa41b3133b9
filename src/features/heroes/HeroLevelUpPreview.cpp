/*
 * Works out what eating a set of heroes would do to a target hero, and afterwards how much
 * experience a level-up really gave. Run adds up ExpGiven and SkillPoints over the picks, then
 * lets TroopLevelWalk turn the experience into levels within the rank's cap. ExpGained goes the
 * other way, from two states of the hero back to the experience between them. Nothing is kept
 * between calls.
 */
#include "features/heroes/HeroLevelUpPreview.h"

#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpLevel.h"
#include "state/HeroData.h"

namespace {
// A missing row reads as a requirement of 0, which Run takes to mean that the level is the last.
std::int64_t NeedOf(const ConfHeroUpLevel* row) { return row ? row->upgradeExp : 0; }

// The requirement of each level of a star and rank; nothing where the table has no row.
TroopLevelWalk::FindExp NeedsOf(int star, int rank) {
    // Star and rank are captured by value because the function outlives this call.
    return [star, rank](std::int32_t level) -> std::optional<std::int64_t> {
        if (const ConfHeroUpLevel* row = ConfHeroUpLevel::Find(star, rank, level)) return row->upgradeExp;
        return std::nullopt;
    };
}
}  // namespace

std::int64_t HeroLevelUpPreview::ExpGiven(const HeroData& eaten, const HeroData& target) {
    if (!eaten.ConfHero || !target.ConfHero) return 0;
    const ConfHero& conf = *eaten.ConfHero;
    const ConfHeroUpLevel* row = conf.exp == 1 ? ConfHeroUpLevel::Get(conf.star).get() : eaten.ConfHeroUpLevel.get();
    return row ? row->SupplyExp(conf.relation == target.ConfHero->relation) : 0;
}

int HeroLevelUpPreview::SkillPoints(const HeroData& eaten, const HeroData& target) {
    if (!eaten.ConfHero || !target.ConfHero) return 0;
    if (eaten.ConfHero->sn == target.ConfHero->sn) return CopyPoints;
    // A three-star hero gives 6 points when its relation matches the target's and 3 otherwise.
    return eaten.ConfHero->relation == target.ConfHero->relation ? 2 * eaten.ConfHero->star : eaten.ConfHero->star;
}

std::int32_t HeroLevelUpPreview::RankCap(const HeroData& hero) {
    if (!hero.ConfHero) return 0;
    return hero.ConfHero->RankCap(hero.Dhero.rank()).value_or(0);
}

std::int32_t HeroLevelUpPreview::Cost(const HeroData& target, std::size_t picks) {
    return (target.ConfHeroUpLevel ? target.ConfHeroUpLevel->cardFood : 0) * static_cast<std::int32_t>(picks);
}

HeroLevelUpPreview HeroLevelUpPreview::Run(const HeroData& target, const std::vector<std::shared_ptr<HeroData>>& picks) {
    HeroLevelUpPreview p;
    if (!target.ConfHero) return p;
    const ConfHero& conf = *target.ConfHero;
    const std::int32_t rank = target.Dhero.rank(), level = target.HeroLevel;
    const std::int32_t cap = RankCap(target);
    // A rank the row gives no cap for opens no level: the walk never runs past the table.
    p.maxAddLevel = cap > 0 ? cap - level : 0;
    for (const auto& eaten : picks) {
        if (!eaten) continue;
        p.supplyExp += ExpGiven(*eaten, target);
        p.skillPoints += SkillPoints(*eaten, target);
        if (eaten->ConfHero && eaten->ConfHero->star > 2) p.ishavethree = true;
    }
    // The multiplier needs both the highest rank and its cap level, and applies to the finished
    // sum: 25 + 6 = 31 becomes 155, which Chance() limits to 100.
    if (rank == conf.maxTitle && cap > 0 && level == cap) p.skillPoints *= CapMultiplier;
    p.R = NeedOf(target.ConfHeroUpLevel.get());
    const int star = conf.star;
    p.walk = TroopLevelWalk::Run(level, target.Dhero.exp(), p.R, p.supplyExp, p.maxAddLevel, NeedsOf(star, rank));
    p.predicted = ConfHeroUpLevel::Find(star, rank, level + p.walk.levels);
    p.IsMax = NeedOf(p.predicted) == 0;
    return p;
}

std::int64_t HeroLevelUpPreview::ExpGained(const HeroData& old, const HeroData& fresh) {
    if (!fresh.ConfHero) return static_cast<std::int64_t>(fresh.Dhero.exp()) - old.Dhero.exp();
    return ExpGained(old.HeroLevel, old.Dhero.exp(), NeedOf(old.ConfHeroUpLevel.get()), fresh.HeroLevel, fresh.Dhero.exp(),
                     NeedsOf(fresh.ConfHero->star, fresh.Dhero.rank()));
}

std::int64_t HeroLevelUpPreview::ExpGained(std::int32_t oldLevel, std::int64_t oldExp, std::int64_t oldNeed,
                                           std::int32_t newLevel, std::int64_t newExp,
                                           const TroopLevelWalk::FindExp& needOf) {
    const std::int32_t n = newLevel - oldLevel;
    // Without a level gained the plain difference is the answer; the sum below would count the old
    // level's remainder wrongly.
    if (n < 1) return newExp - oldExp;
    std::int64_t gained = oldNeed - oldExp;
    // The new level's own requirement is left out, as only newExp of it was earned. From level 5
    // with 30 of 100 to level 8 with 40, where levels 6 and 7 need 120 and 150, the result is 70 +
    // 120 + 150 + 40 = 380.
    for (std::int32_t l = oldLevel + 1; l <= oldLevel + n - 1; ++l) gained += needOf(l).value_or(0);
    return gained + newExp;
}

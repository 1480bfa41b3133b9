#include <span>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHeroUpgrade.h"

namespace {
// The first `count` caps of a rank list; a rank the row does not list adds nothing.
int CountWithin(std::span<const int> titleLv, std::int64_t count, const char* what) {
    if (count <= 0) {
        return 0;
    }
    if (static_cast<std::size_t>(count) > titleLv.size()) {
        RuleMiss::LogIndex(what, count - 1, titleLv.size());
        return static_cast<int>(titleLv.size());
    }
    return count;
}

// The rows' cap lists are read in place: a hero's stats are asked for every battle.
int baseStat(int base, float upLv, float upgrade, std::span<const int> titleLv, int rank, int level) {
    float s = 0.0f;
    const int completed = CountWithin(titleLv, static_cast<std::int64_t>(rank) - 1, "ConfHero.titleLv of a completed rank");
    for (int i = 0; i < completed; ++i) {
        s += upLv * static_cast<float>(titleLv[static_cast<std::size_t>(i)]);
    }
    const float levelPart = upLv * static_cast<float>(static_cast<std::int64_t>(level) - 1) + static_cast<float>(base);
    const float rankPart = upgrade * static_cast<float>(static_cast<std::int64_t>(rank) - 1);
    return TruncToInt(s + (levelPart + rankPart));
}
}  // namespace

int ConfHero::BaseStat(int base, float upLv, float upgrade, const std::vector<int>& titleLv, int rank, int level) {
    return baseStat(base, upLv, upgrade, titleLv, rank, level);
}

int ConfHero::getBaseHp(int rank, int level) const {
    return baseStat(hp, hpUpLv, hpUpgrade, titleLv, rank, level);
}

int ConfHero::getBaseAtk(int rank, int level) const {
    return baseStat(atk, atkUpLv, atkUpgrade, titleLv, rank, level);
}

int ConfHero::getBaseDef(int rank, int level) const {
    return baseStat(defence, defUpLv, defUpgrade, titleLv, rank, level);
}

int ConfHero::TotalLevel(int rank, int level) const {
    // Held in an int32 by its readers: clamped at the ends, not wrapped past them.
    std::int64_t total = level;
    const int passed = CountWithin(titleLv, static_cast<std::int64_t>(rank) - title, "ConfHero.titleLv of a passed rank");
    for (int i = 0; i < passed; ++i) {
        total += titleLv[static_cast<std::size_t>(i)];
    }
    return Clamp32(total);
}

std::optional<int> ConfHero::RankCap(int rank) const {
    return RuleMiss::Find(titleLv, static_cast<std::int64_t>(rank) - 1);
}

int ConfHero::TeamCost(int rank) const {
    // A cost below 0 is none: it would take room from the other heroes of a team.
    if (rank <= 1) {
        return AmountOrNone(teamCost);
    }
    const ConfHeroUpgrade* step = UpgradeRow(rank - 1);
    return AmountOrNone(step ? step->teamCostAdd : teamCost);
}

const ConfHeroUpgrade* ConfHero::UpgradeRow(int rank) const {
    const std::optional<int> cap = RankCap(rank);
    if (!cap) {
        RuleMiss::LogIndex("ConfHero.titleLv for an ascension", static_cast<std::int64_t>(rank) - 1, titleLv.size());
        return nullptr;
    }
    const std::optional<int> key = ConfHeroUpgrade::Key(relation, star, rank, *cap);
    return key ? ConfHeroUpgrade::Get(*key).get() : nullptr;
}

std::optional<int> ConfHero::TalentRelationKey(int heroClass, int star) {
    return DigitKey::Compose({{static_cast<std::int64_t>(heroClass) * 10}, {star}}, "talent relation key");
}

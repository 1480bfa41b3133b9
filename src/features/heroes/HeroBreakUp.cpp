/*
 * Decides which heroes can be broken up, works out what they yield and cost, and sorts them for
 * picking. BlockReason is the one test of eligibility, used by both the sorts and Revalidate. Sum
 * looks up heroes by id and adds up YieldOf, which does not test eligibility, so picks should pass
 * through Revalidate first. ExchangeType compares costs such as those totals with what the player
 * holds.
 */
#include "features/heroes/HeroBreakUp.h"

#include <algorithm>
#include <functional>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfClass.h"
#include "config/tables/ConfDisenchantLoot.h"
#include "config/tables/ConfHero.h"
#include "features/heroes/HeroListSort.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/HeroModel.h"

namespace {
constexpr std::int32_t kLeastStar = 4;

// Compares instead of subtracting, so large values cannot overflow.
int CompareKeys(std::int64_t a, std::int64_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// A stable sort by keys compared in turn, the pickable heroes always first.
template <class... Keys>
void SortBy(std::vector<std::shared_ptr<HeroData>>& heroes, Keys... keys) {
    // The block test runs for both heroes in each comparison, so team and lock state must not
    // change during the sort. An unblocked hero counts as 0 and a blocked one as 1, which puts the
    // unblocked first.
    std::stable_sort(heroes.begin(), heroes.end(), [=](const auto& a, const auto& b) {
        const int free = CompareKeys(HeroBreakUp::BlockReason(*a) != nullptr, HeroBreakUp::BlockReason(*b) != nullptr);
        if (free != 0) return free < 0;
        // Wrapping the keys in std::function gives the list a single element type. The first key
        // that differs decides; when all are equal, the stable sort keeps the incoming order.
        for (const auto& key : {std::function<int(const HeroData&, const HeroData&)>(keys)...})
            if (const int c = key(*a, *b); c != 0) return c < 0;
        return false;
    });
}
int Team(const HeroData& a, const HeroData& b) { return CompareKeys(HeroData::TeamSort(a), HeroData::TeamSort(b)); }
int PowerUp(const HeroData& a, const HeroData& b) { return CompareKeys(a.FightNum, b.FightNum); }
int PowerDown(const HeroData& a, const HeroData& b) { return CompareKeys(b.FightNum, a.FightNum); }
int ElementOrder(const HeroData& a, const HeroData& b) { return CompareKeys(a.ConfHero->relation, b.ConfHero->relation); }
int Name(const HeroData& a, const HeroData& b) { return HeroListSort::CompareName(a.Name, b.Name); }
}  // namespace

// The order of the tests decides which text is shown: a locked hero that is also in a team gets
// the team text.
const char* HeroBreakUp::BlockReason(const HeroData& hero) {
    EditTeamNewModel& teams = EditTeamNewModel::Instance();
    // No answer from the team model counts as being in no team.
    if (!teams.GetHeroInTeamList(hero.ID, true).value_or(std::vector<std::int32_t>{}).empty()) return "UI_Window_HeroLevelUp_10";
    if (hero.IsLock) return "UI_Window_HeroLevelUp_11";
    if (teams.IsInAllianceWarDefTeam(hero.ID, true)) return "alliance_war_hero_in_war_team_txt";
    // Has to stand before the star and level tests, because it also catches a missing config row,
    // which the next line reads.
    if (!hero.ConfHero || hero.ConfHero->heroClass == 0) return "UI_Window_disenchant_select_reason_noclass";
    if (hero.ConfHero->star < kLeastStar) return "UI_Window_disenchant_select_reason_under4star";
    // Level 1 with rank 0 or 1 passes; level 2, or level 1 with rank 2, is blocked.
    if (hero.HeroLevel > 1 || hero.Dhero.rank() >= 2) return "UI_Window_disenchant_select_reason_leveled";
    return nullptr;
}

// College level 3 and 5 stars give 35. The result is empty when no key can be composed, and
// YieldOf then yields nothing.
std::optional<int> HeroBreakUp::LootKey(std::int32_t collegeLevel, std::int32_t star) {
    return DigitKey::Compose({{collegeLevel}, {star}}, "ConfDisenchantLoot key");
}

std::optional<HeroBreakUp::Yield> HeroBreakUp::YieldOf(const HeroData& hero, std::int32_t collegeLevel) {
    if (!hero.ConfHero) return std::nullopt;
    const auto key = LootKey(collegeLevel, hero.ConfHero->star);
    const auto loot = key ? ConfDisenchantLoot::Get(*key) : nullptr;
    const auto cls = ConfClass::Get(hero.ConfHero->heroClass);
    if (!loot || !cls || cls->classItemId == 0) return std::nullopt;
    return Yield{cls->classItemId, loot->disenchantCount, loot->requireFoodCount, loot->requireIronCount};
}

// An id whose hero is gone or yields nothing is skipped and the rest still count. Two heroes that
// each give 20 of the same item for 100 food add up to 40 of it and 200 food. An id listed twice
// counts twice.
HeroBreakUp::Totals HeroBreakUp::Sum(const std::vector<std::int32_t>& ids, std::int32_t collegeLevel) {
    Totals totals;
    for (std::int32_t id : ids) {
        const auto hero = HeroModel::Instance().KeyChaData(id);
        const auto yield = hero ? YieldOf(*hero, collegeLevel) : std::nullopt;
        if (!yield) continue;
        totals.items[yield->itemSn] += yield->count;
        totals.food += yield->food;
        totals.iron += yield->iron;
    }
    return totals;
}

// The ids that remain keep their picking order, and the change in size tells whether any were
// dropped.
bool HeroBreakUp::Revalidate(std::vector<std::int32_t>& ids) {
    const std::size_t before = ids.size();
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [](std::int32_t id) {
                                 const auto hero = HeroModel::Instance().KeyChaData(id);
                                 return !hero || BlockReason(*hero) != nullptr;
                             }),
              ids.end());
    return ids.size() != before;
}

// Holding exactly the cost is enough. Food 50 against 80 with iron 200 against 200 gives
// ExchangeOneShort, which does not say which of the two is short.
std::int32_t HeroBreakUp::ExchangeType(std::int64_t food, std::int64_t costFood, std::int64_t iron, std::int64_t costIron) {
    const bool foodShort = food < costFood, ironShort = iron < costIron;
    if (foodShort && ironShort) return ExchangeBothShort;
    return foodShort || ironShort ? ExchangeOneShort : 0;
}

// Weakest first within the team key, whereas the two orders below use power only to break ties and
// then put the strongest first.
void HeroBreakUp::SortByPower(std::vector<std::shared_ptr<HeroData>>& heroes) { SortBy(heroes, Team, PowerUp, ElementOrder, Name); }
void HeroBreakUp::SortByElement(std::vector<std::shared_ptr<HeroData>>& heroes) { SortBy(heroes, Team, ElementOrder, PowerDown, Name); }
void HeroBreakUp::SortByName(std::vector<std::shared_ptr<HeroData>>& heroes) { SortBy(heroes, Team, Name, PowerDown); }

#include <algorithm>
#include <limits>

#include "config/rules/AssetName.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfSummonGroups.h"
#include "config/tables/ConfSummonItemEffList.h"
#include "engine/DateTime.h"
#include "engine/EngineRandom.h"

namespace {

using Row = ConfSummonGroups::RowPtr;
using Ids = std::vector<std::int32_t>;

bool Holds(const Ids& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

Ids Without(const Ids& list, const Ids& removed) {
    Ids out;
    for (std::int32_t id : list) {
        if (!Holds(removed, id)) out.push_back(id);
    }
    return out;
}

}  // namespace

std::vector<Row> ConfSummonGroups::PoolOrder(const std::vector<std::int32_t>& summonSns) {
    std::vector<Row> pools;
    for (std::int32_t sn : summonSns) {
        if (const auto& row = Get(sn)) pools.push_back(row);
    }
    std::stable_sort(pools.begin(), pools.end(), [](const Row& a, const Row& b) { return a->priority > b->priority; });
    return pools;
}

Row ConfSummonGroups::FreePool(const std::vector<Row>& order) {
    const auto it = std::find_if(order.rbegin(), order.rend(), [](const Row& p) { return p->priority == kFreePriority; });
    return it == order.rend() ? nullptr : *it;
}

Row ConfSummonGroups::RecommendPool(const std::vector<Row>& order) {
    const auto it = std::find_if(order.begin(), order.end(), [](const Row& p) { return p->mutex > 2; });
    if (it != order.end()) return *it;
    return order.empty() ? nullptr : order.back();
}

Row ConfSummonGroups::FirstWindowPool(const std::vector<Row>& order) {
    if (order.size() >= 2 && order[1]->mutex == 3 && order[1]->priority == 4) return order[1];
    return order.empty() ? nullptr : order.front();
}

std::optional<Ids> ConfSummonGroups::DisplayList(const Ids& groupHeroes) const {
    if (mutex == 2) return std::nullopt;
    if (mutex == 5 || (mutex == 3 && priority == 4) || (mutex == 4 && priority == 6)) {
        Ids list = Without(groupHeroes, otherFeatureHeroId);
        engine::EngineRandom::Shuffle(list);
        list.insert(list.end(), otherFeatureHeroId.begin(), otherFeatureHeroId.end());
        return list;
    }
    Ids list;
    if (mutex == 4 || mutex > 5) {
        list = featureHeroId;
        const Ids rest = Without(groupHeroes, featureHeroId);
        list.insert(list.end(), rest.begin(), rest.end());
    } else {
        list = groupHeroes;
    }
    engine::EngineRandom::Shuffle(list);
    return list;
}

Ids ConfSummonGroups::RollingList(const Ids& display, const Ids& troops) const {
    if (priority == kFreePriority) {
        Ids list = display;
        list.insert(list.end(), troops.begin(), troops.end());
        engine::EngineRandom::Shuffle(list);
        return list;
    }
    return priority == kTroopPriority ? troops : display;
}

std::optional<std::int32_t> ConfSummonGroups::EntryAt(const Ids& list, std::int64_t position) {
    if (list.empty()) return std::nullopt;
    const std::int64_t n = static_cast<std::int64_t>(list.size());
    const std::int64_t at = position % n;
    return list[static_cast<std::size_t>(at < 0 ? -at : at)];
}

std::int64_t ConfSummonGroups::OpenPosition(const Ids& display) const {
    const std::int64_t middle = kRollingPositions / 2;
    if (!FeaturedLayout() || featureHeroId.empty()) return middle;
    for (std::int64_t p = middle; p < middle + 100; ++p) {
        if (EntryAt(display, p) == featureHeroId.front()) return p;
    }
    return middle;
}

std::optional<ConfSummonGroups::Chest> ConfSummonGroups::ChestOf(std::int32_t signBoxTimes) const {
    if (priority == kFreePriority || priority == kTroopPriority || getGiftNum <= 0) return std::nullopt;
    return Chest{signBoxTimes / getGiftNum, signBoxTimes % getGiftNum, getGiftNum};
}

bool ConfSummonGroups::CanDrawWithTokens(std::int64_t held, std::int32_t draws) const {
    return tokenCnt > 0 && held >= static_cast<std::int64_t>(tokenCnt) * draws;
}

std::int32_t ConfSummonGroups::TokenBadge(std::int64_t held) const {
    if (!CanDrawWithTokens(held)) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(held / tokenCnt, std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::int32_t> ConfSummonGroups::AnalyticsId() const {
    if (priority < 1 || priority > 7) return std::nullopt;
    return priority * 100 + 80001;
}

bool ConfMonthHero::IsOpenAt(std::int64_t nowLocalTicks) const {
    const auto start = engine::DateTime::TryParse(startTime);
    const auto end = engine::DateTime::TryParse(endTime);
    if (!start || !end) {
        RuleMiss::Log("ConfMonthHero " + std::to_string(sn) + ": period is not a pair of dates");
        return false;
    }
    return start->Ticks() <= nowLocalTicks && nowLocalTicks <= end->Ticks();
}

ConfMonthHero::RowPtr ConfMonthHero::OpenHero(std::int32_t monthHeroSn, std::int64_t nowLocalTicks) {
    if (monthHeroSn == 0) return nullptr;
    const auto& row = Get(monthHeroSn);
    if (!row || row->sn == 0 || !row->IsOpenAt(nowLocalTicks)) return nullptr;
    return row;
}

std::string ConfSummonItemEffList::EffectFor(std::int32_t relation) {
    const auto row = RuleMiss::Find(array, static_cast<std::int64_t>(relation) - 1);
    if (!row) return {};
    return std::string(AssetName::Checked((*row)->EffList, "ConfSummonItemEffList EffList"));
}

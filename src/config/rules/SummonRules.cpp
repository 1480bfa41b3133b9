/*
 * Decides what the summon screens show and allow for a pool: which pool opens first, the order of
 * its heroes, chest progress, badges, rate texts and the asset sets of its pictures. Most methods
 * are pure readings of one table row plus the counts the caller passes in. DisplayList builds the
 * hero list, EntryAt maps a rolling position onto it, and OpenPosition uses EntryAt to find where
 * the roll starts. Badges build on one another: CanDrawWithTokens gates TokenBadge, which
 * SummonBadge adds up over the pools.
 */
#include <algorithm>
#include <limits>

#include "config/rules/AssetName.h"
#include "config/rules/IdList.h"
#include "config/rules/RuleMiss.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfMonthHero.h"
#include "config/tables/ConfSummonGroups.h"
#include "config/tables/ConfSummonItemEffList.h"
#include "engine/DateTime.h"
#include "foundation/MathUtil.h"
#include "foundation/TimeHelper.h"

namespace {

using GroupRow = ConfSummonGroups::RowPtr;
using Ids = std::vector<std::int32_t>;

// The event pictures "<prefix>003" to "<prefix>010" live in on-demand sets named by the last digit.
std::string EventSet(const std::string& name, std::string_view prefix) {
    if (name.size() == prefix.size() + 3 && name.starts_with(prefix)) {
        const std::string_view number = std::string_view(name).substr(prefix.size());
        const bool digits = std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Comparing as text matches comparing as numbers because both sides have exactly three
        // digits. An ending of "007" gives the set ending in 7, and "010" the one ending in 0.
        if (digits && number >= "003" && number <= "010") {
            return "SummonMonthAddEvent_" + std::string(1, number.back());
        }
    }
    return "Summon";
}

std::string Filled(const std::string& key, const std::vector<std::string>& values) {
    return TimeHelper::GetLanguageText(key, std::vector<engine::FormatArg>(values.begin(), values.end()));
}

Ids Without(const Ids& list, const Ids& removed) {
    // Keeps the order of the ids that remain, which lets callers append the result to another list
    // without repeating the removed ids.
    Ids out;
    for (std::int32_t id : list) {
        if (!ContainsId(removed, id)) out.push_back(id);
    }
    return out;
}

}  // namespace

GroupRow ConfSummonGroups::RecommendPool(const std::vector<GroupRow>& order) {
    // A pool the table lacks is passed over, and as the last pool it gives none.
    const auto it = std::find_if(order.begin(), order.end(), [](const GroupRow& p) { return p && p->mutex > 2; });
    if (it != order.end()) return *it;
    return order.empty() ? nullptr : order.back();
}

GroupRow ConfSummonGroups::FirstWindowPool(const std::vector<GroupRow>& order) {
    if (order.size() >= 2 && order[1]->mutex == 3 && order[1]->priority == 4) return order[1];
    return order.empty() ? nullptr : order.front();
}

std::optional<Ids> ConfSummonGroups::DisplayList(const Ids& groupHeroes) const {
    // No list at all, which a caller can tell apart from an empty one.
    if (mutex == 2) return std::nullopt;
    if (mutex == 5 || (mutex == 3 && priority == 4) || (mutex == 4 && priority == 6)) {
        Ids list = Without(groupHeroes, otherFeatureHeroId);
        // Only the other heroes are shuffled. The otherFeatureHeroId entries are appended
        // afterwards, so they stay together at the end in table order.
        Framework::Util::MathUtil::randomize(list, false);
        list.insert(list.end(), otherFeatureHeroId.begin(), otherFeatureHeroId.end());
        return list;
    }
    Ids list;
    if (mutex == 4 || mutex > 5) {
        list = featureHeroId;
        // Featured heroes already in the group are taken out of it first, so the joined list
        // doesn't show them twice.
        const Ids rest = Without(groupHeroes, featureHeroId);
        list.insert(list.end(), rest.begin(), rest.end());
    } else {
        list = groupHeroes;
    }
    Framework::Util::MathUtil::randomize(list, false);
    return list;
}

std::optional<std::int32_t> ConfSummonGroups::EntryAt(const Ids& list, std::int64_t position) {
    if (list.empty()) return std::nullopt;
    const std::int64_t n = static_cast<std::int64_t>(list.size());
    // The remainder takes the sign of the position, so negative positions are mirrored rather than
    // wrapped: with five entries, position 7 reads index 2 and position -7 also reads index 2.
    const std::int64_t at = position % n;
    return list[static_cast<std::size_t>(at < 0 ? -at : at)];
}

std::int64_t ConfSummonGroups::OpenPosition(const Ids& display) const {
    const std::int64_t middle = kRollingPositions / 2;
    if (!FeaturedLayout() || featureHeroId.empty()) return middle;
    // Searches forward from the middle so there is room to roll both ways. Only 100 positions are
    // tried; when none shows the first featured hero, or the display list is empty, the middle
    // itself is used.
    for (std::int64_t p = middle; p < middle + 100; ++p) {
        if (EntryAt(display, p) == featureHeroId.front()) return p;
    }
    return middle;
}

std::optional<ConfSummonGroups::Chest> ConfSummonGroups::ChestOf(std::int32_t signBoxTimes) const {
    // The getGiftNum test also protects the division and remainder below from a zero divisor.
    if (priority == kFreePriority || priority == kTroopPriority || getGiftNum <= 0) return std::nullopt;
    // A draw count below zero is no count the server can mean: no chest and no progress, never "-7/10".
    const std::int32_t draws = std::max(signBoxTimes, 0);
    // With getGiftNum 10, 27 draws give 2 chests ready and 7 of 10 towards the next.
    return Chest{draws / getGiftNum, draws % getGiftNum, getGiftNum};
}

std::string ConfSummonGroups::ChestTip(std::int32_t chestsReady) const {
    if (mutex == 5) return TimeHelper::GetLanguageText("summon_item_chest_tips_desc_001", {getGiftNum, chestsReady});
    return TimeHelper::GetLanguageText("summon_item_chest_tips_desc_002",
                                       {getGiftNum, ConfConstants::GetText("EPIC_CHEST_BOX_NUMBER", ConfConstants::Need::Required).value_or(""), chestsReady});
}

bool ConfSummonGroups::CanDrawWithTokens(std::int64_t held, std::int32_t draws) const {
    // Widened before multiplying so a large price times many draws can't overflow 32 bits. A pool
    // with no positive token price can't be drawn with tokens, whatever is held.
    return tokenCnt > 0 && held >= static_cast<std::int64_t>(tokenCnt) * draws;
}

std::int32_t ConfSummonGroups::TokenBadge(std::int64_t held) const {
    // This check also guarantees a positive tokenCnt for the division. At 10 tokens a draw, 35
    // held give a badge of 3.
    if (!CanDrawWithTokens(held)) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(held / tokenCnt, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ConfSummonGroups::SummonBadge(const std::vector<GroupRow>& pools,
                                           const std::function<std::int64_t(std::int32_t)>& tokensHeld,
                                           std::int32_t freeDraws) {
    // Summed in 64 bits and capped once at the end, since several pools may each return the 32-bit
    // maximum. Without a tokensHeld function each pool counts as holding 0 tokens.
    std::int64_t total = std::max(freeDraws, 0);
    for (const auto& pool : pools) total += pool->TokenBadge(tokensHeld ? tokensHeld(pool->tokenSn) : 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ConfSummonGroups::FreeDraws(bool vip) {
    // A negative constant can't take away the one draw everybody has; a constant of 2 gives a VIP
    // 3.
    return vip ? 1 + std::max(ConfConstants::GetIntOr0("VIP_DAILY_SUMMON_NUMBER", ConfConstants::Need::Optional), 0) : 1;
}

ConfSummonGroups::RateTip ConfSummonGroups::RateTipText(bool atlantisWindow, bool monthHeroOpen) const {
    RateTip tip{Filled(rateTipsTitle, {}), Filled(rateTipsDesc, rateTipsValue), std::nullopt};
    // The Atlantis window shows the month part regardless of pool and period; elsewhere it needs
    // an open month hero and a mutex other than 1 or 2.
    if (atlantisWindow || (mutex != 1 && mutex != 2 && monthHeroOpen)) {
        tip.month.emplace(Filled(monthRateTitle, {}), Filled(monthRateDesc, monthRateValue));
    }
    return tip;
}

std::string ConfSummonGroups::CardBgSet() const {
    return EventSet(cardBg, "Ui_summon_list_event_bg_");
}

std::string ConfSummonGroups::BgImageSet() const {
    return EventSet(bgImage, "Ui_summon_bg_event_");
}

std::string ConfMonthHero::CardBgSet() const {
    // These heroes use shared sets; any other hero id is expected to have a set named after it.
    if (heroId == 5105) return "Summon";
    if (heroId == 5302 || heroId == 5402 || heroId == 5504) return "SummonMonthAdd";
    return "SummonMonthAdd_" + std::to_string(heroId);
}

std::optional<std::int32_t> ConfSummonGroups::AnalyticsId() const {
    if (priority < 1 || priority > 7) return std::nullopt;
    // Priority 3 gives 80301.
    return priority * 100 + 80001;
}

bool ConfMonthHero::IsOpenAt(std::int64_t nowLocalTicks) const {
    const auto start = engine::DateTime::TryParse(startTime);
    const auto end = engine::DateTime::TryParse(endTime);
    // One unreadable date is enough to keep the hero closed; the miss is logged with the row's sn.
    if (!start || !end) {
        RuleMiss::Log("ConfMonthHero " + std::to_string(sn) + ": period is not a pair of dates");
        return false;
    }
    // Both ends belong to the period. The dates are compared as written, so the caller must pass
    // local ticks, not UTC.
    return start->Ticks() <= nowLocalTicks && nowLocalTicks <= end->Ticks();
}

ConfMonthHero::RowPtr ConfMonthHero::OpenHero(std::int32_t monthHeroSn, std::int64_t nowLocalTicks) {
    if (monthHeroSn == 0) return nullptr;
    const auto& row = Get(monthHeroSn);
    if (!row || row->sn == 0 || !row->IsOpenAt(nowLocalTicks)) return nullptr;
    return row;
}

std::string ConfSummonItemEffList::EffectFor(std::int32_t relation) {
    // Relations count from 1 and rows from 0, so relation 1 reads the first row. Widening before
    // the subtraction keeps the smallest 32-bit value from overflowing.
    const auto row = RuleMiss::Find(array, static_cast<std::int64_t>(relation) - 1);
    if (!row) return {};
    return std::string(AssetName::Checked((*row)->EffList, "ConfSummonItemEffList EffList"));
}

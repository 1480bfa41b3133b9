/*
 * Reads named constants in a fixed form and derives the game rules that rest on them. The scalar
 * readers share ReadForm, which looks the row up through Find, parses it and settles what a
 * missing or malformed value gives. Lists go through GetIntList, whose empty result stands for
 * both failures. The VIP and month race rules take their times as arguments and read their rows
 * again on each call.
 */
#include "config/tables/ConfConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/EngineLog.h"
#include "engine/Number.h"
#include "foundation/GlobalConstants.h"

namespace {

// Only the lookup of a required row logs; either way the caller gets null for a missing row and
// must test for it.
const ConfConstants::RowPtr& Find(std::string_view name, ConfConstants::Need need) {
    const ConfConstants::RowPtr& found = ConfConstants::Get(name);
    if (found == nullptr && need == ConfConstants::Need::Required)
        engine::EngineLog::Error("ConfConstants: no row " + std::string(name));
    return found;
}

void LogMalformed(std::string_view name, std::string_view form, std::string_view value) {
    engine::EngineLog::Error("ConfConstants: " + std::string(name) + " is not " + std::string(form) + ": '" +
                             std::string(value) + "'");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The list parts go to the integer parser unchanged, so only a sign and digits may stand there:
// the parser itself would forgive surrounding spaces.
bool IsPlainInteger(std::string_view part) {
    // At most one sign is removed, so "+-5" fails on its second sign and a lone "-" fails as
    // empty.
    if (!part.empty() && (part.front() == '-' || part.front() == '+')) part.remove_prefix(1);
    return !part.empty() && std::all_of(part.begin(), part.end(), IsDigit);
}

// A missing row gives the fallback before any parsing. With malformedIsZero, an unreadable value
// returns zero without a log line and without using the fallback.
template <class T, class Parse>
T ReadForm(std::string_view name, std::string_view form, T fallback, ConfConstants::Need need, bool malformedIsZero,
           Parse parse) {
    const ConfConstants::RowPtr& found = Find(name, need);
    if (found == nullptr) return fallback;
    if (auto value = parse(found->value)) return *value;
    if (malformedIsZero) return T{};
    LogMalformed(name, form, found->value);
    return fallback;
}

}  // namespace

std::optional<std::vector<std::int32_t>> ConfConstants::ParseIntList(std::string_view text) {
    std::vector<std::int32_t> values;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // One bad part discards the whole list: "5,,7" and "5," fail on their empty part, and so
        // does an empty text.
        if (!IsPlainInteger(part)) return std::nullopt;
        const auto value = engine::TryParseInt(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
        // Tested only after the part is stored, so that the last part, which has no comma behind
        // it, is kept.
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

std::optional<std::string> ConfConstants::GetText(std::string_view name, Need need) {
    const ConfConstants::RowPtr& found = Find(name, need);
    if (found == nullptr) return std::nullopt;
    return found->value;
}

std::int32_t ConfConstants::GetInt(std::string_view name, std::int32_t fallback, Need need) {
    return ReadForm<std::int32_t>(name, "an int", fallback, need, false, engine::TryParseInt);
}

std::int32_t ConfConstants::GetIntOr0(std::string_view name, Need need) {
    return ReadForm<std::int32_t>(name, "an int", 0, need, true, engine::TryParseInt);
}

std::int64_t ConfConstants::GetInt64Or0(std::string_view name, Need need) {
    return ReadForm<std::int64_t>(name, "an int64", 0, need, true, engine::TryParseLong);
}

float ConfConstants::GetDecimal(std::string_view name, float fallback, Need need) {
    return ReadForm<float>(name, "a decimal", fallback, need, false, GlobalConstants::ParseDecimal);
}

std::vector<std::int32_t> ConfConstants::GetIntList(std::string_view name, std::size_t minParts) {
    const ConfConstants::RowPtr& found = Find(name, Need::Required);
    if (found == nullptr) return {};
    auto values = ParseIntList(found->value);
    // Parts beyond the minimum are kept. A non-empty result therefore has at least minParts
    // entries, which is what lets the callers below index it after a mere empty check.
    if (!values || values->size() < minParts) {
        LogMalformed(name, "an int list of " + std::to_string(minParts) + " parts", found->value);
        return {};
    }
    return std::move(*values);
}

std::optional<std::int32_t> ConfConstants::ReliveCost(std::int32_t revivesMade) {
    constexpr std::size_t kParts = 5;
    const auto costs = GetIntList("BATTLE_RELIVE_COST", kParts);
    if (costs.empty()) return std::nullopt;
    // The clamp keeps the index within the five parts that were asked for: 0 revives reads the
    // first cost, 7 revives the fifth.
    const auto index = static_cast<std::size_t>(std::clamp<std::int32_t>(revivesMade, 0, kParts - 1));
    return costs[index];
}

float ConfConstants::PvpDamageStep() {
    const ConfConstants::RowPtr& found = Find("INIT_PVP_BUFF_VALUE", Need::Required);
    if (!found) return 0.0f;
    // Digits alone can still spell a share past every round's percent (and past the float's range).
    const auto value = GlobalConstants::ParseDecimal(found->value);
    // The bound is 2 to the power of 31, the first value an int cannot hold, so the comparison has
    // to be strict. A share of 0.25 stands for 25 percent and passes.
    if (value && std::isfinite(*value) && *value * 100.0f < 2147483648.0f) return *value;
    engine::EngineLog::Error("INIT_PVP_BUFF_VALUE  Covert fail");
    return 0.0f;
}

std::optional<std::array<std::int32_t, 3>> ConfConstants::AllianceWarChestTextArgs() {
    const auto numbers = GetIntList("ALLIANCE_WAR_CHEST_ADD_NUMBER", 3);
    if (numbers.empty()) return std::nullopt;
    // The second and third numbers swap places: "10,20,30" gives 10, 30, 20.
    return std::array<std::int32_t, 3>{numbers[0], numbers[2], numbers[1]};
}

// The parts are taken in written order, and a third one is ignored.
std::optional<std::pair<std::int32_t, std::int32_t>> ConfConstants::MinMax(std::string_view name) {
    const auto parts = GetIntList(name, 2);
    if (parts.empty()) return std::nullopt;
    return std::pair{parts[0], parts[1]};
}

float ConfConstants::GetDropAniTime(std::int32_t star) {
    switch (star) {
        case 3: return GetDecimal("DROP_ITEM_TIME_3_STAR", 0.5f, Need::Optional);
        case 4: return GetDecimal("DROP_ITEM_TIME_4_STAR", 0.5f, Need::Optional);
        case 5: return GetDecimal("DROP_ITEM_TIME_5_STAR", 0.5f, Need::Optional);
        default: return 0.0f;
    }
}

std::int64_t ConfConstants::VipDaysLeft(std::int64_t remainingSeconds) {
    const std::int64_t period = GetInt64Or0("VIP_GET_REWARD_TIME");
    if (period <= 0 || remainingSeconds <= 0) return 0;
    // Rounds up without adding to the dividend, so nothing can overflow: 250 seconds with a period
    // of 100 give 2 + 1 = 3, and 200 seconds give 2.
    return remainingSeconds / period + (remainingSeconds % period != 0 ? 1 : 0);
}

std::int64_t ConfConstants::VipSecondsToNextReward(std::int64_t remainingSeconds) {
    const std::int64_t period = GetInt64Or0("VIP_GET_REWARD_TIME");
    // Without a period length the whole remaining time is one period.
    if (period == 0) return remainingSeconds;
    // A length of one either way leaves nothing (and the lowest time over -1 would overflow).
    if (period == 1 || period == -1) return 0;
    // The remainder is the non-negative one, whatever the signs.
    const std::int64_t rest = remainingSeconds % period;
    // A remainder in C++ takes the sign of the dividend, hence the shift: -30 with a period of 100
    // gives 70, and so does -30 with a period of -100. An exact multiple gives 0, not a whole
    // period.
    return rest >= 0 ? rest : period > 0 ? rest + period : rest - period;
}

bool ConfConstants::VipRewardDue(std::int64_t lastRewardSeconds, std::int64_t nowSeconds, std::int64_t expirySeconds) {
    // From the expiry second on nothing is due, which also keeps the remaining time below
    // positive.
    if (nowSeconds >= expirySeconds) return false;
    // A negative length is treated like a missing one.
    const std::int64_t period = std::max<std::int64_t>(GetInt64Or0("VIP_GET_REWARD_TIME"), 0);
    const std::int64_t remaining = expirySeconds - nowSeconds;
    // Without a period length the whole remaining time is one period.
    const std::int64_t toNext = period > 0 ? VipSecondsToNextReward(remaining) : remaining;
    // The right side is the start of the running period. With expiry 1000, now 730 and period 100,
    // 270 seconds remain and 70 are left to the next reward, so the period began at 730 + 70 - 100
    // = 700: a last reward at 690 is due again, one at 700 is not.
    return lastRewardSeconds < nowSeconds + toNext - period;
}

ConfConstants::MonthRaceState ConfConstants::MonthRaceStateAt(std::int64_t now, std::int64_t startMs, std::int64_t endMs) {
    // The server's milliseconds are cut to whole seconds to match now.
    const std::int64_t start = startMs / 1000;
    const std::int64_t end = endMs / 1000;
    // The order of the tests matters, as each one relies on those before it having failed. With
    // start 1000, end 2000, a reward delay of 60 and a show time of 300, the state is Ready at
    // 999, Open from 1000, WaitAward from 2000, EndWait from 2060 up to and including 2300, and
    // End from 2301. A missing row counts as 0 seconds.
    if (now > end + MonthQuest("MONTH_QUEST_END_SHOW_TIME")) return MonthRaceState::End;
    if (now < start) return MonthRaceState::Ready;
    if (now < end) return MonthRaceState::Open;
    if (now < end + MonthQuest("MONTH_QUEST_REWARD_DELAY_TIME")) return MonthRaceState::WaitAward;
    return MonthRaceState::EndWait;
}

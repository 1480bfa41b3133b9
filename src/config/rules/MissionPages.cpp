/*
 * Sorts the player's missions into the main, daily and seven-day pages and computes the daily
 * chest bar and the badge count. Server records are matched with their config rows and filtered by
 * kind, and the kind comes from the row's condition number. The daily and seven-day pages also add
 * missions straight from the table where there is no record to show. Each page then ranks its
 * list, with the task group deciding between equal ranks.
 */
#include "config/rules/MissionPages.h"

#include <algorithm>
#include <tuple>

#include "config/rules/RuleMath.h"
#include "config/rules/RuleMiss.h"
#include "foundation/SDKConstants.h"

namespace {

using TaskKind = ConfTask::TaskKind;

// Records whose mission has no config row are dropped, so the pages can use Conf without a null
// check. The order of the records is kept.
std::vector<MissionData> OfKind(const std::vector<MissionRecord>& records, TaskKind kind) {
    std::vector<MissionData> out;
    for (const auto& record : records) {
        auto mission = MissionData::FromRecord(record.missionSn, record.progress);
        if (mission && mission->Conf->Kind() == kind) out.push_back(std::move(*mission));
    }
    return out;
}

// A lower rank comes first. The sort is stable, so missions equal in both rank and group keep
// their incoming order.
template <class Rank>
void SortBy(std::vector<MissionData>& list, Rank rank) {
    std::stable_sort(list.begin(), list.end(), [&](const MissionData& a, const MissionData& b) {
        return std::make_tuple(rank(a), a.Conf->taskGroup) < std::make_tuple(rank(b), b.Conf->taskGroup);
    });
}

bool HasSn(const std::vector<MissionData>& list, std::int32_t sn) {
    return std::any_of(list.begin(), list.end(), [&](const MissionData& m) { return m.MissionSn == sn; });
}

}  // namespace

// The order of the tests matters: 2000 and 3000 are chest values of their own at the edges of the
// ranges. So 1999 is Daily, 2000 DailyChest, 2001 SevenDay, 3000 SevenDayChest and 3001 Other.
ConfTask::TaskKind ConfTask::Kind() const {
    if (taskConditon < 1000) return TaskKind::Main;
    if (taskConditon < 2000) return TaskKind::Daily;
    if (taskConditon == 2000) return TaskKind::DailyChest;
    if (taskConditon < 3000) return TaskKind::SevenDay;
    if (taskConditon == 3000) return TaskKind::SevenDayChest;
    return TaskKind::Other;
}

ConfTask::ClaimAnswer ConfTask::OnClaimAnswer(std::int32_t missionSn) {
    const auto& row = Get(missionSn);
    if (!row) return {};
    switch (row->Kind()) {
        case TaskKind::DailyChest: return {ClaimShow::RewardWindow, ZorvikSDKEventSend::quest_daily};
        case TaskKind::SevenDayChest: return {ClaimShow::RewardWindow, ZorvikSDKEventSend::quest_seven_day};
        case TaskKind::SevenDay: return {ClaimShow::Nothing, {}};
        default: return {};
    }
}

// Jump arguments are passed on only when there are one or two; any other count gives an empty
// list.
std::vector<std::int32_t> ConfTask::JumpArgs() const {
    return taskPanam.size() == 1 || taskPanam.size() == 2 ? taskPanam : std::vector<std::int32_t>{};
}

std::optional<std::int32_t> ConfTask::RequiredLevel() const {
    if (level.empty()) {
        RuleMiss::Log("ConfTask " + std::to_string(sn) + " lists no level");
        return std::nullopt;
    }
    return level.front();
}

std::optional<MissionData> MissionData::FromRecord(std::int32_t missionSn, std::int32_t progress) {
    const auto& row = ConfTask::Get(missionSn);
    if (!row) return std::nullopt;
    return MissionData{missionSn, progress, row, true};
}

// A mission taken from the table alone starts with zero progress and is marked as not open, unlike
// one built from a record.
MissionData MissionData::FromRow(const ConfTask::RowPtr& row) {
    return MissionData{row->sn, 0, row, false};
}

std::vector<MissionData> MissionPages::MainPage(const std::vector<MissionRecord>& records) {
    std::vector<MissionData> list = OfKind(records, TaskKind::Main);
    // A main mission, once taken, has nothing left to do or take: kept, its row read "-1/1" beside Go.
    std::erase_if(list, [](const MissionData& m) { return m.IsGeted(); });
    // Conditions 2 and 26 are pinned to the top, even above missions whose reward can be taken.
    SortBy(list, [](const MissionData& m) {
        if (m.Conf->taskConditon == 2) return 0;
        if (m.Conf->taskConditon == 26) return 1;
        return m.IsCanGet() ? 2 : 3;
    });
    return list;
}

std::vector<MissionData> MissionPages::DailyPage(const std::vector<MissionRecord>& records) {
    std::vector<MissionData> list = OfKind(records, TaskKind::Daily);
    for (const auto& row : ConfTask::array) {
        // Table rows are added only for missions without a record, so none appears twice and
        // recorded progress wins.
        if (row->Kind() == TaskKind::Daily && !HasSn(list, row->sn)) list.push_back(MissionData::FromRow(row));
    }
    // Resulting order: reward ready, in progress, not open, already taken.
    SortBy(list, [](const MissionData& m) {
        if (m.IsCanGet()) return 0;
        if (!m.Open) return 2;
        return m.IsGeted() ? 3 : 1;
    });
    return list;
}

MissionPages::DailyChests MissionPages::DailyChestBar(const std::vector<MissionRecord>& records) {
    DailyChests out;
    out.chests = OfKind(records, TaskKind::DailyChest);
    // The bar below walks the chests from left to right and measures each against the one before,
    // so they must be in ascending target order first.
    std::stable_sort(out.chests.begin(), out.chests.end(),
                     [](const MissionData& a, const MissionData& b) { return AmountOrNone(a.Conf->targetNum) < AmountOrNone(b.Conf->targetNum); });
    if (out.chests.size() > 5) out.chests.resize(5);
    // Five targets are always returned; places without a chest get 100.
    for (std::size_t i = 0; i < 5; ++i) out.targets.push_back(i < out.chests.size() ? AmountOrNone(out.chests[i].Conf->targetNum) : 100);

    // Starting value for when the loop finds no unreached chest: a fifth for each chest, so three
    // chests give 0.6.
    out.bar = 0.2f * static_cast<float>(out.chests.size());
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < out.chests.size(); ++i) {
        const MissionData& chest = out.chests[i];
        const std::int32_t target = AmountOrNone(chest.Conf->targetNum);
        if (!chest.IsGeted() && !chest.IsCanGet()) {
            // Equal targets give no room to fill: the chest's fifth stays empty.
            const float part = target > previous ? static_cast<float>(chest.Progress - previous) /
                                                       static_cast<float>(target - previous)
                                                 : 0.0f;
            // The first unreached chest sets the bar: full fifths for the chests before it plus
            // its share of its own. With targets 20, 40, 60 and progress 50 after two reached
            // chests, the share is 10/20 and the bar is 0.4 + 0.1 = 0.5.
            out.bar = static_cast<float>(i) * 0.2f + part * 0.2f;
            break;
        }
        previous = target;
    }
    if (!out.chests.empty()) {
        const MissionData& last = out.chests.back();
        // Activity is read from the chest with the highest target; once that is taken or its
        // progress passes 99, the field keeps its default.
        if (!last.IsGeted() && last.Progress <= 99) out.activity = last.Progress;
    }
    return out;
}

std::vector<MissionPages::SevenDay> MissionPages::SevenDayPage(const std::vector<MissionRecord>& records) {
    std::vector<ConfTask::RowPtr> chests;
    for (const auto& row : ConfTask::array) {
        if (row->Kind() == TaskKind::SevenDayChest) chests.push_back(row);
    }
    // A chest's place after sorting by group is its day index, which the marks and the search for
    // the current day rely on.
    std::stable_sort(chests.begin(), chests.end(),
                     [](const ConfTask::RowPtr& a, const ConfTask::RowPtr& b) { return a->taskGroup < b->taskGroup; });
    if (chests.size() < 7) {
        RuleMiss::Log("ConfTask holds " + std::to_string(chests.size()) + " day chests of the seven needed");
        return {};
    }
    chests.resize(7);

    std::vector<SevenDay> days(7);
    for (std::size_t d = 0; d < 7; ++d) {
        days[d].missions.push_back(MissionData::FromRow(chests[d]));
        for (const auto& row : ConfTask::array) {
            // A day's missions are those that share the unlock value of its chest.
            if (row->Kind() == TaskKind::SevenDay && row->unlock == chests[d]->unlock) {
                days[d].missions.push_back(MissionData::FromRow(row));
            }
        }
    }

    const std::vector<MissionData> serverChests = OfKind(records, TaskKind::SevenDayChest);
    std::optional<std::size_t> current;
    if (!serverChests.empty()) {
        // The first chest record fixes the current day. If it matches none of the seven, the days
        // stay as built from the table and their marks are not touched.
        for (std::size_t d = 0; d < 7 && !current; ++d) {
            if (HasSn(days[d].missions, serverChests.front().MissionSn)) current = d;
        }
    }
    if (current) {
        std::vector<MissionData>& list = days[*current].missions;
        // The table rows of the current day are replaced by the player's records, so real progress
        // is shown. All recorded seven-day missions go here, with no test of their unlock value.
        list = {serverChests.front()};
        for (auto& mission : OfKind(records, TaskKind::SevenDay)) list.push_back(std::move(mission));
        for (std::size_t d = 0; d < 7; ++d) {
            days[d].mark = d < *current ? DayMark::Claimed : d == *current ? DayMark::Current : DayMark::NotOpen;
        }
        // With the third day current, days one and two are Claimed and the rest NotOpen; once its
        // chest is taken, day four becomes AboutToOpen. The seventh day has no successor to mark.
        if (*current + 1 < 7 && serverChests.front().IsGeted()) days[*current + 1].mark = DayMark::AboutToOpen;
    }

    for (auto& day : days) {
        // The chest's number is copied before sorting because the sort moves the elements; the
        // ranking then uses it to hold the chest in front.
        const std::int32_t chestSn = day.missions.front().MissionSn;
        SortBy(day.missions, [&](const MissionData& m) {
            if (m.MissionSn == chestSn) return 0;
            if (m.IsCanGet()) return 1;
            return m.IsGeted() ? 3 : 2;
        });
    }
    return days;
}

std::int32_t MissionPages::Badge(const std::vector<MissionData>& missions) {
    return static_cast<std::int32_t>(std::count_if(missions.begin(), missions.end(), [](const MissionData& m) { return m.IsCanGet(); }));
}

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfTask.h"

// A mission as the mission window shows it: the server's record joined with its row, or a row
// the server has not sent (never open, claimable or claimed).
struct MissionData {
    std::int32_t MissionSn = 0;
    std::int32_t Progress = 0;
    ConfTask::RowPtr Conf;
    bool Open = false;

    // A claimed mission (progress below 0) is never claimable again.
    bool IsCanGet() const { return Open && Conf && !IsGeted() && Progress >= Conf->targetNum; }
    bool IsGeted() const { return Open && Progress < 0; }

    // Null when the record names no row: such a mission is left out of every list.
    static std::optional<MissionData> FromRecord(std::int32_t missionSn, std::int32_t progress);
    static MissionData FromRow(const ConfTask::RowPtr& row);
    friend bool operator==(const MissionData&, const MissionData&) = default;
};

struct MissionRecord {
    std::int32_t missionSn = 0;
    std::int32_t progress = 0;
};

class MissionPages {
public:
    // The main page: the server's main missions not yet taken, kinds 2 and 26 first, then
    // claimable ones, then by `taskGroup`.
    static std::vector<MissionData> MainPage(const std::vector<MissionRecord>& records);
    // The daily page: the server's daily missions and every daily row it did not send (not
    // open); claimable first, then open, then not open, then claimed, each by `taskGroup`.
    static std::vector<MissionData> DailyPage(const std::vector<MissionRecord>& records);

    // The five activity chests above the daily page and the bar under them.
    struct DailyChests {
        std::vector<MissionData> chests;  // up to five, by target
        std::vector<std::int32_t> targets;  // five: a place without a chest shows 100
        float bar = 0.0f;
        std::optional<std::int32_t> activity;  // none shows "--"
    };
    static DailyChests DailyChestBar(const std::vector<MissionRecord>& records);

    enum class DayMark { Claimed, Current, AboutToOpen, NotOpen };
    struct SevenDay {
        std::vector<MissionData> missions;  // the day chest first
        DayMark mark = DayMark::Claimed;
    };
    // The seven days of the guide missions; empty without seven day chests in the table.
    static std::vector<SevenDay> SevenDayPage(const std::vector<MissionRecord>& records);

    // The mission badge: the claimable missions of a list.
    static std::int32_t Badge(const std::vector<MissionData>& missions);
};

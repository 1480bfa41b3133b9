#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/gifts/GiftType.h"
#include "protocol/schema/calendar.pb.h"
#include "protocol/schema/records.pb.h"

// The calendar activities and the tarot draw, fed by the activity handler. Main thread.
//
// Calendar half: the day cells of each activity kind with its start and end time, kept in the
// order the kinds first arrived (ties of the look-ups go to the earlier kind). A kind, once
// stored, stays for the run; a close only zeroes its end time.
//
// Tarot half: the configuration and cycle state the server pushes, the window to open, the next
// card's price, and the player's pick list kept in the settings store.
class ActivityModel {
public:
    static ActivityModel& Instance();

    // ---- calendar ----
    struct Calendar {
        ActivityType type{};
        std::vector<msg::DDailyGrid> grids;
        std::int64_t startTime = 0, endTime = 0;
    };
    // The stored kinds in the order they first arrived.
    const std::vector<Calendar>& AllTypeCalendarGift() const { return calendars_; }
    // The cells of the latest init, whatever its kind, as that init sent them, and that kind.
    std::vector<msg::DDailyGrid> calendarGiftList;
    ActivityType calendarGiftListType{};

    void OnSCCalendarGiftInit(std::int32_t calendarGiftSn, std::int32_t activityType, std::int64_t calendarGiftEndTime,
                              std::int64_t calendarGiftStartTime, const std::vector<msg::DDailyGrid>& grids);
    void OnSCCalendarGiftUpdate(const std::vector<msg::DDailyGrid>& grids);
    void OnSCActivityClose(std::int32_t sn);

    // The kind's live cells; null when the kind was never stored.
    const std::vector<msg::DDailyGrid>* GetCalendarGiftWithType(ActivityType type) const;
    const msg::DDailyGrid* GetDailyGrid(ActivityType type, std::int32_t giftsn) const;
    // The first cell of state 2 or 3.
    const msg::DDailyGrid* GetTodayGrid(ActivityType type) const;
    // 1-based position of today's cell; 0 without one.
    std::int32_t GetTodyNum(ActivityType type) const;
    std::int64_t GetGiftEndTime(ActivityType type) const;
    std::int64_t GetGiftStartTime(ActivityType type) const;
    static GiftType GetActivityGiftType(std::int32_t activityType);
    // The first kind with cells whose first cell's sell row stands at this position.
    const std::vector<msg::DDailyGrid>* GetCalendarGiftWithLeft(std::int32_t leftorright) const;

    // ---- tarot ----
    enum class TarotState : std::int32_t { None = 0, Select = 1, Start = 2, End = 3 };
    std::int32_t tarotSn = 0;
    std::int64_t tarotEndTime = 0;
    std::int32_t tarotRestMaxNum = 0;
    std::int32_t tarotRestNum = 0;
    TarotState tarotState = TarotState::None;
    // The server's picks of this cycle, highest sn first.
    std::vector<std::int32_t> selectSns;
    // The ordinal of the next card to turn, the price row it costs.
    std::int32_t drawCardCount = 0;
    // Card position (1..9) → the reward turned up there; 0 or less while face down.
    std::map<std::int32_t, std::int32_t> tarotOpenDict;
    // The reward pool in the order of the last init (a repeated sn keeps its first place).
    std::vector<msg::DActivityTarotRewardPoolConf> rewardPoolConfs;
    std::map<std::int32_t, msg::DActivityTarotPriceConf> priceConfDict;
    std::map<std::int32_t, msg::DActivityTarotGroupCountConf> groupCountConfDict;

    bool TarotSwitch() const;
    void OpenTarot() const;
    void SCActivityTarotInit(const msg::SCActivityTarotInit& msg);
    void SCActivityTarotUpdate(const msg::SCActivityTarotUpdate& msg);
    void SetTarotConf(const msg::DActivityTarotConf* conf);
    void SetTarotInfo(const msg::DActivityTarot* tarot);

    // Group → its pool rows, groups in the order of their first row.
    std::vector<std::pair<std::int32_t, std::vector<msg::DActivityTarotRewardPoolConf>>> GetRewardGroupDict() const;
    const msg::DActivityTarotRewardPoolConf* GetRewardConfig(std::int32_t sn) const;
    const msg::DActivityTarotGroupCountConf* GetGroupCountConfig(std::int32_t group) const;
    std::int32_t GetDrawCardPrice() const;
    std::int32_t GetDrawCardPrice(std::int32_t drawCount, std::int32_t tarotCount) const;

    // The pick list, read from the store on the first call of a run; a stored list longer than
    // any pool is read only up to this many picks.
    static constexpr std::size_t kStoredPicksCap = 100;
    const std::vector<std::int32_t>& GetSelectRewardList();
    // operate 0 removes, 1 appends when absent; any operate writes the list back.
    void SetSelectRewardList(std::int32_t operate, std::int32_t sn);
    void ClearSelectRewardList();
    static std::string SelectRewardKey(std::int64_t playerId);

    void Clear();

private:
    Calendar* calendar(ActivityType type);
    const Calendar* calendar(ActivityType type) const;
    void saveSelectRewardList() const;

    std::vector<Calendar> calendars_;
    std::optional<std::vector<std::int32_t>> selectRewardList;
};

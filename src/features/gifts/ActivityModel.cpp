/*
 * Keeps the state of the gift calendars and of the tarot activity as the server's messages report
 * it, and answers the queries about them. Calendar messages create, patch or end an entry in
 * calendars_, which holds one per activity type, then notify the interface to refresh. Tarot
 * messages go through SetTarotConf for the rules and SetTarotInfo for the progress, and prices and
 * reward groups are worked out from both on request. The player's reward picks are separate: they
 * live in the local settings under a key for each player and are loaded on first use.
 */
#include "features/gifts/ActivityModel.h"

#include <algorithm>
#include <charconv>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfSell.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "shell/SDKManager.h"
#include "state/ApplicationModel.h"
#include "state/PlayerModel.h"
#include "ui/MessageQueueManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/UITwoManager.h"

namespace {

// Status 2 and status 3 both mark a cell as today's; the lookups below take the first such cell in
// list order.
bool IsToday(const msg::DDailyGrid& grid) { return grid.status() == 2 || grid.status() == 3; }

}  // namespace

ActivityModel& ActivityModel::Instance() {
    static ActivityModel model;
    return model;
}

// The result points into calendars_, so writing through it changes the model; null means no
// calendar of this type has arrived.
ActivityModel::Calendar* ActivityModel::calendar(ActivityType type) {
    for (Calendar& c : calendars_)
        if (c.type == type) return &c;
    return nullptr;
}

const ActivityModel::Calendar* ActivityModel::calendar(ActivityType type) const {
    // The cast only shares the search: the other overload writes nothing itself.
    return const_cast<ActivityModel*>(this)->calendar(type);
}

void ActivityModel::OnSCCalendarGiftInit(std::int32_t, std::int32_t activityType, std::int64_t calendarGiftEndTime,
                                         std::int64_t calendarGiftStartTime, const std::vector<msg::DDailyGrid>& grids) {
    const auto type = static_cast<ActivityType>(activityType);
    Calendar* c = calendar(type);
    // A repeated init reuses the entry of its type, which keeps calendar() unambiguous.
    if (!c) c = &calendars_.emplace_back(Calendar{type, {}, 0, 0});
    c->endTime = calendarGiftEndTime;
    c->startTime = calendarGiftStartTime;
    // The login gift ends with its first offer that disappears.
    if (type == ActivityType::NewLoginGift) {
        // First means first in list order, not earliest: times of 0, 500 and 300 give 500. If none
        // is 1 or more, the end time from the message stays.
        const auto first = std::find_if(grids.begin(), grids.end(), [](const msg::DDailyGrid& g) { return g.dispeartime() >= 1; });
        if (first != grids.end()) c->endTime = first->dispeartime();
    }
    calendarGiftList = grids;
    calendarGiftListType = type;
    NotificationManager::Instance().Notify(ApplicationCMD::MAIN_UI_GIFT_UPDATE);
    NotificationManager::Instance().Notify("ApplicationCMD_LUCKY_WHEEL");
    if (type == ActivityType::FirstRechargeGift) MessageQueueManager::Instance().AddMessage(MessageQueueType::FirstRechargeGift, false);
    c->grids = grids;
}

void ActivityModel::OnSCCalendarGiftUpdate(const std::vector<msg::DDailyGrid>& grids) {
    ActivityType updated = ActivityType::SevenDaysGift;
    bool matched = false;
    for (const msg::DDailyGrid& cell : grids) {
        for (Calendar& c : calendars_) {
            // Cells are matched by sn and replaced in place, so their order, and with it the day
            // number from GetTodyNum, stays the same. A cell whose sn is in no calendar is
            // dropped, not added. With several matches, the last one decides the type reported
            // below.
            const auto at = std::find_if(c.grids.begin(), c.grids.end(), [&](const msg::DDailyGrid& g) { return g.sn() == cell.sn(); });
            if (at == c.grids.end()) continue;
            *at = cell;
            updated = c.type;
            matched = true;
        }
    }
    NotificationManager::Instance().Notify(ApplicationCMD::MAIN_UI_GIFT_UPDATE);
    NotificationManager::Instance().Notify("ApplicationCMD_RefreshChristmasGift");
    // A day taken is reported by the kind it belongs to; an update that matched no cell says
    // nothing, since no day was taken.
    if (!matched) return;
    if (updated == ActivityType::NewLoginGift && !grids.empty())
        SDKManager::ZorvikVukoEventSend("tga_loginevent",
                                        std::vector<std::string>{"titel", engine::Format("sell id:{0}", grids.back().sn())});
    else if (updated == ActivityType::SevenDaysGift)
        SDKManager::ZorvikVukoEventSend("tga_loginevent", std::vector<std::string>{"titel", engine::Format("{0}day", 7)});
}

void ActivityModel::OnSCActivityClose(std::int32_t sn) {
    Calendar* closed = nullptr;
    for (Calendar& c : calendars_)
        if (std::any_of(c.grids.begin(), c.grids.end(), [sn](const msg::DDailyGrid& g) { return g.sn() == sn; })) closed = &c;
    // A close naming no calendar's cell ends the calendar of daily offers, unless it is the
    // tarot's, which ends the tarot alone.
    if (!closed && sn != tarotSn) closed = calendar(ActivityType::CommonCalendarGift);
    // Closing only zeroes the end time; the cells stay and can still be looked up.
    if (closed) closed->endTime = 0;
    if (sn == tarotSn) tarotEndTime = 0;
    NotificationManager::Instance().Notify(ApplicationCMD::MAIN_UI_GIFT_UPDATE);
}

const std::vector<msg::DDailyGrid>* ActivityModel::GetCalendarGiftWithType(ActivityType type) const {
    const Calendar* c = calendar(type);
    // Null means the calendar is unknown, while an empty list means it is known but has no cells.
    return c ? &c->grids : nullptr;
}

const msg::DDailyGrid* ActivityModel::GetDailyGrid(ActivityType type, std::int32_t giftsn) const {
    const Calendar* c = calendar(type);
    if (!c) return nullptr;
    for (const msg::DDailyGrid& g : c->grids)
        if (g.sn() == giftsn) return &g;
    return nullptr;
}

const msg::DDailyGrid* ActivityModel::GetTodayGrid(ActivityType type) const {
    const Calendar* c = calendar(type);
    if (!c) return nullptr;
    const auto at = std::find_if(c->grids.begin(), c->grids.end(), IsToday);
    return at == c->grids.end() ? nullptr : &*at;
}

std::int32_t ActivityModel::GetTodyNum(ActivityType type) const {
    const Calendar* c = calendar(type);
    if (!c) return 0;
    const auto at = std::find_if(c->grids.begin(), c->grids.end(), IsToday);
    // Days count from 1, leaving 0 for no calendar or no cell of today: a match in the third cell
    // is at offset 2 and returns 3.
    return at == c->grids.end() ? 0 : static_cast<std::int32_t>(at - c->grids.begin()) + 1;
}

std::int64_t ActivityModel::GetGiftEndTime(ActivityType type) const {
    const Calendar* c = calendar(type);
    // A closed calendar and one that never arrived both give 0.
    return c ? c->endTime : 0;
}

std::int64_t ActivityModel::GetGiftStartTime(ActivityType type) const {
    const Calendar* c = calendar(type);
    return c ? c->startTime : 0;
}

GiftType ActivityModel::GetActivityGiftType(std::int32_t activityType) {
    switch (activityType) {
        case 1001: case 1003: case 1005: case 1006: case 1007:
            // The leading :: reaches the free function, which the member of the same name would
            // otherwise hide. Only the listed numbers are cast and passed on; others, such as
            // 1002, give kNoGift.
            return ::GetActivityGiftType(static_cast<ActivityType>(activityType));
        default: return kNoGift;
    }
}

const std::vector<msg::DDailyGrid>* ActivityModel::GetCalendarGiftWithLeft(std::int32_t leftorright) const {
    for (const Calendar& c : calendars_) {
        if (c.grids.empty()) continue;
        // The first cell stands for the whole calendar: its sell row decides the side, and the
        // first calendar that fits wins.
        const auto& row = ConfSell::Get(c.grids.front().sn());
        if (row && row->position == leftorright) return &c.grids;
    }
    return nullptr;
}

// ---- tarot ----

bool ActivityModel::TarotSwitch() const { return ApplicationModel::Instance().GetSwitch("activity_tarot_function_close") == "0"; }

// State None, set when the server reports no selected rewards, opens window 3001; the other states
// open 3002.
void ActivityModel::OpenTarot() const { UITwoManager::ShowWindow(tarotState == TarotState::None ? 3001 : 3002); }

void ActivityModel::SCActivityTarotInit(const msg::SCActivityTarotInit& msg) {
    tarotSn = msg.sn();
    tarotEndTime = msg.endtime();
    // A part absent from the message is passed as null, and the setter then leaves what is already
    // held.
    SetTarotConf(msg.has_tarotconf() ? &msg.tarotconf() : nullptr);
    SetTarotInfo(msg.has_tarot() ? &msg.tarot() : nullptr);
    NotificationManager::Instance().Notify(ApplicationCMD::MAIN_UI_GIFT_UPDATE);
}

void ActivityModel::SCActivityTarotUpdate(const msg::SCActivityTarotUpdate& msg) {
    SetTarotInfo(msg.has_tarot() ? &msg.tarot() : nullptr);
}

void ActivityModel::SetTarotConf(const msg::DActivityTarotConf* conf) {
    if (!conf) return;
    // A reward's amount and a suit's number of picks are counts: none reads below zero.
    tarotRestMaxNum = std::max(conf->tarotresetnum(), 0);
    rewardPoolConfs.clear();
    for (auto row : conf->poolconfs()) {
        row.set_bonusamount(std::max(row.bonusamount(), 0));
        // A repeated sn overwrites the earlier row but keeps its place, so sn stays unique in the
        // pool and GetRewardConfig has one answer.
        const auto same = std::find_if(rewardPoolConfs.begin(), rewardPoolConfs.end(), [&](const auto& r) { return r.sn() == row.sn(); });
        if (same != rewardPoolConfs.end()) *same = row;
        else rewardPoolConfs.push_back(row);
    }
    for (const auto& row : conf->priceconfs()) priceConfDict[row.sn()] = row;
    for (auto row : conf->groupconfs()) {
        row.set_count(std::max(row.count(), 0));
        groupCountConfDict[row.sn()] = row;
    }
}

void ActivityModel::SetTarotInfo(const msg::DActivityTarot* tarot) {
    if (!tarot) return;
    tarotRestNum = tarot->resetnum();
    selectSns.assign(tarot->selectsns().begin(), tarot->selectsns().end());
    // Held from highest to lowest sn, whatever order the server sent.
    std::stable_sort(selectSns.begin(), selectSns.end(), std::greater<>());
    if (tarot->selectsns().empty()) {
        tarotState = TarotState::None;
        return;
    }
    if (tarot->isstart() == 0) {
        tarotState = TarotState::Select;
        return;
    }
    const int n = tarot->opensns_size();
    // Assumes all cards are open until the loop meets a position with no sn, which turns the state
    // back to Start. With no positions at all it is Start from the outset.
    tarotState = n > 0 ? TarotState::End : TarotState::Start;
    drawCardCount = 10;
    for (int p = 1; p <= n; ++p) {
        const std::int32_t sn = tarot->opensns(p - 1);
        // Positions are keyed from 1, while the message's list counts from 0.
        tarotOpenDict[p] = sn;
        if (sn <= 0) {
            tarotState = TarotState::Start;
            // Each unopened position takes one off the ten: ten positions with three at 0 leave 7.
            // This count is also the key for the price row.
            --drawCardCount;
        }
    }
}

std::vector<std::pair<std::int32_t, std::vector<msg::DActivityTarotRewardPoolConf>>> ActivityModel::GetRewardGroupDict() const {
    std::vector<std::pair<std::int32_t, std::vector<msg::DActivityTarotRewardPoolConf>>> groups;
    for (const auto& row : rewardPoolConfs) {
        auto at = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == row.group(); });
        // Groups come out in the order they first appear in the pool: rows of groups 2, 1, 2 give
        // group 2 with two rows, then group 1. The iterator is taken from insert because growing
        // the vector can invalidate the old one.
        if (at == groups.end()) at = groups.insert(groups.end(), {row.group(), {}});
        at->second.push_back(row);
    }
    return groups;
}

const msg::DActivityTarotRewardPoolConf* ActivityModel::GetRewardConfig(std::int32_t sn) const {
    for (const auto& row : rewardPoolConfs)
        if (row.sn() == sn) return &row;
    return nullptr;
}

const msg::DActivityTarotGroupCountConf* ActivityModel::GetGroupCountConfig(std::int32_t group) const {
    // The map is keyed by the row's sn, so a group number is looked up as that sn.
    const auto at = groupCountConfDict.find(group);
    return at == groupCountConfDict.end() ? nullptr : &at->second;
}

std::int32_t ActivityModel::GetDrawCardPrice() const {
    // The price is for the coming round, one past the resets used: 0 resets reads price1, 2 resets
    // price3. The sum is made in 64 bits so that it can't overflow before Clamp32.
    return GetDrawCardPrice(drawCardCount, Clamp32(std::int64_t{tarotRestNum} + 1));
}

std::int32_t ActivityModel::GetDrawCardPrice(std::int32_t drawCount, std::int32_t tarotCount) const {
    const auto at = priceConfDict.find(drawCount);
    // 0 also stands for no price: no row for this number of draws, or a round outside 1 to 5.
    if (at == priceConfDict.end()) return 0;
    const msg::DActivityTarotPriceConf& row = at->second;
    switch (tarotCount) {
        case 1: return row.price1();
        case 2: return row.price2();
        case 3: return row.price3();
        case 4: return row.price4();
        case 5: return row.price5();
        default: return 0;
    }
}

std::string ActivityModel::SelectRewardKey(std::int64_t playerId) { return engine::Format("TarotSelectReward_{0}", playerId); }

const std::vector<std::int32_t>& ActivityModel::GetSelectRewardList() {
    if (selectRewardList) return *selectRewardList;
    // Created before reading, so that a player with nothing stored gets an empty list and later
    // calls don't read the settings again.
    selectRewardList.emplace();
    const std::string stored = engine::SettingsStore::GetString(SelectRewardKey(PlayerModel::Instance().ID));
    std::size_t from = 0;
    while (from <= stored.size() && !stored.empty() && selectRewardList->size() < kStoredPicksCap) {
        // The last piece has no comma after it, so its end is the text's length; `from` then moves
        // past the end and stops the loop.
        const std::size_t comma = std::min(stored.find(',', from), stored.size());
        std::int32_t sn = 0;
        const char* begin = stored.data() + from;
        const char* end = stored.data() + comma;
        const auto [ptr, ec] = std::from_chars(begin, end, sn);
        // A piece counts only if it is a number through to its end and not yet in the list:
        // "12,7x,12,30" loads as 12 and 30.
        if (ec == std::errc{} && ptr == end &&
            std::find(selectRewardList->begin(), selectRewardList->end(), sn) == selectRewardList->end())
            selectRewardList->push_back(sn);
        from = comma + 1;
    }
    return *selectRewardList;
}

void ActivityModel::SetSelectRewardList(std::int32_t operate, std::int32_t sn) {
    if (!selectRewardList) selectRewardList.emplace();
    auto& list = *selectRewardList;
    const auto at = std::find(list.begin(), list.end(), sn);
    // 0 removes and 1 adds; removing an absent sn, adding a present one or passing another value
    // leaves the list as it is.
    if (operate == 0 && at != list.end()) list.erase(at);
    if (operate == 1 && at == list.end()) list.push_back(sn);
    saveSelectRewardList();
}

void ActivityModel::saveSelectRewardList() const {
    std::string text;
    // Dereferences the list unchecked, so it must exist before this is called. The comma goes
    // before every sn but the first, giving "12,30", the form GetSelectRewardList parses.
    for (std::int32_t sn : *selectRewardList) text += (text.empty() ? "" : ",") + std::to_string(sn);
    engine::SettingsStore::SetString(SelectRewardKey(PlayerModel::Instance().ID), text);
}

void ActivityModel::ClearSelectRewardList() {
    // The emptied list still counts as loaded, and deleting the key keeps the picks from returning
    // in a later session.
    if (selectRewardList) selectRewardList->clear();
    engine::SettingsStore::DeleteKey(SelectRewardKey(PlayerModel::Instance().ID));
}

// Resets the one instance in place, so references from Instance() stay valid, but pointers to
// cells or rows obtained earlier do not. Picks saved in the settings are not deleted.
void ActivityModel::Clear() { *this = ActivityModel(); }

/*
 * Schedules local notifications for stores that will be full and for training and forge work that
 * will be done, and cancels them again. SetLocalNotifation turns remaining times into whole
 * seconds through DelaySeconds, and a delay of 0 means that nothing is scheduled. Schedule records
 * each id in localNotifyIDs, which Clear later walks through.
 */
#include "shell/LocalNotifactionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/EngineLog.h"
#include "foundation/SDKConstants.h"
#include "shell/SDKManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/LanguageManager.h"

namespace {

constexpr std::int64_t kLongestDelay = std::numeric_limits<std::int32_t>::max();

// The bridge takes whole seconds in 32 bits: a store that fills no sooner than that (a capacity
// without limit, a trickle of production) waits the longest delay rather than wrapping into a
// past or a random one.
std::int32_t DelaySeconds(std::int64_t seconds) {
    // A negative value, from an end time already past, becomes 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, kLongestDelay));
}

std::int32_t DelaySeconds(float seconds) {
    // The test for NaN has to stand first: NaN fails every comparison, so the next line would turn
    // it into the longest delay.
    if (std::isnan(seconds) || seconds < 1.0f) return 0;
    // The bound is 2 to the power of 31, which a float holds exactly, unlike the largest 32-bit
    // integer. Casting anything from there up, infinity included, would be undefined.
    if (!(seconds < 2147483648.0f)) return static_cast<std::int32_t>(kLongestDelay);
    return static_cast<std::int32_t>(seconds);
}

}  // namespace

void LocalNotifactionManager::Schedule(std::int32_t id, const char* textKey, std::int32_t type, std::int32_t delay) {
    localNotifyIDs.push_back(id);
    SDKManager::LocalPushOnce(id, type, "", LanguageManager::Instance().GetLanguageText(textKey), delay);
}

void LocalNotifactionManager::SetFullNotification(std::int32_t id, const char* textKey,
                                                  const std::vector<float>& remainTimes, const char* logName) {
    // A time that is no number (a store read while its data was torn) has no say in the largest.
    std::int32_t delay = 0;
    // The latest time wins, so one notice covers all stores of a kind: 30.5, 120.9 and NaN give
    // 120.
    for (float remain : remainTimes) delay = std::max(delay, DelaySeconds(remain));
    if (delay < 1) return;
    Schedule(id, textKey, SDKConstants::NOTIFY_RESOURCE, delay);
    engine::EngineLog::Log(std::string(logName) + std::to_string(delay));
}

void LocalNotifactionManager::SetLocalNotifation() {
    if (!PlayerModel::Instance().PushSetting) return;
    SetFullNotification(2001, "notificationInfo_fram_full", hooks.FarmFullRemainTimes(), "SetFarmFull  remainTime=== ");
    SetFullNotification(2002, "notificationInfo_iron_full", hooks.MineFullRemainTimes(), "SetIronFull  remainTime=== ");
    SetFullNotification(2003, "notificationInfo_tower_full", {hooks.WatchtowerFullRemainTime()},
                        "SetTowerFull  remainTime=== ");

    // Without a timer of a kind its end stays 0, the difference to now is negative, and no
    // notification follows.
    std::int64_t trainEnd = 0, craftEnd = 0;
    for (const BuildingTimer& timer : hooks.FunctionTimers()) {
        if (timer.buildingType == kTrainingCamp) trainEnd = std::max(trainEnd, timer.endTime);
        else if (timer.buildingType == kForge) craftEnd = std::max(craftEnd, timer.endTime);
    }
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    // The latest end counts: with now at 1000 and camps ending at 1300 and 1600, the delay is 600.
    const auto trainRemainTime = DelaySeconds(trainEnd - now);
    if (trainRemainTime > 0) {
        Schedule(3001, "notificationInfo_train_hero_done", SDKConstants::NOTIFY_NORMAL, trainRemainTime);
        engine::EngineLog::Log("trainRemainTime === " + std::to_string(trainRemainTime));
    }
    const auto craftRemainTime = DelaySeconds(craftEnd - now);
    if (craftRemainTime >= 1) {
        Schedule(3002, "notificationInfo_battle_item_done", SDKConstants::NOTIFY_NORMAL, craftRemainTime);
        engine::EngineLog::Log("craftRemainTime === " + std::to_string(craftRemainTime));
    }
}

void LocalNotifactionManager::Clear() {
    // With the setting off the recorded ids are kept, but the call below still cancels everything.
    if (PlayerModel::Instance().PushSetting) {
        for (std::int32_t id : localNotifyIDs) SDKManager::CancelLocalPushOnce(id);
        localNotifyIDs.clear();
    }
    SDKManager::CancelAllLocalPushOnce();
    engine::EngineLog::Log("CancelAllLocalPushOnce");
}

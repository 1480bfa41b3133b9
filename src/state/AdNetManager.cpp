/*
 * Sends the start and claim messages of an advert and keeps the pending claim in two settings: a
 * flag, where 0 means pending, and the advert type. WatchAdverRewardStart must come before
 * ReadyGetReward, which stores the type remembered there. AdTower has its own pair of messages
 * without a type field; the other types share a pair that carries it.
 */
#include "state/AdNetManager.h"

#include "engine/EngineLog.h"
#include "engine/SettingsStore.h"
#include "foundation/GlobalConstants.h"
#include "net/Net.h"
#include "protocol/schema/account.pb.h"

namespace {
const char* NameOf(AdType type) {
    switch (type) {
        case AdType::AdTower: return "AdTower";
        case AdType::WatchTower: return "WatchTower";
        case AdType::Pve: return "Pve";
        case AdType::OutOfEnergy: return "OutOfEnergy";
    }
    return "";
}
}  // namespace

void AdNetManager::WatchAdverRewardStart(AdType type) {
    CurrentAdType = type;
    if (type != AdType::AdTower) {
        msg::CSWatchAdverRewardStart start;
        start.set_adtype(static_cast<std::int32_t>(type));
        Functions::Net::Send(start, false);
    } else {
        msg::CSWatchVideoAdverStart start;
        Functions::Net::Send(start, true);
    }
    engine::EngineLog::Log(std::string("WatchAdverRewardStart type===") + NameOf(type));
}

void AdNetManager::ReadyGetReward() {
    engine::SettingsStore::SetInt(GlobalConstants::HasGetRewardVideo, 0);
    engine::SettingsStore::SetInt(GlobalConstants::CurrentRewardVideoType, static_cast<int>(CurrentAdType));
}

void AdNetManager::GetAdReward(std::int32_t videoSource) {
    // The default of 1 makes a store without the flag read as nothing to claim.
    if (engine::SettingsStore::GetInt(GlobalConstants::HasGetRewardVideo, 1) != 0) return;
    // Read from the store, not from CurrentAdType, which is back at its initial value after a
    // restart.
    const int type = engine::SettingsStore::GetInt(GlobalConstants::CurrentRewardVideoType, 0);
    if (type != 0) {
        msg::CSWatchAdverReward claim;
        claim.set_adtype(type);
        claim.set_videosource(videoSource);
        Functions::Net::Send(claim, false);
    } else {
        msg::CSWatchVideoAdver claim;
        claim.set_videosource(videoSource);
        Functions::Net::Send(claim, false);
    }
}

#pragma once
#include <cstdint>

#include "foundation/Singleton.h"

enum class AdType : std::int32_t { AdTower = 0, WatchTower = 1, Pve = 2, OutOfEnergy = 3 };

// The two requests of a rewarded advert: the start before it plays and the claim after it was
// watched. A claim pending across a lost connection or a restart lives in the settings store.
class AdNetManager : public Singleton<AdNetManager> {
public:
    AdType CurrentAdType = AdType::WatchTower;

    void WatchAdverRewardStart(AdType type);
    void ReadyGetReward();
    // Sends the pending claim, if any, with the video source given.
    void GetAdReward(std::int32_t videoSource);
};

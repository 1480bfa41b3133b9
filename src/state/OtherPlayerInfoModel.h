#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

class HeroData;
namespace msg {
class SCGetPlayerInfo;
}

// The last profile of another player that the server sent, with that player's team as hero records.
class OtherPlayerInfoModel : public Singleton<OtherPlayerInfoModel> {
public:
    std::int64_t id = 0;
    std::string name;
    std::int32_t level = 0, medal = 0, imageId = 0, globalRank = 0;
    std::int64_t leagueId = 0;
    std::string leagueName;
    std::int32_t banner = 0, bannerBack = 0, rank = 0;
    std::int64_t joinTime = 0;
    std::int64_t lastActiveTime = 0;
    std::vector<std::shared_ptr<HeroData>> teamHeros = std::vector<std::shared_ptr<HeroData>>(5);
    std::int32_t teamPower = 0, teamCost = 0;
    std::int64_t avatarInfo = 0;

    void OnSCGetPlayerInfo(const msg::SCGetPlayerInfo& obj);
};

#pragma once
#include <cstdint>
#include <map>

#include "protocol/schema/records.pb.h"

// The timed mission boxes the server keeps for the player: one record per box type, the skips
// held and when the next one is granted. Fed by the box-mission pushes and replies; after each it
// tells "ApplicationCMD_MISSION_BOX_UPDATE". Main thread.
class MissionModel {
public:
    static MissionModel& Instance();

    // By box type, in type order.
    std::map<std::int32_t, msg::DBoxMission> boxMissonDic;
    std::int64_t NextAddTime = 0;  // server time in ms of the next skip; 0 or less: none pending
    std::int32_t RefreshAmount = 0;

    void Clear();
};

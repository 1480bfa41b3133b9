#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "config/rules/MissionPages.h"
#include "foundation/ShuJuZiDian.h"
#include "protocol/schema/mission.pb.h"
#include "protocol/schema/records.pb.h"

// Every mission the server has opened for the player, by sn, in arrival order (a replaced record
// moves to the end, which is the tie order of every page sort); the claim and its answer; and the
// timed box missions the HUD shows. The handler fills the store; windows read it. Main thread.
class MissionModel : public ShuJuZiDian<std::int32_t, MissionData> {
public:
    static MissionModel& Instance();

    // Run after every change push; the missions window holds it while it shows data.
    std::function<void()> MissionModelUpdate;
    std::int32_t sn = 0;  // the last claim asked for

    // By box type, in type order.
    std::map<std::int32_t, msg::DBoxMission> boxMissonDic;
    std::int64_t NextAddTime = 0;  // server time in ms of the next skip; 0 or less: none pending
    std::int32_t RefreshAmount = 0;
    bool IsInitBoxMisson = false;

    // The store's missions in its order; none before the first load (the windows then show only
    // the rows the server has not opened, instead of failing).
    std::vector<MissionData> Missions() const;
    // The same, as the server's records, for the page rules.
    std::vector<MissionRecord> Records() const;
    std::int32_t ClaimableCount() const;

    void CSMissionComplete(std::int32_t missionSn);
    // A claim the server granted.
    void SCMissionComplete(const msg::SCMissionComplete& reply);

    void InitBoxMission(const msg::SCBoxMissionInit& msg);
    void UpdateBoxMission(const msg::SCBoxMissionUpdate& msg);
    void UpdateBoxMissionNow(const msg::SCBoxMissionRefreshNow& msg);

    // The go button of a mission row: to the feature the mission is about.
    static void Jump(const ConfTask& row);

    void Clear();
};

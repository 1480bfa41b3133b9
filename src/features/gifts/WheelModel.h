#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/schema/calendar.pb.h"
#include "protocol/schema/records.pb.h"

// The lucky wheel: the state the server pushes, the seconds to the next free spin (counted down by
// the home screen's wheel button), and the last spin's rewards and slot. Every change tells
// "ApplicationCMD_LUCKY_WHEEL"; only a reward reply moves the last-spin fields, so the wheel window
// spins only for a spin. Main thread.
class WheelModel {
public:
    static WheelModel& Instance();

    msg::DLuckyWheel luckyWheel;
    std::int32_t timer = 0;
    std::vector<msg::DDropInfo> dDropInfos;
    std::optional<msg::DDropInfo> dDropInfo;
    std::int32_t rewardSn = 0;
    std::int32_t wheelType = 0;
    bool isFree = false;
    // Raised for each reward reply, before the change notification: the window spins on it.
    std::uint32_t spins = 0;

    void OnSCLuckyWheelInit(const msg::SCLuckyWheelInit& msg);
    void OnSCLuckyWheelUpdate(const msg::SCLuckyWheelUpdate& msg);
    void OnScLuckyWheelReward(const msg::SCLuckyWheelReward& msg);

    // A reward's name for analytics: the hero, equipment or item row of its first bonus; empty
    // without a bonus or a row.
    static std::string DropName(const msg::DDropInfo& drop);

    void Clear();

private:
    void report(const std::string& spinType, bool ten, const std::string& names) const;
};

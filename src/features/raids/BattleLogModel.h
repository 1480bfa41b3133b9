#pragma once
#include <cstdint>
#include <map>
#include <functional>

#include "foundation/Singleton.h"
#include "protocol/schema/records.pb.h"

namespace msg {
class SCBattleLogInit;
class SCBattleLogUpdate;
class SCGetBattleLog;
}  // namespace msg

// The player's PvP battle log as the server keeps it, newest (highest id) first, and the raids on
// the player that the latest change push brought.
class BattleLogModel : public Singleton<BattleLogModel> {
public:
    using Logs = std::map<std::int32_t, msg::DBattleLog, std::greater<>>;
    Logs logs;
    Logs enemyRaidlogs;

    void OnSCBattleLogInit(const msg::SCBattleLogInit& msg);
    void OnSCBattleLogUpdate(const msg::SCBattleLogUpdate& msg);
    void OnSCGetBattleLog(const msg::SCGetBattleLog&) {}
    void Clear();
};

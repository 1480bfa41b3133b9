#pragma once
#include <cstdint>

#include "foundation/Singleton.h"

namespace msg {
class SCPvpBattleBoxUpdate;
}

// The server's PvP box as last pushed: filling (1), full (2) or waiting for its trigger time (3);
// 0 before the first push. The client derives nothing from it.
class PvpBoxModel : public Singleton<PvpBoxModel> {
public:
    std::int32_t status() const { return status_; }
    std::int32_t progress() const { return progress_; }
    // Milliseconds since 1970 at which the waiting of status 3 ends.
    std::int64_t trigger() const { return trigger_; }

    void SCPvpBattleBoxUpdate(const msg::SCPvpBattleBoxUpdate& msg);
    // Opens the full box (the raids window asks only in status 2).
    static void CSOpenPvpBattleBox();

private:
    std::int32_t status_ = 0, progress_ = 0;
    std::int64_t trigger_ = 0;
};

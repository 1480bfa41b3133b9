#pragma once
#include <cstdint>
#include <vector>

#include "net/MsgHandler.h"

// Holds the building pushes back while the guide points at the speed-up button, so the building on
// screen does not move on before the player has pressed it.
class GuideMsgIntercept {
public:
    static constexpr std::int32_t kHoldStep = 180006;
    static constexpr std::int32_t kCommonBuilding = 5012, kBuildingWorker = 5014, kCompleteBuildingWorker = 5044;

    struct InterceptMsg {
        std::int32_t msgId = 0;
        Utils::MsgObject msg;
    };

    static bool CheckInterceptMsg(std::int32_t msgId, const Utils::MsgObject& msg);
    // Hands the held messages on in arrival order; false when none was held.
    static bool CheckReleaseMsg();
    static void Clear();
    // The guide left a step: pushes held for the hold step must not wait for a press that will not come.
    static void OnStepLeft(std::int32_t left);

    static const std::vector<InterceptMsg>& Held() { return msgList; }
    static void ResetRun();

private:
    inline static std::vector<InterceptMsg> msgList;
    inline static std::vector<std::int32_t> filterGuideIdList;
};

/*
 * Sorts incoming messages by the guide's current step: building pushes that arrive on the hold
 * step are stored, and the rest are let through. CheckInterceptMsg returns true only when it has
 * stored the message, and CheckReleaseMsg later replays the stored ones through RealCall, without
 * asking CheckInterceptMsg again here.
 */
#include "features/missions/guide/GuideMsgIntercept.h"

#include <algorithm>

#include "features/missions/guide/GuideManager.h"
#include "features/missions/guide/Window_GuideDialog.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"

bool GuideMsgIntercept::CheckInterceptMsg(std::int32_t msgId, const Utils::MsgObject& msg) {
    GuideManager& guide = GuideManager::Instance();
    if (!guide.IsGuide()) return false;
    // A refused start of the guide's own battle would leave its dialog waiting for ever.
    if (msgId == msg::MsgDef::SCStageLevelBattle && msg && msg->GetDescriptor() == msg::SCStageLevelBattle::descriptor() &&
        !static_cast<const msg::SCStageLevelBattle&>(*msg).result())
        if (Window_GuideDialog* dialog = guide.dialog()) dialog->OnBattleRefused();
    const std::int32_t step = guide.Id();
    // Once 5044 arrives on the hold step, that step counts as filtered, so later 5012 and 5014
    // pass through. Clear leaves this list alone; ResetRun empties it.
    if (msgId == kCompleteBuildingWorker && step == kHoldStep) filterGuideIdList.push_back(kHoldStep);
    const bool filtered = std::find(filterGuideIdList.begin(), filterGuideIdList.end(), step) != filterGuideIdList.end();
    if (filtered || step != kHoldStep || (msgId != kCommonBuilding && msgId != kBuildingWorker)) return false;
    msgList.push_back({msgId, msg});
    return true;
}

bool GuideMsgIntercept::CheckReleaseMsg() {
    if (msgList.empty()) return false;
    // A handler may hold or release again; what it sees is the list as it stood.
    std::vector<InterceptMsg> held;
    held.swap(msgList);
    for (const InterceptMsg& m : held) Utils::MsgHandler::RealCall(m.msgId, m.msg);
    return true;
}

void GuideMsgIntercept::Clear() { msgList.clear(); }

// Leaving another step releases nothing.
void GuideMsgIntercept::OnStepLeft(std::int32_t left) {
    if (left == kHoldStep) CheckReleaseMsg();
}

void GuideMsgIntercept::ResetRun() {
    msgList.clear();
    filterGuideIdList.clear();
}

/*
 * Turns the server's mission messages into changes of the shared MissionModel store. The
 * constructor ties each message id to its method, and Start hands one instance to the dispatch
 * table. Full lists go through Load, which replaces the stored set, while SCMissionUpdate edits it
 * entry by entry; both recount the badge once the store is final. Replies that carry a result pass
 * Refused first, so a failed request stops before it reaches the model or opens a window. Box
 * missions are kept by the model itself and play no part in the recount here.
 */
#include "features/missions/SCMissionHandler.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineLog.h"
#include "features/missions/MissionModel.h"
#include "foundation/EventHelper.h"
#include "protocol/MsgDef.h"
#include "shell/DataCollectionManager.h"
#include "ui/HongDianManager.h"
#include "ui/RefusalTip.h"
#include "ui/ShellConstants.h"
#include "ui/ShellParams.h"
#include "ui/UITwoManager.h"

namespace {
using D = msg::MsgDef;
constexpr int kFromStageLevel = 1;

// A refused reply changes nothing: the server's error code goes to the log, and the player is told
// the request failed (the mission or box stays claimable).
bool Refused(const char* message, bool result, std::int32_t errorCode) {
    if (result) return false;
    RefusalTip::Refused(message, errorCode);
    return true;
}

// The mission of a record, or none with a log line when the task table lacks its sn.
std::optional<MissionData> Build(const char* message, const msg::DMission& record) {
    auto mission = MissionData::FromRecord(record.missionsn(), record.progress());
    if (!mission) engine::EngineLog::Log(std::string(message) + ": no task row for mission " + std::to_string(record.missionsn()));
    return mission;
}

// Called for each mission that is loaded, added or successfully modified, so a mission that is
// still claimable when it arrives again is reported again.
void ReportClaimable(const MissionData& mission) {
    if (mission.IsCanGet())
        DataCollectionManager::Instance().TaskDataCollection(SCMissionHandler::kClaimableEvent, std::to_string(mission.MissionSn));
}

// The badge is recounted from the store after every change rather than moved by deltas, which
// would drift on deletions of missions that were never claimable.
void Recount() {
    HongDianManager::Instance().SetDianShu(SCMissionHandler::kBadge, MissionModel::Instance().ClaimableCount(), 0);
}

// Shared by the init and active messages, whose record lists are read the same way. Missions are
// reported while the lists are being built, before the store holds them.
template <class Records>
void Load(const char* message, const Records& records) {
    std::vector<std::int32_t> keys;
    std::vector<MissionData> values;
    for (const msg::DMission& record : records) {
        auto mission = Build(message, record);
        // Skipped before either push, so keys and values stay parallel: keys[i] is the sn of
        // values[i]. Three records with the second unknown give two entries in both lists.
        if (!mission) continue;
        keys.push_back(mission->MissionSn);
        values.push_back(*mission);
        ReportClaimable(*mission);
    }
    MissionModel::Instance().JiaZai(keys, values);
    // Has to follow JiaZai, since the count is taken from the store and would otherwise be that of
    // the old set.
    Recount();
}
}  // namespace

SCMissionHandler::SCMissionHandler() {
    bind(D::SCMissionInit, &SCMissionHandler::OnSCMissionInit);
    bind(D::SCMissionActive, &SCMissionHandler::OnSCMissionActive);
    bind(D::SCMissionUpdate, &SCMissionHandler::OnSCMissionUpdate);
    bind(D::SCMissionComplete, &SCMissionHandler::OnSCMissionComplete);
    bind(D::SCBoxMissionInit, &SCMissionHandler::OnSCBoxMissionInit);
    bind(D::SCBoxMissionUpdate, &SCMissionHandler::OnSCBoxMissionUpdate);
    bind(D::SCBoxMissionComplete, &SCMissionHandler::OnSCBoxMissionComplete);
    bind(D::SCBoxMissionRefreshNow, &SCMissionHandler::OnSCBoxMissionRefreshNow);
}

void SCMissionHandler::Start() { MessageManger::Add(std::make_unique<SCMissionHandler>()); }

void SCMissionHandler::OnSCMissionInit(const msg::SCMissionInit& msg) {
    // An init that is not actived leaves both the store and the badge as they were.
    if (msg.actived()) Load("SCMissionInit", msg.missions());
}

void SCMissionHandler::OnSCMissionActive(const msg::SCMissionActive& msg) { Load("SCMissionActive", msg.missions()); }

void SCMissionHandler::OnSCMissionUpdate(const msg::SCMissionUpdate& msg) {
    MissionModel& model = MissionModel::Instance();
    if (!model.IsInit()) {
        // A change before the first load would be lost; the store starts empty instead.
        engine::EngineLog::Log("SCMissionUpdate before the missions were loaded: starting from none");
        model.JiaZai(std::vector<std::int32_t>{}, std::vector<MissionData>{});
    }
    // The three lists are applied in the order add, del, mod. An sn that is both added and deleted
    // in one message therefore ends up deleted, though a claimable one has been reported by then.
    for (const msg::DMission& record : msg.add()) {
        auto mission = Build("SCMissionUpdate", record);
        if (!mission) continue;
        model.Zengjia(mission->MissionSn, *mission);
        ReportClaimable(*mission);
    }
    for (std::int32_t sn : msg.del()) model.Shanchu(sn);
    for (const msg::DMission& record : msg.mod()) {
        auto mission = Build("SCMissionUpdate", record);
        if (!mission) continue;
        // A change is reported when the store has accepted it; one that is turned down, whatever
        // the reason, still leaves the rest of the message to be applied.
        if (model.Gengxin1ShuJu(mission->MissionSn, *mission) == ShuJuCaoZuoJieGuo::Success) ReportClaimable(*mission);
    }
    // Once for the whole message, and before the event, so listeners find the store and the badge
    // in agreement.
    Recount();
    EventHelper::Instance.Do(model.MissionModelUpdate);
}

void SCMissionHandler::OnSCMissionComplete(const msg::SCMissionComplete& msg) {
    if (Refused("SCMissionComplete", msg.result(), msg.errorcode())) return;
    MissionModel::Instance().SCMissionComplete(msg);
}

void SCMissionHandler::OnSCBoxMissionInit(const msg::SCBoxMissionInit& msg) { MissionModel::Instance().InitBoxMission(msg); }

void SCMissionHandler::OnSCBoxMissionUpdate(const msg::SCBoxMissionUpdate& msg) { MissionModel::Instance().UpdateBoxMission(msg); }

void SCMissionHandler::OnSCBoxMissionComplete(const msg::SCBoxMissionComplete& msg) {
    if (Refused("SCBoxMissionComplete", msg.result(), msg.errorcode())) return;
    // An accepted claim without its rewards has nothing to show, so it is logged as unusable
    // rather than opening an empty window.
    if (!msg.has_dropinfo()) {
        RefusalTip::Unusable("SCBoxMissionComplete", "a claim of box " + std::to_string(msg.missionsn()) + " without its rewards");
        return;
    }
    param::Window_ChapterBoxGetRewardScript reward;
    reward.FromType = kFromStageLevel;
    // The rewards are copied because msg is just borrowed for this call, while the window
    // parameter goes on holding them.
    reward.DDropInfo = std::make_shared<msg::DDropInfo>(msg.dropinfo());
    UITwoManager::ShowWindow(WindowType::Window_ChapterBoxGetReward, std::any(std::move(reward)), nullptr, -1, AlignType::None);
}

void SCMissionHandler::OnSCBoxMissionRefreshNow(const msg::SCBoxMissionRefreshNow& msg) {
    // A refused skip, or one naming no box, changes no box.
    if (Refused("SCBoxMissionRefreshNow", msg.result(), msg.errorcode())) return;
    if (!msg.has_mission()) return RefusalTip::Unusable("SCBoxMissionRefreshNow", "a skip naming no box");
    MissionModel::Instance().UpdateBoxMissionNow(msg);
}

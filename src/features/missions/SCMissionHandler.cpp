#include "features/missions/SCMissionHandler.h"

#include <memory>
#include <string>

#include "engine/EngineLog.h"
#include "features/missions/MissionModel.h"
#include "protocol/MsgDef.h"
#include "ui/NotificationManager.h"

namespace {
using D = msg::MsgDef;

void Updated() { NotificationManager::Instance().Notify("ApplicationCMD_MISSION_BOX_UPDATE"); }

// A refused claim or skip changes no box; the server's error code goes to the log.
bool Refused(const char* message, bool result, std::int32_t errorCode) {
    if (result) return false;
    engine::EngineLog::Log(std::string(message) + " refused, error code " + std::to_string(errorCode));
    return true;
}
}  // namespace

SCMissionHandler::SCMissionHandler() {
    bind(D::SCBoxMissionInit, &SCMissionHandler::OnSCBoxMissionInit);
    bind(D::SCBoxMissionUpdate, &SCMissionHandler::OnSCBoxMissionUpdate);
    bind(D::SCBoxMissionComplete, &SCMissionHandler::OnSCBoxMissionComplete);
    bind(D::SCBoxMissionRefreshNow, &SCMissionHandler::OnSCBoxMissionRefreshNow);
}

void SCMissionHandler::Start() { MessageManger::Add(std::make_unique<SCMissionHandler>()); }

void SCMissionHandler::OnSCBoxMissionInit(const msg::SCBoxMissionInit& msg) {
    MissionModel& model = MissionModel::Instance();
    model.boxMissonDic.clear();
    for (const msg::DBoxMission& box : msg.missions()) model.boxMissonDic[box.type()] = box;
    model.RefreshAmount = msg.refreshamount();
    model.NextAddTime = msg.nextaddtime();
    Updated();
}

void SCMissionHandler::OnSCBoxMissionUpdate(const msg::SCBoxMissionUpdate& msg) {
    MissionModel& model = MissionModel::Instance();
    for (const msg::DBoxMission& box : msg.add()) model.boxMissonDic[box.type()] = box;
    for (const msg::DBoxMission& box : msg.mod()) model.boxMissonDic[box.type()] = box;
    for (std::int32_t type : msg.del()) model.boxMissonDic.erase(type);
    if (msg.has_refreshamount()) model.RefreshAmount = msg.refreshamount();
    if (msg.has_nextaddtime()) model.NextAddTime = msg.nextaddtime();
    Updated();
}

void SCMissionHandler::OnSCBoxMissionComplete(const msg::SCBoxMissionComplete& msg) {
    if (Refused("SCBoxMissionComplete", msg.result(), msg.errorcode())) return;
    Updated();
}

void SCMissionHandler::OnSCBoxMissionRefreshNow(const msg::SCBoxMissionRefreshNow& msg) {
    if (Refused("SCBoxMissionRefreshNow", msg.result(), msg.errorcode())) return;
    if (msg.has_mission()) MissionModel::Instance().boxMissonDic[msg.mission().type()] = msg.mission();
    Updated();
}

#include "features/worldmap/questmap/SCActivitybarrierHandler.h"

#include <memory>

#include "features/worldmap/questmap/QuestMapModel.h"
#include "protocol/MsgDef.h"
#include "state/EditTeamNewModel.h"

SCActivitybarrierHandler::SCActivitybarrierHandler() {
    using D = msg::MsgDef;
    using H = SCActivitybarrierHandler;
    bind(D::SCActivityBarrierInit, &H::OnSCActivityBarrierInit);
    bind(D::SCActivityBarrierAdd, &H::OnSCActivityBarrierAdd);
    bind(D::SCActivityBarrierDel, &H::OnSCActivityBarrierDel);
    bind(D::SCClearActivityNewStatus, &H::OnSCClearActivityNewStatus);
    bind(D::SCStageLevelActivityBattle, &H::OnSCStageLevelActivityBattle);
    bind(D::SCActivityBarrierUpdate, &H::OnSCActivityBarrierUpdate);
    bind(D::SCTeamUpdate, &H::OnSCTeamUpdate);
    bind(D::SCSaveTeam, &H::OnSCSaveTeam);
    bind(D::SCMonthBattle, &H::OnSCMonthBattle);
    bind(D::SCAllPassReward, &H::OnSCAllPassReward);
    bind(D::SCMonthRanking, &H::OnSCMonthRanking);
    bind(D::SCClearAllActivityNewStatus, &H::OnSCClearAllActivityNewStatus);
    bind(D::SCMyMonthRanking, &H::OnSCMyMonthRanking);
    bind(D::SCMonthReward, &H::OnSCMonthReward);
    bind(D::SCObtainMonthReward, &H::OnSCObtainMonthReward);
}

void SCActivitybarrierHandler::Start() { MessageManger::Add(std::make_unique<SCActivitybarrierHandler>()); }

namespace {
QuestMapModel& Model() { return QuestMapModel::Instance(); }
}  // namespace

void SCActivitybarrierHandler::OnSCActivityBarrierInit(const msg::SCActivityBarrierInit& m) { Model().SCActivityBarrierInit(&m); }
void SCActivitybarrierHandler::OnSCActivityBarrierAdd(const msg::SCActivityBarrierAdd& m) { Model().SCActivityBarrierAdd(&m); }
void SCActivitybarrierHandler::OnSCActivityBarrierDel(const msg::SCActivityBarrierDel& m) { Model().SCActivityBarrierDel(&m); }
void SCActivitybarrierHandler::OnSCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle& m) {
    Model().SCStageLevelActivityBattle(&m);
}
void SCActivitybarrierHandler::OnSCActivityBarrierUpdate(const msg::SCActivityBarrierUpdate& m) {
    Model().SCActivityBarrierUpdate(&m);
}
void SCActivitybarrierHandler::OnSCTeamUpdate(const msg::SCTeamUpdate& m) { EditTeamNewModel::Instance().SCTeamUpdate(m.teams()); }
void SCActivitybarrierHandler::OnSCSaveTeam(const msg::SCSaveTeam& m) { EditTeamNewModel::Instance().SCSaveTeam(m); }
void SCActivitybarrierHandler::OnSCMonthBattle(const msg::SCMonthBattle& m) { Model().SCMonthBattle(&m); }
void SCActivitybarrierHandler::OnSCAllPassReward(const msg::SCAllPassReward& m) { Model().SCAllPassReward(&m); }
void SCActivitybarrierHandler::OnSCMonthRanking(const msg::SCMonthRanking& m) { Model().SCMonthRanking(&m); }
void SCActivitybarrierHandler::OnSCClearAllActivityNewStatus(const msg::SCClearAllActivityNewStatus& m) {
    Model().SCClearAllActivityNewStatus(&m);
}
void SCActivitybarrierHandler::OnSCMyMonthRanking(const msg::SCMyMonthRanking& m) { Model().SCMyMonthRanking(&m); }
void SCActivitybarrierHandler::OnSCMonthReward(const msg::SCMonthReward& m) { Model().SCMonthReward(&m); }

void SCActivitybarrierHandler::OnSCObtainMonthReward(const msg::SCObtainMonthReward& m) { Model().SCObtainMonthReward(&m); }

/*
 * Routes server pushes to the two models that keep their state. The constructor fills a table from
 * message id to member function, and Start gives one such handler to the message manager. When a
 * push arrives, its method runs and passes it to QuestMapModel, or to EditTeamNewModel for the two
 * team messages. The handler keeps no state of its own, so the order of pushes matters only to the
 * models.
 */
#include "features/worldmap/questmap/SCActivitybarrierHandler.h"

#include <memory>

#include "features/worldmap/questmap/QuestMapModel.h"
#include "protocol/MsgDef.h"
#include "state/EditTeamNewModel.h"

// A message reaches its method only through its line here; a method that is declared but not bound
// is never called by the table.
SCActivitybarrierHandler::SCActivitybarrierHandler() {
    using D = msg::MsgDef;
    using H = SCActivitybarrierHandler;
    bind(D::SCActivityBarrierInit, &H::OnSCActivityBarrierInit);
    bind(D::SCActivityBarrierAdd, &H::OnSCActivityBarrierAdd);
    bind(D::SCActivityBarrierDel, &H::OnSCActivityBarrierDel);
    // Bound to a method with an empty body, so this message changes nothing; the similarly named
    // SCClearAllActivityNewStatus below does reach the model.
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

// Ownership of the new handler passes to the manager. Each call makes another handler.
void SCActivitybarrierHandler::Start() { MessageManger::Add(std::make_unique<SCActivitybarrierHandler>()); }

void SCActivitybarrierHandler::OnSCActivityBarrierInit(const msg::SCActivityBarrierInit& m) { QuestMapModel::Instance().SCActivityBarrierInit(&m); }
void SCActivitybarrierHandler::OnSCActivityBarrierAdd(const msg::SCActivityBarrierAdd& m) { QuestMapModel::Instance().SCActivityBarrierAdd(&m); }
void SCActivitybarrierHandler::OnSCActivityBarrierDel(const msg::SCActivityBarrierDel& m) { QuestMapModel::Instance().SCActivityBarrierDel(&m); }
void SCActivitybarrierHandler::OnSCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle& m) {
    QuestMapModel::Instance().SCStageLevelActivityBattle(&m);
}
void SCActivitybarrierHandler::OnSCActivityBarrierUpdate(const msg::SCActivityBarrierUpdate& m) {
    // The model's method of this name is empty, so the push leaves the quests as they were.
    QuestMapModel::Instance().SCActivityBarrierUpdate(&m);
}
// Only the message's team list is passed on, whereas SCSaveTeam goes over whole.
void SCActivitybarrierHandler::OnSCTeamUpdate(const msg::SCTeamUpdate& m) { EditTeamNewModel::Instance().SCTeamUpdate(m.teams()); }
void SCActivitybarrierHandler::OnSCSaveTeam(const msg::SCSaveTeam& m) { EditTeamNewModel::Instance().SCSaveTeam(m); }
void SCActivitybarrierHandler::OnSCMonthBattle(const msg::SCMonthBattle& m) { QuestMapModel::Instance().SCMonthBattle(&m); }
void SCActivitybarrierHandler::OnSCAllPassReward(const msg::SCAllPassReward& m) { QuestMapModel::Instance().SCAllPassReward(&m); }
void SCActivitybarrierHandler::OnSCMonthRanking(const msg::SCMonthRanking& m) { QuestMapModel::Instance().SCMonthRanking(&m); }
void SCActivitybarrierHandler::OnSCClearAllActivityNewStatus(const msg::SCClearAllActivityNewStatus& m) {
    QuestMapModel::Instance().SCClearAllActivityNewStatus(&m);
}
void SCActivitybarrierHandler::OnSCMyMonthRanking(const msg::SCMyMonthRanking& m) { QuestMapModel::Instance().SCMyMonthRanking(&m); }
// The model gets the address of a message it does not own, so results that wait in its queue must
// be held in a copy.
void SCActivitybarrierHandler::OnSCMonthReward(const msg::SCMonthReward& m) { QuestMapModel::Instance().SCMonthReward(&m); }

void SCActivitybarrierHandler::OnSCObtainMonthReward(const msg::SCObtainMonthReward& m) { QuestMapModel::Instance().SCObtainMonthReward(&m); }

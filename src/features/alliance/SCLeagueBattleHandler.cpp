/*
 * Takes the alliance war's server messages and passes them to AllianceModel, through a table of
 * message ids filled in the constructor. The init and update messages also renew the team model's
 * record of used heroes, once AllianceModel has taken them. Start creates the handler and must run
 * before its messages can be delivered.
 */
#include "features/alliance/SCLeagueBattleHandler.h"

#include <memory>
#include <vector>

#include "features/alliance/AllianceModel.h"
#include "protocol/MsgDef.h"
#include "state/EditTeamNewModel.h"

SCLeagueBattleHandler::SCLeagueBattleHandler() {
    using D = msg::MsgDef;
    bind(D::SCLeagueWarInit, &SCLeagueBattleHandler::OnSCLeagueWarInit);
    bind(D::SCLeagueWarUpdate, &SCLeagueBattleHandler::OnSCLeagueWarUpdate);
    bind(D::SCAddWarLog, &SCLeagueBattleHandler::OnSCAddWarLog);
    bind(D::SCUpdateWarGrid, &SCLeagueBattleHandler::OnSCUpdateWarGrid);
    bind(D::SCDeleteWarGrid, &SCLeagueBattleHandler::OnSCDeleteWarGrid);
    // The join flag, the locks and the count reward come back in the war pushes themselves.
    consume(D::SCSetJoinWar);
    // Unlike the reply to a release, the reply to a lock has its own method, so the model gets to
    // see it.
    bind(D::SCLockTarget, &SCLeagueBattleHandler::OnSCLockTarget);
    consume(D::SCAttackTarget);
    bind(D::SCAttackTargetMovie, &SCLeagueBattleHandler::OnSCAttackTargetMovie);
    bind(D::SCLeagueWarBattle, &SCLeagueBattleHandler::OnSCLeagueWarBattle);
    bind(D::SCLeagueWarReward, &SCLeagueBattleHandler::OnSCLeagueWarReward);
    bind(D::SCCanAttackTarget, &SCLeagueBattleHandler::OnSCCanAttackTarget);
    consume(D::SCObtainCountReward);
    consume(D::SCReleaseLock);
    bind(D::SCObtainChestReward, &SCLeagueBattleHandler::OnSCObtainChestReward);
}

// Ownership passes to MessageManger, and each call adds another handler, so it is meant to run
// once.
void SCLeagueBattleHandler::Start() { MessageManger::Add(std::make_unique<SCLeagueBattleHandler>()); }

namespace {

// The record is replaced, never merged.
template <class Ids>
void SetUsedHeroes(const Ids& ids) {
    // The ids are copied into a new vector, so the team model keeps nothing that belongs to the
    // message. After 3 and 5, a list holding just 5 leaves only 5.
    EditTeamNewModel::Instance().SetAllianceWarAtkTeamUsedHero(std::make_shared<std::vector<std::int32_t>>(ids.begin(), ids.end()));
}
}  // namespace

void SCLeagueBattleHandler::OnSCLeagueWarInit(const msg::SCLeagueWarInit& msg) {
    AllianceModel::Instance().SCLeagueWarInit(&msg);
    // Unconditional here: an empty list in the init message leaves an empty record.
    SetUsedHeroes(msg.herorecord());
}
void SCLeagueBattleHandler::OnSCLeagueWarUpdate(const msg::SCLeagueWarUpdate& msg) {
    AllianceModel::Instance().SCLeagueWarUpdate(&msg);
    // A repeated field that was not sent reads as empty in protobuf, so without the flag an update
    // about something else would wipe the record.
    if (msg.herorecordchange()) SetUsedHeroes(msg.herorecord());
}
// The pointer is taken from the caller's reference: it is not null, and the model must not free
// it.
void SCLeagueBattleHandler::OnSCAddWarLog(const msg::SCAddWarLog& msg) { AllianceModel::Instance().SCAddWarLog(&msg); }
void SCLeagueBattleHandler::OnSCUpdateWarGrid(const msg::SCUpdateWarGrid& msg) { AllianceModel::Instance().SCUpdateWarGrid(&msg); }
void SCLeagueBattleHandler::OnSCDeleteWarGrid(const msg::SCDeleteWarGrid& msg) { AllianceModel::Instance().SCDeleteWarGrid(&msg); }
void SCLeagueBattleHandler::OnSCLockTarget(const msg::SCLockTarget& msg) { AllianceModel::Instance().SCLockTarget(&msg); }
void SCLeagueBattleHandler::OnSCAttackTargetMovie(const msg::SCAttackTargetMovie& msg) { AllianceModel::Instance().SCAttackTargetMovie(&msg); }
void SCLeagueBattleHandler::OnSCLeagueWarBattle(const msg::SCLeagueWarBattle& msg) { AllianceModel::Instance().SCLeagueWarBattle(&msg); }
void SCLeagueBattleHandler::OnSCLeagueWarReward(const msg::SCLeagueWarReward& msg) { AllianceModel::Instance().SCLeagueWarReward(&msg); }
void SCLeagueBattleHandler::OnSCCanAttackTarget(const msg::SCCanAttackTarget& msg) { AllianceModel::Instance().SCCanAttackTarget(&msg); }
void SCLeagueBattleHandler::OnSCObtainChestReward(const msg::SCObtainChestReward& msg) { AllianceModel::Instance().SCObtainChestReward(&msg); }

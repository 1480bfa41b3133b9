#include "state/StateHandlers.h"

#include <memory>

#include "protocol/MsgDef.h"
#include "protocol/schema/event_quest.pb.h"
#include "state/EditTeamNewModel.h"
#include "state/SCAccountHandler.h"
#include "state/SCCommonHandler.h"
#include "state/SCEquipHandler.h"
#include "state/SCHeroHandler.h"
#include "state/SCItemHandler.h"
#include "state/SCTroopHandler.h"

namespace {
// The team pushes belong to the quest and month-race handler; until that handler is added, the
// team model still hears the saved teams and the save verdict. Registered last, it never
// replaces a binding that handler made.
class TeamUpdateBinding : public IMessageHandler {
public:
    void Register() override {
        using D = msg::MsgDef;
        if (!Utils::MsgHandler::IsRegistered(D::SCTeamUpdate)) {
            Utils::MsgHandler::Reg(D::SCTeamUpdate, [](const Utils::MsgObject& m) {
                EditTeamNewModel::Instance().SCTeamUpdate(Utils::MsgHandler::Cast<msg::SCTeamUpdate>(m).teams());
            });
            bound_.push_back(D::SCTeamUpdate);
        }
        if (!Utils::MsgHandler::IsRegistered(D::SCSaveTeam)) {
            Utils::MsgHandler::Reg(D::SCSaveTeam, [](const Utils::MsgObject& m) {
                EditTeamNewModel::Instance().SCSaveTeam(Utils::MsgHandler::Cast<msg::SCSaveTeam>(m));
            });
            bound_.push_back(D::SCSaveTeam);
        }
    }
    void UnRigester() override {
        for (int id : bound_) Utils::MsgHandler::UnReg(id);
        bound_.clear();
    }

private:
    std::vector<int> bound_;
};
}  // namespace

void StateHandlers::Add() {
    MessageManger::Add(std::make_unique<SCAccountHandler>());
    MessageManger::Add(std::make_unique<SCCommonHandler>());
    MessageManger::Add(std::make_unique<SCHeroHandler>());
    MessageManger::Add(std::make_unique<SCItemHandler>());
    MessageManger::Add(std::make_unique<SCTroopHandler>());
    MessageManger::Add(std::make_unique<SCEquipHandler>());
    MessageManger::Add(std::make_unique<TeamUpdateBinding>());
}

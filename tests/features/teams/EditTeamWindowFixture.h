#pragma once
// The team editor (1209) on the packaged templates and the sample player's teams and troops, the
// neighbours' windows as plain recording windows, at level 5 with energy and room in both bags.
#include "../heroes/HeroWindowFixture.h"

#include "config/tables/ConfHeroBag.h"
#include "features/teams/Window_EditTeam.h"
#include "state/EditTeamNewModel.h"
#include "state/SCTroopHandler.h"
#include "ui/Window_TokTwiceNotarizeScript.h"
#include "ui/Window_TwiceNotarizeScript.h"

class EditTeamWindow : public HeroWindowTest {
protected:
    EditTeamWindow() {
        // The editors' guards outlive their openings: a battle an earlier test started guards none here.
        FightGuard::ResetRun();
        UITwoManager::UnRegistWindow(1209);
        UITwoManager::RegistWindow<Window_EditTeam>(1209, "Window_EditTeam/Window_EditTeam", "Window_EditTeam/Window_EditTeam",
                                                    true, false, AlignType::Center, false, 1);
        for (int id : {1117, 1121, 1145, 1146, 1147, 1815}) Window(id, 2);
        SCTroopHandler().OnSCTroopInit(player.troops);
        EditTeamNewModel::Instance().SwitchAccount();
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        PlayerModel& p = PlayerModel::Instance();
        p.Level = 5;
        p.PveEnergy = 30;
        p.BossEnergy = 2;
        p.MaxHeroBagNum = 40;
        p.MaxEquipBagNum = 40;
        Functions::Net::SendWait.Add(onSendRequest);
    }
    ~EditTeamWindow() override {
        Functions::Net::SendWait.Remove(onSendRequest);
        EditTeamNewModel::Instance().SwitchAccount();
    }
    void OpenEditor(OpenEditTeamType type, std::int32_t teamId = 1, std::int32_t level = 10101) {
        WindowParams::EditTeam param;
        param.OpenEditTeamType = static_cast<int>(type);
        param.CombatLevelsID = level;
        param.teamId = teamId;
        param.isFillItem = false;
        Open(1209, std::any(param));
        Frame();
    }
    Window_EditTeam* Editor() { return dynamic_cast<Window_EditTeam*>(UITwoManager::GetWindow(1209)); }
    int Sent(const std::string& type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }

    engine::Delegate<void(Utils::msg_base&, bool)> onSendRequest{this, 2, [](Utils::msg_base&, bool) {}};
};

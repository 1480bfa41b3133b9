/*
 * Puts the windows and the singletons they read into a known state for each test, then undoes that
 * state afterwards. The constructor registers the window classes under test, feeds troops and
 * teams through their handler and model, and installs hooks that record outgoing messages and
 * button sounds. A test then opens a window, changes data through Store or SetMagicLevel, and
 * reads the effects back through Sent, SentOf and sounds. The models and the level-up window's
 * statics are shared by the whole process, so the destructor has to empty them or the next test
 * would start with leftovers.
 */
#pragma once
// The troop windows and the bag on the packaged templates and the sample game, with the player's
// troops and items as the login fills them, a magic building of level 1 in the home (so that the
// troops' cap is read), every request recorded with its bytes, and the neighbours' windows as
// plain recording windows.
#include <algorithm>

#include "../heroes/HeroWindowFixture.h"

#include "config/tables/ConfTroops.h"
#include "features/home/models/HomeModel.h"
#include "features/teams/Window_BagScript.h"
#include "features/teams/Window_EquipAnimationScript.h"
#include "features/teams/Window_TroopInfoScript.h"
#include "features/teams/Window_TroopLevelUpResultScript.h"
#include "features/teams/Window_TroopLevelUpScript.h"
#include "features/teams/Window_TroopListScript.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "state/EditTeamNewModel.h"
#include "state/SCTroopHandler.h"
#include "state/TroopData.h"
#include "ui/HongDianManager.h"
#include "ui/TipManager.h"

class TroopWindowTest : public HeroWindowTest {
protected:
    static constexpr int kMagicBuildingId = 41;

    TroopWindowTest() {
        // A fresh persistent root: the delayed calls of the animations need one, and a test before
        // may have destroyed the run's first.
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        // Each id is released first, so that the registrations below replace whatever class the id
        // had before; 1843 is released and not registered again here.
        for (int id : {1201, 1112, 1124, 1125, 1126, 11260, 1843}) UITwoManager::UnRegistWindow(id);
        UITwoManager::RegistWindow<Window_BagScript>(1201, "Window_Bag/Window_Bag", "Window_Bag/Window_Bag", false, false,
                                                     AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TroopInfoScript>(1112, "Window_Troop/Window_TroopInfo", "Window_Troop/Window_TroopInfo",
                                                           false, true, AlignType::Center, false, 3);
        UITwoManager::RegistWindow<Window_TroopListScript>(1124, "Window_Troop/Window_TroopList", "Window_Troop/Window_TroopList",
                                                           false, false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TroopLevelUpScript>(1125, "Window_Troop/Window_TroopLevelUp",
                                                              "Window_Troop/Window_TroopLevelUp", true, true, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TroopLevelUpResultScript>(1126, "Window_Troop/Window_TroopLevelUpResult",
                                                                    "Window_Troop/Window_TroopLevelUpResult", true, true,
                                                                    AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_TroopAnimationScript>(11260, "Window_Troop/Window_TroopAnimation",
                                                                "Window_Troop/Window_TroopAnimation", true, true, AlignType::Center,
                                                                false, 2);
        for (int id : {1113, 1127, 1514, 2101}) Window(id, 2);
        SCTroopHandler().OnSCTroopInit(player.troops);
        EditTeamNewModel::Instance().SwitchAccount();
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        PlayerModel::Instance().Food = 100000;
        // The name and the bytes are pushed together, so one index in both lists describes the
        // same message; SentOf relies on this. Serializing at once keeps the content as it was at
        // the send, and the partial form accepts a message with required fields unset.
        DialogServices::NetSend.Install([this](const google::protobuf::Message& m, bool) {
            sent.push_back(m.GetTypeName());
            sentBytes.push_back(m.SerializePartialAsString());
        });
        GameButton::SoundManagerPlaySound.Install([this](int id) { sounds.push_back(id); });
        SetMagicLevel(1);
    }
    ~TroopWindowTest() override {
        // The hook captures this fixture, so it has to go before the sounds list is destroyed.
        GameButton::SoundManagerPlaySound.Install(nullptr);
        TroopModel::Instance().Qingchu();
        HomeModel::Instance().Clear();
        EditTeamNewModel::Instance().SwitchAccount();
        // These are static members that outlive any window, so closing the window does not reset
        // them.
        Window_TroopLevelUpScript::ReturnTroopDatas.clear();
        Window_TroopLevelUpScript::addbuff.clear();
        Window_TroopLevelUpScript::IsMax = false;
        PlayerModel::Instance().Food = 0;
        GameObject_DonotDestroyOnLoadScript::ResetRun();
    }

    // The level is carried by the configuration id: level 1 gives 10001, level 3 gives 10003. The
    // building's own id stays 1020, so a later call addresses the same building with another
    // level.
    static void SetMagicLevel(int level) {
        msg::DCommonBuilding magic;
        magic.set_id(1020);
        magic.set_buildingid(kMagicBuildingId);
        magic.set_confid(10000 + level);
        magic.set_typeid_(10);
        magic.set_status(0);
        HomeModel::Instance().SetBuilding(magic);
    }
    // A troop of the store replaced by one built from `d` (the server's update).
    static std::shared_ptr<TroopData> Store(const msg::DTroop& d) {
        // An id the model already holds goes into the update's modified list, a new one into its
        // added list: the first Store of troop 300 is an add, a second one a modification.
        msg::SCTroopUpdate update;
        *(TroopModel::Instance().KeyChaData(d.id()) ? update.add_mod() : update.add_add()) = d;
        SCTroopHandler().OnSCTroopUpdate(update);
        return TroopModel::Instance().KeyChaData(d.id());
    }
    static std::shared_ptr<TroopData> Troop(int id) { return TroopModel::Instance().KeyChaData(id); }
    // Counts by the full protobuf name, package prefix included; a bare message name matches
    // nothing.
    int Sent(const std::string& type) const { return static_cast<int>(std::count(sent.begin(), sent.end(), type)); }
    // Returns the messages in the order they were sent. M has to be the message that the name
    // stands for, since the parse result is not checked.
    template <class M>
    std::vector<M> SentOf(const std::string& type) const {
        std::vector<M> out;
        for (std::size_t i = 0; i < sent.size() && i < sentBytes.size(); ++i)
            if (sent[i] == type) {
                M m;
                m.ParseFromString(sentBytes[i]);
                out.push_back(m);
            }
        return out;
    }
    template <class W>
    static W* Opened(int id) {
        // Gives null both when no window is found under the id and when it is of another class, so
        // tests check it before use.
        return dynamic_cast<W*>(UITwoManager::GetWindow(id));
    }

    std::vector<int> sounds;
};

/*
 * Puts the mission and guide singletons back to empty before a test and again after it, so that
 * state kept in them does not pass from one test to the next. In between, each request announced
 * through SendWait is copied into a list that tests read back by type name. The constructor clears
 * first, then starts the feature and registers the windows, and it subscribes the recorder last,
 * so a request sent during set-up would not be listed.
 */
#pragma once
// The missions and the guide on the UI fixture: the sample tables, the packaged templates, both
// mission windows registered, and every game request recorded (type name and bytes).
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "features/missions/MissionAwards.h"
#include "features/missions/MissionModel.h"
#include "features/missions/MissionsFeature.h"
#include "features/missions/Window_MissionGetRewardScript.h"
#include "features/missions/Window_MissionScript.h"
#include "features/missions/guide/GuideManager.h"
#include "features/missions/guide/GuideMsgIntercept.h"
#include "features/missions/guide/Window_GuideReward.h"
#include "features/ViewTour.h"
#include "net/Net.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/HongDianManager.h"
#include "ui/UIFaceManager.h"
#include "ui/UITwoManager.h"

class MissionTest : public DialogTest {
protected:
    struct Sent {
        std::string type;
        std::string bytes;
        bool wait = false;
    };

    MissionTest() {
        EXPECT_TRUE(sample_game::Loaded());
        // A HUD left open by an earlier test would be shown again by the guide's removal.
        UIFaceManager::ResetRun();
        MissionModel::Instance().Clear();
        GuideManager::Instance().ResetRun();
        GuideMsgIntercept::ResetRun();
        HongDianManager::Instance().Clear();
        mission_view::ResetPools();
        MissionsFeature::Start();
        ViewTour::Clear();
        UITwoManager::RegistWindow<Window_MissionScript>(1128, "Window_MissionScript", "Window_Mission/Window_Mission", false,
                                                         false, AlignType::Center, false, 1);
        UITwoManager::RegistWindow<Window_MissionGetRewardScript>(1129, "Window_MissionGetRewardScript",
                                                                  "Window_Mission/Window_MissionGetReward", true, true,
                                                                  AlignType::Center, false, 2);
        UITwoManager::RegistWindow<Window_GuideReward>(999, "Window_GuideReward", "Guide/Window_GuideReward", true, false,
                                                       AlignType::Center, false, 1);
        PlayerModel::Instance().ID = 42;
        PlayerModel::Instance().Name = "Captain";
        Functions::Net::SendWait.Add(onSend);
    }
    ~MissionTest() override {
        // The handler captures this fixture and writes into its list, so it must leave the static
        // event before the members are destroyed.
        Functions::Net::SendWait.Remove(onSend);
        MissionModel::Instance().Clear();
        GuideManager::Instance().ResetRun();
        GuideMsgIntercept::ResetRun();
        HongDianManager::Instance().Clear();
    }

    // Matches the exact type name and keeps the sending order; a name never sent gives an empty
    // vector. The entries are copies, so requests recorded later do not appear in them.
    std::vector<Sent> SentOf(const std::string& type) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.type == type) out.push_back(s);
        return out;
    }

    std::vector<Sent> sent;

private:
    // Serialises inside the call, so a change the sender makes to its message afterwards does not
    // alter the record. It is a member so that Remove gets the same delegate Add was given.
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{[this](Utils::msg_base& m, bool wait) {
        sent.push_back({m.GetTypeName(), m.SerializeAsString(), wait});
    }};
};

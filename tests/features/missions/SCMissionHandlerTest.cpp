// The mission pushes and replies into the mission model: the store in arrival order, the missions
// badge counted from the claimable missions, the claim answer's branches, and the box missions.
#include <gtest/gtest.h>

#include "features/missions/SCMissionHandler.h"
#include "MissionFixture.h"

namespace {

// Progress alone does not make a mission claimable. The target comes from its task row, so
// progress 1 completes 1002 while 2 leaves 1001 still running, and -1 stands for a mission already
// claimed.
msg::DMission Mission(int sn, int progress) {
    msg::DMission m;
    m.set_missionsn(sn);
    m.set_progress(progress);
    return m;
}

msg::DBoxMission Box(int type, int sn, int progress, std::int64_t trigger = 0) {
    msg::DBoxMission box;
    box.set_type(type);
    box.set_missionsn(sn);
    box.set_progress(progress);
    box.set_triggertime(trigger);
    return box;
}

// The handler is driven with whole messages, and results are read back from the shared mission
// model and the badge manager, so each check covers what the windows would see.
class MissionHandler : public MissionTest {
protected:
    int Badge() const { return HongDianManager::Instance().GetDianShu(SCMissionHandler::kBadge); }
    std::vector<int> Sns() const {
        std::vector<int> out;
        for (const auto& m : model.Missions()) out.push_back(m.MissionSn);
        return out;
    }
    SCMissionHandler handler;
    MissionModel& model = MissionModel::Instance();
};

// Sample rows: 1001 needs 3, 1002 needs 1, 102 needs 1.
TEST_F(MissionHandler, TheBadgeCountsTheClaimableMissionsThroughEveryChange) {
    // 1001 stands at 2 of 3 and is still running, 1002 stands at 1 of 1 and is claimable, so the
    // badge starts at 1.
    msg::SCMissionActive active;
    *active.add_missions() = Mission(1001, 2);
    *active.add_missions() = Mission(1002, 1);
    handler.OnSCMissionActive(active);
    EXPECT_EQ(Badge(), 1);

    struct Step {
        const char* what;
        std::vector<msg::DMission> add, mod;
        std::vector<int> del;
        int badge;
    };
    // The rows run on one store, each from the state the row before it left, so they cannot be
    // reordered alone: the badge goes 1, 2, 3, 3, 2, 1, 1, 1.
    const std::vector<Step> steps{
        {"a claimable mission added", {Mission(102, 1)}, {}, {}, 2},
        {"a running mission reaches its target", {}, {Mission(1001, 3)}, {}, 3},
        {"the same claimable record again counts once", {}, {Mission(1001, 3)}, {}, 3},
        {"a mission claimed", {}, {Mission(1002, -1)}, {}, 2},
        {"a claimable mission deleted", {}, {}, {1001}, 1},
        // Deleting what was never claimable (or never held) leaves the count alone.
        {"a claimed mission deleted", {}, {}, {1002}, 1},
        {"an unknown sn deleted", {}, {}, {555}, 1},
    };
    for (const Step& s : steps) {
        msg::SCMissionUpdate update;
        for (const auto& m : s.add) *update.add_add() = m;
        for (const auto& m : s.mod) *update.add_mod() = m;
        for (int sn : s.del) update.add_del(sn);
        handler.OnSCMissionUpdate(update);
        EXPECT_EQ(Badge(), s.badge) << s.what;
    }
}

TEST_F(MissionHandler, LoadsReplaceTheStoreAndChangesKeepArrivalOrder) {
    msg::SCMissionInit inactive;
    // An init that is not active does not count as a load, even though it carries a mission
    // record.
    inactive.set_actived(false);
    *inactive.add_missions() = Mission(1001, 3);
    handler.OnSCMissionInit(inactive);
    EXPECT_FALSE(model.IsInit());

    msg::SCMissionActive active;
    for (int sn : {1001, 999999, 1002, 101}) *active.add_missions() = Mission(sn, 0);  // 999999: no task row
    handler.OnSCMissionActive(active);
    EXPECT_EQ(Sns(), (std::vector<int>{1001, 1002, 101}));

    // A replaced record goes to the end: the tie order of the pages.
    msg::SCMissionUpdate update;
    *update.add_mod() = Mission(1001, 1);
    *update.add_mod() = Mission(777777, 1);  // neither held nor in the table
    *update.add_add() = Mission(102, 0);
    // The adds go in before the mods although the mods were filled first: they are separate fields
    // of the message. 102 joins the end, then 1001 leaves the front and is appended after it.
    handler.OnSCMissionUpdate(update);
    EXPECT_EQ(Sns(), (std::vector<int>{1002, 101, 102, 1001}));
}

TEST_F(MissionHandler, AChangeBeforeTheFirstLoadStartsFromAnEmptyStore) {
    bool refreshed = false;
    model.MissionModelUpdate = [&] { refreshed = true; };
    msg::SCMissionUpdate update;
    *update.add_add() = Mission(1002, 1);
    // No init or active message came first, so the update itself has to create the store, count
    // the badge and call the refresh hook.
    handler.OnSCMissionUpdate(update);
    EXPECT_EQ(Sns(), (std::vector<int>{1002}));
    EXPECT_EQ(Badge(), 1);
    EXPECT_TRUE(refreshed);
    // Windows read an unloaded store as empty.
    model.Clear();
    EXPECT_TRUE(model.Missions().empty());
}

TEST_F(MissionHandler, TheClaimAnswerActsByWhatWasClaimed) {
    model.CSMissionComplete(2002);
    ASSERT_EQ(SentOf("msg.CSMissionComplete").size(), 1u);
    // The claim request goes out with its wait flag set.
    EXPECT_TRUE(SentOf("msg.CSMissionComplete")[0].wait);

    msg::SCMissionComplete refused;
    refused.set_result(false);
    refused.set_missionsn(102);
    Open(1129, std::any(Window_MissionGetRewardScript::Param{}));
    handler.OnSCMissionComplete(refused);
    EXPECT_TRUE(UITwoManager::IsOpen(1129)) << "a refused claim leaves the reward window";

    msg::SCMissionComplete granted;
    granted.set_result(true);
    granted.set_missionsn(331002);  // a training-day task: only the reward window closes
    handler.OnSCMissionComplete(granted);
    for (int i = 0; i < 10; ++i) Frame();  // the closing effect
    EXPECT_FALSE(UITwoManager::IsOpen(1129));

    // During the guide's claim step the answer only moves the guide on.
    Open(1129, std::any(Window_MissionGetRewardScript::Param{}));
    GuideManager::Instance().SetGuideId(160006);
    granted.set_missionsn(102);
    handler.OnSCMissionComplete(granted);
    EXPECT_TRUE(UITwoManager::IsOpen(1129));
}

TEST_F(MissionHandler, BoxUpdatesStoreModThenAddAndZeroWhatIsAbsentOrNegative) {
    msg::SCBoxMissionInit init;
    *init.add_missions() = Box(2, 20, 0, 5000);
    init.set_refreshamount(2);
    init.set_nextaddtime(9000);
    handler.OnSCBoxMissionInit(init);
    EXPECT_TRUE(model.IsInitBoxMisson);
    EXPECT_EQ(model.RefreshAmount, 2);

    msg::SCBoxMissionUpdate update;
    *update.add_add() = Box(1, 11, 5);
    *update.add_mod() = Box(1, 10, 4);
    handler.OnSCBoxMissionUpdate(update);
    // The dictionary is keyed by box type. Both records have type 1 and compete for one slot, so
    // the one stored later, sn 11, replaces sn 10.
    EXPECT_EQ(model.boxMissonDic.at(1).missionsn(), 11) << "the added record is stored last";
    // The update carried neither field, so the 2 and the 9000 from the init are overwritten with 0
    // rather than kept.
    EXPECT_EQ(model.RefreshAmount, 0);
    EXPECT_EQ(model.NextAddTime, 0);

    msg::SCBoxMissionRefreshNow refused;
    refused.set_result(false);
    *refused.mutable_mission() = Box(2, 20, 0, 0);
    handler.OnSCBoxMissionRefreshNow(refused);
    // The refused answer carried a trigger time of 0. The 5000 from the init survives, which shows
    // that its record was not stored.
    EXPECT_EQ(model.boxMissonDic.at(2).triggertime(), 5000);
    msg::SCBoxMissionRefreshNow done;
    done.set_result(true);
    *done.mutable_mission() = Box(2, 20, -4, 0);
    handler.OnSCBoxMissionRefreshNow(done);
    // The granted answer is stored whole, so its trigger time of 0 replaces 5000, while its
    // progress of -4 is raised to 0.
    EXPECT_EQ(model.boxMissonDic.at(2).triggertime(), 0);
    EXPECT_EQ(model.boxMissonDic.at(2).progress(), 0) << "a box's progress below zero reads as none on every path";
}

}  // namespace

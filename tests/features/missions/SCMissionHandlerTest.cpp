// The box-mission pushes and replies into the mission model: the records by box type, the skips,
// and a refused reply that changes nothing.
#include <gtest/gtest.h>

#include "features/missions/MissionModel.h"
#include "features/missions/SCMissionHandler.h"

namespace {

msg::DBoxMission Box(int type, int sn, int progress, std::int64_t trigger = 0) {
    msg::DBoxMission box;
    box.set_type(type);
    box.set_missionsn(sn);
    box.set_progress(progress);
    box.set_triggertime(trigger);
    return box;
}

class MissionHandler : public ::testing::Test {
protected:
    void SetUp() override { MissionModel::Instance().Clear(); }
    void TearDown() override { MissionModel::Instance().Clear(); }
    SCMissionHandler handler;
    MissionModel& model = MissionModel::Instance();
};

TEST_F(MissionHandler, InitAndUpdateKeepOneRecordPerBoxType) {
    msg::SCBoxMissionInit init;
    *init.add_missions() = Box(2, 20, 0, 5000);
    *init.add_missions() = Box(1, 10, 3);
    init.set_refreshamount(2);
    init.set_nextaddtime(9000);
    handler.OnSCBoxMissionInit(init);
    ASSERT_EQ(model.boxMissonDic.size(), 2u);
    EXPECT_EQ(model.boxMissonDic.begin()->first, 1);
    EXPECT_EQ(model.RefreshAmount, 2);
    EXPECT_EQ(model.NextAddTime, 9000);

    msg::SCBoxMissionUpdate update;
    *update.add_mod() = Box(1, 10, 4);
    *update.add_add() = Box(3, 30, 0);
    update.add_del(2);
    handler.OnSCBoxMissionUpdate(update);
    EXPECT_EQ(model.boxMissonDic.at(1).progress(), 4);
    EXPECT_EQ(model.boxMissonDic.count(2), 0u);
    EXPECT_EQ(model.boxMissonDic.count(3), 1u);
    EXPECT_EQ(model.RefreshAmount, 2);  // absent fields leave the skips alone
}

TEST_F(MissionHandler, ARefusedSkipChangesNoBox) {
    model.boxMissonDic[2] = Box(2, 20, 0, 5000);
    msg::SCBoxMissionRefreshNow refused;
    refused.set_result(false);
    refused.set_errorcode(3);
    *refused.mutable_mission() = Box(2, 20, 0, 0);
    handler.OnSCBoxMissionRefreshNow(refused);
    EXPECT_EQ(model.boxMissonDic.at(2).triggertime(), 5000);

    msg::SCBoxMissionRefreshNow done;
    done.set_result(true);
    *done.mutable_mission() = Box(2, 20, 0, 0);
    handler.OnSCBoxMissionRefreshNow(done);
    EXPECT_EQ(model.boxMissonDic.at(2).triggertime(), 0);
}

}  // namespace

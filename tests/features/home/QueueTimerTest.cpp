/*
 * Checks how building-worker messages become builder queue state, building timers, notifications
 * and skip-for-gems decisions. Tests push buildings, deliver worker messages through the fixture,
 * then read the outcome from the queue model, the tip model and the home data. Those models are
 * reached through Instance(), so a message delivered in one step is visible to the later steps of
 * the same test. Durations travel in milliseconds, while the models hold absolute ends in seconds,
 * which is why most expectations are the current time plus a duration.
 */
#include "HomeFixture.h"

#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"

namespace {

class QueueTest : public HomeTest {
protected:
    // Sends the complete worker list in one message. A queue missing from the list ends up
    // cleared, unlike with SCBuildingWorker, which carries a single worker.
    void SetQueues(std::vector<msg::DBuildingWorker> workers) {
        msg::SCBuildingQueue m;
        for (auto& w : workers) *m.add_workers() = w;
        Deliver(m);
    }
    BuildQueueModel& queues = BuildQueueModel::Instance();
    BuildingTipModel& tips = BuildingTipModel::Instance();
};

TEST_F(QueueTest, WorkersLandInTheirQueueWithWholeSeconds) {
    // The building has to exist before its state is checked, because the lookups by id 12 below
    // are dereferenced without a null check.
    Push(Building(2, 12, 6001));
    // 59'999 ms gives 59 s: the remainder is dropped, not rounded up to 60.
    SetQueues({Worker(1, 2, 12, 59'999), Worker(2, 0, 0, 0, 5, 3'600'000)});
    EXPECT_EQ(queues.freeQueue.queueId, 1);
    EXPECT_EQ(queues.freeQueue.endTime, Now() + 59);
    EXPECT_EQ(queues.vipQueue.queueId, 2) << "any non-zero life time is the VIP builder";
    EXPECT_EQ(queues.vipQueue.lifeTime, Now() + 3600);
    EXPECT_TRUE(queues.IsIdle()) << "the VIP builder is free";

    // A push without a building keeps the queue's building, so that the release finds it.
    msg::SCBuildingWorker again;
    *again.mutable_workers() = Worker(1, 2, 0, 30'000);
    Deliver(again);
    EXPECT_EQ(queues.freeQueue.buildingId, 12);
    EXPECT_EQ(home.GetBuildingByBId(12)->State, eBuildingState::Upgrade);
    EXPECT_EQ(home.GetBuildingByBId(12)->timerTotalTime, 240) << "the upgrade time of the current row";
    ASSERT_NE(tips.GetBuildingTimeData(12), nullptr);
    // The start is derived backwards from the end: 30 s remain of a 240 s upgrade, so it lies 210
    // s in the past.
    EXPECT_EQ(tips.GetBuildingTimeData(12)->startTime, Now() + 30 - 240);

    SetQueues({});
    EXPECT_EQ(queues.freeQueue.endTime, -1) << "the login list starts from cleared queues";
    EXPECT_FALSE(queues.vipQueue.IsActive());
}

TEST_F(QueueTest, AWorkFarBeyondTheInt32SecondsKeepsItsBuilderBusy) {
    // 3·10¹² ms is past 2^31 s: the end and the life are held whole, not wrapped behind now.
    Push(Building(2, 12, 6001));
    // 3'000'000'000'000 ms is 3'000'000'000 s, above the 32-bit limit of 2'147'483'647, so the
    // division by 1000 alone does not make it fit.
    SetQueues({Worker(1, 2, 12, 3'000'000'000'000), Worker(2, 2, 21, 3'000'000'000'000, 1, 3'000'000'000'000)});
    EXPECT_EQ(queues.freeQueue.endTime, kNow + 3'000'000'000);
    EXPECT_TRUE(queues.freeQueue.IsBusy());
    EXPECT_TRUE(queues.vipQueue.IsActive());
    EXPECT_TRUE(queues.vipQueue.IsBusy());
    EXPECT_FALSE(queues.IsIdle());
}

// Past 2038 the server's clock itself passes 2^31 s: a running work and a hired builder keep their
// ends ahead of now, and the skip offer still asks for gems.
TEST_F(QueueTest, EndsPast2038KeepTheWorkRunning) {
    Push(Building(2, 12, 6001));
    // The second clock value is past 2^31 but below 2^32, the third is past 2^32, so neither
    // signed nor unsigned 32-bit seconds would pass all rounds.
    for (const std::int64_t clock : {kNow, std::int64_t{2'200'000'000}, std::int64_t{5'000'000'000}}) {
        PlayerInfoModel::Instance().LoadServerTime(clock * 1000);
        const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
        SetQueues({Worker(1, 2, 12, 60'000), Worker(2, 2, 21, 60'000, 1, 3'600'000)});
        EXPECT_EQ(queues.freeQueue.endTime, now + 60) << clock;
        EXPECT_EQ(queues.vipQueue.lifeTime, now + 3600) << clock;
        EXPECT_TRUE(queues.freeQueue.IsBusy()) << clock;
        EXPECT_TRUE(queues.vipQueue.IsActive()) << clock;
        EXPECT_FALSE(queues.IsIdle()) << clock;
        // Short of gems for a running work: refused (an ended one would need none).
        EXPECT_FALSE(queues.JumpCD(1'000'000, 12, queues.freeQueue.endTime)) << clock;
    }
}

TEST_F(QueueTest, AFreeBuilderByQueueStateAndVipLife) {
    struct Case {
        bool freeBusy, vipBusy;
        std::int64_t vipLifeMs;
        bool idle;
        std::int32_t busyCount;
        bool vipActive;
    };
    // A builder is free when the free queue is not working, or when the VIP queue has life left
    // and is not working. In the last case the VIP queue has a work but no life, so it counts
    // neither as busy nor as free: one busy queue, none idle.
    for (const Case& c : {Case{false, false, 0, true, 0, false}, Case{true, false, 0, false, 1, false},
                          Case{true, false, 60'000, true, 1, true}, Case{true, true, 60'000, false, 2, true},
                          Case{true, true, 0, false, 1, false}}) {
        queues.Clear();
        // Both queues get 100 s of remaining time in every case, so a zero state alone must make a
        // queue count as free.
        SetQueues({Worker(1, c.freeBusy ? 1 : 0, 20, 100'000), Worker(2, c.vipBusy ? 2 : 0, 21, 100'000, 1, c.vipLifeMs)});
        // Starts at a value no case expects, so a count left unwritten fails the check.
        std::int32_t count = -1;
        EXPECT_EQ(queues.IsIdle(), c.idle) << c.freeBusy << c.vipBusy << c.vipLifeMs;
        // The return value tells whether the VIP queue is active; the number of busy queues comes
        // back through the argument.
        EXPECT_EQ(queues.GetBusyQueueCount(count), c.vipActive);
        EXPECT_EQ(count, c.busyCount);
    }
}

TEST_F(QueueTest, ReleasingABuilderEndsTheWorkOnce) {
    Listen({"ApplicationCMD_BUILDING_UP_LV", "ApplicationCMD_REFRESH_TOKEN", "ApplicationCMD_CheckMainUIFunctionBtnOpen"});
    Push(Building(9, 9, 9001));
    Push(Building(2, 12, 6001));
    SetQueues({Worker(1, 1, 9, 60'000), Worker(7, 1, 12, 60'000, 1, 60'000)});
    DeliverNotifications();
    EXPECT_TRUE(heard.empty()) << "work still running raises nothing";

    msg::SCRemoveBuildingWorker removed;
    removed.add_ids(1);
    removed.add_ids(99);  // matches neither queue
    Deliver(removed);
    DeliverNotifications();
    EXPECT_EQ(heard, (std::vector<std::string>{"ApplicationCMD_BUILDING_UP_LV 9", "ApplicationCMD_CheckMainUIFunctionBtnOpen",
                                               "ApplicationCMD_REFRESH_TOKEN"}));
    EXPECT_EQ(queues.freeQueue.buildingId, 0);
    EXPECT_EQ(tips.GetBuildingTimeData(9), nullptr) << "a timer whose end is below 1 goes";
    EXPECT_EQ(home.GetBuildingByBId(9)->State, eBuildingState::Idle);
    EXPECT_NE(tips.GetBuildingTimeData(12), nullptr);

    // Two queues with one id: the free one is released.
    queues.vipQueue.queueId = 1;
    // The earlier removal released this queue, so it is given a work again before both queues
    // compete for id 1.
    queues.freeQueue.queueState = eBuildingState::Upgrade;
    queues.RemoveQueue(1);
    EXPECT_EQ(queues.vipQueue.queueState, eBuildingState::Construct);
}

TEST_F(QueueTest, FunctionTimersAndBalloonFlags) {
    const std::int32_t now = Now();
    tips.SetFunctionTime(7, 30, 90, 120, "", nullptr);
    BuildingTipModel::Timer timer;
    EXPECT_TRUE(tips.IsCountDown(7, timer));
    // The arguments 30, 90 and 120 are the progress end, the end and the total length; the start
    // is the end minus the total, 90 - 120 = -30.
    EXPECT_EQ(timer->progressEndTime, now + 30);
    EXPECT_EQ(timer->endTime, now + 90);
    EXPECT_EQ(timer->startTime, now - 30);
    // Lands exactly on the end time, which already counts as ended.
    Pass(90);
    EXPECT_FALSE(tips.IsBusyFunction(7)) << "an ended timer is not busy";
    EXPECT_NE(tips.functionTimes().at(7), nullptr) << "and stays";
    EXPECT_FALSE(tips.IsBalloon(8));
    tips.SetFunctionBalloon(8, true);
    EXPECT_TRUE(tips.IsBalloon(8));
}

TEST_F(QueueTest, FinishingNowChecksTheEndAndTheGems) {
    PlayerModel::Instance().Gem = 10;
    EXPECT_TRUE(queues.JumpCD(50, 12, Now())) << "an ended work needs no gems";
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(queues.JumpCD(50, 12, Now() + 100));
    EXPECT_TRUE(sent.empty());
    const auto* shortage = Opened<Window_TwiceNotarizeScript::Param>(1114);
    ASSERT_NE(shortage, nullptr);
    EXPECT_EQ(shortage->OpenType, OpenTwiceNotarizeType::OneOK);
    // The price equals the 10 gems held, and an exact match is enough.
    EXPECT_TRUE(queues.JumpCD(10, 12, Now() + 100));
    EXPECT_EQ(sent, std::vector<std::string>{"msg.CSCompleteBuildingWorker wait buildingId: 12 workerId: -1"});
}

}  // namespace

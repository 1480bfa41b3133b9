#include <string>
#include <vector>

#include "NetFixture.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"

using Functions::Net;

// The watchdogs on the virtual clock, with a recording game connection in place of a socket.
class WaitManagerTest : public NetTest {
protected:
    WaitManagerTest() { Net::SendWait.Add(recordSend); }
    ~WaitManagerTest() override { Net::SendWait.Remove(recordSend); }

    // A request as the game connection's send marks it.
    static void Request(int id, bool wait = true) { WaitManager::Instance().Add(id, wait); }
    // Past the time-out, then frames until the watchdog has looked (it looks every 30 frames).
    void PassTimeOut() {
        Frame(10.5);
        for (int i = 0; i < 30; ++i) Frame(0.0);
    }
    // The network dialog is what giving up shows.
    int GaveUp() const { return Count("Dialog reconnect_title_network"); }

    std::vector<int> sent;
    engine::Delegate<void(Utils::msg_base&, bool)> recordSend{
        this, 1, [this](Utils::msg_base& m, bool) { sent.push_back(protocol::MsgCatalog::Id(m)); }};
};

TEST_F(WaitManagerTest, ReactionsByPendingRequest) {
    struct Case {
        int id;
        bool battle;
        int giveUps;
        int resends;
        int videoTips;
    } cases[] = {
        {msg::MsgDef::CSLogin, false, 1, 0, 0},
        {msg::MsgDef::CSCharacterLogin, false, 1, 0, 0},
        {msg::MsgDef::CSBattleResult, true, 1, 0, 0},
        {msg::MsgDef::CSAccountReconnect, false, 0, 1, 0},
        {msg::MsgDef::CSAccountReconnect, true, 0, 0, 0},
        {msg::MsgDef::CSWatchVideoAdverStart, false, 0, 0, 1},
        {msg::MsgDef::CSHeroLock, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        calls.clear();
        sent.clear();
        WaitManager::Instance().ResetRun();
        inBattle = c.battle;
        Request(c.id);
        PassTimeOut();
        std::string what = Utils::MsgHandler::GetMsgdef(c.id) + (c.battle ? " in battle" : "");
        EXPECT_FALSE(WaitManager::Instance().IsWaiting()) << what;
        EXPECT_EQ(GaveUp(), c.giveUps) << what;
        EXPECT_EQ(static_cast<int>(std::count(sent.begin(), sent.end(), msg::MsgDef::CSAccountReconnect)), c.resends) << what;
        EXPECT_EQ(Count("ShowErrorTip video_lose_notice_desc_001"), c.videoTips) << what;
    }
}

TEST_F(WaitManagerTest, AnyMessageOnTheConnectionClearsThePendingRequest) {
    Request(msg::MsgDef::CSHeroLock);
    Frame(5.0);
    WaitManager::Instance().Remove();  // what the pump does for a push that is not the reply
    PassTimeOut();
    EXPECT_TRUE(WaitManager::Instance().TimeOutList().empty());
    // The newest request wins: the time-out comes 10 s after the second.
    Request(msg::MsgDef::CSLogin);
    Frame(5.0);
    Request(msg::MsgDef::CSHeroLock);
    for (int i = 0; i < 8; ++i) Frame(1.0);
    EXPECT_TRUE(WaitManager::Instance().IsWaiting());
    PassTimeOut();
    EXPECT_EQ(GaveUp(), 0);
    EXPECT_EQ(WaitManager::Instance().TimeOutList().size(), 1u);
}

TEST_F(WaitManagerTest, TwoTimeOutsWithinAMinuteOutsideBattlesGiveUp) {
    for (double gap : {59.0, 61.0}) {
        calls.clear();
        WaitManager::Instance().ResetRun();
        Request(msg::MsgDef::CSHeroLock);
        PassTimeOut();
        loop.Step(gap - 10.5);
        Request(msg::MsgDef::CSHeroLock);
        PassTimeOut();
        EXPECT_EQ(GaveUp(), gap < 60.0 ? 1 : 0) << gap;
        EXPECT_EQ(Count("WifiTips"), gap < 60.0 ? 1 : 0) << gap;
    }
    inBattle = true;
    WaitManager::Instance().ResetRun();
    Request(msg::MsgDef::CSHeroLock);
    PassTimeOut();
    EXPECT_TRUE(WaitManager::Instance().TimeOutList().empty());
}

TEST_F(WaitManagerTest, AResumeThatStaysUnansweredIsSentOnceMoreThenGivenUp) {
    Request(msg::MsgDef::CSAccountReconnect);
    PassTimeOut();
    ASSERT_EQ(sent, (std::vector<int>{msg::MsgDef::CSAccountReconnect}));
    EXPECT_EQ(GaveUp(), 0);
    Request(msg::MsgDef::CSAccountReconnect);  // the resend, as the connection marks it
    PassTimeOut();
    EXPECT_EQ(GaveUp(), 1);
    EXPECT_EQ(WaitManager::Instance().AccountReconnectTimes, 0);
}

TEST_F(WaitManagerTest, TheLoginIsWaitedForUntilInitFinishAndEachPushRestartsTheWait) {
    auto& watchdog = WaitManager::Instance();
    auto arrives = [&](int id) {  // what the pump does for each message
        watchdog.Remove();
        watchdog.LoginProgress(id);
    };
    Request(msg::MsgDef::CSCharacterLogin);
    arrives(msg::MsgDef::SCSessionId);
    // The init pushes take longer than a time-out in all, but none is more than 10 s after the last.
    for (int push = 0; push < 4; ++push) {
        Frame(6.0);
        for (int i = 0; i < 30; ++i) Frame(0.0);
        arrives(msg::MsgDef::SCHeroInit);
    }
    EXPECT_TRUE(watchdog.IsWatchingLogin());
    EXPECT_TRUE(watchdog.TimeOutList().empty());
    arrives(msg::MsgDef::SCInitFinish);
    PassTimeOut();
    EXPECT_FALSE(watchdog.IsWatchingLogin());
    EXPECT_TRUE(watchdog.TimeOutList().empty());

    // Pings keep the socket alive, not the login: silence after them times out, and a second
    // stalled login soon after gives up.
    Request(msg::MsgDef::CSCharacterLogin);
    arrives(msg::MsgDef::SCSessionId);
    arrives(msg::MsgDef::SCPing);
    PassTimeOut();
    EXPECT_FALSE(watchdog.IsWatchingLogin());
    EXPECT_EQ(watchdog.TimeOutList().size(), 1u);
    EXPECT_EQ(GaveUp(), 0);
    Request(msg::MsgDef::CSCharacterLogin);
    arrives(msg::MsgDef::SCCharacterLoginResult);
    PassTimeOut();
    EXPECT_EQ(GaveUp(), 1);
    EXPECT_FALSE(watchdog.IsWatchingLogin());
}

TEST_F(WaitManagerTest, IndicatorAndIgnoredRequests) {
    Request(msg::MsgDef::CSPushToken);
    EXPECT_FALSE(WaitManager::Instance().IsWaiting());
    Request(msg::MsgDef::CSLogin);
    Request(msg::MsgDef::CSCharacterLogin);
    EXPECT_EQ(Count("WaitTips"), 0);
    Request(msg::MsgDef::CSHeroLock, false);
    EXPECT_EQ(Count("WaitTips"), 0);
    Request(msg::MsgDef::CSHeroLock, true);
    EXPECT_EQ(Count("WaitTips"), 1);

    ChatWaitManager::Instance().Add(msg::MsgDef::CSPellioSendMessage);
    PassTimeOut();
    EXPECT_FALSE(ChatWaitManager::Instance().IsWaiting());
    EXPECT_EQ(Count("WifiTips"), 0);  // the chat window is not open
}

TEST_F(WaitManagerTest, TheBattleKeepAliveGoesOutAtMostOncePerInterval) {
    BattlePingManager::Instance().InitBattleKeepAlive();  // no constants table: 60 s
    ASSERT_EQ(BattlePingManager::Instance().GetBattleKeepAlive(), 60.0f);
    std::vector<double> pings;
    for (int event = 0; event < 30; ++event) {
        loop.Step(10.0);
        std::size_t before = sent.size();
        BattlePingManager::Instance().SendBattlePing();
        if (sent.size() > before) pings.push_back(engine::Time::realtimeSinceStartupAsDouble());
    }
    ASSERT_GE(pings.size(), 3u);
    for (std::size_t i = 1; i < pings.size(); ++i) EXPECT_DOUBLE_EQ(pings[i] - pings[i - 1], 70.0);
    EXPECT_EQ(Count("WaitTips"), 0);
}

// The request watchdogs: one pending request per connection, cleared by any message that arrives
// on that connection, with a reaction by request id when nothing arrives in time. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/Singleton.h"

// One connection's pending request: the newest request sent, until any message arrives.
struct PendingRequest {
    static constexpr float TimeOut = 10.0f;

    bool isWait = false;
    float waitTime = 0.0f;
    int msgId = 0;

    void Mark(int id);
    // True once, on a checking frame (every 30th) more than TimeOut after the request: the
    // request is no longer pending and its time-out reaction is due.
    bool TimedOut();
};

class WaitManager : public Singleton<WaitManager> {
public:
    static constexpr float TimeOut = PendingRequest::TimeOut;

    // Marks the request pending (a later one replaces it); `wait` shows the waiting indicator,
    // except for the logins. The push-token request is never watched. The character login also
    // starts the wait for the login's end.
    void Add(int msgId, bool wait);
    void Remove();
    // The login's end (SCInitFinish) is waited for from the character login on. The server pushes
    // the player's state in between, so each message but a ping restarts the time-out instead of
    // ending the wait; only SCInitFinish ends it. Called for every message the game connection
    // receives.
    void LoginProgress(int msgId);
    // The login's connection is gone or given up: nothing more to wait for.
    void StopWatchingLogin() { login.isWait = false; }
    bool IsWatchingLogin() const { return login.isWait; }
    void Update();
    void ClearTimes();
    void CheckMessageTimeOutHandle(int msgId);
    void CheckTimeOutStatus();

    bool IsWaiting() const { return pending.isWait; }
    int PendingMsgId() const { return pending.msgId; }
    const std::vector<float>& TimeOutList() const { return timeOutList; }

    int AccountReconnectTimes = 0;
    // The first request of the run that the game server let time out, in words ("the game server
    // did not answer CSLogin within 10 s"). What follows a silence (the socket closed, a dialog,
    // a login again) says nothing of it, so a run that stops over it needs it kept. Cleared by
    // whoever reports it.
    inline static std::string FirstTimeOut;

    // Forgets every state, for a new run (tests).
    void ResetRun() { *this = WaitManager(); }

private:
    friend class Singleton<WaitManager>;
    WaitManager() = default;

    // Outside battles a time-out counts toward the history rule.
    void CountTimeOut();

    PendingRequest pending;
    PendingRequest login;
    std::vector<float> timeOutList;
};

class ChatWaitManager : public Singleton<ChatWaitManager> {
public:
    static constexpr float TimeOut = PendingRequest::TimeOut;

    void Add(int msgId) { pending.Mark(msgId); }
    void Remove() { pending.isWait = false; }
    void Update();

    bool IsWaiting() const { return pending.isWait; }
    int PendingMsgId() const { return pending.msgId; }
    void ResetRun() { *this = ChatWaitManager(); }

private:
    friend class Singleton<ChatWaitManager>;
    ChatWaitManager() = default;

    PendingRequest pending;
};

// Keeps the game connection busy during a battle: one CSBattlePing at most per keep-alive interval.
class BattlePingManager : public Singleton<BattlePingManager> {
public:
    // The interval from the constants table ("BATTLE_KEEP_ALIVE_SECONDS"), 60 s without the row.
    void InitBattleKeepAlive();
    // Called for every recorded battle event.
    void SendBattlePing();
    float GetBattleKeepAlive() const { return _battleKeepAlive; }
    void SetBattleKeepAlive(float seconds) { _battleKeepAlive = seconds; }
    void ResetRun() { *this = BattlePingManager(); }

private:
    friend class Singleton<BattlePingManager>;
    BattlePingManager() = default;
    bool isAbleSend();

    float lastSendTime = 0.0f;
    float _battleKeepAlive = 60.0f;
};

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "foundation/Singleton.h"

namespace msg {
class DHuman;
}

// The server clock and the login fill. Every count-down of the client reads the server time from
// here: the last server stamp, plus the real time that has passed since it arrived. The device's
// wall clock only enters `ServerTime`, so changing it moves no count-down.
class PlayerInfoModel : public Singleton<PlayerInfoModel> {
public:
    // The real-time clock (seconds since start of the outside world's time, unaffected by time
    // scale and by frames run on a virtual clock); tests replace it.
    inline static std::function<float()> RealtimeClock;

    engine::TimeSpan serverTimeSpan;
    std::int64_t recordServerTimestamp = 0;
    float localTime = 0.0f;
    std::int64_t LoginTimestamp = 0;
    std::int32_t HonorSection = 0;
    std::int64_t lastProtectTime = 0;
    std::string newTopics;
    std::string cancelTopic;
    engine::Event<void()> OnLogin;
    engine::Event<void()> OnLogout;

    void LoadServerTime(std::int64_t timeLong);
    // Server seconds now, 64-bit under either name: every end time compared with it goes on past 2038.
    std::int64_t CurrentTimestamp64() const;
    std::int64_t CurrentTimestamp() const { return CurrentTimestamp64(); }
    std::int64_t CurrentTimestampMiSecond() const;
    std::int64_t CurrentTimestamp24() const;
    engine::DateTime ServerTime() const;
    engine::DateTime NewServerTime() const { return ServerTime(); }
    engine::DateTime NeedSendServerTime() const { return ServerTime(); }
    std::int64_t GetOnLineTime() const { return CurrentTimestamp() - LoginTimestamp; }
    std::int32_t onlineTime() const { return 0; }

    // Spreads the login record over the player model and its neighbours, in the fixed order the
    // setters rely on (the clock first: the VIP prompts compare with it). A record without its
    // settings, or with an album text that does not parse, still completes the login with defaults.
    void InitFromLoginData(const msg::DHuman& data);

    void NewTopics(const std::string& topic) { newTopics = topic; }
    void CancelTopics(const std::string& topic) { cancelTopic = topic; }
    void Logout();
    void Login(const std::string&) {}

private:
    static float realtime();
};

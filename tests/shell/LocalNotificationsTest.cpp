/*
 * Checks which local notifications the manager sends to the host, when it cancels them, and two
 * log helpers. The fixture replaces the manager's time sources with lambdas that read its own
 * fields, so a test sets farms, tower or timers and then calls SetLocalNotifation. The calls
 * recorded by the scripted host are turned into short lines and compared in order. The manager and
 * the player model are singletons, so the fixture empties the id list and switches the push
 * setting on before each test and off after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "shell/LocalNotifactionManager.h"
#include "shell/LogShangBao.h"
#include "shell/ShellFixture.h"
#include "state/PlayerInfoModel.h"

namespace {

class LocalNotifications : public ShellTest {
protected:
    LocalNotifications() {
        auto& hooks = manager.hooks;
        // The lambdas read the fields when the manager asks, not when they are installed, so a
        // test may still change the values in its body.
        hooks.FarmFullRemainTimes.Install([this] { return farms; });
        hooks.MineFullRemainTimes.Install([] { return std::vector<float>{}; });
        hooks.WatchtowerFullRemainTime.Install([this] { return tower; });
        hooks.FunctionTimers.Install([this] { return timers; });
        PlayerModel::Instance().SetPushSetting(true);
        manager.localNotifyIDs.clear();
        // Drops host calls recorded during set-up; the tests compare the whole list, so a leftover
        // call would fail them.
        host->Clear();
    }
    ~LocalNotifications() override { PlayerModel::Instance().SetPushSetting(false); }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const auto& call : host->calls()) {
            std::string line = call.method;
            // Argument 0 is the notification id and argument 4 the delay in seconds. std::get
            // throws on any other type, so this also pins both as 32-bit integers.
            if (call.method == "LocalPushOnce")
                line += " " + std::to_string(std::get<std::int32_t>(call.args[0])) + " after " +
                        std::to_string(std::get<std::int32_t>(call.args[4]));
            if (call.method == "CancelLocalPushOnce") line += " " + std::to_string(std::get<std::int32_t>(call.args[0]));
            out.push_back(line);
        }
        return out;
    }

    LocalNotifactionManager& manager = LocalNotifactionManager::Instance();
    std::vector<float> farms{100.7f, 250.2f};
    float tower = 0.0f;  // already full: no notification
    std::vector<LocalNotifactionManager::BuildingTimer> timers;
};

TEST_F(LocalNotifications, PauseSchedulesTheLatestTimesAndResumeCancelsThem) {
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp();
    // The forge is listed first, yet id 3001 of the training camp is expected before 3002: the
    // order of the calls does not follow the order of the timers.
    timers = {{LocalNotifactionManager::kForge, now + 3600},
              {LocalNotifactionManager::kTrainingCamp, now + 7200},
              {-1, now + 99999}};  // a building that no longer exists
    // With no ids stored, this Clear yields just CancelAllLocalPushOnce. The one after scheduling
    // first cancels 2001, 3001 and 3002 one by one.
    manager.Clear();
    manager.SetLocalNotifation();
    manager.Clear();
    // Of the farm times 100.7 and 250.2 the larger counts, cut to 250 whole seconds. The empty
    // mine list, the full tower and the type -1 add no line.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CancelAllLocalPushOnce", "LocalPushOnce 2001 after 250",
                                                 "LocalPushOnce 3001 after 7200", "LocalPushOnce 3002 after 3600",
                                                 "CancelLocalPushOnce 2001", "CancelLocalPushOnce 3001",
                                                 "CancelLocalPushOnce 3002", "CancelAllLocalPushOnce"}));
    EXPECT_TRUE(manager.localNotifyIDs.empty());
}

// Times past what the bridge's 32-bit seconds hold wait the longest delay; one that is no number
// does not decide the largest.
TEST_F(LocalNotifications, DelaysPastThirtyTwoBitsWaitTheLongestAndNaNIsPassedOver) {
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp();
    farms = {std::numeric_limits<float>::quiet_NaN(), 300.0f};
    tower = 1e20f;
    // Cut to 32 bits, both differences would become 5 seconds. The first must be held at
    // 2147483647 instead, and the second, which lies in the past, must schedule nothing.
    timers = {{LocalNotifactionManager::kTrainingCamp, now + (std::int64_t{1} << 32) + 5},
              {LocalNotifactionManager::kForge, now - (std::int64_t{1} << 32) + 5}};
    manager.SetLocalNotifation();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LocalPushOnce 2001 after 300", "LocalPushOnce 2003 after 2147483647",
                                                 "LocalPushOnce 3001 after 2147483647"}));
}

TEST_F(LocalNotifications, WithThePushSettingOffNothingIsScheduledAndAllIsStillCancelled) {
    PlayerModel::Instance().SetPushSetting(false);
    manager.SetLocalNotifation();
    manager.Clear();
    EXPECT_EQ(Calls(), std::vector<std::string>{"CancelAllLocalPushOnce"});
}

// On the 1st of a month the clean-up keeps the previous month's last day and today; files that are
// not the client's daily logs stay.
TEST_F(LocalNotifications, TheLogCleanUpKeepsTodayYesterdayAndOtherFiles) {
    // 2027 is no leap year, so the day before 1 March is 28 February. Subtracting one from the day
    // number alone would give day 0 and lose that file.
    engine::DateTime::SetClock([] { return engine::DateTime(2027, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).Ticks(); });
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    std::filesystem::create_directories(folder);
    for (const char* name : {"allLog_2027_3_1.log", "allLog_2027_2_28.log", "allLog_2027_2_27.log", "crash.log"})
        std::ofstream(folder / name) << "x";
    LogShangBao::InitLogCallback();
    // Puts the real clock back before the checks, so that a failing check cannot leave the fixed
    // date to later tests.
    engine::DateTime::SetClock({});
    EXPECT_TRUE(std::filesystem::exists(folder / "allLog_2027_3_1.log"));
    EXPECT_TRUE(std::filesystem::exists(folder / "allLog_2027_2_28.log"));
    EXPECT_FALSE(std::filesystem::exists(folder / "allLog_2027_2_27.log"));
    EXPECT_TRUE(std::filesystem::exists(folder / "crash.log"));
    for (const char* name : {"allLog_2027_3_1.log", "allLog_2027_2_28.log", "crash.log"}) std::filesystem::remove(folder / name);
}

TEST_F(LocalNotifications, OnlyTheFullAssertWritesAndOnlyWhenItFails) {
    LogShangBao::assert_(false);
    LogShangBao::assert_(false, "short");
    LogShangBao::assert_(true, "fine", false);
    LogShangBao::assert_(false, "broken", false);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
        if (e.message.find("assert") != std::string::npos) lines.push_back(e.message);
    // Of the four calls only the three-argument form with a false condition leaves an entry
    // containing "assert", and its text follows the fixed prefix.
    EXPECT_EQ(lines, std::vector<std::string>{"assert failed! broken"});
}

}  // namespace

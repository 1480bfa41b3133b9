#pragma once
// The client as its main job starts it, once per test program: the tests that drive a whole
// client share it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/client/ClientClock.h"
#include "app/client/ClientRun.h"
#include "app/client/ClientStartup.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/LogCapture.h"
#include "foundation/RunTimer.h"

inline std::string entryText(const LogCapture::Entry& e) {
    return std::string(engine::LogTypeName(e.type)) + ": " + e.message;
}

// Errors, asserts, exceptions and warnings: what a good run must not write.
inline std::vector<std::string> faults(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.type != engine::LogType::Log) out.push_back(entryText(e));
    return out;
}

class AssembledClient : public ::testing::Test {
protected:
    // A run whose standard output is dropped and whose standard error is kept in `errors`; the
    // seconds it took in `seconds` when given.
    static bool RunKeepingErrors(const ClientRun::Options& options, std::string& errors, double* seconds = nullptr) {
        const auto start = std::chrono::steady_clock::now();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool finished = ClientRun::Run(*loop, options, [] { std::this_thread::yield(); });
        testing::internal::GetCapturedStdout();
        errors = testing::internal::GetCapturedStderr();
        if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return finished;
    }

    // The loopback servers start with the sample player, as on a fresh folder: a window run then
    // plays its first battle.
    static void ForgetKeptPlayer() {
        std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath()) / "loopback" / "player.json");
    }

    // One client per test program, started as main() starts it; what the start-up logged is kept.
    static void SetUpTestSuite() {
        if (loop) return;
        startLog = new LogCapture;
        clock = new ClientClock;
        loop = new engine::FrameLoop(*clock);
        ClientStartup::Start(std::string(std::getenv("GAME_BINARY_DIR")) + "/data", std::getenv("GAME_PERSISTENT_DIR"));
        startFaults = faults(*startLog);
        delete startLog;
        startLog = nullptr;
    }
    static void TearDownTestSuite() {
        ClientStartup::Stop();
        delete loop;
        loop = nullptr;
        // The loop took the persistent root down with its scene, and the frame driver made once on
        // it with it: the next suite's client makes both again, or its start window never ticks and
        // its start-up holds at the login endpoint's step.
        GameObject_DonotDestroyOnLoadScript::ResetRun();
        RunTimer::ResetRun();
        delete clock;
        clock = nullptr;
    }

    inline static LogCapture* startLog = nullptr;
    inline static ClientClock* clock = nullptr;
    inline static engine::FrameLoop* loop = nullptr;
    inline static std::vector<std::string> startFaults;
};

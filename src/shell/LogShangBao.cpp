/*
 * Removes outdated daily logs from the persistent data folder and hooks the class into the
 * engine's main-thread log messages. LogFileName builds the names that InitLogCallback spares, so
 * the pattern there has to change together with it.
 */
#include "shell/LogShangBao.h"

#include <filesystem>
#include <regex>

#include "engine/Application.h"
#include "engine/DateTime.h"

void LogShangBao::assert_(bool condition, std::string_view assertString, bool) {
    if (!condition) engine::EngineLog::Error("assert failed! " + std::string(assertString));
}

std::string LogShangBao::LogFileName(int year, int month, int day) {
    return engine::Format("allLog_{0}_{1}_{2}.log", year, month, day);
}

void LogShangBao::InitLogCallback() {
    const engine::DateTime today = engine::DateTime::Now();
    const engine::DateTime yesterday = today.AddDays(-1);
    // Going back through the date type handles month and year ends: on 1 January the second name
    // carries 31 December of the previous year.
    const std::string keep[] = {LogFileName(today.Year(), today.Month(), today.Day()),
                                LogFileName(yesterday.Year(), yesterday.Month(), yesterday.Day())};
    static const std::regex dailyLog(R"(allLog_\d+_\d+_\d+\.log)");
    std::error_code ec;
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The whole name must match, so "allLog_2024_3_9.log.bak" stays.
        if (!entry.is_regular_file(ec) || !std::regex_match(name, dailyLog)) continue;
        if (name == keep[0] || name == keep[1]) continue;
        // A file that cannot be deleted is logged and the loop goes on.
        std::filesystem::remove(entry.path(), ec);
        if (ec) engine::EngineLog::Error("cannot delete the old log file " + name + ": " + ec.message());
    }
    engine::EngineLog::MainThreadMessage().Add(&LogShangBao::logCallback);
}

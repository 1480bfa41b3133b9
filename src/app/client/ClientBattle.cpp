#include "ClientBattle.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "ClientClock.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/RandomBattle.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Format.h"
#include "engine/FrameLoop.h"
#include "engine/Time.h"
#include "net/Net.h"
#include "state/EditTeamNewModel.h"
#include "ui/UIOneManager.h"
#include "protocol/schema/battle.pb.h"

namespace {

constexpr std::int32_t kTeamId = 1;
// A frame of the battle on the virtual clock: 20 frames a second, as a device runs it at least.
constexpr double kBattleFrameSeconds = 0.05;

using Steady = std::chrono::steady_clock;

double msSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

// Frames on the real clock until the condition holds; false when the deadline passed first.
bool realFramesUntil(engine::FrameLoop& loop, const std::function<void()>& betweenFrames, Steady::time_point deadline,
                     const std::function<bool()>& condition) {
    while (!condition()) {
        if (Steady::now() >= deadline) return false;
        loop.RunFrame();
        betweenFrames();
    }
    return true;
}

// The record's player operations: the moves and touches of the board.
std::int32_t movesOf(const msg::DBattleResult& record) {
    std::int32_t moves = 0;
    for (const auto& wave : record.waves())
        for (const auto& event : wave.events())
            if (event.eventtype() == static_cast<std::int32_t>(BattleEventType::MoveMatch) ||
                event.eventtype() == static_cast<std::int32_t>(BattleEventType::ClickMatch))
                ++moves;
    return moves;
}

}  // namespace

std::int32_t ClientBattle::FirstCampaignLevel() {
    for (const auto& level : ConfLevelInfo::array)
        if (level->isFormal != 0) return level->sn;
    return 0;
}

std::optional<ClientBattle::Summary> ClientBattle::Play(engine::FrameLoop& loop, ClientClock& clock,
                                                        const std::function<void()>& betweenFrames,
                                                        double timeoutSeconds, bool interactive) {
    Summary summary;
    summary.levelId = FirstCampaignLevel();
    if (summary.levelId == 0) {
        std::fprintf(stderr, "battle: the tables hold no campaign level\n");
        return std::nullopt;
    }
    const auto wallStart = Steady::now();
    const auto deadline = wallStart + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
    BattleServerModel& server = BattleServerModel::Instance();
    BattleManager& manager = BattleManager::Instance();

    // The start exchange, as the team editor makes it.
    const auto before = server.dBattleResult;
    server.curBattleTeamId = kTeamId;
    msg::CSStageLevelBattleNew request;
    request.set_teamid(kTeamId);
    request.set_levelid(summary.levelId);
    Functions::Net::Send(request, true);
    if (!realFramesUntil(loop, betweenFrames, deadline,
                         [&] { return server.dBattleResult && server.dBattleResult != before; })) {
        std::fprintf(stderr, "battle: no start reply for level %d\n", summary.levelId);
        return std::nullopt;
    }
    const auto record = server.dBattleResult;
    summary.seed = record->seed();

    // The battle screen starts the battle as it opens, with the team the team editor chose.
    EditTeamNewModel::Instance().SetLastPveAttackTeamId(kTeamId);
    if (!UIOneManager::Navigator) {
        std::fprintf(stderr, "battle: no screen navigator to open the battle screen on\n");
        return std::nullopt;
    }
    UIOneManager::ShowScreen(ScreenBattle::kScreenId, ScreenBattle::Param{summary.levelId, BattleType::STAGE_LEVEL});
    if (!realFramesUntil(loop, betweenFrames, deadline, [] { return ScreenBattle::Current() != nullptr; }) ||
        !manager.IsInBattle) {
        std::fprintf(stderr, "battle: level %d did not start\n", summary.levelId);
        if (UIOneManager::IsOpen(ScreenBattle::kScreenId)) UIOneManager::HideScreen(ScreenBattle::kScreenId, true);
        return std::nullopt;
    }
    // A person at the window plays the board; the auto button hands it to auto play.
    Match3Manager::isAutoBattle = !interactive;

    // The battle on the virtual clock, up to its sent result; at a window, on the real one.
    if (!interactive) clock.UseVirtual();
    const double virtualStart = engine::Time::time();
    bool sent = false;
    while (Steady::now() < deadline) {
        if (!interactive) clock.Advance(kBattleFrameSeconds);
        loop.RunFrame();
        if (interactive) betweenFrames();
        if (server._isSendResult) {
            sent = true;
            break;
        }
    }
    summary.virtualSeconds = engine::Time::time() - virtualStart;
    clock.UseReal();
    if (const BattleModel* model = manager.battleInfo.get()) {
        summary.waves = model->waveAmount;
        summary.wavesTotal = model->waveAmountTotal;
        summary.rounds = model->endRoundNum;
    }
    summary.won = record->iswin();
    summary.moves = movesOf(*record);
    summary.draws = RandomBattle::randomNum;
    summary.logEntries = static_cast<std::size_t>(record->battlelog_size());
    if (!sent) {
        std::fprintf(stderr, "battle: level %d did not end within %.0f s\n", summary.levelId, timeoutSeconds);
    } else {
        // The server's answer releases the battle (the result is no longer waited for).
        const bool answered = realFramesUntil(loop, betweenFrames, deadline, [&] { return !server._isSendResult; });
        summary.accepted = answered;
        if (!answered) std::fprintf(stderr, "battle: the result of level %d went unanswered\n", summary.levelId);
    }
    summary.wallMilliseconds = msSince(wallStart);
    Match3Manager::isAutoBattle = false;
    UIOneManager::HideScreen(ScreenBattle::kScreenId, true);
    if (!sent || !summary.accepted) return std::nullopt;
    return summary;
}

std::string ClientBattle::SummaryText(const Summary& s) {
    return engine::Format("battle: level {0} seed {1}: {2}, waves {3} of {4}, rounds {5}, moves {6}, seeded draws {7}, "
                          "log entries {8}; battle time {9:f1} s, wall time {10:f0} ms; the server accepted the result\n",
                          s.levelId, s.seed, s.won ? "won" : "lost", s.waves, s.wavesTotal, s.rounds, s.moves, s.draws,
                          s.logEntries, s.virtualSeconds, s.wallMilliseconds);
}

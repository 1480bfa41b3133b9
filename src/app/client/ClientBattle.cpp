#include "ClientBattle.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "ClientClock.h"
#include "ClientRun.h"
#include "ConnectionWatch.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/flow/RandomBattle.h"
#include "battle/flow/SCBattleHandler.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/simulator/Window_PveTestScript.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfShop.h"
#include "features/shop/ShopModel.h"
#include "engine/Application.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/FrameLoop.h"
#include "engine/OutsideTime.h"
#include "engine/Time.h"
#include "net/Net.h"
#include "ui/MessageQueueManager.h"
#include "net/WaitManager.h"
#include "state/EditTeamNewModel.h"
#include "state/PlayerModel.h"
#include "ui/ShellConstants.h"
#include "ui/UIFaceManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "protocol/Wire.h"
#include "protocol/schema/battle.pb.h"

namespace {

// A run stopped by a signal says only that: what it cut short is no fault of the battle's.
__attribute__((format(printf, 1, 2))) void report(const char* format, ...) {
    if (ClientRun::Interruption()) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

constexpr std::int32_t kTeamId = 1;
// A frame of the battle on the virtual clock: 20 frames a second, as a device runs it at least.
constexpr double kBattleFrameSeconds = 0.05;
// Far beyond the start-up's time limit, so that every run's battle starts at the same game time.
constexpr int kStartGridSeconds = 256;

using Steady = std::chrono::steady_clock;
// What a person at the window waits for the server's answer once the result is sent.
constexpr double kAnswerSeconds = 30.0;

Steady::time_point after(Steady::time_point from, double seconds) {
    return from + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

// Frames on the real clock until the condition holds; false when the deadline passed first.
bool realFramesUntil(engine::FrameLoop& loop, const std::function<void()>& betweenFrames,
                     const ClientBattle::WallClock& now, Steady::time_point deadline,
                     const std::function<bool()>& condition) {
    while (!condition()) {
        if (now() >= deadline || ClientRun::Interruption()) return false;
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

// The record's times are float differences of the game time, whose rounding depends on where the
// battle starts: a start that does not depend on how long the login took gives the same times on
// every run.
void startOnTheGrid(engine::FrameLoop& loop, ClientClock& clock) { RunFrameOnTheGrid(loop, clock, kStartGridSeconds); }

// The shop's campaign energy refill bought for gems, waited for up to the deadline. Nothing when
// the shop sells none or the gems fall short.
void refillCampaignEnergy(engine::FrameLoop& loop, const std::function<void()>& betweenFrames,
                          const ClientBattle::WallClock& now, Steady::time_point deadline) {
    constexpr std::int32_t kEnergyRefill = 3;
    const PlayerModel& player = PlayerModel::Instance();
    std::shared_ptr<const ConfShop> good;
    for (const auto& row : ConfShop::array)
        if (row->typeId == kEnergyRefill && row->sell != 0) {
            good = row;
            break;
        }
    if (!good || player.Gem < good->price) return;
    const std::int32_t before = player.PveEnergy;
    ShopModel& shop = ShopModel::Instance();
    shop.CSBuyShopItem(good->sn, IconType::Token, std::string(good->shopImage), player.Max_PveEnergy - before, 1, good->price);
    realFramesUntil(loop, betweenFrames, now, deadline, [&] { return !shop.HasPendingBuy(good->sn); });
    if (player.PveEnergy > before)
        std::printf("battle: campaign energy %d of %d, refilled at the shop for %d gems to %d\n", before, player.Max_PveEnergy,
                    good->price, player.PveEnergy);
}

}  // namespace

std::int32_t ClientBattle::FirstCampaignLevel() {
    for (const auto& level : ConfLevelInfo::array)
        if (level->isFormal != 0) return level->sn;
    return 0;
}

std::optional<ClientBattle::Summary> ClientBattle::Play(engine::FrameLoop& loop, ClientClock& clock,
                                                        const std::function<void()>& betweenFrames,
                                                        double timeoutSeconds, bool interactive,
                                                        const WallClock& wallClock) {
    const WallClock now = wallClock ? wallClock : WallClock(&Steady::now);
    Summary summary;
    summary.levelId = FirstCampaignLevel();
    if (summary.levelId == 0) {
        report("battle: the tables hold no campaign level\n");
        return std::nullopt;
    }
    const auto wallStart = now();
    const auto deadline = after(wallStart, timeoutSeconds);
    BattleServerModel& server = BattleServerModel::Instance();
    BattleManager& manager = BattleManager::Instance();

    // A player starts a level from a home screen that stands: the HUD's own requests are answered
    // first, so that nothing they bring (the summon pools' shuffles draw from the engine's random)
    // lands inside the battle, whose auto play draws from that random after the seed. A run without
    // a HUD goes on after a short wait.
    const auto settled = [] {
        const UIView* hud = UIFaceManager::GetUIElement(UIFaceType::MAINMENU);
        return hud && hud->IsInitialized() && !WaitManager::Instance().IsWaiting();
    };
    const ConnectionWatch connection;
    realFramesUntil(loop, betweenFrames, now, std::min(deadline, after(now(), 5.0)), settled);
    // A cut since the login is resumed first: a request sent into a connection that is down is lost.
    realFramesUntil(loop, betweenFrames, now, deadline, [&] { return !connection.Resuming(); });
    if (connection.GaveUp()) {
        report("battle: level %d was not asked for: %s\n", summary.levelId, connection.Why().c_str());
        return std::nullopt;
    }

    // The server refuses a level the player has not the energy for, and nothing would answer the
    // wait. Runs in a row over one folder spend a level's energy each and get a point back only
    // every few minutes: a run short of it refills it at the shop for gems, as a player out of
    // energy does, and one that cannot says so at once.
    if (const auto& level = ConfLevelInfo::Get(summary.levelId)) {
        const PlayerModel& player = PlayerModel::Instance();
        if (player.PveEnergy < level->energy) refillCampaignEnergy(loop, betweenFrames, now, deadline);
        if (player.PveEnergy < level->energy) {
            report("battle: level %d needs %d campaign energy and the player has %d of %d; it comes back with time\n",
                   summary.levelId, level->energy, player.PveEnergy, player.Max_PveEnergy);
            return std::nullopt;
        }
    }

    // The start exchange, as the team editor makes it. Nothing sends it again after a cut, so a
    // cut while it is out is the end of the wait.
    const auto before = server.dBattleResult;
    server.curBattleTeamId = kTeamId;
    msg::CSStageLevelBattleNew request;
    request.set_teamid(kTeamId);
    request.set_levelid(summary.levelId);
    Functions::Net::Send(request, true);
    const int cutsBefore = connection.Cuts();
    if (!realFramesUntil(loop, betweenFrames, now, deadline, [&] {
            return (server.dBattleResult && server.dBattleResult != before) || connection.Cuts() != cutsBefore;
        }) ||
        connection.Cuts() != cutsBefore) {
        if (connection.Cuts() != cutsBefore)
            report("battle: no start reply for level %d: %s\n", summary.levelId, connection.Why().c_str());
        else
            report("battle: no start reply for level %d\n", summary.levelId);
        return std::nullopt;
    }
    const auto record = server.dBattleResult;
    summary.seed = record->seed();
    // The configuration's test switch puts the win-rate window in place of the battle, as the team
    // editor does; the person at the window plays the level there until closing it.
    if (Window_PveTestScript::OpenInPlaceOfBattle()) {
        if (interactive)
            realFramesUntil(loop, betweenFrames, now, Steady::time_point::max(), [] {
                // Active, not open: the window is still loading when the wait begins.
                return engine::Application::isQuitRequested() || !UITwoManager::IsActive(WindowType::Window_PveTestScript);
            });
        report("battle: the test switch FightPveTest opened the win-rate window in place of level %d\n",
                     summary.levelId);
        return std::nullopt;
    }

    // The battle on the virtual clock from before its screen opens, up to its sent result; at a
    // window, on the real one. Every wait of the battle then starts on the same frame grid, and auto
    // play's picks (the engine's random, which the record keeps as moves) follow the seed, so the
    // same seed plays the same battle on every run.
    if (!interactive) {
        // The connections' heartbeat and watchdogs keep the outside world's time meanwhile.
        static const engine::RealClock outside;
        engine::OutsideTime::Use(&outside);
        clock.UseVirtual();
        engine::EngineRandom::Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(summary.seed)));
        startOnTheGrid(loop, clock);
    }
    // Headless, the caller's pacing runs only while the screen opens (its capture is taken then).
    const auto frame = [&](bool paced) {
        if (!interactive) clock.Advance(kBattleFrameSeconds);
        loop.RunFrame();
        if (paced || interactive) betweenFrames();
    };

    // The battle screen starts the battle as it opens, with the team the team editor chose.
    EditTeamNewModel::Instance().SetLastPveAttackTeamId(kTeamId);
    if (!UIOneManager::Navigator) {
        clock.UseReal();
        report("battle: no screen navigator to open the battle screen on\n");
        return std::nullopt;
    }
    // A player starts the level from the team editor, past the home screen's offers, and the editor
    // takes the main interface away: the battle screen's first frame shows the battle alone. The
    // offers a player would have read and closed come again at the next visit home, not never.
    std::vector<MessageQueueType> swept;
    if (UITwoManager::Navigator)
        for (int id : UITwoManager::Navigator->ActiveWindows())
            if (const auto kind = MessageQueueManager::KindOpening(id)) swept.push_back(*kind);
    UITwoManager::HideAllWindow();
    UIFaceManager::Hide();
    UIOneManager::ShowScreen(ScreenBattle::kScreenId, ScreenBattle::Param{summary.levelId, BattleType::STAGE_LEVEL});
    while (ScreenBattle::Current() == nullptr && now() < deadline) frame(true);
    if (ScreenBattle::Current() == nullptr || !manager.IsInBattle) {
        clock.UseReal();
        report("battle: level %d did not start\n", summary.levelId);
        if (UIOneManager::IsOpen(ScreenBattle::kScreenId)) UIOneManager::HideScreen(ScreenBattle::kScreenId, true);
        return std::nullopt;
    }
    // A person at the window plays the board; the auto button hands it to auto play.
    Match3Manager::isAutoBattle = !interactive;

    const double virtualStart = engine::Time::time();
    // A person takes the time the battle takes; a headless run keeps its limit.
    const auto playing = [&] {
        return !ClientRun::Interruption() && (interactive ? !engine::Application::isQuitRequested() : now() < deadline);
    };
    bool sent = false;
    while (playing()) {
        frame(false);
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
    if (!sent) {
        summary.leftByPlayer = interactive && !ClientRun::Interruption();
        if (summary.leftByPlayer)
            std::printf("battle: level %d was left before its end (the window closed)\n", summary.levelId);
        else if (!interactive)
            report("battle: level %d did not end within %.0f s\n", summary.levelId, timeoutSeconds);
    } else {
        summary.won = record->iswin();
        summary.moves = movesOf(*record);
        summary.draws = RandomBattle::randomNum;
        summary.logEntries = static_cast<std::size_t>(record->battlelog_size());
        // As the wire encodes it: a record missing a required field is still written, not aborted on.
        msg::DBattleResult sentForm = *record;
        summary.record = protocol::Wire::Encode(sentForm);
        // The server's answer releases the battle (the result is no longer waited for); so do the
        // unanswered resends, and then no answer is coming.
        const auto answerBy = interactive ? after(now(), kAnswerSeconds) : deadline;
        realFramesUntil(loop, betweenFrames, now, answerBy,
                        [&] { return !server._isSendResult || !manager.IsInBattle || connection.GaveUp(); });
        const bool answered = !server._isSendResult;
        const auto& verdict = SCBattleHandler::LastVerdict;
        summary.accepted = answered && verdict && verdict->accepted;
        if (!answered && connection.GaveUp())
            report("battle: the result of level %d went unanswered: %s\n", summary.levelId, connection.Why().c_str());
        else if (!answered)
            report("battle: the result of level %d went unanswered\n", summary.levelId);
        else if (!summary.accepted)
            report("battle: the server refused the result of level %d (error code %d)\n", summary.levelId,
                         verdict ? verdict->errorCode : 0);
    }
    summary.wallMilliseconds = std::chrono::duration<double, std::milli>(now() - wallStart).count();
    Match3Manager::isAutoBattle = false;
    UIOneManager::HideScreen(ScreenBattle::kScreenId, true);
    // After the battle: the win may have queued some of them again already.
    MessageQueueManager& queue = MessageQueueManager::Instance();
    for (MessageQueueType kind : swept)
        if (!queue.IsContainKey(kind)) queue.AddMessage(kind, false);
    if (summary.leftByPlayer) return summary;
    if (!sent || !summary.accepted) return std::nullopt;
    return summary;
}

std::string ClientBattle::SummaryText(const Summary& s) {
    return engine::Format("battle: level {0} seed {1}: {2}, waves {3} of {4}, rounds {5}, moves {6}, seeded draws {7}, "
                          "log entries {8}; battle time {9:f1} s, wall time {10:f0} ms; the server accepted the result\n",
                          s.levelId, s.seed, s.won ? "won" : "lost", s.waves, s.wavesTotal, s.rounds, s.moves, s.draws,
                          s.logEntries, s.virtualSeconds, s.wallMilliseconds);
}

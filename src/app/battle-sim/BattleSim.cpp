#include "BattleSim.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <fstream>
#include <iostream>
#include <memory>
#include <ostream>

#include "battle/board/LevelModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleResultJson.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/DropCounts.h"
#include "battle/flow/LayerStack.h"
#include "battle/flow/RandomBattle.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/SimulatorHooks.h"
#include "battle/simulator/Window_PveTestScript.h"
#include "config/CFileSytem.h"
#include "config/ConfFact.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/Clock.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/FrameLoop.h"
#include "foundation/GameConfigManager.h"
#include "foundation/Log.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "state/EditTeamNewModel.h"
#include "state/SCHeroHandler.h"
#include "state/SCTroopHandler.h"
#include "state/StateHooks.h"
#include "ui/NotificationManager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kDrawPrefix = "使用随机";
// Heard around every battle: looked up once.
const NotificationName kBattleEnd{"ApplicationCMD_PVE_TEST_EDITOR"};

struct Session {
    engine::VirtualClock clock;
    std::unique_ptr<engine::FrameLoop> loop;
    // What the level's start reply says of the level, the same for every seed and battle: made once
    // for the level and team a run asks for, again after the tables load anew.
    msg::DStageLevelBattle startInfo;
    std::int32_t startLevel = 0;
    std::int32_t startTeam = 0;
    bool startKnown = false;
};

// Kept to the end of the process: its frame loop must not be taken down among the static
// destructors, after the engine's own registry of loops is gone.
Session& session() {
    static Session* s = new Session;
    return *s;
}

const msg::DStageLevelBattle& levelStart(const BattleSimOptions& o) {
    Session& s = session();
    if (!s.startKnown || s.startLevel != o.level || s.startTeam != o.team) {
        s.startInfo = loginroad::BattleStartFor(o.team, o.level, o.seed).info();
        s.startLevel = o.level;
        s.startTeam = o.team;
        s.startKnown = true;
    }
    return s.startInfo;
}

// The live board's colour rules, for a build where the live board has not installed them itself,
// and the answers of the layers above the battle, which the simulator does not start.
void installSimulatorRules() {
    if (!SimulatorHooks::LevelModelSetElement.IsInstalled())
        SimulatorHooks::LevelModelSetElement.Install([](const std::vector<std::int32_t>& c) { LevelModel::SetElement(c); });
    if (!SimulatorHooks::LevelModelSetElementPro.IsInstalled())
        SimulatorHooks::LevelModelSetElementPro.Install(
            [](const std::vector<std::int32_t>& counts) { LevelModel::SetElementPro(counts); });
    if (!SimulatorHooks::LevelModelGetRandomNum.IsInstalled())
        SimulatorHooks::LevelModelGetRandomNum.Install(
            [](const BattleRandomClass& reason, std::span<const BattleRandomClass::Param>) {
                return LevelModel::getRandomNum(reason, {});
            });
    // The simulator plays no tutorial.
    if (!SimulatorHooks::IsMatchOperate.IsInstalled()) SimulatorHooks::IsMatchOperate.Install([] { return false; });
    if (!BattleHooks::IsLocalGuideBattle.IsInstalled()) BattleHooks::IsLocalGuideBattle.Install([] { return false; });
    // Nor has it a platform to tell the sample player's language to.
    if (!StateHooks::SetSDKLanguage.IsInstalled()) StateHooks::SetSDKLanguage.Install([](const std::string&) {});
}

void loadSamplePlayer() {
    loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(0);
    SCTroopHandler().OnSCTroopInit(player.troops);
    SCHeroHandler().OnSCHeroInit(player.heroes);
    EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
}

// The stored start reply of one battle, as the level's start reply would leave it. What the reply
// says of the level is the same for every seed: it is built once a run, and each battle copies it
// into the lists and messages the battle before left (cleared, they keep their room).
void storeStart(const BattleSimOptions& o, std::int32_t seed, const msg::DStageLevelBattle& info) {
    BattleServerModel& server = BattleServerModel::Instance();
    msg::DStageLevelBattle kept;
    kept.Swap(&server.dStageLevelBattle);
    auto keptRounds = std::move(server.BattleRoundDic);
    server.ResetRun();
    server.seed = seed;
    server.curBattleTeamId = o.team;
    server.dStageLevelBattle.Swap(&kept);
    server.dStageLevelBattle.CopyFrom(info);
    for (const auto& round : info.roundinfo()) {
        // A repeated wave number keeps its first entry.
        if (server.BattleRoundDic.contains(round.wave())) continue;
        if (auto node = keptRounds.extract(round.wave())) {
            node.mapped().CopyFrom(round);
            server.BattleRoundDic.insert(std::move(node));
        } else {
            server.BattleRoundDic.emplace(round.wave(), round);
        }
    }
    const DropCounts drops = DropCounts::Of(info);
    server.TotalBoxNum = drops.boxes;
    server.TotalMaterialNum = drops.materials;
    server._isBattleLogPush = !o.logDir.empty();
    RandomBattle::InitRandomSeed(seed);
    // Where drops fall and which column the automatic player aims at: seeded too, so that a battle
    // is the same on every run.
    engine::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
    // Each battle stands on its own seed, the forced-combo budget included.
    ServerMatch3Calculate::Instance().ResetRun();
}

// False, with the file named in `failed`, when the log could not be written.
bool writeLog(const BattleSimOptions& o, std::int32_t seed, bool win, std::string& failed) {
    const BattleServerModel& server = BattleServerModel::Instance();
    msg::DBattleResult record;
    record.set_battletype(BattleServerModel::BattleType::pve);
    record.set_levelid(o.level);
    record.set_seed(seed);
    record.set_iswin(win);
    for (const auto& entry : server.BattleResultLogList()) *record.add_battlelog() = entry;
    const std::filesystem::path file = std::filesystem::path(o.logDir) / ("BattleLog-" + std::to_string(seed) + ".json");
    // Only a plain file is replaced: a link there would have the write land wherever it points.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        failed = file.string() + " (not a plain file)";
        return false;
    }
    // Written beside it and renamed into place: a failed write (a full disk) leaves no part of a log.
    std::string why;
    if (CFileSytem::WriteStringToFile(file.string(), BattleResultJson::Write(record) + '\n', &why)) return true;
    failed = file.string() + " (" + why + ")";
    return false;
}

void printBoard(std::ostream& trace, const ServerMatch3Result& step) {
    trace << "step combo " << step.comboNum << (step.iscombonext ? " (more)" : " (last)") << " cleared";
    for (const auto& d : step.sl)
        trace << ' ' << d.type() << '@' << static_cast<int>(d.gridPos().first) << ',' << static_cast<int>(d.gridPos().second);
    trace << '\n';
    const ServerMatch3Model& board = ServerMatch3Model::Instance();
    for (int y = board.YLEN - 1; y >= 0; --y) {
        trace << "  ";
        for (int x = 0; x < board.XLEN; ++x) {
            const ServerMatchItem* cell = board.getItem(x, y);
            trace << (cell ? cell->_type : 0) << (x + 1 < board.XLEN ? " " : "\n");
        }
    }
}

// The stored battle started and stepped in automatic play until it ends, `frameLimit` frames
// pass or `stopped` says so; the frames it took.
std::int32_t playStored(Session& s, std::int32_t level, std::int32_t team, std::int32_t frameLimit, const bool& done,
                        const std::function<bool()>& stopped) {
    const BattleServerModel& server = BattleServerModel::Instance();
    Window_PveTestScript::StartBattle(level, team, server.TotalBoxNum, server.TotalMaterialNum);
    std::int32_t frames = 0;
    // The battle's start may have queued messages: its first frame is a whole one.
    bool busQueued = true;
    while (!done && frames < frameLimit && !(stopped && stopped())) {
        // While the bus has nothing queued, the frames in which the loop has nothing due either
        // are the clock's arithmetic alone, up to the first one that has work.
        if (busQueued) {
            s.loop->Step(kFrameSeconds);
            ++frames;
        } else {
            frames += s.loop->FastForward(kFrameSeconds, frameLimit - frames);
        }
        // The bus's frame pass, which the game's frame engine runs every frame.
        busQueued = NotificationManager::Instance().Update();
    }
    return frames;
}

}  // namespace

std::string BattleSimSummary::Counts() const {
    const std::int32_t played = wins + losses + stuck;
    std::string text = engine::Format("battles: {0}\nwins: {1}\nlosses: {2}\n", played, wins, losses);
    if (stuck > 0) text += engine::Format("unfinished: {0}\n", stuck);
    // Of the battles played: a stopped run has played fewer than it was asked for.
    text += "win rate: " + Window_PveTestScript::WinRateText(wins, played) + "\n";
    text += engine::Format("moves: {0}\nframes: {1}\n", moves, frames);
    return text;
}

std::string BattleSimSummary::Failure(const BattleSimOptions& o) const {
    if (!unwritten.empty()) return "cannot write the battle log " + unwritten;
    if (stuck > 0)
        return engine::Format("{0} of {1} battles did not end within {2} frames", stuck, wins + losses + stuck, o.frameLimit);
    return {};
}

std::string BattleSimSummary::Text() const {
    const double played = static_cast<double>(wins + losses + stuck);
    const double battlesPerSecond = seconds > 0 ? played / seconds : 0.0;
    const double movesPerSecond = seconds > 0 ? static_cast<double>(moves) / seconds : 0.0;
    return Counts() + engine::Format("battles/s: {0:F1}\nmoves/s: {1:F1}\n", battlesPerSecond, movesPerSecond);
}

bool BattleSim::Start(const std::string& dataDir, const std::string& persistentDir) {
    Session& s = session();
    s.loop = std::make_unique<engine::FrameLoop>(s.clock);
    s.startKnown = false;
    LayerStack::StartLayers(dataDir, persistentDir);
    LayerStack::FinishStart();
    Game::ConfFact::ReloadConfig();
    if (!Game::ConfFact::ResLoaded()) return false;
    installSimulatorRules();
    loadSamplePlayer();
    return true;
}

bool BattleSim::PlayStart(const msg::SCStageLevelBattle& reply, std::int32_t team, std::int32_t frameLimit) {
    BattleSimOptions o;
    o.level = reply.info().levelid();
    o.team = team;
    GameConfigManager::Instance().FightPveTest = true;
    Framework::Util::Log::ShowLog = false;
    bool done = false;
    MsgCallback onEnd{[&done](const std::any&) { done = true; }};
    NotificationManager::Instance().Add(kBattleEnd, onEnd);
    storeStart(o, reply.seed(), reply.info());
    playStored(session(), o.level, o.team, frameLimit, done, nullptr);
    NotificationManager::Instance().Remove(kBattleEnd, onEnd);
    ServerMatch3Manager::ReleaseBoard();
    ServerBattleManager::Instance().ReleaseBattle();
    return done;
}

void BattleSim::Stop() {
    session().startKnown = false;
    ServerMatch3Manager::ReleaseBoard();
    ServerBattleManager::Instance().ReleaseBattle();
    LayerStack::Stop();
    session().loop.reset();
}

bool BattleSim::Check(const BattleSimOptions& o, std::string& reason) {
    if (o.battles < 1) {
        reason = "--battles must be at least 1";
        return false;
    }
    constexpr std::int64_t first = std::numeric_limits<std::int32_t>::min(), last = std::numeric_limits<std::int32_t>::max();
    if (o.seed < first || o.seed > last - (o.battles - 1)) {
        reason = engine::Format("--seed {0} with --battles {1}: every seed, --seed to --seed + {2}, must lie in {3} to {4}",
                                o.seed, o.battles, o.battles - 1, first, last);
        return false;
    }
    const auto level = ConfLevelInfo::Get(o.level);
    if (!level || !loginroad::BattleStartFor(o.team, o.level, 1).result()) {
        reason = "level " + std::to_string(o.level) + " is not a campaign level of the sample game";
        return false;
    }
    bool anyHero = false;
    for (const auto& hero : EditTeamNewModel::Instance().GetTeamHeroList(o.team)) anyHero = anyHero || hero != nullptr;
    if (!anyHero) {
        reason = "team " + std::to_string(o.team) + " has no hero in the sample player";
        return false;
    }
    return true;
}

BattleSimSummary BattleSim::Run(const BattleSimOptions& o, std::ostream& trace,
                                const std::function<void(std::int32_t, std::int32_t)>& progress) {
    using Clock = std::chrono::steady_clock;
    Session& s = session();
    GameConfigManager::GameConfig& config = GameConfigManager::Instance();
    // With a battle log the record is kept (it is skipped under the test switch); the draws are the same.
    config.FightPveTest = o.logDir.empty();
    config.IsFightingMsgLog = o.trace;
    Framework::Util::Log::ShowLog = false;
    if (!o.logDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.logDir, ec);
    }

    // The stream writes each draw as an error line; under the trace they go to the trace stream
    // instead, and every other warning or error still reaches stderr.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> draws{
        [&trace](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error && message.rfind(kDrawPrefix, 0) == 0) {
                trace << message << '\n';
            } else if (type != engine::LogType::Log) {
                std::cerr << engine::LogTypeName(type) << ": " << message << '\n';
            }
        }};
    // The listener shows no stack, and with a listener every line of the battle would capture one.
    constexpr engine::LogType kTypes[] = {engine::LogType::Error, engine::LogType::Assert, engine::LogType::Warning,
                                          engine::LogType::Log, engine::LogType::Exception};
    bool traced[std::size(kTypes)] = {};
    if (o.trace) {
        for (std::size_t t = 0; t < std::size(kTypes); ++t) {
            traced[t] = engine::EngineLog::StackTraceEnabled(kTypes[t]);
            engine::EngineLog::SetStackTraceEnabled(kTypes[t], false);
        }
        engine::EngineLog::SetStderrLevel("none");
        engine::EngineLog::AnyThreadMessage().Add(draws);
    }

    BattleSimSummary summary;
    ServerBattleManager& driver = ServerBattleManager::Instance();
    bool done = false;
    bool won = false;
    MsgCallback onEnd{[&](const std::any& v) {
        done = true;
        const bool* flag = std::any_cast<bool>(&v);
        won = flag && *flag;
    }};
    NotificationManager::Instance().Add(kBattleEnd, onEnd);
    if (o.trace) driver.onStep = [&trace](const ServerMatch3Result& step) { printBoard(trace, step); };
    const std::int64_t movesBefore = ServerMatch3Model::Instance().movesPlayed;

    const msg::DStageLevelBattle& info = levelStart(o);
    const auto start = Clock::now();
    auto lastReport = start;
    const std::function<bool()> stopped = [&o] { return o.stop && o.stop->load(std::memory_order_relaxed); };
    for (std::int32_t i = 0; i < o.battles && !stopped(); ++i) {
        // In range: Check holds every seed of the run to the battle's 32 bits.
        const auto seed = static_cast<std::int32_t>(o.seed + i);
        if (o.trace) trace << "battle " << (i + 1) << " seed " << seed << '\n';
        storeStart(o, seed, info);
        done = false;
        won = false;
        summary.frames += playStored(s, o.level, o.team, o.frameLimit, done, stopped);
        if (stopped()) break;
        if (!done) {
            ++summary.stuck;
            engine::EngineLog::Warning(engine::Format("battle-sim: battle with seed {0} did not end in {1} frames", seed,
                                                      o.frameLimit));
        } else if (won) {
            ++summary.wins;
        } else {
            ++summary.losses;
        }
        if (o.trace) trace << "battle " << (i + 1) << (done ? (won ? " won" : " lost") : " unfinished") << '\n';
        if (!o.logDir.empty() && !writeLog(o, seed, won, summary.unwritten)) break;
        if (progress) {
            // Read for the report alone: a run of one battle (the benchmark's) reads the clock only at
            // its start and end.
            const auto now = Clock::now();
            if (now - start >= std::chrono::seconds(1) && now - lastReport >= std::chrono::seconds(1)) {
                lastReport = now;
                progress(i + 1, o.battles);
            }
        }
    }
    summary.stopped = stopped();
    summary.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    summary.moves = ServerMatch3Model::Instance().movesPlayed - movesBefore;

    driver.onStep = nullptr;
    NotificationManager::Instance().Remove(kBattleEnd, onEnd);
    if (o.trace) {
        engine::EngineLog::AnyThreadMessage().Remove(draws);
        engine::EngineLog::SetStderrLevel("warning");
        for (std::size_t t = 0; t < std::size(kTypes); ++t) engine::EngineLog::SetStackTraceEnabled(kTypes[t], traced[t]);
    }
    ServerMatch3Manager::ReleaseBoard();
    driver.ReleaseBattle();
    return summary;
}

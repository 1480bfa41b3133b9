#include "battle/flow/RandomBattle.h"

#include "battle/flow/BattleServerModel.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "foundation/GameConfigManager.h"

void RandomBattle::InitRandomSeed(std::int64_t seed) {
    randomNum = 0;
    RandomSeed = seed;
    // Reseeded in place: a fresh stream from the seed, as a new one would be, without a new block
    // for every battle.
    if (recordRandom) recordRandom->setSeed(seed);
    else recordRandom = std::make_unique<XRandom>(seed);
}

XRandom& RandomBattle::unseededStream() {
    // A draw before any seeding (a rule run outside a battle) still gets a defined stream: seed 0.
    engine::EngineLog::Error("RandomBattle: draw before the stream was seeded; seeding with 0");
    InitRandomSeed(0);
    return *recordRandom;
}

namespace {
// The configuration record keeps its place for the whole run (a reread assigns into it), so the
// draw that asks it every time reads it through one look-up made at the first draw.
const GameConfigManager::GameConfig& config() {
    static const GameConfigManager::GameConfig& record = GameConfigManager::Instance();
    return record;
}
}  // namespace

void RandomBattle::logDraw(int r, int maxValue, const BattleRandomClass& randomType, std::span<const Param> msgParam) {
    log = engine::Format("使用随机==========> {0}. randResult:{1}, range:[{2}, {3}], info: {4}", randomNum, r, 0, maxValue,
                         randomType.builtStr(msgParam));
    engine::EngineLog::Error(log);
}

void RandomBattle::recordDraw(BattleServerModel& server, int reason) {
    server.SetBattleResultLog(BattleLogType::Random,
                              {reason, static_cast<std::int32_t>(static_cast<std::uint32_t>(RandomSeed)), randomNum});
}

int RandomBattle::GetRandomValue(int maxValue, const BattleRandomClass& randomType, std::span<const Param> msgParam) {
    ++randomNum;
    const int r = stream().nextInt(maxValue);
    if (config().IsFightingMsgLog) logDraw(r, maxValue, randomType, msgParam);
    // The log takes no entry while it is not pushed: such a draw asks the flag and makes no call.
    if (BattleServerModel& server = BattleServerModel::Instance(); server._isBattleLogPush) recordDraw(server, randomType.reason);
    return r;
}

int RandomBattle::GetRandomValue(int maxValue, const BattleRandomClass& randomType, std::span<const int> msgParam) {
    // Only the fighting log reads the values: they are made over into its kind for it alone.
    if (!config().IsFightingMsgLog) return GetRandomValue(maxValue, randomType, std::span<const Param>{});
    const std::vector<Param> params(msgParam.begin(), msgParam.end());
    return GetRandomValue(maxValue, randomType, std::span<const Param>(params));
}

int RandomBattle::GetRandomValue(int minValue, int maxValue) { return minValue + stream().nextInt(maxValue - minValue); }

int RandomBattle::GetRandomValueRun(int maxValue) {
    ++randomNum;
    return stream().nextInt(maxValue);
}

int RandomBattle::GetRandomValue() { return stream().nextInt(); }

#include "battle/board/LevelModel.h"

#include <cstdint>
#include <limits>
#include <string>

#include "battle/flow/RandomBattle.h"
#include "battle/simulator/SimulatorHooks.h"
#include "config/tables/ConfInitialBlock.h"
#include "engine/EngineLog.h"

void LevelModel::setWeights(std::array<int, 5> weights, const char* from) {
    std::int64_t sum = 0;
    for (int w : weights) sum += w;
    // All-zero weights would give the draw a bound of 0, which the stream refuses in the middle of
    // the board build, and weights past 2^31 a bound no draw can take: the board falls back to
    // equal weights instead.
    if (sum < 1 || sum > std::numeric_limits<int>::max()) {
        engine::EngineLog::Error(std::string("LevelModel.") + from + ": no colour has a weight; using equal weights");
        weights = {10, 10, 10, 10, 10};
    }
    probabilityList = weights;
    totalProbability = 0;
}

void LevelModel::SetElement(const std::vector<int>& colours) {
    std::array<int, 5> weights{0, 0, 0, 0, 0};
    for (int c : colours) {
        if (c >= 1 && c <= 5) weights[static_cast<std::size_t>(c - 1)] += 10;
        else engine::EngineLog::Warning("LevelModel.SetElement: colour " + std::to_string(c) + " is not a jewel colour");
    }
    setWeights(weights, "SetElement");
}

namespace {
// Weights 20 for the colours without a count; colour i takes the row its count names (counts 0
// and 1 both row 1). A missing row weighs 0 and is logged.
std::array<int, 5> initialBlockWeights(const std::vector<int>& heroCounts, bool allianceWar) {
    std::array<int, 5> weights{20, 20, 20, 20, 20};
    for (std::size_t i = 0; i < heroCounts.size() && i < weights.size(); ++i) {
        const int sn = heroCounts[i] > 1 ? heroCounts[i] : 1;
        const auto& row = ConfInitialBlock::Get(sn);
        if (!row) engine::EngineLog::Warning("LevelModel: ConfInitialBlock has no row " + std::to_string(sn));
        weights[i] = !row ? 0 : allianceWar ? row->InitialBlockRateAW : row->InitialBlockRate;
    }
    return weights;
}
}  // namespace

void LevelModel::SetElementPro(const std::vector<int>& heroCounts) {
    setWeights(initialBlockWeights(heroCounts, false), "SetElementPro");
}

void LevelModel::SetElementProAllianceWar(const std::vector<int>& heroCounts) {
    setWeights(initialBlockWeights(heroCounts, true), "SetElementProAllianceWar");
}

int LevelModel::getRandomNum(const BattleRandomClass& randomType, std::span<const BattleRandomClass::Param> msgParam) {
    if (totalProbability < 1) {
        totalProbability = 0;
        for (int w : probabilityList) totalProbability += w;
    }
    int r = RandomBattle::GetRandomValue(totalProbability, randomType, msgParam);
    for (std::size_t i = 0; i < probabilityList.size(); ++i) {
        if (r < probabilityList[i]) return static_cast<int>(i) + 1;
        r -= probabilityList[i];
    }
    return static_cast<int>(probabilityList.size());
}

void LevelModel::InstallSimulatorHooks() {
    SimulatorHooks::LevelModelGetRandomNum.Install(
        [](const BattleRandomClass& reason, std::span<const BattleRandomClass::Param> args) { return getRandomNum(reason, args); });
    SimulatorHooks::LevelModelSetElement.Install([](const std::vector<std::int32_t>& colours) { SetElement(colours); });
    SimulatorHooks::LevelModelSetElementPro.Install([](const std::vector<std::int32_t>& counts) { SetElementPro(counts); });
}

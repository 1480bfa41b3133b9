#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "battle/flow/BattleRandomType.h"

// Which of the five jewel colours a new jewel gets: one weight per colour, drawn by weight from the
// seeded stream so that the server makes the same jewels. Class-wide; the board set-up sets the
// weights once per battle by its kind.
class LevelModel {
public:
    inline static std::array<int, 5> probabilityList{10, 10, 10, 10, 10};
    // The cached sum of the weights; 0 means it is computed again at the next draw.
    inline static int totalProbability = 0;

    // Weights 0, then 10 more for every listed colour (1 to 5).
    static void SetElement(const std::vector<int>& colours);
    // Weights 20, then colour i takes the ConfInitialBlock weight of the row its hero count names.
    static void SetElementPro(const std::vector<int>& heroCounts);
    static void SetElementProAllianceWar(const std::vector<int>& heroCounts);

    static int getRandomNum(const BattleRandomClass& randomType, std::span<const BattleRandomClass::Param> msgParam);
    static int getRandomNum(const BattleRandomClass& randomType, std::initializer_list<BattleRandomClass::Param> msgParam) {
        return getRandomNum(randomType, std::span<const BattleRandomClass::Param>(msgParam.begin(), msgParam.size()));
    }
    // The simulator draws its jewels from these same weights: installs its three LevelModel hooks.
    static void InstallSimulatorHooks();

    static int getXlv(int) { return 7; }
    static int getYlv(int) { return 5; }
    static int getRandomLv(int) { return 5; }

private:
    static void setWeights(std::array<int, 5> weights, const char* from);
};

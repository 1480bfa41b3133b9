#pragma once
#include <string_view>

// Names of the player's resource tokens, the keys of the token counters and limits.
struct TokenType {
    static constexpr std::string_view Mineral = "Mineral";
    static constexpr std::string_view Food = "Food";
    static constexpr std::string_view Gem = "Gem";
    static constexpr std::string_view PveEnergy = "PveEnergy";
    static constexpr std::string_view RaidEnergy = "RaidEnergy";
    static constexpr std::string_view BossEnergy = "BossEnergy";
    static constexpr std::string_view Exp_Vip = "Exp_Vip";
    static constexpr std::string_view Recruit = "Recruit";
    static constexpr std::string_view Exp = "Exp";
};

#pragma once
// The month race's figures as its windows write them: whole numbers with group separators ("N0",
// a comma whatever the locale), "-" for a rank or score below 1, and the difficulty names.
#include <cstdint>
#include <string>

#include "engine/Format.h"

namespace month_race_text {

inline std::string N0(std::int64_t value) { return engine::Format("{0:N0}", value); }

// "-" below 1, else the number in "N0" (scores) or as plain digits (ranks).
inline std::string ScoreOrDash(std::int64_t score) { return score < 1 ? "-" : N0(score); }
inline std::string RankOrDash(std::int64_t rank) { return rank < 1 ? "-" : std::to_string(rank); }

inline const char* DifficultyKey(int difficulty) {
    if (difficulty == 1) return "special_team_rare_txt_001";
    if (difficulty == 2) return "special_team_epic_txt_001";
    return "special_team_legendary_txt_001";
}

}  // namespace month_race_text

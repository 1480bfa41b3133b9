#pragma once
// The class-wide members of the feature windows that the player-state handlers read by name
// ("Window_TroopLevelUpScript.ReturnTroopDatas"): each feature adds its own when it starts, and
// one reader answers the state layer's hook for all of them.
#include <any>
#include <functional>
#include <string>

namespace window_shared {
void Add(const std::string& member, std::function<std::any()> read);
}

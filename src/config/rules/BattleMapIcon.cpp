/*
 * Turns a map's ground name into an icon-set number through one shared hook, created at first use;
 * empty names never reach it.
 */
#include "config/rules/BattleMapIcon.h"

#include "config/tables/ConfBattleMap.h"

Hook<std::optional<int>(const std::string&)>& BattleMapIcon::IconTypeParse() {
    static Hook<std::optional<int>(const std::string&)> hook("IconType.Parse");
    return hook;
}

std::optional<int> BattleMapIcon::GroundIconType(const ConfBattleMap& map) {
    if (map.groundMap.empty()) return std::nullopt;
    return IconTypeParse()(map.groundMap);
}

#pragma once
#include <optional>
#include <string>

#include "foundation/Hook.h"

class ConfBattleMap;

// A battle map's `groundMap` names a value of the asset layer's icon-set enumeration. That
// enumeration lives with the assets, so the tables reach it through a parser the asset layer
// installs.
class BattleMapIcon {
public:
    // The icon-set value named `name`, or nothing for a name that is not one.
    static Hook<std::optional<int>(const std::string& name)>& IconTypeParse();
    // The icon set of the map's ground picture; nothing for an empty or unknown name (the data
    // must not hold one) or while no parser is installed.
    static std::optional<int> GroundIconType(const ConfBattleMap& map);
};

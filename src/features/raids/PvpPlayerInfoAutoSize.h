#pragma once
// The opponent's panel on the battle screen's top bar: head, avatar frame and pin, trophy rank
// badge, name and alliance, the name strip sized to the longer of the two texts.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/SceneObject.h"

struct PvpPlayerInfoAutoSize {
    static constexpr float UnitWidth = 12.0f;
    // No alliance name hides its line and lowers the name onto the strip's middle.
    static void SetContent(engine::SceneObject& panel, std::int32_t imageId, std::int64_t avatarInfo, std::int32_t medalLv,
                           const std::string& name, const std::optional<std::string>& allianceName);
    static void ReSize(engine::SceneObject& panel, int nameLength, int allianceLength);
};

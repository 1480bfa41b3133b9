#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The guide's progress as the server keeps it for the player: the last main-guide step reported
// and the feature guides done. Travels as the player's client settings string.
struct ClientSet {
    std::int32_t GuideId = 0;
    std::optional<std::vector<std::int32_t>> CompleteDedivaList;

    // Compact JSON, both keys always and in this order; an absent list is written empty.
    std::string ToJson() const;
    // None for an empty string or anything but a JSON object; missing keys read as 0 or empty.
    static std::optional<ClientSet> Parse(std::string_view text);
};

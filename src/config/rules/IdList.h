#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// Whether a list of row ids (passed levels, received boxes, removed heroes) holds one.
inline bool ContainsId(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

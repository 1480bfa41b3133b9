#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfSell.h"
#include "config/tables/ConfSummonGroups.h"

namespace fuzzconf {

// Feeds one input to the table decoder. The first byte picks a table (together they have every
// column type and both key types); the rest is the decoded file. Whatever the bytes, the table
// must end loaded or empty and unloaded.
inline bool DecodeOne(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return true;
    const std::vector<std::uint8_t> bytes(data + 1, data + size);
    engine::EngineLog::SetStderrLevel("none");  // refusals are expected by the thousand
    bool sound = true;
    auto run = [&](auto table) {
        using T = decltype(table);
        T::Clear();
        T::OnLoadFile(std::string(T::FileName), &bytes);
        sound = T::resLoaded || (T::array.empty() && T::dic.empty());
        sound = sound && T::array.size() == T::dic.size();
        T::Clear();
    };
    switch (data[0] % 4) {
    case 0: run(ConfSell{}); break;
    case 1: run(ConfSummonGroups{}); break;
    case 2: run(ConfConstants{}); break;
    default: run(ConfRelation{}); break;
    }
    return sound;
}

}  // namespace fuzzconf

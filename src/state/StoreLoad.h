#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLog.h"

// Builds the records of an init push for one JiaZai. A record whose config row is missing was
// logged by its builder and is left out here: the rest of the store still loads, and later
// updates find a loaded store.
template <class Record, class Wire, class Build, class Keep>
void BuildRecords(const Wire& list, std::vector<std::int32_t>& keys, std::vector<std::shared_ptr<Record>>& values,
                  Build build, Keep keep) {
    keys.reserve(static_cast<std::size_t>(list.size()));
    values.reserve(static_cast<std::size_t>(list.size()));
    for (const auto& entry : list) {
        if (!keep(entry)) continue;
        auto record = std::make_shared<Record>();
        if (!build(*record, entry)) continue;
        keys.push_back(record->ID);
        values.push_back(std::move(record));
    }
}

// One record built from a change push; null (the builder logged why) when its config row is missing.
template <class Record, class Wire, class Build>
std::shared_ptr<Record> BuildRecord(const Wire& entry, Build build) {
    auto record = std::make_shared<Record>();
    return build(*record, entry) ? record : nullptr;
}

/*
 * Turns the guide's progress record into the settings string and back, dropping values that do not
 * fit instead of failing.
 */
#include "features/missions/guide/ClientSet.h"

#include <nlohmann/json.hpp>

#include "engine/EngineLog.h"
#include "engine/JsonParse.h"

std::string ClientSet::ToJson() const {
    nlohmann::ordered_json out;
    out["GuideId"] = GuideId;
    out["CompleteDedivaList"] = CompleteDedivaList.value_or(std::vector<std::int32_t>{});
    return out.dump();
}

std::optional<ClientSet> ClientSet::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const nlohmann::json doc = engine::ParseJson(text);
    // Covers both text that did not parse and valid JSON of another kind, such as an array.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::EngineLog::Log("client settings string is not a JSON object: no guide record");
        return std::nullopt;
    }
    ClientSet set;
    // A number out of the int's range is absent, as a missing one is.
    if (auto id = doc.find("GuideId"); id != doc.end())
        if (const auto v = engine::JsonInt32(*id)) set.GuideId = *v;
    if (auto list = doc.find("CompleteDedivaList"); list != doc.end() && list->is_array()) {
        // Made before the loop, so an empty array gives an empty list, not an absent one. Entries
        // that are not a fitting integer are skipped.
        set.CompleteDedivaList.emplace();
        for (const auto& v : *list)
            if (const auto done = engine::JsonInt32(v)) set.CompleteDedivaList->push_back(*done);
    }
    return set;
}

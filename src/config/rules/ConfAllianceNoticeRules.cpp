/*
 * Builds the chat text of an alliance message: the JSON content is parsed and checked, its type
 * picks a table row, and the row's text key is localised with the parameters. Attacker lists take
 * their own path, one line per entry. Content that cannot be used ends as an empty string, so a
 * caller need not handle errors.
 */
#include <vector>

#include <nlohmann/json.hpp>

#include "config/rules/RuleMiss.h"
#include "config/tables/ConfAllianceNotice.h"
#include "engine/Format.h"
#include "engine/JsonParse.h"
#include "foundation/TimeHelper.h"

namespace {

using Json = nlohmann::json;

// A parameter as the text a placeholder shows: a string as it stands, anything else as JSON.
std::string ParamText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

std::string Localise(const std::string& key, const std::vector<engine::FormatArg>& args) {
    return TimeHelper::GetLanguageText(key, args);
}

}  // namespace

std::string ConfAllianceNotice::FormatMessage(std::string_view content, bool lineBreaks) {
    std::string error;
    const Json message = engine::ParseJson(content, &error);
    if (message.is_discarded()) {
        // The reason in place of the text, which can be a whole chat frame long.
        RuleMiss::Log("alliance message without a type: " + error);
        return {};
    }
    if (!message.is_object() || !message.contains("type") || !message["type"].is_string()) {
        RuleMiss::Log("alliance message without a type: " + std::string(content));
        return {};
    }
    const std::string type = message["type"].get<std::string>();
    // A type without a row ends quietly, while malformed content above is logged.
    const auto& row = Get(type);
    if (row == nullptr) return {};

    // The static empty array lets the reference below bind to either operand without copying the
    // message's parameters. Missing or non-array parameters thus read as none.
    static const Json kNoParams = Json::array();
    const auto paramsAt = message.find("params");
    const Json& params = paramsAt != message.end() && paramsAt->is_array() ? *paramsAt : kNoParams;

    if (type == "TitanAttacker" || type == "WarAttacker") {
        std::string text = Localise(row->notice, {});
        int place = 0;
        for (const Json& attacker : params) {
            // Counted before the skip, so an attacker keeps its place in the list: if the first of
            // two entries is empty, the second is still shown as number 2.
            ++place;
            if (!attacker.is_object() || attacker.empty()) continue;
            const auto name = attacker.find("name");
            const auto damage = attacker.find("damage");
            if (lineBreaks) text += "<br>";
            // A missing name or damage becomes an empty text, keeping the three arguments in their
            // positions.
            text += Localise("alliance_notice_damage_007",
                             {place, name != attacker.end() ? ParamText(*name) : std::string(),
                              damage != attacker.end() ? ParamText(*damage) : std::string()});
        }
        return text;
    }

    // The limit applies only here; attacker lists returned above and may be longer.
    if (params.size() > 3) return {};
    std::vector<engine::FormatArg> args;
    for (const Json& param : params) args.emplace_back(ParamText(param));
    return Localise(row->notice, args);
}

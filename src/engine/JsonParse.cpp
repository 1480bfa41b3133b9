#include "engine/JsonParse.h"

namespace engine {

namespace {
struct TooDeep {};
}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string* error) {
    // The callback sees each container before it opens, with the number already open: refusing
    // there stops the parse before the deep part is ever built.
    const nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= JsonDepthLimit) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, limit);
    } catch (const TooDeep&) {
        if (error) *error = "nested deeper than " + std::to_string(JsonDepthLimit) + " levels";
    } catch (const nlohmann::json::exception& e) {
        // A parse error, and an out_of_range for a number beyond a double ("1e400"), which the
        // parser throws even where it reports syntax errors quietly.
        if (error) *error = std::string("not valid JSON: ") + e.what();
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

std::optional<std::int32_t> JsonInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(INT32_MAX)) return static_cast<std::int32_t>(v);
        return std::nullopt;
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace engine

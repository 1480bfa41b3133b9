#pragma once
// The one way a JSON document from outside the program (server messages, store replies) or from a
// data file (view templates, packaged tables) becomes a tree.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of arrays and objects a document may have. Everything that walks a tree
// afterwards (dump, copies, recursive readers) recurses once per level, so a document from
// outside nested thousands deep would overflow the stack there; no real document comes near this.
inline constexpr int JsonDepthLimit = 256;

// The document, or a discarded value (is_discarded()) when the text is not JSON or nests deeper
// than JsonDepthLimit; `error`, when given, then says which. Never throws: the caller logs the
// refusal with what it was reading.
nlohmann::json ParseJson(std::string_view text, std::string* error = nullptr);

// An integer value that fits 32 bits; none for any other value, a number out of that range
// included: its low bits would read as some other, valid-looking figure.
std::optional<std::int32_t> JsonInt32(const nlohmann::json& value);

}  // namespace engine

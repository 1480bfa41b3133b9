#pragma once
// The one way a tree becomes text for a peer or a file. A string the tree holds may come from
// outside (a name from the server, a token, an account id): nlohmann's strict writer throws on
// invalid UTF-8, which would drop the whole request, so invalid sequences become U+FFFD instead.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

template <class Json>
std::string WriteJson(const Json& doc) {
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine

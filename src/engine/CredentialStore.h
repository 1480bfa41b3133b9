#pragma once
// Small secrets by name (login tokens, a developer password), kept in a file
// that only the current user can read or write. No value ever reaches the log.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
public:
    // The file; by default "credentials" in the persistent data folder.
    static void SetPath(const std::string& path);
    static std::string Path();

    static std::optional<std::string> Get(std::string_view key);
    static bool Has(std::string_view key) { return Get(key).has_value(); }
    // Each change is written through at once; false (and a logged error,
    // naming only the key) when the file could not be written.
    static bool Set(std::string_view key, std::string_view value);
    static bool Delete(std::string_view key);
};

}  // namespace engine

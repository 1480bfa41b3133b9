#pragma once
#include <optional>
#include <string>
#include <string_view>

// Text resources packaged with the application ("GameConfig", "DeviceInfo"), found by name in the
// packaged data folder.
class TextResources {
public:
    // The text of "<name>.json", "<name>.txt" or "<name>" in the packaged folder, in that order of
    // preference; nullopt when none exists.
    static std::optional<std::string> Load(std::string_view name);
};

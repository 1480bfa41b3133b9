/*
 * Vets a name before it is joined to a folder: character checks first, then each part between
 * slashes. Checked logs a refused name and returns it as empty.
 */
#include "config/rules/AssetName.h"

#include <algorithm>
#include <string>

#include "config/rules/RuleMiss.h"

bool AssetName::IsSafe(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find(':') != std::string_view::npos) {
        return false;
    }
    for (char c : name) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    // Whole parts are compared, so "a/.." fails and "a/..b" passes; the last part is tested too,
    // because a missing slash gives the text's end.
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string_view AssetName::Checked(std::string_view name, std::string_view what) {
    if (name.empty() || IsSafe(name)) {
        return name;
    }
    RuleMiss::Log(std::string(what) + ": asset name \"" + std::string(name) + "\" leaves the asset folders");
    return {};
}

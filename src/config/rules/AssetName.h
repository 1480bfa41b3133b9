#pragma once
#include <string_view>

// Asset names come from table rows, which arrive with downloaded data. A name is joined to an
// asset folder by the loaders, so it must stay a plain relative name inside that folder.
class AssetName {
public:
    // Relative, no ".." part, no drive or root, no backslash and no control character.
    // The empty name is not safe: callers treat it as "none" before asking.
    static bool IsSafe(std::string_view name);

    // The name when safe; otherwise the empty text ("none"), with one log line naming the column.
    static std::string_view Checked(std::string_view name, std::string_view what);
};

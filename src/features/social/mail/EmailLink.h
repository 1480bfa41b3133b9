#pragma once
#include <string>

// Links the server puts in mail (and in the other social texts) open in the system browser only
// when they are web links: the id goes into "{0}" URL-encoded and literally, never through a
// format call, and any other scheme is refused with a log line.
struct EmailLink {
    // The link as it would open, or "" when it must not open (empty after trimming, not http(s)).
    static std::string Resolve(const std::string& link, const std::string& playerId);
    // Resolves and opens; false when nothing was opened.
    static bool Open(const std::string& link, const std::string& playerId);
};

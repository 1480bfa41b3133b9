/*
 * Turns a link from server text into an address that may be opened, and opens it. Open leaves
 * every check to Resolve, so an empty string is the one sign of refusal that passes between them.
 */
#include "features/social/mail/EmailLink.h"

#include <cctype>
#include <cstdio>

#include "engine/Application.h"
#include "engine/EngineLog.h"

namespace {

std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

// Works byte by byte, so one UTF-8 character outside ASCII can become several escapes; "a b" gives
// "a%20b".
std::string UrlEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

bool IsWebLink(const std::string& link) {
    std::string head;
    for (char c : link.substr(0, 8)) head += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

std::string EmailLink::Resolve(const std::string& link, const std::string& playerId) {
    std::string url = Trim(link);
    if (url.empty()) return {};
    if (!IsWebLink(url)) {
        engine::EngineLog::Warning("mail link refused, not a web link: " + url);
        return {};
    }
    const std::string id = UrlEncode(playerId);
    // The search resumes behind the inserted id, so inserted text is not scanned again:
    // "a={0}&b={0}" with id 7 becomes "a=7&b=7".
    for (std::size_t at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + id.size()))
        url.replace(at, 3, id);
    return url;
}

bool EmailLink::Open(const std::string& link, const std::string& playerId) {
    const std::string url = Resolve(link, playerId);
    if (url.empty()) return false;
    engine::Application::OpenURL(url);
    return true;
}

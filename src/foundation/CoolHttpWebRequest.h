#pragma once
#include <string>

#include "engine/Component.h"

// Posts its text once, synchronously, when it is created, and writes the reply to the log. The
// client never places it; a scene that does gives the text, and the address it goes to.
class CoolHttpWebRequest : public engine::Copyable<CoolHttpWebRequest> {
public:
    // The agreed service address; the built-in value only marks where it goes.
    std::string serviceUrl = "协商好的Url地址";
    std::string json;

    // The reply as text; an HTTP error status gives "H" and its reply. A failure without a
    // reply (refused, unresolved, timed out) throws.
    static std::string GetResponseData(const std::string& body, const std::string& url);

    static constexpr int ResponseTimeoutMs = 90000;

protected:
    void Awake() override;
};

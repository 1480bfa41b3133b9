// What the player and the log are told when the server refuses a request, or answers it with a
// record the client cannot use: the log line names the reply and the reason, and a floating tip
// says the request failed. Nothing else changes, so the player can go on or ask again.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class RefusalTip {
public:
    // The tip of a refusal whose reply names no reason of its own.
    static constexpr std::string_view kFailed = "request_failed_tips_001";
    // The tip of a success that the client cannot show.
    static constexpr std::string_view kUnusable = "request_failed_tips_002";

    // Logs "<reply> refused, error code <code>" and floats the tip.
    static void Refused(std::string_view reply, std::int32_t errorCode, std::string_view tipKey = kFailed);
    // Floats the tip alone, for a refusal its caller has logged in its own words.
    static void Tell(std::string_view tipKey = kFailed);
    // The same for a reply that carries no code.
    static void Refused(std::string_view reply);
    // Logs "<reply>: <why>" as a warning and floats the tip.
    static void Unusable(std::string_view reply, std::string_view why, std::string_view tipKey = kUnusable);

    // Where the tip goes instead of the tip manager, for a handler tested without the interface.
    inline static std::function<void(std::string_view tipKey)> Shown;
};

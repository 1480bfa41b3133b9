#pragma once
#include <cstdint>
#include <string>

// The rules a player's name must keep, shared by the set-name and rename windows: the limits of
// "PLAYER_NAME_CHARACTER_NUMBER" ("min,max"), the weighted length the input's limiter keeps under
// the maximum, and the confirm checks (the minimum in UTF-16 units, then the blocked words).
struct NameRules {
    enum class Verdict { Ok, TooShort, Forbidden };

    struct Limits {
        std::int32_t min = 0, max = 0;
    };
    static Limits GetLimits();

    // Trims `name` in place (the field shows the trimmed text), then checks it.
    static Verdict Confirm(std::string& name, const Limits& limits);
    // The text of the failure dialog's message.
    static const char* MessageKey(Verdict verdict);

    // The avatar word of a frame and a pin: frame in bits 32..47, pin in 48..63. Both are masked
    // to 16 bits, so an out-of-range frame cannot spill into the pin.
    static std::int64_t PackAvatar(std::int32_t frameSn, std::int32_t pinSn);
};

#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include "config/rules/RuleMath.h"

// How a gift pop-up counts its pack's time down. The server's end times are milliseconds; the
// clock is whole server seconds. Most pop-ups scale the milliseconds as a double and truncate the
// difference, so 0 shows from one second before to one second after the end; the multi-offer and
// confirm-style ones drop the milliseconds first. A negative remainder closes the pop-up, which
// refreshes only on frames whose number is a multiple of its step.
struct GiftCountDown {
    bool wholeSeconds = false;
    int everyFrames = 30;

    static constexpr GiftCountDown Frame() { return {false, 30}; }
    static constexpr GiftCountDown MultiOffer() { return {true, 10}; }
    static constexpr GiftCountDown ConfirmStyle() { return {true, 10}; }
    static constexpr GiftCountDown Newbie() { return {false, 1}; }

    // In 64 bits and held at the int32 ends, so an end far ahead stays ahead instead of wrapping
    // below 0 and closing the pop-up.
    std::int32_t Remaining(std::int64_t dispearTimeMs, std::int64_t now) const {
        if (wholeSeconds) return Clamp32(dispearTimeMs / 1000 - now);
        const double left = static_cast<double>(dispearTimeMs) * 0.001 - static_cast<double>(now);
        if (!(left < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
        if (left <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(left);
    }
    // The seconds to show; none when the pop-up closes.
    std::optional<std::int32_t> Shown(std::int64_t dispearTimeMs, std::int64_t now) const {
        const std::int32_t left = Remaining(dispearTimeMs, now);
        if (left < 0) return std::nullopt;
        return left;
    }
    bool Due(int frameCount) const { return everyFrames <= 1 || frameCount % everyFrames == 0; }
};

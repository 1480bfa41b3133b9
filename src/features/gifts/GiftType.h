#pragma once

#include "config/tables/ConfSell.h"

// The kinds of gift pack (`ConfSell.type`); the HUD's gift buttons are keyed by them.
using GiftType = ConfSell::GiftType;
// The HUD's buttons of events that are not packs, and no kind.
inline constexpr GiftType kNoGift{0};
inline constexpr GiftType kPointsStore{1100};
inline constexpr GiftType kActivityTarot{10001};

// The calendar activities; the lucky wheel's slots arrive as one too.
enum class ActivityType : int {
    ChristmasGift = 1001,
    CommonCalendarGift = 1003,
    SevenDaysGift = 1005,
    NewLoginGift = 1006,
    FirstRechargeGift = 1007,
    WheelSurfActivity = 1008,
};

// The gift type of a calendar activity; None for the wheel and for any other value.
constexpr GiftType GetActivityGiftType(ActivityType type) {
    switch (type) {
        case ActivityType::ChristmasGift: return GiftType::ChristmasGift;
        case ActivityType::CommonCalendarGift: return GiftType::CalendarGift;
        case ActivityType::SevenDaysGift: return GiftType::SenvenDaysGift;
        case ActivityType::NewLoginGift: return GiftType::NewLoginGift;
        case ActivityType::FirstRechargeGift: return GiftType::FirstRechargeGift;
        case ActivityType::WheelSurfActivity: break;
    }
    return kNoGift;
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Hook.h"

// One reward entry as the list rows show it: id, count, the icon set it is drawn from, its icon
// and how many the player already holds.
struct QingQiuJiChuShuJu {
    // Icon sets of the entries' kinds.
    static constexpr std::int32_t TroopsIcon = 7;
    static constexpr std::int32_t YXIcon = 9;
    static constexpr std::int32_t Token = 18;
    static constexpr std::int32_t Item = 19;

    std::int32_t ListID = 0;
    std::int32_t NeedNum = 0;
    std::int32_t IconType = 0;
    std::string IconName;
    std::int32_t HaveNum = 0;
    friend bool operator==(const QingQiuJiChuShuJu&, const QingQiuJiChuShuJu&) = default;
};

// Drop rows turned into reward entries for the mission and growth-fund rows.
class DiaoLuoZhushou {
public:
    // The player's amount of a resource type (iconType Token) or the bag count of an item
    // (iconType Item). The player and bag models install it.
    static Hook<std::int32_t(std::int32_t iconType, std::int32_t id)>& HaveNum();

    // The fixed entries of drop `sn`; empty without the row.
    static std::vector<QingQiuJiChuShuJu> GetQingQiuJiChuShuJu(std::int32_t sn);
    // The random item entries of drop `sn` (its `item5DropID` row); empty when there are none.
    static std::vector<QingQiuJiChuShuJu> GetQingQiuJiChuSuijiDaojuShuJu(std::int32_t sn);
    // What a daily mission's or daily chest's tip lists: the random item entries, or the fixed
    // entries when there are none.
    static std::vector<QingQiuJiChuShuJu> GetDailyTipEntries(std::int32_t sn);
};

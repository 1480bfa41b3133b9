#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Hook.h"

// One reward entry as the list rows show it: id, count, the icon set it is drawn from, its icon
// and how many the player held when it was made (it is not refreshed afterwards).
struct QingQiuJiChuShuJu {
    // Icon sets of the entries' kinds; another set is allowed and gets no icon name.
    static constexpr std::int32_t TroopsIcon = 7;
    static constexpr std::int32_t YXIcon = 9;
    static constexpr std::int32_t Token = 18;
    static constexpr std::int32_t Item = 19;
    static constexpr std::int32_t Equip = 31;
    static constexpr std::int32_t HeroPhoto = 38;
    static constexpr std::int32_t HeadBgIcon = 40;
    static constexpr std::int32_t HeadPinIcon = 41;

    QingQiuJiChuShuJu() = default;
    // An entry of a thing: its icon name and the player's holding are worked out at once.
    QingQiuJiChuShuJu(std::int32_t listID, std::int64_t needNum, std::int32_t type);
    QingQiuJiChuShuJu(std::int32_t listID, std::int64_t needNum, std::int32_t type, std::string iconName,
                      std::int32_t haveNum)
        : ListID(listID), NeedNum(needNum), IconType(type), IconName(std::move(iconName)), HaveNum(haveNum) {}

    // The icon of ListID in a set (the config row's icon column; empty without the row).
    std::string GetIconName(std::int32_t type) const;
    // The player's holding of ListID: a resource's amount or an item's bag count; 0 for other sets.
    std::int32_t GetCurIconShuLiang(std::int32_t type) const;

    std::int32_t ListID = 0;
    // The amount whole: a reward past 2^31 (gems from a mail) is shown as sent.
    std::int64_t NeedNum = 0;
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
};

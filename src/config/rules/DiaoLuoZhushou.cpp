/*
 * Turns drop rows into reward entries ready for display. Both list calls look up the drop row by
 * id and pass its bonuses through one conversion, where the entry's constructor takes the icon
 * name from the matching config table and the held count from the HaveNum hook. The counts
 * therefore depend on what is installed in that hook when the list is built.
 */
#include "config/rules/DiaoLuoZhushou.h"

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfHeadPhoto.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"

namespace {

// The pointer to member picks the text column, so one lookup serves tables whose icon columns have
// different names.
template <class Table>
std::string IconOf(std::int32_t id, const ConfText Table::*column) {
    const auto& row = Table::Get(id);
    return row ? std::string((*row).*column) : std::string();
}

QingQiuJiChuShuJu EntryOf(const ConfDrops::Bonus& bonus) {
    switch (bonus.type) {
        case ConfDrops::BonusResource: return {bonus.amountType, bonus.amount, QingQiuJiChuShuJu::Token};
        case ConfDrops::BonusItem: return {bonus.amountType, bonus.amount, QingQiuJiChuShuJu::Item};
        case ConfDrops::BonusHero: return {bonus.amountType, bonus.amount, QingQiuJiChuShuJu::YXIcon};
        case ConfDrops::BonusTroop: return {bonus.amountType, bonus.amount, QingQiuJiChuShuJu::TroopsIcon};
        // An unlisted bonus kind takes the five-argument constructor: it keeps its id and amount
        // but causes no icon lookup and no hook call.
        default: return QingQiuJiChuShuJu(bonus.amountType, bonus.amount, 0, std::string(), 0);
    }
}

std::vector<QingQiuJiChuShuJu> EntriesOf(const std::vector<ConfDrops::Bonus>& bonuses) {
    std::vector<QingQiuJiChuShuJu> out;
    out.reserve(bonuses.size());
    for (const auto& bonus : bonuses) out.push_back(EntryOf(bonus));
    return out;
}

}  // namespace

// Members are initialised in the order the struct declares them, not in the order of this list.
// Both lookups read ListID, so it must stay declared before IconName and HaveNum.
QingQiuJiChuShuJu::QingQiuJiChuShuJu(std::int32_t listID, std::int64_t needNum, std::int32_t type)
    : ListID(listID), NeedNum(needNum), IconType(type), IconName(GetIconName(type)), HaveNum(GetCurIconShuLiang(type)) {}

std::string QingQiuJiChuShuJu::GetIconName(std::int32_t type) const {
    switch (type) {
        case TroopsIcon: return IconOf(ListID, &ConfTroops::card);
        case YXIcon: return IconOf(ListID, &ConfHero::icon);
        case Token: return IconOf(ListID, &ConfGameResource::resIcon);
        case Item: return IconOf(ListID, &ConfItem::icon);
        case Equip: return IconOf(ListID, &ConfEquip::icon);
        case HeroPhoto:
        case HeadBgIcon:
        case HeadPinIcon: return IconOf(ListID, &ConfHeadPhoto::image);
        default: return {};
    }
}

std::int32_t QingQiuJiChuShuJu::GetCurIconShuLiang(std::int32_t type) const {
    return type == Token || type == Item ? DiaoLuoZhushou::HaveNum()(type, ListID) : 0;
}

// The local static is built on first use, so a caller that installs the hook during start-up still
// finds it constructed.
Hook<std::int32_t(std::int32_t, std::int32_t)>& DiaoLuoZhushou::HaveNum() {
    static Hook<std::int32_t(std::int32_t, std::int32_t)> hook("DiaoLuoZhushou.HaveNum");
    return hook;
}

std::vector<QingQiuJiChuShuJu> DiaoLuoZhushou::GetQingQiuJiChuShuJu(std::int32_t sn) {
    const auto& row = ConfDrops::Get(sn);
    return row ? EntriesOf(row->FixedEntries()) : std::vector<QingQiuJiChuShuJu>{};
}

std::vector<QingQiuJiChuShuJu> DiaoLuoZhushou::GetQingQiuJiChuSuijiDaojuShuJu(std::int32_t sn) {
    const auto& row = ConfDrops::Get(sn);
    return row ? EntriesOf(row->RandomItemEntries()) : std::vector<QingQiuJiChuShuJu>{};
}

#include "config/rules/DiaoLuoZhushou.h"

#include "config/tables/ConfDrops.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfTroops.h"

namespace {

template <class Table>
std::string IconOf(std::int32_t id, const std::string Table::*column) {
    const auto& row = Table::Get(id);
    return row ? (*row).*column : std::string();
}

QingQiuJiChuShuJu EntryOf(const ConfDrops::Bonus& bonus) {
    QingQiuJiChuShuJu entry;
    entry.ListID = bonus.amountType;
    entry.NeedNum = bonus.amount;
    switch (bonus.type) {
        case ConfDrops::BonusResource:
            entry.IconType = QingQiuJiChuShuJu::Token;
            entry.IconName = IconOf(bonus.amountType, &ConfGameResource::resIcon);
            entry.HaveNum = DiaoLuoZhushou::HaveNum()(entry.IconType, entry.ListID);
            break;
        case ConfDrops::BonusItem:
            entry.IconType = QingQiuJiChuShuJu::Item;
            entry.IconName = IconOf(bonus.amountType, &ConfItem::icon);
            entry.HaveNum = DiaoLuoZhushou::HaveNum()(entry.IconType, entry.ListID);
            break;
        case ConfDrops::BonusHero:
            entry.IconType = QingQiuJiChuShuJu::YXIcon;
            entry.IconName = IconOf(bonus.amountType, &ConfHero::icon);
            break;
        case ConfDrops::BonusTroop:
            entry.IconType = QingQiuJiChuShuJu::TroopsIcon;
            entry.IconName = IconOf(bonus.amountType, &ConfTroops::card);
            break;
        default:
            break;
    }
    return entry;
}

std::vector<QingQiuJiChuShuJu> EntriesOf(const std::vector<ConfDrops::Bonus>& bonuses) {
    std::vector<QingQiuJiChuShuJu> out;
    out.reserve(bonuses.size());
    for (const auto& bonus : bonuses) out.push_back(EntryOf(bonus));
    return out;
}

}  // namespace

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

std::vector<QingQiuJiChuShuJu> DiaoLuoZhushou::GetDailyTipEntries(std::int32_t sn) {
    auto entries = GetQingQiuJiChuSuijiDaojuShuJu(sn);
    return entries.empty() ? GetQingQiuJiChuShuJu(sn) : entries;
}

/*
 * Adds up six equipment attributes over pieces of gear, reading each piece's stats from its config
 * row. SetValue walks a list and hands every piece to Add, which accumulates into the public
 * fields, and Of reads a sum back by kind number. Nothing here resets the fields, so a second
 * SetValue on the same object adds on top of the first.
 */
#include "state/HeroEquipProperty.h"

#include "config/rules/RuleMath.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "protocol/schema/records.pb.h"

void HeroEquipProperty::SetValue(const google::protobuf::RepeatedPtrField<msg::DEquipInfo>* dEquipInfos) {
    // A null list leaves the sums as they are.
    if (dEquipInfos == nullptr) return;
    for (const msg::DEquipInfo& piece : *dEquipInfos) Add(piece);
}

void HeroEquipProperty::Add(const msg::DEquipInfo& piece) {
    auto equip = ConfEquip::Get(piece.configid());
    if (!equip) return;
    // A missing affix row does not drop the piece: the stat call then receives a null affix.
    auto affix = ConfEquipAffix::Get(piece.affix());
    // The order here must match the cases in Of: kind 1 is slot 0, kind 6 is slot 5.
    std::int32_t* sums[] = {&EquipAtk, &EquipDef, &EquipCrit, &EquipHp, &EquipAccur, &EquipMana};
    // A piece's value is held at the int's top already; the sum of six such pieces is held there too.
    for (int kind = 1; kind <= 6; ++kind)
        *sums[kind - 1] = Clamp32(std::int64_t{*sums[kind - 1]} +
                                  equip->GetEquipStat(kind, affix.get(), piece.rank(), piece.level(), piece.basepro(),
                                                      piece.affixpro(), 0.0f));
}

std::int32_t HeroEquipProperty::Of(std::int32_t kind) const {
    switch (kind) {
        case 1: return EquipAtk;
        case 2: return EquipDef;
        case 3: return EquipCrit;
        case 4: return EquipHp;
        case 5: return EquipAccur;
        case 6: return EquipMana;
        default: return 0;
    }
}

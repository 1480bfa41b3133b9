#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UiGeometry.h"
#include "foundation/ShuJuZiDian.h"
#include "protocol/schema/equipment.pb.h"
#include "protocol/schema/records.pb.h"
#include "state/HeroEquipProperty.h"

class ConfEquip;
class ConfEquipAffix;
class ConfEquipUpLevel;
class ConfClass;

// The six kinds split into what the equipment row with its base roll gives and what the affix
// row with its affix roll gives.
class EquipAffixProperty {
public:
    std::int32_t BaseAtk = 0, BaseDef = 0, BaseCrit = 0, BaseHp = 0, BaseAccur = 0, BaseMana = 0;
    std::int32_t AffixAtk = 0, AffixDef = 0, AffixCrit = 0, AffixHp = 0, AffixAccur = 0, AffixMana = 0;
};

// One equipment piece, built whole from the server's record and its config rows.
class EquipData {
public:
    msg::DEquipInfo Deuip;
    std::int32_t ID = 0;
    std::shared_ptr<const ConfEquip> ConfEquipData;
    std::shared_ptr<const ::ConfEquipAffix> ConfAffix;
    std::string Name;
    std::shared_ptr<const ::ConfEquipUpLevel> ConfEquipUpLevel;
    std::shared_ptr<const ::ConfClass> ConfClass;
    bool IsLock = false;
    bool IsNew = false;
    std::int32_t Star = 0;
    std::int32_t Level = 0;
    std::int32_t LastEquipLevel = 0;
    std::int32_t FightNum = 0;
    HeroEquipProperty EquipProperty;
    EquipAffixProperty EquipAndAffixProperty;
    std::int32_t EquipAttributeColor = 0;

    // False, with a log, when the piece's equipment row is missing: no record results.
    bool InitData(const msg::DEquipInfo& dEquip);
    void SetLevel();
    void SetEquipValue();
    void SetEquipAndAffixValue(const ConfEquip& confEquip, const ::ConfEquipAffix* confAffix);
    std::int32_t GetPower(std::int32_t rank) const;
    std::int32_t GetSumAttribute() const;
    void ClearNewState() { IsNew = false; }
    // The lowest normal team of the hero wearing the piece; the largest int when no hero wears it
    // or its wearer is in no team.
    static std::int32_t TeamSort(const EquipData& piece);
    // The hero who wears the piece, 0 when none does.
    static std::int32_t WearerId(std::int32_t pieceId);

    // Base part of one kind (classA 1..6) with the base roll; affix part with the affix roll.
    static std::int32_t GetConfEquipValue(std::int32_t kind, const ConfEquip* row, std::int32_t rank,
                                          std::int32_t level, float basePro);
    static std::int32_t GetConfAffixValue(std::int32_t kind, const ::ConfEquipAffix* affix,
                                          const std::vector<int>& titleLv, std::int32_t rank, std::int32_t level,
                                          float affixPro);
};

// The equipment pieces by instance id, with the grading of a piece's rolled main attribute.
class EquipModel : public ShuJuZiDian<std::int32_t, std::shared_ptr<EquipData>> {
public:
    static EquipModel& Instance();

    void ClearNewState();
    std::vector<std::shared_ptr<EquipData>> GetEquipsClassA(std::int32_t classa) const;
    // The equip and unequip replies change nothing here: the pieces arrive as an update push.
    void OnSCEquipHeroUp(const msg::SCEquipHeroUp&) {}
    void OnSCEquipHeroDown(const msg::SCEquipHeroDown&) {}

    static std::int32_t SetEquipAttributeColor(const msg::DEquipInfo& dEquipInfo, const HeroEquipProperty& equipProperty,
                                               const ConfEquip& confEquip, std::int32_t Equiptype);
    static std::int32_t SetEquipInt(const EquipData& equipData, std::string_view strType);
    static engine::Color SetEquipColor(const EquipData& equipData, std::string_view strType);
};

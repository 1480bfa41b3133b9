#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "protocol/schema/records.pb.h"
#include "state/HeroEquipProperty.h"

class ConfHero;
class ConfHeroUpLevel;
class ConfClass;
class ConfTalentClassRelation;
class ConfEquip;
class ConfEquipAffix;
class TroopData;

enum class CkickType : std::int32_t { None = 0, HeroDetails = 1, EquipShow = 2 };

// One hero: the server's record with its config rows and what screens, teams and battles read of
// it. Values are single-precision with the truncation points of the game's formulas; the record
// is built whole and replaced, never patched.
class HeroData {
public:
    msg::DHero Dhero;
    std::int32_t ID = 0;
    bool IsLock = false;
    std::string Name;
    std::int32_t HeroLevel = 0;
    std::int32_t LastHeroLevel = 0;
    std::int32_t FightNum = 0;
    std::int32_t Attack = 0, Defence = 0, Hp = 0;
    std::optional<HeroEquipProperty> EquipProperty;
    std::int32_t CurHp = 0;
    std::int32_t TeamCost = 0;
    std::shared_ptr<const ::ConfHero> ConfHero;
    std::shared_ptr<const ::ConfHeroUpLevel> ConfHeroUpLevel;
    std::shared_ptr<const ::ConfClass> ConfClass;
    std::shared_ptr<const ::ConfTalentClassRelation> ConfTalentClassRelation;
    CkickType isCkickType = CkickType::None;
    std::shared_ptr<TroopData> carryTroop;
    bool IsNew = false;
    std::int32_t passiveSkillId = 0, passiveSkillLevel = 0;
    bool IsHaveFamily = false;
    // The pieces the hero wears (own heroes only): null for other players' and display heroes.
    const google::protobuf::RepeatedPtrField<msg::DEquipInfo>* dEquipInfos = nullptr;

    HeroData() = default;
    HeroData(const HeroData&) = delete;
    HeroData& operator=(const HeroData&) = delete;

    // Each builder answers false, with a log, when the hero's config row is missing: the record
    // is then unusable and a store must skip it.
    bool InitData(msg::DHero dHero);
    bool InitData(msg::DHero dHero, std::int32_t troopSn, std::int32_t troopLevel);
    bool InitAllianceWarData(msg::DHero dHero, std::int32_t troopSn, std::int32_t troopLevel, std::int32_t curHp);
    bool InitDataBySn(std::int32_t id, std::int32_t level, std::int32_t rank);

    void RefreshHeroData();
    void ClearNewState() { IsNew = false; }
    void SetLevel();
    void InitTalentPro();
    std::int32_t GetPower(std::int32_t rank, std::int32_t skilllv) const;
    std::int32_t GetTeamCost(std::int32_t rank) const;
    static std::int32_t GetEquipLevel(const msg::DEquipInfo& equipInfo, const ::ConfEquip& confEquip);
    static float geEquipBasePower(const ::ConfEquip& confEquip, float basePro);
    static float geEquipBaseAffixPower(const ::ConfEquip& confEquip, const ::ConfEquipAffix* confEquipAffix,
                                       float affixPro);
    static std::int32_t TeamSort(const HeroData& heroData);

    // The hero's config row, read by the builders and the team and hero screens.
    static std::shared_ptr<const ::ConfHero> HeroRow(std::int32_t confId);

private:
    bool setRows(std::int32_t confId, std::int32_t rank, std::int32_t level);
    void computeValues();
    void setPropertyValue();
    void setEquipValue();
    void setPassiveSkill();
    std::int64_t equipPower() const;
};

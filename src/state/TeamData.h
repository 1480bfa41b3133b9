#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/schema/records.pb.h"
#include "state/SlotMap.h"

class HeroData;
class TroopData;

enum class TeamType : std::uint8_t {
    MonthNormalTeam = 101,
    MonthDiffTeam = 102,
    MonthLegendTeam = 103,
    AllianceBattleDefTeam = 201,
    AllianceBattleAtkTeam = 202,
};

// One team: five slots of hero and troop, and the battle items it carries. A troop id below 6 is
// the default troop of that colour, which the server knows as no troop (0).
class TeamData {
public:
    explicit TeamData(std::int32_t id) : teamId(id) {}
    TeamData(const TeamData&) = default;

    const std::int32_t teamId;
    SlotMap heroDict;
    SlotMap troopDict;
    std::vector<std::int32_t> itemList;

    void SetTeamInfo(const msg::DTeam& dTeam);
    msg::DTeam SwitchProtoData() const;
    std::vector<msg::DWarBattleHero> SwitchWarBattleData() const;
    std::shared_ptr<HeroData> GetHeroData(std::int32_t position) const;
    std::shared_ptr<TroopData> GetTroopData(std::int32_t position) const;
    bool TeamHeroIsEmpty() const;
    bool TeamHeroIsFull() const;
    void GetTeamCostAndPower(std::int32_t& teamCost, std::int32_t& teamPower) const;
    void CheckTeamInvalidHeroAndTroop();
    bool Equals(const TeamData* teamData) const;
    void Clear();
    void SetHeroTeam(std::int32_t heroId, const msg::DHeroTeamInfo& heroTeamInfo);
    void SetItemTeam(const msg::DTeamItemInfo& itemTeamInfo);

private:
    // The slots that go to the server: a hero of 1 or more in positions 1 to 5, with the troop to send.
    template <class F>
    void forEachSentSlot(F&& f) const;
};

/*
 * Declares the state behind team editing, with its small accessors defined inline. Saved teams,
 * edit copies and item-fill results sit in three separate lists of team id and owned TeamData, so
 * dropping an edit leaves the saved list alone. The remembered team ids are stored raw and raised
 * to 1 when read. HeroData and EquipData take the first entry of GetHeroInTeamList as a sort
 * value.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "google/protobuf/repeated_ptr_field.h"
#include "state/TeamData.h"

// Forward declarations are enough here, since these types appear only behind references and
// shared_ptr.
class HeroData;
class ItemData;
namespace msg {
class SCSaveTeam;
}

// The player's teams: the saved ones as the server last confirmed them, one edit copy per team
// being edited, and the indexes from hero and troop ids to the saved teams that hold them.
class EditTeamNewModel : public Singleton<EditTeamNewModel> {
public:
    inline static const std::vector<std::int32_t> normalTeamList{1, 2, 3, 4, 5};

    std::int32_t OperateTeamId = 0;
    std::int32_t OperatePosition = 0;
    std::int32_t OperateDataId = 0;
    // Read and written directly, without the floor of 1 that the accessors below apply;
    // CancelEditTeamOperate leaves it as it is.
    std::int32_t TempDefendTeamId = 0;

    // Each reads 1 while it holds 0 or less, and keeps that 1.
    std::int32_t DefendTeamId() { return atLeastOne(defendTeamId); }
    std::int32_t LastPveAttackTeamId() { return atLeastOne(lastPveAttackTeamId); }
    std::int32_t LastPvpAttackTeamId() { return atLeastOne(lastPvpAttackTeamId); }
    std::int32_t LastTitanAttackTeamId() { return atLeastOne(lastTitanAttackTeamId); }
    std::int32_t LastMazeAttackTeamId() { return atLeastOne(lastMazeAttackTeamId); }
    // The setters store the id unchecked: after a 0 or a negative id the next read through the
    // matching getter gives 1.
    void SetDefendTeamId(std::int32_t id) { defendTeamId = id; }
    void SetLastPveAttackTeamId(std::int32_t id) { lastPveAttackTeamId = id; }
    void SetLastPvpAttackTeamId(std::int32_t id) { lastPvpAttackTeamId = id; }
    void SetLastTitanAttackTeamId(std::int32_t id) { lastTitanAttackTeamId = id; }
    void SetLastMazeAttackTeamId(std::int32_t id) { lastMazeAttackTeamId = id; }

    TeamData& GetTeamData(std::int32_t teamId);
    TeamData& GetShowTeamData(std::int32_t teamId);

    void SetTeamHeroInfo(std::int32_t teamId, std::int32_t position, std::int32_t upHeroId, std::int32_t troopLimitStar);
    void SetTeamTroopInfo(std::int32_t teamId, std::int32_t position, std::int32_t upTroopId);
    void SwitchTroopInfo(std::int32_t teamId, std::int32_t pos1, std::int32_t pos2);
    void SetTeamItemInfo(std::int32_t teamId, const std::map<std::int32_t, std::int32_t>* itemDict);
    void FillItem(std::int32_t teamId, std::int32_t limitStar);
    TeamData& AutoFillHeroAndTroop(std::int32_t teamId);

    bool IsEditTeam() const;
    // Zeroes the three fields of the pending operation and nothing else; the edit copies stay
    // until DeleteEditTeamData.
    void CancelEditTeamOperate() { OperateTeamId = OperatePosition = OperateDataId = 0; }
    // Both lists go together, because an entry in filledDict describes a copy in editTeamDict and
    // would mean nothing without it. Clearing destroys the TeamData objects, so no reference to a
    // copy may be used afterwards.
    void DeleteEditTeamData() {
        editTeamDict.clear();
        filledDict.clear();
    }
    void CheckTeamInvalidHeroAndTroop(std::int32_t teamId);
    void CSSaveTeam(bool isDeleteEditTeamData, std::int32_t defendTeamId);
    // The method hides the message type of the same name inside the class, so the type has to be
    // written with its msg:: prefix.
    void SCSaveTeam(const msg::SCSaveTeam& msg);
    void SCTeamUpdate(const google::protobuf::RepeatedPtrField<msg::DTeam>& teams);

    bool GetTeamCostIsExceed(std::int32_t teamId, std::int32_t newCost);
    // The result can be absent or hold an empty list; test for both before calling front(), as the
    // TeamSort methods do.
    std::optional<std::vector<std::int32_t>> GetHeroInTeamList(std::int32_t heroId, bool isNormal);
    std::optional<std::vector<std::int32_t>> GetTroopInTeamList(std::int32_t troopId, bool isNormal);
    std::map<std::int32_t, std::int32_t> GetTeamFamiy(const std::vector<std::shared_ptr<HeroData>>& heroList) const;
    std::vector<std::shared_ptr<HeroData>> GetTeamHeroList(std::int32_t teamId);
    std::vector<std::shared_ptr<HeroData>> GetNoNoneTeamHeroList(std::int32_t teamId);
    std::vector<std::shared_ptr<HeroData>> GetAllNormalTeamHero();
    std::vector<std::shared_ptr<TroopData>> GetTeamTroopList(std::int32_t teamId);
    std::vector<std::shared_ptr<ItemData>> GetTeamItemList(std::int32_t teamId);
    static std::string GetAllianceWarTeamName(TeamType teamType);
    bool IsInAllianceWarDefTeam(std::int32_t heroId, bool checkAllianceWarStage) const;
    bool IsTroopInAllianceWarDefTeam(std::int32_t troopId, bool checkAllianceWarStage) const;
    // Takes over the pointer, not a copy of the numbers: a caller that keeps its own shared_ptr
    // still shares the vector, and a null replaces the stored list too.
    void SetAllianceWarAtkTeamUsedHero(std::shared_ptr<std::vector<std::int32_t>> heroRecord) {
        allianceWarHeroRecord = std::move(heroRecord);
    }
    bool IsAllianceWarAtkTeamUsed(std::int32_t heroId) const;

    // The saved teams in the order they were first named.
    const std::vector<std::pair<std::int32_t, std::unique_ptr<TeamData>>>& SavedTeams() const { return teamDict; }

    // A new account: no team, copy, index or used hero of the previous one survives.
    void SwitchAccount();

private:
    using TeamList = std::vector<std::pair<std::int32_t, std::unique_ptr<TeamData>>>;
    // Takes the field by reference so that the raised value is stored, which is why the getters
    // are not const. A field of 0 or -3 becomes 1, while 4 stays 4.
    static std::int32_t atLeastOne(std::int32_t& field) {
        if (field <= 0) field = 1;
        return field;
    }
    static TeamData* find(const TeamList& list, std::int32_t teamId);
    TeamData& GetEditTeamData(std::int32_t teamId);
    std::int32_t GetAutoFillHeroId(TeamData& copy, std::vector<std::shared_ptr<HeroData>>& candidates) const;
    static std::int32_t GetFillItemId(const std::vector<std::shared_ptr<ItemData>>& candidates,
                                      const std::vector<std::int32_t>& itemList);
    void SetHeroAndTroopTeamInfo();
    static std::optional<std::vector<std::int32_t>> teamsOf(std::map<std::int32_t, std::vector<std::int32_t>>& index,
                                                            std::int32_t id, bool isNormal);
    std::int32_t costLimit() const;
    static bool inWarDefTeam(const std::map<std::int32_t, std::vector<std::int32_t>>& index, std::int32_t id,
                             bool checkAllianceWarStage);

    // Each TeamData has its own allocation, so adding a team may move the pairs but not the
    // TeamData, and references to it stay valid until its entry is removed.
    TeamList teamDict;
    TeamList editTeamDict;
    // A copy the opening's item fill made, as the fill left it: the player changed nothing by it.
    TeamList filledDict;
    std::map<std::int32_t, std::vector<std::int32_t>> heroInTeamsDict;
    std::map<std::int32_t, std::vector<std::int32_t>> troopInTeamDict;
    // Starts as an empty list rather than null, so the record can be read before one has been set.
    std::shared_ptr<std::vector<std::int32_t>> allianceWarHeroRecord = std::make_shared<std::vector<std::int32_t>>();
    // The 0 in these five fields means that no team was chosen yet; the getters turn it into 1.
    std::int32_t defendTeamId = 0;
    std::int32_t lastPveAttackTeamId = 0;
    std::int32_t lastPvpAttackTeamId = 0;
    std::int32_t lastTitanAttackTeamId = 0;
    std::int32_t lastMazeAttackTeamId = 0;
};

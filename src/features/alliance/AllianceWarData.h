#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "features/alliance/AllianceRecords.h"
#include "protocol/schema/alliance_war.pb.h"

class HeroData;
class TroopData;

enum class AllianceWarStage : std::int32_t {
    None = 0,
    MatchBefore = 1,
    Matching = 2,
    BattleBefore = 3,
    BattleBegan = 4,
    BattleEnd = 5,
    Close = 91,
    Upinopen = 92,
    MatchingFailure = 93,
};

enum class CampType : std::int32_t { None = 0, Own = 1, Enemy = 2 };

class WarButtleInfo;

// One hero of a member's war grid, with what it has left of its hit points in this war.
class WarHeroInfo {
public:
    std::int32_t Sn = 0;
    std::int32_t CurHp = 0;
    std::int32_t MaxHp = 0;
    std::int32_t Position = 0;
    std::int32_t TroopSn = 0;
    std::int32_t TroopLevel = 0;

    void SetWarHeroInfo(const msg::DWarGridHero& gridHero);
    const std::shared_ptr<HeroData>& GetHeroData() const { return m_HeroData; }
    const std::shared_ptr<TroopData>& GetTroopData() const { return m_TroopData; }

    engine::SpritePtr AvatarBgSprite() const;
    engine::SpritePtr BgSprite() const;
    engine::SpritePtr IconSprite() const;

private:
    std::shared_ptr<HeroData> m_HeroData;
    std::shared_ptr<TroopData> m_TroopData;
};
using WarHeroInfoPtr = std::shared_ptr<WarHeroInfo>;

// One member's war grid: the defence team, its status, target and energy.
class WarMemberInfo {
public:
    explicit WarMemberInfo(WarButtleInfo* side) : m_WarButtleInfo(side) {}

    std::int64_t Id = 0;
    std::int32_t IconId = 0;
    std::int64_t AvatarInfo = 0;
    AllianceMemberType Type{};
    std::string m_Name;
    std::int32_t Level = 0;
    std::int32_t Trophies = 0;
    std::int64_t JoinTime = 0;
    bool Online = false;
    std::int32_t Energy = 0;
    bool LeaveLeague = false;
    bool ResurgenceMovie = false;
    std::int32_t TeamPower = 0;
    std::int32_t TeamCost = 0;
    float CurrentPoint = 0;
    float BonusPoint = 0;
    std::int32_t Status = 0;  // 0 none, 1 facing TargetId, 2 fighting TargetId, 3 down until ResurgenceTime
    std::int64_t ResurgenceTime = 0;
    std::int64_t TargetId = 0;

    void SetWarHeroInfo(const msg::DWarGrid& grid);
    void Clear();
    // Five entries by position (null where empty), or none when the grid has no heroes.
    const std::vector<WarHeroInfoPtr>& WarHeroInfos() const { return m_WarHeroInfos; }

    std::string Name() const;
    bool IsMySelf() const;
    bool IsHeroLack() const;
    bool IsDeath() const;
    engine::SpritePtr OnlineSprite() const;
    std::string OnlineDesc() const;
    std::string AllianceName() const;
    engine::SpritePtr AllianceIconBgSprite() const;
    engine::SpritePtr AllianceIconSprite() const;
    CampType AllianceCampType() const;
    WarButtleInfo* GetWarButtleInfo() const { return m_WarButtleInfo; }

private:
    std::vector<WarHeroInfoPtr> m_WarHeroInfos;
    WarButtleInfo* m_WarButtleInfo;
};
using WarMemberPtr = std::shared_ptr<WarMemberInfo>;

// One side of the war.
class WarButtleInfo {
public:
    explicit WarButtleInfo(CampType camp) : m_CampType(camp) {}

    std::int64_t AllianceId = 0;  // > 0 on the enemy side: an enemy is known
    std::string AllianceName;
    std::int32_t IconBgId = 0;
    std::int32_t IconId = 0;
    std::int32_t Point = 0;

    CampType GetCampType() const { return m_CampType; }
    void SetWarButtleInfo(const msg::DLeagueWarInfo& info);
    template <class Grids>
    void SetWarMemberInfo(const Grids& grids);
    // Applies the grid to a member the side holds; false when it holds none with that id.
    bool UpdateWarMemberInfo(const msg::DWarGrid& grid);
    bool RemoveWarMemberInfo(std::int64_t id) { return m_WarMemberInfoDict.erase(id) > 0; }
    void Clear();

    engine::SpritePtr IconBgSprite() const;
    engine::SpritePtr IconSprite() const;
    std::int32_t Energy() const;
    WarMemberPtr GetWarMemberInfo(std::int64_t id) const;
    // Alliance rank ascending, then team power ascending.
    std::vector<WarMemberPtr> GetWarMemberInfos() const;
    const std::map<std::int64_t, WarMemberPtr>& WarMemberInfoDict() const { return m_WarMemberInfoDict; }

private:
    CampType m_CampType;
    std::map<std::int64_t, WarMemberPtr> m_WarMemberInfoDict;
};

class AllianceWarInfo;

class AllianceWarLog {
public:
    explicit AllianceWarLog(const AllianceWarInfo* war) : m_AllianceWarInfo(war) {}
    std::int64_t AttackerId = 0;
    std::int64_t DefenderId = 0;
    float Point = 0;
    std::int64_t CreateTime = 0;

    void SetAllianceWarLog(const msg::DWarLog& log);
    WarMemberPtr AttackMemberInfo() const;
    WarMemberPtr DefenderMemberInfo() const;

private:
    const AllianceWarInfo* m_AllianceWarInfo;
};
using AllianceWarLogPtr = std::shared_ptr<AllianceWarLog>;

// The current war: stage and timers, the player's energy, both sides and the log.
class AllianceWarInfo {
public:
    explicit AllianceWarInfo(AllianceData& owner) : m_AllianceData(owner) {}

    bool JoinWar = false;
    AllianceWarStage WarStage = AllianceWarStage::None;
    std::int64_t EndTime = 0;
    std::int32_t SkillId = 0;
    bool Spectator = false;
    std::int32_t CurEnergy = 0;
    std::int64_t NextCoverTime = 0;
    std::int32_t WinStatus = 0;  // 1 victory, 2 defeat, else a draw

    WarButtleInfo& MyWarButtleInfo() { return m_MyWarButtleInfo; }
    WarButtleInfo& EnemyWarButtleInfo() { return m_EnemyWarButtleInfo; }
    const WarButtleInfo& MyWarButtleInfo() const { return m_MyWarButtleInfo; }
    const WarButtleInfo& EnemyWarButtleInfo() const { return m_EnemyWarButtleInfo; }

    void SCLeagueWarInit(const msg::SCLeagueWarInit& msg);
    void SCLeagueWarUpdate(const msg::SCLeagueWarUpdate& msg);
    void SCAddWarLog(const msg::SCAddWarLog& msg);
    void SCUpdateWarGrid(const msg::SCUpdateWarGrid& msg);
    void SCDeleteWarGrid(const msg::SCDeleteWarGrid& msg);
    void UpdateWarRedPoint() const;
    void Clear();

    // The stage's end has passed; equal times do not count.
    bool IsEndTime() const;
    // 0 outside the fighting; 3 before the next restore time, 6 from it on.
    std::int32_t MaxEnergy() const;
    engine::SpritePtr SkillSprite() const;
    std::string SkillDesc() const;
    // Newest first (sorted in place).
    const std::vector<AllianceWarLogPtr>& AllianceWarAllLogs();
    std::vector<AllianceWarLogPtr> AllianceWarLatestLogs();
    // Both sides, most log points first, then the stronger team.
    std::vector<WarMemberPtr> GetWarAllMemberInfos() const;
    float GetMemberPoint(std::int64_t id) const;
    void SetAllianceWarLog(const AllianceWarLogPtr& log);

private:
    void setSide(const msg::DLeagueWarInfo& info);
    void clearLogs();

    AllianceData& m_AllianceData;
    WarButtleInfo m_MyWarButtleInfo{CampType::Own};
    WarButtleInfo m_EnemyWarButtleInfo{CampType::Enemy};
    std::vector<AllianceWarLogPtr> m_AllianceWarAllLogs;
    std::map<std::int64_t, float> m_AllianceWarMemberPointDict;
};

struct AllianceWarResultInfo {
    std::int64_t AllianceId = 0;
    std::string AllianceName;
    std::int32_t AllianceIconBgId = 0;
    std::int32_t AllianceIconId = 0;
    std::int32_t AlliancePoint = 0;
    std::int32_t Energy = 0;
    std::int64_t MemberId = 0;
    std::string MemberName;
    std::int32_t MemberIconId = 0;
    std::int64_t MemberAvatarInfo = 0;
    std::int32_t MemberLevel = 0;
    std::int32_t MemberTrophies = 0;
    std::int32_t MemberPoint = 0;

    void SetAllianceWarResultInfo(const msg::DLeagueWarRewardInfo& info);
    engine::SpritePtr AllianceIconBgSprite() const;
    engine::SpritePtr AllianceIconSprite() const;
};

class AllianceWarResultData {
public:
    std::int32_t WinStatus = 0;
    std::optional<msg::DDropInfo> DropInfo;
    void SCLeagueWarReward(const msg::SCLeagueWarReward& msg);
    void Clear();
    const std::vector<AllianceWarResultInfo>& AllianceWarResultInfos() const { return m_AllianceWarResultInfos; }

private:
    std::vector<AllianceWarResultInfo> m_AllianceWarResultInfos;
};

// The war as the own alliance knows it; made once with its alliance record and refilled.
class AllinaceWarData {
public:
    explicit AllinaceWarData(AllianceData& owner) : m_AllianceWarInfo(owner) {}

    std::int32_t CurChestScore = 0;
    bool WarChestComplete = false;
    std::int32_t JoinPoint = 0;

    AllianceWarInfo& GetAllianceWarInfo() { return m_AllianceWarInfo; }
    AllianceWarResultData& GetAllianceWarResultData() { return m_AllianceWarResultData; }
    // The chest's goal; 0 (logged by the constants table) when the constant is missing.
    static std::int32_t MaxChestScore();

    void SCLeagueWarInit(const msg::SCLeagueWarInit* msg);
    void SCLeagueWarUpdate(const msg::SCLeagueWarUpdate* msg);
    void SCAddWarLog(const msg::SCAddWarLog* msg) {
        if (msg) m_AllianceWarInfo.SCAddWarLog(*msg);
    }
    void SCUpdateWarGrid(const msg::SCUpdateWarGrid* msg) {
        if (msg) m_AllianceWarInfo.SCUpdateWarGrid(*msg);
    }
    void SCDeleteWarGrid(const msg::SCDeleteWarGrid* msg) {
        if (msg) m_AllianceWarInfo.SCDeleteWarGrid(*msg);
    }
    void SCLeagueWarReward(const msg::SCLeagueWarReward* msg) {
        if (msg) m_AllianceWarResultData.SCLeagueWarReward(*msg);
    }
    void UpdateWarRedPoint() const { m_AllianceWarInfo.UpdateWarRedPoint(); }
    void Clear();

private:
    AllianceWarInfo m_AllianceWarInfo;
    AllianceWarResultData m_AllianceWarResultData;
};

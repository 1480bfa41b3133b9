#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceLabel.h"
#include "config/tables/ConfAllianceRank.h"
#include "features/alliance/AllianceError.h"
#include "features/alliance/AllianceRecords.h"
#include "features/alliance/AllianceWarData.h"
#include "protocol/schema/alliance.pb.h"
#include "protocol/schema/alliance_war.pb.h"

class HeroData;
class TeamData;

// What the client knows of alliances: whether the player is in one, the own alliance with its
// members and join requests, the one other alliance viewed, the last search, the banner choices
// and the input limits. It sends every alliance request and applies every alliance reply and
// push. The server decides every request: the rank gates of the windows only shape the UI.
class AllianceModel {
public:
    static AllianceModel& Instance();
    // A fresh model, as at the first use (tests, a new account).
    static void Reset();

    bool HasLeague() const { return m_HasLeague; }
    AllianceData& MyAllianceData() { return *m_MyAllianceData; }
    AllianceData& OtherAllianceData() { return *m_OtherAllianceData; }
    AllianceInfo& MyAllianceInfo() { return m_MyAllianceData->GetAllianceInfo(); }
    AllianceInfo& OtherAllianceInfo() { return m_OtherAllianceData->GetAllianceInfo(); }
    AllianceData::MemberPtr MyAllianceMemberInfo() const { return m_MyAllianceData->AllianceSelfInfo(); }
    AllianceData::MemberPtr MyAllianceLeaderInfo() const { return m_MyAllianceData->AllianceLeaderInfo(); }
    std::vector<std::shared_ptr<AllianceInfo>> SearchAllianceInfoList;

    // Blank, the rows of the kind in file order, blank (empty with an empty table).
    const std::vector<ConfAllianceFlag::RowPtr>& AllianceIconBgList() const { return m_AllianceIconBgList; }
    const std::vector<ConfAllianceFlag::RowPtr>& AllianceIconList() const { return m_AllianceIconList; }

    std::int32_t AllianceNameMinLength = 0, AllianceNameMaxLength = 0;
    std::int32_t AllianceDescMinLength = 0, AllianceDescMaxLength = 0;
    std::int32_t AllianceLabelMaxLength = 0;
    std::int32_t RequiredMinTrophies = 0, RequiredMaxTrophies = 0, RequiredUnitTrophies = 0;
    std::int32_t AllianceMessageMaxLength = 0;
    static constexpr std::int32_t kMemberCap = 30;
    AllianceError changeRankType = AllianceError::None;

    // Positions past the leading blank: the first real choice is 0; -1 without a row.
    int GetAllianceIconBgIndex(int id) const;
    int GetAllianceIconIndex(int id) const;
    // Position in file order, -1 without a row.
    static int GetAllianceLanguageIndex(int id);
    static ConfAllianceLabel::RowPtr GetConfAllianceLabel(int index);
    static std::vector<std::int32_t> GetAllianceLabelIds(const std::vector<int>& labelIndexs);
    static std::string GetAllianceTypeString(AllianceType allianceType);
    static int GetOpenAllianceNeedLevel();
    static bool IsOpenAlliance();
    static int GetAllianceCreateCost();
    // The rank's mask (low 32 bits) against the permission's id; no record or row, no permission.
    bool IsHaveJurisdiction(AllianceJurisdiction jurisdiction) const;
    // The server switch "league_war_open" reads "0"; a missing switch counts as open.
    static bool IsWarClose();

    // --- requests ---
    void CSCreateLeague(const std::string& name, const std::string& desc, int bannerBackgroud, int banner, bool needRequest,
                        int requiredTrophies, int language, const std::vector<std::int32_t>& labels);
    // Sends the alliance id and only the fields that differ from the own alliance's info.
    void CSLeagueChangeSetting(const std::string& name, const std::string& desc, int bannerBackgroud, int banner, bool needRequest,
                               int requiredTrophies, int language, const std::string& leagueNotice, bool battleOpen);
    void CSLeagueSearch(const std::string& name);
    void CSGetLeagueInfo(std::int64_t leagueId);
    void CSLeagueRequest(std::int64_t leagueId, const std::string& content);
    void CSLeagueChangeLabel(const std::vector<std::int32_t>& labels);
    void CSCanRequest(std::int64_t leagueId);
    void CSLeagueLeave(std::int64_t leagueId);
    void CSLeagueKick(std::int64_t humanId, std::int64_t leagueId);
    void CSLeagueChangeRank(std::int64_t humanId, int rank, std::int64_t leagueId, AllianceError type);
    void CSLeagueDismiss(std::int64_t leagueId, std::int64_t leaderId);
    void CSLeagueRequestAccept(std::int64_t humanId, std::int64_t leagueId);
    void CSLeagueRequestReject(std::int64_t humanId, std::int64_t leagueId);

    // --- replies and pushes ---
    void SCLeagueInit(const msg::SCLeagueInit& msg);
    void SCLeagueUpdate(const msg::SCLeagueUpdate& msg);
    void SCLeagueSearch(const msg::SCLeagueSearch& msg);
    void SCCreateLeague(const msg::SCCreateLeague& msg);
    void SCLeagueRequest(const msg::SCLeagueRequest& msg);
    void SCLeagueRequestAccept(const msg::SCLeagueRequestAccept& msg);
    void SCLeagueRequestReject(const msg::SCLeagueRequestReject& msg);
    void SCLeagueLeave(const msg::SCLeagueLeave& msg);
    void SCLeagueKick(const msg::SCLeagueKick& msg);
    void SCLeagueChangeRank(const msg::SCLeagueChangeRank& msg);
    void SCLeagueDismiss(const msg::SCLeagueDismiss& msg);
    void SCLeagueChangeSetting(const msg::SCLeagueChangeSetting& msg);
    void SCLeagueNotice(const msg::SCLeagueNotice* msg);
    void SCLeagueChangeLabel(const msg::SCLeagueChangeLabel& msg);
    void SCGetLeagueInfo(const msg::SCGetLeagueInfo& msg);
    void SCCanRequest(const msg::SCCanRequest& msg);

    // --- the titan hunt ---
    void SCLeagueBossResultMsg(const msg::SCLeagueBossResultMsg& msg);

    // --- the war ---
    AllinaceWarData& MyWarData() { return m_MyAllianceData->GetAllinaceWarData(); }
    AllianceWarInfo& MyWarInfo() { return MyWarData().GetAllianceWarInfo(); }
    // Where leaving the war map goes: 3 home, 4 season world map, 6 quest map.
    std::int32_t WarBackScreenId = 3;
    // The enemy member of the last war battle sent.
    WarMemberPtr CurAtkWarMemberInfo;
    // The opponent of the last accepted war battle: five heroes by position (null where empty).
    const std::vector<std::shared_ptr<HeroData>>& TeamHeroDatas() const { return m_TeamHeroDatas; }
    const std::optional<msg::DMatchInfo>& MatchInfo() const { return m_DMatchInfo; }
    std::int32_t MedalLv() const { return m_MedalLv; }
    std::int32_t WarSkillId() const { return m_WarSkillId; }
    // With the war switched off: the closed dialog, whose confirm leaves the war; true then.
    bool WarCloseTip();
    // The client is older than the server's war-notice version; false without the switch.
    static bool IsWarNoticeVersion();
    // The war tab's entry test: true when it has shown a dialog and the tab must stay shut.
    bool ShowAllianceWarTwiceNotarize();
    void UpdateWarRedPoint() { MyWarData().UpdateWarRedPoint(); }

    void CSSetJoinWar(bool joinWar);
    void CSLockTarget(std::int64_t targetId);
    void CSReleaseLock(std::int64_t targetId);
    void CSCanAttackTarget(std::int64_t targetId);
    void CSLeagueWarBattle(const TeamData& team, std::int64_t targetId);
    void CSObtainCountReward();
    void CSObtainChestReward();

    // Null stands for a message of another class than its id's.
    void SCLeagueWarInit(const msg::SCLeagueWarInit* msg);
    void SCLeagueWarUpdate(const msg::SCLeagueWarUpdate* msg);
    void SCAddWarLog(const msg::SCAddWarLog* msg);
    void SCUpdateWarGrid(const msg::SCUpdateWarGrid* msg);
    void SCDeleteWarGrid(const msg::SCDeleteWarGrid* msg);
    void SCLockTarget(const msg::SCLockTarget* msg);
    void SCAttackTargetMovie(const msg::SCAttackTargetMovie* msg);
    void SCCanAttackTarget(const msg::SCCanAttackTarget* msg);
    void SCLeagueWarBattle(const msg::SCLeagueWarBattle* msg);
    void SCLeagueWarReward(const msg::SCLeagueWarReward* msg);
    void SCObtainChestReward(const msg::SCObtainChestReward* msg);

private:
    AllianceModel();
    void InitConfig();

    bool m_HasLeague = false;
    std::unique_ptr<AllianceData> m_MyAllianceData;
    std::unique_ptr<AllianceData> m_OtherAllianceData;
    std::vector<ConfAllianceFlag::RowPtr> m_AllianceIconBgList;
    std::vector<ConfAllianceFlag::RowPtr> m_AllianceIconList;
    std::vector<std::shared_ptr<HeroData>> m_TeamHeroDatas;
    std::optional<msg::DMatchInfo> m_DMatchInfo;
    std::int32_t m_MedalLv = 0;
    std::int32_t m_WarSkillId = 0;
};

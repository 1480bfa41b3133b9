#pragma once
#include <cstdint>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/ConfAllianceRank.h"
#include "engine/Delegate.h"
#include "engine/Sprite.h"
#include "protocol/schema/records.pb.h"

using AllianceMemberType = ConfAllianceRank::AllianceMemberType;
class AllianceTitanData;
class AllinaceWarData;
using AllianceJurisdiction = ConfAllianceRank::AllianceJurisdiction;

// How an alliance admits members.
enum class AllianceType { None = 0, Open = 1, InviteOnly = 2 };

// The summary of one alliance: the own or viewed alliance's, or one search result.
class AllianceInfo {
public:
    std::int64_t Id = 0;
    std::int32_t IconBgId = 0;
    std::int32_t IconId = 0;
    std::string Name;
    std::string Desc;
    // Counted by AllianceData::GetAllianceMemberInfos, not sent by the server.
    std::int32_t CurLeaderNum = 0, CurCoLeaderNum = 0, CurElderNum = 0;
    std::int32_t CurMemberNum = 0;
    std::string LeaderName;
    AllianceType Type = AllianceType::None;
    std::int32_t RequiredTrophies = 0;
    std::int32_t LanguageId = 0;
    std::int64_t TotalMedals = 0;
    std::int64_t TitanScore = 0;
    std::int64_t WarScore = 0;
    std::vector<std::int32_t> LabelList;
    // True unless the server forbids the notice: the wire field's negation.
    bool LeagueNoticeForbid = false;
    std::string LeagueNotice;
    bool IsWar = false;

    void SetAllianceInfo(const msg::DLeagueInfo& leagueInfo);
    // The rank counts and LeagueNoticeForbid survive a clear.
    void Clear();

    // The banner is drawn through CommonUtil::SetAllianceIcon and SetAllianceIconBg.
    engine::SpritePtr LanguageSprite() const;
    std::string LanguageText() const;
    std::int32_t MaxLeaderNum() const;
    bool IsCanAppointCoLeader() const { return ConfAllianceRank::CoLeaderSlotFree(CurCoLeaderNum); }
    static constexpr std::int32_t MaxMemberNum() { return 30; }
    std::int64_t Score() const { return TotalMedals + TitanScore + WarScore; }
    bool IsNewNotice() const { return LeagueNoticeForbid && !LeagueNotice.empty(); }
};

class AllianceMemberInfo {
public:
    std::int64_t AllianceId = 0;
    std::int64_t Id = 0;
    std::int32_t IconId = 0;
    std::int64_t AvatarInfo = 0;
    AllianceMemberType Type{};  // 0 until the player's record arrives
    std::string Name;
    std::int32_t Level = 0;
    std::int32_t Trophies = 0;
    std::int64_t JoinTime = 0;  // ms, server clock

    void SetAllianceMemberInfo(std::int64_t leagueId, const msg::DLeagueMember& member);
    bool IsMySelf() const;
    bool IsLeader() const { return Type == AllianceMemberType::Leader; }
};

class AllianceMemberRequestInfo {
public:
    std::int64_t Id = 0;
    std::string Name;
    std::int32_t IconId = 0;
    std::int32_t Level = 0;
    std::int64_t RequestTime = 0;
    std::string RequestDesc;
    std::int32_t RaidsScore = 0;
    std::int64_t AvatarInfo = 0;

    void SetAllianceMemberRequestInfo(const msg::DLeagueRequest& request);
};

// One alliance with its members and pending join requests. Records are made on the first sight of
// a human id and refilled in place, so a window holding one sees later changes. The own alliance
// also keeps the alliance badges (601 entry, 602 chat) current.
class AllianceData {
public:
    static constexpr int kEntryRed = 601, kChatRed = 602, kNoticeRed = 603;

    explicit AllianceData(bool isMySelf);
    ~AllianceData();
    AllianceData(const AllianceData&) = delete;
    AllianceData& operator=(const AllianceData&) = delete;

    const bool IsMySelf;

    AllianceInfo& GetAllianceInfo() { return m_AllianceInfo; }
    const AllianceInfo& GetAllianceInfo() const { return m_AllianceInfo; }
    using MemberPtr = std::shared_ptr<AllianceMemberInfo>;
    using RequestPtr = std::shared_ptr<AllianceMemberRequestInfo>;
    // The player's own record; asked of a viewed alliance it logs and gives null.
    MemberPtr AllianceSelfInfo() const;
    // The last leader's record; it outlives its removal from the member list.
    const MemberPtr& AllianceLeaderInfo() const { return m_AllianceLeaderInfo; }
    const std::map<std::int64_t, MemberPtr>& AllianceMemberInfoDict() const { return m_AllianceMemberInfoDict; }

    void SetAllianceInfo(const msg::DLeagueInfo* leagueInfo);
    void ClearAllianceInfo() { m_AllianceInfo.Clear(); }
    template <class Members>
    void SetAllianceMemberInfos(const Members& members) {
        for (const msg::DLeagueMember& m : members) setMember(m);
    }
    void ClearAllianceMemberInfos() { m_AllianceMemberInfoDict.clear(); }
    template <class Ids>
    void RemoveAllianceMemberInfos(const Ids& memberIds) {
        if (!IsMySelf) return;
        for (std::int64_t id : memberIds) m_AllianceMemberInfoDict.erase(id);
    }
    // Every member, highest trophies first, earlier joiners first among equals; also counts the
    // leaders, co-leaders and elders into the info.
    std::vector<MemberPtr> GetAllianceMemberInfos();

    template <class Requests>
    void SetAllianceMemberRequestInfos(const Requests& requests) {
        for (const msg::DLeagueRequest& r : requests) {
            RequestPtr& record = m_AllianceMemberRequestInfoDict[r.humanid()];
            if (!record) record = std::make_shared<AllianceMemberRequestInfo>();
            record->SetAllianceMemberRequestInfo(r);
        }
        SetMemberRequestRedDot();
    }
    template <class Ids>
    void RemoveAllianceMemberRequestInfos(const Ids& ids) {
        for (std::int64_t id : ids) m_AllianceMemberRequestInfoDict.erase(id);
        SetMemberRequestRedDot();
    }
    void ClearAllianceMemberRequestInfos() {
        m_AllianceMemberRequestInfoDict.clear();
        SetMemberRequestRedDot();
    }
    int GetMemberRequestCount() const { return static_cast<int>(m_AllianceMemberRequestInfoDict.size()); }
    // Oldest request first.
    std::vector<RequestPtr> GetAllianceMemberRequestInfos() const;

    void SetMemberRequestRedDot();
    void SetAllianceChatRedDot(std::int32_t num);
    // Own alliance only: empties info, members and requests, stops hearing the chat count and the
    // account, and zeroes the three alliance badges.
    void Clear();
    // Own alliance only: hears the chat's count and the account's changes again after a Clear (a
    // rejoin), once.
    void ListenToChat();

    // The titan hunt and the war of this alliance; made with it, refilled, never replaced, and
    // left alone by Clear.
    AllianceTitanData& GetAllianceTitanData() { return *m_AllianceTitanData; }
    AllinaceWarData& GetAllinaceWarData() { return *m_AllinaceWarData; }
    void SetAllianceTitanData(const msg::DLeagueBoss* record);

private:
    void setMember(const msg::DLeagueMember& member);
    void onAllianceChatRed(const std::any& value);
    void onAccountChanged();

    AllianceInfo m_AllianceInfo;
    MemberPtr m_AllianceSelfInfo = std::make_shared<AllianceMemberInfo>();
    MemberPtr m_AllianceLeaderInfo = std::make_shared<AllianceMemberInfo>();
    std::map<std::int64_t, MemberPtr> m_AllianceMemberInfoDict;
    std::map<std::int64_t, RequestPtr> m_AllianceMemberRequestInfoDict;
    std::int32_t m_AllianceChatNum = 0;
    bool m_ListeningToChat = false;
    engine::Delegate<void(const std::any&)> m_ChatListener;
    engine::Delegate<void(const std::any&)> m_AccountListener;
    std::unique_ptr<AllianceTitanData> m_AllianceTitanData;
    std::unique_ptr<AllinaceWarData> m_AllinaceWarData;
};

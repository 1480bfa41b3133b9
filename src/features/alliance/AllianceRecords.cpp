/*
 * Copies server messages into the alliance, member and request records and keeps the own
 * alliance's badges in step with them. AllianceData owns the records by human id and refills them
 * through setMember and its request counterpart, both of which lead to SetMemberRequestRedDot when
 * the badge sums may change. For the player's own alliance it also listens to two notifications,
 * one for the chat count and one for the account. The alliance info should be set before members
 * and titan data, because both take the alliance id from it.
 */
#include "features/alliance/AllianceRecords.h"

#include <algorithm>

#include "config/tables/ConfAllianceLanguage.h"
#include "engine/EngineLog.h"
#include "features/alliance/AllianceTitanData.h"
#include "features/alliance/AllianceWarData.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/NotificationManager.h"

// --- AllianceInfo ---

void AllianceInfo::SetAllianceInfo(const msg::DLeagueInfo& info) {
    // The rank counts are not touched here; they keep their values until GetAllianceMemberInfos
    // counts again.
    Id = info.leagueid();
    IconBgId = info.bannerbackgroud();
    IconId = info.banner();
    Name = info.name();
    Desc = info.description();
    CurMemberNum = info.memberamount();
    LeaderName = info.leadername();
    Type = info.needrequest() ? AllianceType::InviteOnly : AllianceType::Open;
    RequiredTrophies = info.requiredtrophies();
    LanguageId = info.language();
    TotalMedals = info.totalmedals();
    TitanScore = info.titanscore();
    WarScore = info.warscore();
    // Replaces the old labels, so refilling the same object does not pile them up.
    LabelList.assign(info.labels().begin(), info.labels().end());
    LeagueNoticeForbid = !info.leaguenoticeforbid();
    LeagueNotice = info.leaguenotice();
    IsWar = info.waropen();
}

void AllianceInfo::Clear() {
    Id = 0;
    IconBgId = IconId = 0;
    Type = AllianceType::None;
    RequiredTrophies = LanguageId = CurMemberNum = 0;
    TotalMedals = TitanScore = WarScore = 0;
    Name.clear();
    Desc.clear();
    LeaderName.clear();
    // Emptying the text is what makes IsNewNotice false after a clear, since LeagueNoticeForbid
    // keeps its value.
    LeagueNotice.clear();
    IsWar = false;
    LabelList.clear();
}

engine::SpritePtr AllianceInfo::LanguageSprite() const {
    const auto& row = ConfAllianceLanguage::Get(LanguageId);
    // An id without a table row gives a null sprite, so the caller must be ready for one.
    return row ? DialogServices::GetIconSprite(IconType::CountryIcon, row->flag) : nullptr;
}

std::string AllianceInfo::LanguageText() const {
    const auto& row = ConfAllianceLanguage::Get(LanguageId);
    // This is a text key, not the shown name: ShowLanguage puts the same column through Lang.
    return row ? row->language : std::string();
}

// A rank without its row caps at 0, so nobody is promoted into it.
std::int32_t AllianceInfo::MaxLeaderNum() const {
    const auto& row = ConfAllianceRank::Get(static_cast<int>(AllianceMemberType::Leader));
    return row ? row->number : 0;
}

// --- members and requests ---

void AllianceMemberInfo::SetAllianceMemberInfo(std::int64_t leagueId, const msg::DLeagueMember& m) {
    // The alliance id comes from the caller, which passes the id of the alliance being filled.
    AllianceId = leagueId;
    Id = m.humanid();
    IconId = m.imageid();
    AvatarInfo = m.avatarinfo();
    Type = static_cast<AllianceMemberType>(m.rank());
    Name = m.name();
    Level = m.level();
    Trophies = m.medal();
    JoinTime = m.jointime();
}

bool AllianceMemberInfo::IsMySelf() const { return Id == PlayerModel::Instance().ID; }

void AllianceMemberRequestInfo::SetAllianceMemberRequestInfo(const msg::DLeagueRequest& r) {
    Id = r.humanid();
    Name = r.name();
    IconId = r.imageid();
    Level = r.level();
    RequestTime = r.requesttime();
    RequestDesc = r.requestcontent();
    RaidsScore = r.medals();
    AvatarInfo = r.avatarinfo();
}

// --- AllianceData ---

AllianceData::AllianceData(bool isMySelf)
    : IsMySelf(isMySelf),
      m_ChatListener(this, 1, [this](const std::any& v) { onAllianceChatRed(v); }),
      m_AccountListener(this, 2, [this](const std::any&) { onAccountChanged(); }),
      m_AllianceTitanData(std::make_unique<AllianceTitanData>(*this)),
      m_AllinaceWarData(std::make_unique<AllinaceWarData>(*this)) {
    // Does nothing for a viewed alliance, so only the player's own one is registered. The
    // listeners and the titan and war data refer to this object, which is why it cannot be copied.
    ListenToChat();
}

void AllianceData::SetAllianceTitanData(const msg::DLeagueBoss* record) {
    // Uses the id last stored by SetAllianceInfo, so a new alliance's info has to go in before its
    // titan record.
    m_AllianceTitanData->SetAllianceTitanData(m_AllianceInfo.Id, record);
}

AllianceData::~AllianceData() {
    // The listeners capture this and must be removed before the object goes. The flag skips the
    // removal if Clear has already done it or nothing was registered.
    if (!m_ListeningToChat) return;
    NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_CHAT_RED", m_ChatListener);
    NotificationManager::Instance().Remove("ApplicationCMD_SCHumanUpdate", m_AccountListener);
}

void AllianceData::ListenToChat() {
    // The flag keeps a repeated call from registering the same listeners twice.
    if (!IsMySelf || m_ListeningToChat) return;
    NotificationManager::Instance().Add("ApplicationCMD_ALLIANCE_CHAT_RED", m_ChatListener);
    NotificationManager::Instance().Add("ApplicationCMD_SCHumanUpdate", m_AccountListener);
    m_ListeningToChat = true;
}

// The player's own row follows the account the profile and the raids read: the member list the
// alliance last sent predates a raid's trophies or a new head.
void AllianceData::onAccountChanged() {
    if (!m_AllianceSelfInfo) return;
    const PlayerModel& pd = PlayerModel::Instance();
    // Once setMember has run for the player, this is the same object as the one in the member map,
    // so the member list shows the new values too. Their effect on the order appears at the next
    // GetAllianceMemberInfos.
    m_AllianceSelfInfo->Trophies = pd.MedalNum;
    m_AllianceSelfInfo->IconId = pd.ImageId;
    m_AllianceSelfInfo->AvatarInfo = PlayerAvatarModel::Instance().AvatarInfo();
}

AllianceData::MemberPtr AllianceData::AllianceSelfInfo() const {
    if (!IsMySelf) {
        engine::EngineLog::Error("Not their own alliance!");
        return nullptr;
    }
    // Until the player's row arrives this is an empty placeholder, not null.
    return m_AllianceSelfInfo;
}

void AllianceData::SetAllianceInfo(const msg::DLeagueInfo* leagueInfo) {
    // Null means there is no new info, and the present one stays.
    if (leagueInfo) m_AllianceInfo.SetAllianceInfo(*leagueInfo);
}

void AllianceData::setMember(const msg::DLeagueMember& member) {
    MemberPtr& record = m_AllianceMemberInfoDict[member.humanid()];
    // The map lookup inserts a null entry for a new id, which is filled here. A known id keeps its
    // object, so pointers handed out earlier stay current.
    if (!record) record = std::make_shared<AllianceMemberInfo>();
    record->SetAllianceMemberInfo(m_AllianceInfo.Id, member);
    if (IsMySelf && record->IsMySelf()) {
        m_AllianceSelfInfo = record;
        // The player's rank may have changed, and it decides whether join requests count towards
        // the entry badge.
        SetMemberRequestRedDot();
    }
    if (record->IsLeader()) m_AllianceLeaderInfo = record;
}

// Not const, because it writes the rank counts into the info. IsCanAppointCoLeader reads one of
// them, so call this after member changes and before asking.
std::vector<AllianceData::MemberPtr> AllianceData::GetAllianceMemberInfos() {
    std::vector<MemberPtr> list;
    int leaders = 0, coLeaders = 0, elders = 0;
    for (const auto& [id, record] : m_AllianceMemberInfoDict) {
        list.push_back(record);
        // Each comparison adds 1 when true and 0 when false.
        leaders += record->Type == AllianceMemberType::Leader;
        coLeaders += record->Type == AllianceMemberType::CoLeader;
        elders += record->Type == AllianceMemberType::Elder;
    }
    m_AllianceInfo.CurLeaderNum = leaders;
    m_AllianceInfo.CurCoLeaderNum = coLeaders;
    m_AllianceInfo.CurElderNum = elders;
    std::sort(list.begin(), list.end(), [](const MemberPtr& a, const MemberPtr& b) {
        // A member with 3200 trophies comes before one with 3100; at equal trophies a join time of
        // 1000 comes before 2000. Members equal in both have no fixed order.
        if (a->Trophies != b->Trophies) return a->Trophies > b->Trophies;
        return a->JoinTime < b->JoinTime;
    });
    return list;
}

std::vector<AllianceData::RequestPtr> AllianceData::GetAllianceMemberRequestInfos() const {
    std::vector<RequestPtr> list;
    for (const auto& [id, record] : m_AllianceMemberRequestInfoDict) list.push_back(record);
    // Sorting is needed because the map is ordered by human id, not by time.
    std::sort(list.begin(), list.end(), [](const RequestPtr& a, const RequestPtr& b) { return a->RequestTime < b->RequestTime; });
    return list;
}

void AllianceData::SetMemberRequestRedDot() {
    if (!IsMySelf) return;
    auto& dots = HongDianManager::Instance();
    const int notice = dots.GetDianShu(kNoticeRed);
    const int chat = m_AllianceChatNum;
    const AllianceMemberType rank = m_AllianceSelfInfo->Type;
    const bool officer = rank == AllianceMemberType::Leader || rank == AllianceMemberType::CoLeader ||
                         rank == AllianceMemberType::Elder;
    // With 1 notice, 4 chat messages and 3 requests, an elder's entry badge shows 8 and an
    // ordinary member's shows 5. The chat badge shows 5 for both.
    dots.SetDianShu(kEntryRed, notice + chat + (officer ? GetMemberRequestCount() : 0), 0);
    dots.SetDianShu(kChatRed, notice + chat, 0);
}

void AllianceData::onAllianceChatRed(const std::any& value) {
    // Only an exact int32 is accepted; any other payload leaves the count as it is.
    if (const auto* num = std::any_cast<std::int32_t>(&value)) SetAllianceChatRedDot(*num);
}

void AllianceData::SetAllianceChatRedDot(std::int32_t num) {
    m_AllianceChatNum = num;
    SetMemberRequestRedDot();
}

void AllianceData::Clear() {
    if (!IsMySelf) return;
    // Drops the map's hold on the member records; a window that still holds one keeps it alive.
    ClearAllianceInfo();
    ClearAllianceMemberInfos();
    ClearAllianceMemberRequestInfos();
    if (m_ListeningToChat) {
        NotificationManager::Instance().Remove("ApplicationCMD_ALLIANCE_CHAT_RED", m_ChatListener);
        NotificationManager::Instance().Remove("ApplicationCMD_SCHumanUpdate", m_AccountListener);
    }
    // Lets ListenToChat register again later and keeps the destructor from removing the listeners
    // twice.
    m_ListeningToChat = false;
    auto& dots = HongDianManager::Instance();
    // Must come last, as clearing the requests above recomputes the badges from the notice and
    // chat counts. Zeroed before that, a chat count of 4 would put 4 back on the entry and chat
    // badges.
    for (int dot : {kEntryRed, kChatRed, kNoticeRed}) dots.SetDianShu(dot, 0, 0);
}

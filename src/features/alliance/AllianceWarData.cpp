/*
 * Turns the server's alliance war messages into the state that the war windows read.
 * AllinaceWarData takes each message, keeps the chest values itself and hands the rest to
 * AllianceWarInfo, which sorts the two alliances into an own and an enemy side, each a map of
 * members with their heroes. An init message resets and refills the war, while updates change only
 * the fields they carry. Logs hold member ids and look the members up on demand, and feed a point
 * total per attacker. The red point is worked out again after init, update, grid and delete
 * messages, and NotificationManager tells listeners about updates, changed grids and removals.
 */
#include "features/alliance/AllianceWarData.h"

#include <algorithm>

#include "config/rules/RuleMath.h"
#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceWarSkill.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfRelation.h"
#include "config/tables/ConfTroops.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "features/FeatureText.h"
#include "features/alliance/AllianceModel.h"
#include "features/alliance/AllianceParams.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/TeamData.h"
#include "state/TroopData.h"
#include "ui/CommonUtil.h"
#include "ui/DialogServices.h"
#include "ui/HongDianManager.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"

namespace {

using alliance_param::kWarRed;

engine::SpritePtr Icon(IconType type, std::string_view name) { return DialogServices::GetIconSprite(type, std::string(name)); }
using feature_text::Lang;
// The clock that EndTime and NextCoverTime are compared with, so both have to be in its unit.
std::int64_t Now() { return PlayerInfoModel::Instance().CurrentTimestampMiSecond(); }

// The flag rules of the alliance banner: a background always draws its image; a symbol only when
// its row draws one, from the alliance icons or else the item icons.
engine::SpritePtr FlagBgSprite(std::int32_t id) {
    const auto row = ConfAllianceFlag::Get(id);
    return row ? Icon(IconType::Alliance, row->image) : nullptr;
}
engine::SpritePtr FlagSprite(std::int32_t id) {
    const auto row = ConfAllianceFlag::Get(id);
    return row && row->DrawsSymbol() ? CommonUtil::GetAllianceSymbolSprite(row->image) : nullptr;
}

// Goes from the hero's row to the relation row it names; null when either is missing, so callers
// test the result.
ConfRelation::RowPtr RelationOf(std::int32_t heroSn) {
    const auto hero = ConfHero::Get(heroSn);
    return hero ? ConfRelation::Get(hero->relation) : nullptr;
}

}  // namespace

// --- heroes and members ---

void WarHeroInfo::SetWarHeroInfo(const msg::DWarGridHero& gridHero) {
    const msg::DMatchHero& match = gridHero.hero();
    m_HeroData = std::make_shared<HeroData>();
    // The hero data must be initialised first: MaxHp and the fallback troop below are read from
    // it. CurHp comes from the grid instead, so damage taken in the war shows against the full
    // value.
    m_HeroData->InitData(match.hero(), match.troopsn(), match.trooplevel());
    Sn = match.hero().confid();
    Position = match.position();
    TroopSn = match.troopsn();
    TroopLevel = match.trooplevel();
    MaxHp = m_HeroData->Hp;
    CurHp = gridHero.hp();
    m_TroopData.reset();
    // A troop number with a table row is used as sent. Without one, the hero's relation serves as
    // the troop id at level 1, and if that cannot be initialised either the pointer stays null, so
    // users of GetTroopData have to check it. TroopSn keeps the number sent in each case.
    if (ConfTroops::Get(TroopSn)) {
        m_TroopData = std::make_shared<TroopData>();
        m_TroopData->InitDataByListID(TroopSn, TroopLevel);
    } else if (m_HeroData->ConfHero) {
        m_TroopData = std::make_shared<TroopData>();
        if (!m_TroopData->InitDataByListID(m_HeroData->ConfHero->relation, 1)) m_TroopData.reset();
    }
}

// The coloured frame needs a living hero, a relation row and a loaded sprite; failing any of
// these, the common frame is used.
engine::SpritePtr WarHeroInfo::AvatarBgSprite() const {
    if (CurHp > 0)
        if (const auto relation = RelationOf(Sn))
            if (auto sprite = Icon(IconType::HeroFrame, relation->avatarBg)) return sprite;
    return Icon(IconType::Alliance, "Ui_alliance war_frame_002");
}

// Unlike the avatar frame, this ignores hit points, and it is null without a relation row.
engine::SpritePtr WarHeroInfo::BgSprite() const {
    const auto relation = RelationOf(Sn);
    return relation ? Icon(IconType::HeroFrame, relation->cardFrameImage) : nullptr;
}

// A fallen hero gets the fixed frame whatever its row says. A living one falls back to the common
// icon when its row or sprite is missing.
engine::SpritePtr WarHeroInfo::IconSprite() const {
    if (CurHp < 1) return Icon(IconType::Alliance, "Ui_alliance war_frame_001");
    if (const auto hero = ConfHero::Get(Sn))
        if (auto sprite = Icon(IconType::YXIcon, hero->icon)) return sprite;
    return Icon(IconType::Alliance, "HeroIcon_common");
}

// Works both as first fill and as partial update: a field absent from the message keeps its
// earlier value. Only the id is taken unconditionally.
void WarMemberInfo::SetWarHeroInfo(const msg::DWarGrid& g) {
    Id = g.humanid();
    if (g.has_name()) m_Name = g.name();
    if (g.has_imageid()) IconId = g.imageid();
    if (g.has_medal()) Trophies = g.medal();
    if (g.has_rank()) Type = static_cast<AllianceMemberType>(g.rank());
    if (g.has_level()) Level = g.level();
    if (g.has_jointime()) JoinTime = g.jointime();
    if (g.has_avatarinfo()) AvatarInfo = g.avatarinfo();
    if (g.has_online()) Online = g.online();
    // The team is replaced as a whole and only when the flag is raised; without it the heroes and
    // both totals stay as they were. A raised flag with no heroes leaves the list empty rather
    // than holding five null slots, and IsHeroLack and IsDeath depend on that difference.
    if (g.herochange()) {
        m_WarHeroInfos.clear();
        TeamPower = TeamCost = 0;
        if (!g.heros().empty()) m_WarHeroInfos.assign(5, nullptr);
        for (const msg::DWarGridHero& h : g.heros()) {
            auto hero = std::make_shared<WarHeroInfo>();
            hero->SetWarHeroInfo(h);
            // Summed in 64 bits and held at the int's ends: a table's cost near its top, five times, is past it.
            std::int64_t power = std::int64_t{TeamPower} + hero->GetHeroData()->FightNum;
            // A troop adds its own power only when its number is above DEFAULT_TROOP_COUNT and its
            // data could be built.
            if (hero->TroopSn > ConfTroops::DEFAULT_TROOP_COUNT && hero->GetTroopData()) power += hero->GetTroopData()->TeamPower;
            TeamPower = Clamp32(power);
            TeamCost = Clamp32(std::int64_t{TeamCost} + hero->GetHeroData()->TeamCost);
            // Positions count from 1: position 1 goes to slot 0 and position 5 to slot 4. The
            // range check keeps a position such as 0 or 6 from writing outside the five slots.
            const int slot = hero->Position - 1;
            if (slot >= 0 && slot < 5) m_WarHeroInfos[static_cast<std::size_t>(slot)] = std::move(hero);
        }
    }
    if (g.has_currentpoint()) CurrentPoint = FiniteOr0(g.currentpoint());
    if (g.has_bonuspoint()) BonusPoint = FiniteOr0(g.bonuspoint());
    if (g.has_status()) Status = g.status();
    if (g.has_resurgencetime()) ResurgenceTime = g.resurgencetime();
    if (g.has_targetid()) TargetId = g.targetid();
    if (g.has_energy()) Energy = g.energy();
    if (g.has_leaveleague()) LeaveLeague = g.leaveleague();
    if (g.has_resurgencemovie()) ResurgenceMovie = g.resurgencemovie();
}

void WarMemberInfo::Clear() {
    Id = AvatarInfo = JoinTime = ResurgenceTime = TargetId = 0;
    IconId = Level = Trophies = Energy = Status = 0;
    Type = {};
    m_Name.clear();
    Online = LeaveLeague = ResurgenceMovie = false;
    CurrentPoint = BonusPoint = 0;
    m_WarHeroInfos.clear();
}

// A member who has left the alliance shows a fixed text, while m_Name keeps the real name.
std::string WarMemberInfo::Name() const { return LeaveLeague ? Lang("alliance_war_leave_name_txt") : m_Name; }
bool WarMemberInfo::IsMySelf() const { return Id == PlayerModel::Instance().ID; }
// True when a slot of the team is null: heroes at positions 1, 2 and 3 leave two slots open. An
// empty list has no slot to be null, so it answers false.
bool WarMemberInfo::IsHeroLack() const {
    return std::any_of(m_WarHeroInfos.begin(), m_WarHeroInfos.end(), [](const WarHeroInfoPtr& h) { return !h; });
}
// True when no hero has hit points left. Null slots count as fallen, and so a member without any
// heroes counts as dead too.
bool WarMemberInfo::IsDeath() const {
    return std::none_of(m_WarHeroInfos.begin(), m_WarHeroInfos.end(), [](const WarHeroInfoPtr& h) { return h && h->CurHp > 0; });
}
// The player's own entry reads as online whatever the Online flag says; OnlineDesc follows the
// same rule.
engine::SpritePtr WarMemberInfo::OnlineSprite() const {
    return Icon(IconType::Alliance, IsMySelf() || Online ? "Ui_alliance war_frame_023" : "Ui_alliance war_frame_022");
}
std::string WarMemberInfo::OnlineDesc() const {
    return Lang(IsMySelf() || Online ? "alliance_war_player_online" : "alliance_war_player_offline");
}
// The side is a plain back pointer that the member does not own, so the side has to outlive every
// member handed out. With no side, the four getters from here on answer empty, null or None.
std::string WarMemberInfo::AllianceName() const { return m_WarButtleInfo ? m_WarButtleInfo->AllianceName : std::string(); }
engine::SpritePtr WarMemberInfo::AllianceIconBgSprite() const { return m_WarButtleInfo ? m_WarButtleInfo->IconBgSprite() : nullptr; }
engine::SpritePtr WarMemberInfo::AllianceIconSprite() const { return m_WarButtleInfo ? m_WarButtleInfo->IconSprite() : nullptr; }
CampType WarMemberInfo::AllianceCampType() const { return m_WarButtleInfo ? m_WarButtleInfo->GetCampType() : CampType::None; }

// --- sides ---

void WarButtleInfo::SetWarButtleInfo(const msg::DLeagueWarInfo& info) {
    AllianceId = info.leagueid();
    if (info.has_name()) AllianceName = info.name();
    if (info.has_bannerbackgroud()) IconBgId = info.bannerbackgroud();
    if (info.has_banner()) IconId = info.banner();
    // Cut toward zero and held within [0, INT32_MAX]: a huge score neither wraps negative nor
    // breaks the tug-of-war bar.
    if (info.has_warpoint()) Point = std::max(0, TruncToInt(info.warpoint()));
    // Only a raised gridchange rebuilds the member map. Otherwise the members stay and just the
    // side's own fields are refreshed.
    if (info.gridchange()) SetWarMemberInfo(info.grids());
}

// The template's body is here and not in the header, so other source files cannot instantiate it
// for their own grid types.
template <class Grids>
void WarButtleInfo::SetWarMemberInfo(const Grids& grids) {
    m_WarMemberInfoDict.clear();
    for (const msg::DWarGrid& grid : grids) {
        // The first grid of an id wins; a later one is logged and skipped.
        if (m_WarMemberInfoDict.contains(grid.humanid())) {
            engine::EngineLog::Log(engine::Format("WarButtleInfo duplicate grid humanId:{0}", grid.humanid()));
            continue;
        }
        // The member stores this side's address, so the side must stay where it is while members
        // exist.
        auto member = std::make_shared<WarMemberInfo>(this);
        member->SetWarHeroInfo(grid);
        m_WarMemberInfoDict.emplace(member->Id, std::move(member));
    }
}

// Changes the member in place, so holders of its shared pointer see the new values. A false result
// lets the caller try the other side.
bool WarButtleInfo::UpdateWarMemberInfo(const msg::DWarGrid& grid) {
    const auto found = m_WarMemberInfoDict.find(grid.humanid());
    if (found == m_WarMemberInfoDict.end()) return false;
    found->second->SetWarHeroInfo(grid);
    NotificationManager::Instance().Notify("ApplicationCMD_AllianceWarGridUpdate", found->second);
    // Tests the message and not the stored ResurgenceMovie: the stored flag survives a grid that
    // omits the field, and would announce the same revival again. It is sent after the grid
    // update, when the member already holds its new heroes.
    if (grid.has_resurgencemovie() && grid.resurgencemovie())
        NotificationManager::Instance().Notify("ApplicationCMD_AllianceWarGridHeroRevive", found->second->Id);
    return true;
}

void WarButtleInfo::Clear() {
    AllianceId = 0;
    Point = IconBgId = IconId = 0;
    AllianceName.clear();
    m_WarMemberInfoDict.clear();
}

engine::SpritePtr WarButtleInfo::IconBgSprite() const { return FlagBgSprite(IconBgId); }
engine::SpritePtr WarButtleInfo::IconSprite() const { return FlagSprite(IconId); }
// Added up afresh on each call, so there is no stored total to keep in step when members change.
std::int32_t WarButtleInfo::Energy() const {
    std::int32_t sum = 0;
    for (const auto& [id, member] : m_WarMemberInfoDict) sum += member->Energy;
    return sum;
}
WarMemberPtr WarButtleInfo::GetWarMemberInfo(std::int64_t id) const {
    const auto found = m_WarMemberInfoDict.find(id);
    return found == m_WarMemberInfoDict.end() ? nullptr : found->second;
}
// Returns a new list of shared pointers; sorting it does not touch the map, which stays ordered by
// id.
std::vector<WarMemberPtr> WarButtleInfo::GetWarMemberInfos() const {
    std::vector<WarMemberPtr> list;
    for (const auto& [id, member] : m_WarMemberInfoDict) list.push_back(member);
    std::sort(list.begin(), list.end(), [](const WarMemberPtr& a, const WarMemberPtr& b) {
        // Rank decides first, so a rank 1 member with 900 power comes before a rank 2 member with
        // 100. Members equal in both may come out in any order.
        if (a->Type != b->Type) return static_cast<int>(a->Type) < static_cast<int>(b->Type);
        return a->TeamPower < b->TeamPower;
    });
    return list;
}

// --- logs ---

void AllianceWarLog::SetAllianceWarLog(const msg::DWarLog& log) {
    AttackerId = log.attackerid();
    DefenderId = log.defenderid();
    Point = log.point();
    CreateTime = log.createtime();
}

namespace {
// Looks on the own side first, then on the enemy side. Since logs hold only ids, the result is the
// member as it is now, and null once that member has been removed from the war.
WarMemberPtr Either(const AllianceWarInfo* war, std::int64_t id) {
    if (!war) return nullptr;
    if (auto own = war->MyWarButtleInfo().GetWarMemberInfo(id)) return own;
    return war->EnemyWarButtleInfo().GetWarMemberInfo(id);
}
}  // namespace

WarMemberPtr AllianceWarLog::AttackMemberInfo() const { return Either(m_AllianceWarInfo, AttackerId); }
WarMemberPtr AllianceWarLog::DefenderMemberInfo() const { return Either(m_AllianceWarInfo, DefenderId); }

// --- the war ---

void AllianceWarInfo::setSide(const msg::DLeagueWarInfo& info) {
    // Whatever does not carry the own alliance's id is taken as the enemy, so the alliance record
    // needs its id before war messages are handled. With own id 7, sides 7 and 12 go to own and
    // enemy.
    if (info.leagueid() == m_AllianceData.GetAllianceInfo().Id)
        m_MyWarButtleInfo.SetWarButtleInfo(info);
    else
        m_EnemyWarButtleInfo.SetWarButtleInfo(info);
}

// The point totals are sums over the logs, so both are dropped together.
void AllianceWarInfo::clearLogs() {
    m_AllianceWarAllLogs.clear();
    m_AllianceWarMemberPointDict.clear();
}

void AllianceWarInfo::SCLeagueWarInit(const msg::SCLeagueWarInit& msg) {
    // An init replaces the previous war, so both sides are emptied first; a side that the message
    // does not name then stays blank.
    Clear();
    JoinWar = msg.joinwar();
    WarStage = static_cast<AllianceWarStage>(msg.warstatus());
    EndTime = msg.nexttime();
    for (const auto& info : msg.warinfos()) setSide(info);
    // Clear does not touch the logs. They have to go before the new ones are added, or the old
    // points would remain in the member totals.
    clearLogs();
    for (const auto& l : msg.logs()) {
        auto log = std::make_shared<AllianceWarLog>(this);
        log->SetAllianceWarLog(l);
        SetAllianceWarLog(log);
    }
    SkillId = msg.skillid();
    Spectator = msg.spectator();
    // The war energy is spent down to nothing, never below.
    CurEnergy = std::max(msg.energy(), 0);
    NextCoverTime = msg.nextcovertime();
    WinStatus = msg.winstatus();
    // Comes last because it reads the stage, the spectator flag and the energy set above.
    UpdateWarRedPoint();
}

// Absent fields keep their values. The two steps at the end rely on all fields being applied
// before them.
void AllianceWarInfo::SCLeagueWarUpdate(const msg::SCLeagueWarUpdate& msg) {
    if (msg.has_joinwar()) JoinWar = msg.joinwar();
    if (msg.has_warstatus()) WarStage = static_cast<AllianceWarStage>(msg.warstatus());
    if (msg.has_nexttime()) EndTime = msg.nexttime();
    // Only a raised flag means the sides changed: a false one carries no side list on purpose,
    // and reading it as "clear both sides" would wipe the war map mid-fight.
    if (msg.has_warinfochange() && msg.warinfochange()) {
        // A raised flag with an empty list means that there are no sides any more. With a list,
        // only the sides it names are overwritten.
        if (msg.warinfos().empty()) {
            m_MyWarButtleInfo.Clear();
            m_EnemyWarButtleInfo.Clear();
        }
        for (const auto& info : msg.warinfos()) setSide(info);
    }
    if (msg.has_skillid()) SkillId = msg.skillid();
    if (msg.has_spectator()) Spectator = msg.spectator();
    if (msg.has_energy()) CurEnergy = std::max(msg.energy(), 0);
    if (msg.has_nextcovertime()) NextCoverTime = msg.nextcovertime();
    if (msg.has_winstatus()) WinStatus = msg.winstatus();
    if (msg.has_clearlogs() && msg.clearlogs()) clearLogs();
    UpdateWarRedPoint();
    // Sent at the very end, so listeners read the finished state and a current red point.
    NotificationManager::Instance().Notify("ApplicationCMD_AllianceWarUpdate");
}

void AllianceWarInfo::SCAddWarLog(const msg::SCAddWarLog& msg) {
    for (const auto& l : msg.addlogs()) {
        // The log keeps a plain pointer to this war for its member lookups, so it must not be used
        // after the war is gone.
        auto log = std::make_shared<AllianceWarLog>(this);
        log->SetAllianceWarLog(l);
        SetAllianceWarLog(log);
    }
}

void AllianceWarInfo::SCUpdateWarGrid(const msg::SCUpdateWarGrid& msg) {
    // The own side gets the first try, and the enemy side only when the own one does not know the
    // member. A grid unknown to both is ignored, since updates never add members.
    for (const auto& grid : msg.grids())
        if (!m_MyWarButtleInfo.UpdateWarMemberInfo(grid)) m_EnemyWarButtleInfo.UpdateWarMemberInfo(grid);
    UpdateWarRedPoint();
}

void AllianceWarInfo::SCDeleteWarGrid(const msg::SCDeleteWarGrid& msg) {
    // Each id is tried on both sides, and a notification goes out only for a side that really held
    // it. It carries the camp and not the member, which has already left the map.
    for (std::int64_t id : msg.humanid())
        for (WarButtleInfo* side : {&m_MyWarButtleInfo, &m_EnemyWarButtleInfo})
            if (side->RemoveWarMemberInfo(id))
                NotificationManager::Instance().Notify("ApplicationCMD_AllianceWarDeleteWarGrid", side->GetCampType());
    UpdateWarRedPoint();
}

void AllianceWarInfo::UpdateWarRedPoint() const {
    bool on = false;
    // Spectators and a closed war get no red point. Before the battle it asks the player to fill
    // up the defence team; during the battle it shows that energy is left to spend. In the other
    // stages it is off.
    if (!Spectator && !AllianceModel::IsWarClose()) {
        if (WarStage == AllianceWarStage::BattleBefore)
            on = !EditTeamNewModel::Instance().GetTeamData(static_cast<int>(TeamType::AllianceBattleDefTeam)).TeamHeroIsFull();
        else if (WarStage == AllianceWarStage::BattleBegan)
            on = CurEnergy > 0;
    }
    // Set on every call, with 0 as well as 1, so that a point lit earlier goes out again.
    HongDianManager::Instance().SetDianShu(kWarRed, on ? 1 : 0, 0);
}

void AllianceWarInfo::Clear() {
    JoinWar = Spectator = false;
    WarStage = AllianceWarStage::None;
    NextCoverTime = EndTime = 0;
    SkillId = CurEnergy = 0;
    m_MyWarButtleInfo.Clear();
    m_EnemyWarButtleInfo.Clear();
}

bool AllianceWarInfo::IsEndTime() const { return EndTime < Now(); }

std::int32_t AllianceWarInfo::MaxEnergy() const {
    // This is only the limit to display: CurEnergy is stored as sent and is not cut to it.
    if (WarStage != AllianceWarStage::BattleBegan) return 0;
    return Now() < NextCoverTime ? 3 : 6;
}

engine::SpritePtr AllianceWarInfo::SkillSprite() const {
    // A skill id without a row, such as before any war data has come, gives a null sprite here and
    // an empty text in SkillDesc.
    const auto row = ConfAllianceWarSkill::Get(SkillId);
    return row ? Icon(IconType::Alliance, row->skillImage) : nullptr;
}
std::string AllianceWarInfo::SkillDesc() const {
    const auto row = ConfAllianceWarSkill::Get(SkillId);
    return row ? Lang(row->ruleDesc) : std::string();
}

const std::vector<AllianceWarLogPtr>& AllianceWarInfo::AllianceWarAllLogs() {
    // Logs of the same time keep their order from call to call. The returned reference is to the
    // live list, so it changes when logs are added or cleared.
    std::stable_sort(m_AllianceWarAllLogs.begin(), m_AllianceWarAllLogs.end(),
                     [](const AllianceWarLogPtr& a, const AllianceWarLogPtr& b) { return a->CreateTime > b->CreateTime; });
    return m_AllianceWarAllLogs;
}

std::vector<AllianceWarLogPtr> AllianceWarInfo::AllianceWarLatestLogs() {
    const auto& all = AllianceWarAllLogs();
    // Copies up to three of the newest logs. The minimum keeps the end iterator inside the list:
    // with 2 logs it returns 2.
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, all.size()))};
}

std::vector<WarMemberPtr> AllianceWarInfo::GetWarAllMemberInfos() const {
    std::vector<WarMemberPtr> list;
    for (const WarButtleInfo* side : {&m_MyWarButtleInfo, &m_EnemyWarButtleInfo})
        for (const auto& [id, member] : side->WarMemberInfoDict()) list.push_back(member);
    // Members who have not attacked count with 0 points. Two members at 12 points each are ordered
    // by team power, the stronger first.
    std::sort(list.begin(), list.end(), [this](const WarMemberPtr& a, const WarMemberPtr& b) {
        const float pa = GetMemberPoint(a->Id), pb = GetMemberPoint(b->Id);
        if (pa != pb) return pa > pb;
        return a->TeamPower > b->TeamPower;
    });
    return list;
}

float AllianceWarInfo::GetMemberPoint(std::int64_t id) const {
    // Looked up with find, so asking for a member without points does not add an entry to the map.
    const auto found = m_AllianceWarMemberPointDict.find(id);
    return found == m_AllianceWarMemberPointDict.end() ? 0.F : found->second;
}

// The one place where a log enters the war, which keeps the list and the point totals in step.
// Only the attacker is credited: logs of 3 and 4.5 points by one member make 7.5. A first log
// starts from the zero that the map creates.
void AllianceWarInfo::SetAllianceWarLog(const AllianceWarLogPtr& log) {
    m_AllianceWarAllLogs.push_back(log);
    m_AllianceWarMemberPointDict[log->AttackerId] += log->Point;
}

// --- results and the whole ---

void AllianceWarResultInfo::SetAllianceWarResultInfo(const msg::DLeagueWarRewardInfo& i) {
    // Copies without presence checks, so a field the message leaves out takes its protobuf
    // default.
    AllianceId = i.leagueid();
    AllianceName = i.name();
    AllianceIconBgId = i.bannerbackgroud();
    AllianceIconId = i.banner();
    AlliancePoint = i.point();
    Energy = i.energy();
    MemberId = i.humanid();
    MemberName = i.humanname();
    MemberIconId = i.imageid();
    MemberAvatarInfo = i.avatarinfo();
    MemberLevel = i.level();
    MemberTrophies = i.medal();
    MemberPoint = i.humanpoint();
}
engine::SpritePtr AllianceWarResultInfo::AllianceIconBgSprite() const { return FlagBgSprite(AllianceIconBgId); }
engine::SpritePtr AllianceWarResultInfo::AllianceIconSprite() const { return FlagSprite(AllianceIconId); }

void AllianceWarResultData::SCLeagueWarReward(const msg::SCLeagueWarReward& msg) {
    // Each reward message replaces the last result as a whole, so no entries of an earlier war
    // remain among the new ones.
    Clear();
    WinStatus = msg.winstatus();
    DropInfo = msg.dropinfo();
    for (const auto& info : msg.infos()) m_AllianceWarResultInfos.emplace_back().SetAllianceWarResultInfo(info);
}

void AllianceWarResultData::Clear() {
    WinStatus = 0;
    DropInfo.reset();
    m_AllianceWarResultInfos.clear();
}

std::int32_t AllinaceWarData::MaxChestScore() { return ConfConstants::AllianceWarChestMaxNumber(); }

void AllinaceWarData::SCLeagueWarInit(const msg::SCLeagueWarInit* msg) {
    // Runs before the null check, so a null message simply empties the war.
    Clear();
    if (!msg) return;
    // The chest fills from nothing: a negative score reads as none.
    CurChestScore = std::max(msg->warchestamount(), 0);
    WarChestComplete = msg->warchestcomplete();
    JoinPoint = msg->joinpoint();
    m_AllianceWarInfo.SCLeagueWarInit(*msg);
}

void AllinaceWarData::SCLeagueWarUpdate(const msg::SCLeagueWarUpdate* msg) {
    // Here a null message changes nothing, unlike in the init.
    if (!msg) return;
    if (msg->has_warchestamount()) CurChestScore = std::max(msg->warchestamount(), 0);
    if (msg->has_warchestcomplete()) WarChestComplete = msg->warchestcomplete();
    if (msg->has_joinpoint()) JoinPoint = msg->joinpoint();
    // Comes after the chest fields because it ends by notifying listeners, who may then read the
    // chest from this object.
    m_AllianceWarInfo.SCLeagueWarUpdate(*msg);
}

// The result data is left alone, so the last war's result can still be read after a new init.
void AllinaceWarData::Clear() {
    CurChestScore = 0;
    m_AllianceWarInfo.Clear();
}

/*
 * Turns the server's messages about an alliance's titan hunt into state the views can read, and
 * answers table lookups for names, models, labels and drops. A hunt record replaces the current
 * titan, and the coming one once the hunt is over; its attacks then go one by one into both a log
 * and a map of totals per member. The ranking methods copy from that map, while the log is sorted
 * separately by time. Battle and hunt results live in their own objects, overwritten field by
 * field. The titan's map place goes through the settings store, so it is tied to the announced
 * time and not to this object's lifetime.
 */
#include "features/alliance/AllianceTitanData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "config/tables/ConfAllianceBossIndex.h"
#include "config/tables/ConfTiTanBgEffect.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Format.h"
#include "engine/SettingsStore.h"
#include "features/alliance/AllianceRecords.h"
#include "ui/DialogServices.h"
#include "ui/JumpManager.h"
#include "ui/LanguageManager.h"

namespace {

std::string MonsterName(const ConfMonsterRow& monster) {
    return monster ? LanguageManager::Instance().GetLanguageText(monster->name) : std::string();
}

// The relation number fills the pattern, so relation 3 with "{0}_1" asks for the sprite "3_1". A
// missing monster row gives null, which callers take as no label.
engine::SpritePtr Label(const ConfMonsterRow& monster, const char* pattern) {
    if (!monster) return nullptr;
    return DialogServices::GetIconSprite(IconType::BattleUIMatch, engine::Format(pattern, monster->relation));
}

TitanType TypeOf(std::int32_t titanId) { return static_cast<TitanType>(ConfAllianceBoss::GetTitanType(titanId)); }

std::int32_t StarOf(std::int32_t titanId) { return ConfAllianceBoss::StarOf(titanId); }

AllianceTitanEventPtr EventOf(const msg::DLeagueBossEvent& e) {
    auto event = std::make_shared<AllianceTitanEvent>();
    event->MemberId = e.humanid();
    event->MemberName = e.name();
    // A negative amount counts as 0, so no attack can lower the member's total it is added to.
    event->Damage = std::max(e.damage(), 0);
    event->LogTime = e.logtime();
    event->MemberIconId = e.imageid();
    event->MemberTrophies = e.medal();
    event->AvatarInfo = e.avatarinfo();
    return event;
}

// Higher damage first; among equals the earlier log time (a multi-attack total has 0).
void Rank(std::vector<AllianceTitanEventPtr>& list) {
    // Damage is compared first, so a total with log time 0 precedes a single attack only when both
    // have the same damage. Entries equal in both fields may come out in either order, as
    // std::sort is not stable.
    std::sort(list.begin(), list.end(), [](const AllianceTitanEventPtr& a, const AllianceTitanEventPtr& b) {
        if (a->Damage != b->Damage) return a->Damage > b->Damage;
        return a->LogTime < b->LogTime;
    });
}

}  // namespace

ConfAllianceBoss::RowPtr AllianceTitanInfo::GetConfAllianceBoss(std::int32_t id) { return ConfAllianceBoss::Get(id); }

ConfMonsterRow AllianceTitanInfo::GetConfMonster(std::int32_t id) {
    const auto boss = GetConfAllianceBoss(id);
    // The lookup takes two steps: the boss row gives a level data id, and that id gives the
    // monster. A gap at the first step ends in null, which the methods built on this one check
    // for.
    return boss ? ::ConfLevelData::Titan(boss->LevelDataId) : nullptr;
}

std::string AllianceTitanInfo::Name() const { return MonsterName(ConfMonster()); }
std::string AllianceTitanInfo::Model() const {
    const auto monster = ConfMonster();
    return monster ? std::string(monster->model) : std::string();
}
std::int32_t AllianceTitanInfo::MaxHp() const {
    const auto monster = ConfMonster();
    // With no monster row the current hit points stand in as the maximum, so a bar drawn from both
    // values looks full instead of dividing by zero.
    return monster ? monster->hp : CurHp;
}
engine::SpritePtr AllianceTitanInfo::LabelSprite() const { return Label(ConfMonster(), "{0}_1"); }
engine::SpritePtr AllianceTitanInfo::LabelSprite2() const { return Label(ConfMonster(), "{0}_4"); }

std::string AllianceTitanInfo::EffectBgName() const {
    const auto monster = ConfMonster();
    // Relations 1 to 5 map to indexes 0 to 4. This check must stay ahead of the array access
    // below, since a relation of 0 would otherwise index far outside the array.
    if (!monster || monster->relation <= 0 || monster->relation > 5) return {};
    // The five names are read from the table once, on the first request with a valid relation, and
    // then kept per object. The field is mutable because this const method fills it.
    if (!effectNames) {
        effectNames.emplace();
        for (int i = 0; i < 5; ++i) (*effectNames)[static_cast<std::size_t>(i)] = ConfTiTanBgEffect::EffectFor(i + 1);
    }
    // Relation 3, for example, reads index 2, which the loop filled with EffectFor(3).
    return (*effectNames)[static_cast<std::size_t>(monster->relation - 1)];
}

std::int32_t AllianceTitanInfo::Star() const { return StarOf(Id); }
ConfItem::RowPtr AllianceTitanInfo::DropConfItem() const {
    const auto boss = GetConfAllianceBoss(Id);
    return boss ? ConfItem::Get(boss->specialDropShow) : nullptr;
}
engine::SpritePtr AllianceTitanInfo::DropItemIconSprite() const {
    const auto item = DropConfItem();
    return item ? DialogServices::GetIconSprite(IconType::Item, std::string(item->icon)) : nullptr;
}
std::int32_t AllianceTitanInfo::DropItemStar() const {
    const auto item = DropConfItem();
    return item ? item->star : 0;
}
std::int32_t AllianceTitanInfo::LevelId() const { return ConfAllianceBoss::LevelDataOf(Id); }
ConfLevelDataRow AllianceTitanInfo::ConfLevelData() const { return ::ConfLevelData::Get(LevelId()); }
std::int32_t AllianceTitanInfo::Battlefield() const { return ConfAllianceBoss::BattlefieldOf(Id); }
TitanType AllianceTitanInfo::Type() const { return TypeOf(Id); }

void AllianceTitanBattleResult::SetAllianceTitanBattleResult(std::int64_t allianceId, const msg::SCBattleResult& msg) {
    AllianceId = allianceId;
    TitanId = msg.bossid();
    // Hit points and damage are floored at 0, so a killing blow reported with negative hit points
    // reads as 0 left.
    CurTitanHp = std::max(msg.bosshp(), 0);
    Damge = std::max(msg.damge(), 0);
    TopName = msg.topname();
    FinishTime = msg.finishtime();
}
std::string AllianceTitanBattleResult::TitanName() const { return MonsterName(AllianceTitanInfo::GetConfMonster(TitanId)); }
std::int32_t AllianceTitanBattleResult::MaxTitanHp() const {
    const auto monster = AllianceTitanInfo::GetConfMonster(TitanId);
    return monster ? monster->hp : CurTitanHp;
}

void AllianceTitanResult::SetAllianceTitanResult(std::int64_t allianceId, const msg::SCLeagueBossResultMsg& msg) {
    AllianceId = allianceId;
    TitanId = msg.bossid();
    CurTitanHp = std::max(msg.bosshp(), 0);
    State = msg.status();
    Reason = msg.reason();
    ScoreRank = msg.scorerank();
    m_ReducedLevel = msg.reducedlevel();
    Damage = std::max(msg.damage(), 0);
    // The object is reused for later results, so the old member list has to go before the new
    // players are appended.
    m_MemberDamageInfoList.clear();
    for (const auto& p : msg.players()) m_MemberDamageInfoList.push_back({p.humanid(), p.name(), std::max(p.damage(), 0)});
    // A result without drops must reset the field, or the drops of the previous result would still
    // be there.
    if (msg.has_drops())
        DropInfo = msg.drops();
    else
        DropInfo.reset();
}

void AllianceTitanResult::Clear() {
    TitanId = CurTitanHp = State = Reason = m_ReducedLevel = Damage = 0;
    AllianceId = 0;
    ScoreRank.clear();
    m_MemberDamageInfoList.clear();
    DropInfo.reset();
}

std::string AllianceTitanResult::TitanName() const { return MonsterName(ConfMonster()); }
std::string AllianceTitanResult::Model() const {
    const auto monster = ConfMonster();
    return monster ? std::string(monster->model) : std::string();
}
std::int32_t AllianceTitanResult::MaxTitanHp() const {
    const auto monster = ConfMonster();
    return monster ? monster->hp : CurTitanHp;
}
engine::SpritePtr AllianceTitanResult::LabelSprite() const { return Label(ConfMonster(), "{0}_1"); }
TitanType AllianceTitanResult::Type() const { return TypeOf(TitanId); }
std::int32_t AllianceTitanResult::Star() const { return StarOf(TitanId); }
float AllianceTitanResult::ModelScale() const {
    const auto monster = ConfMonster();
    // The table holds the size in percent: 150 becomes 1.5. Without a row the model keeps its
    // natural scale of 1.
    return monster ? static_cast<float>(monster->size) / 100.F : 1.F;
}
std::string AllianceTitanResult::ReducedLevel() const {
    static const char* const levelStr[20] = {"I",   "II",  "III",  "IV",  "V",  "VI",  "VII",  "VIII",  "IX",  "X",
                                             "XI",  "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX"};
    // The range check guards the array: level 4 reads index 3, "IV", while 0 and 21 give an empty
    // text.
    return m_ReducedLevel >= 1 && m_ReducedLevel <= 20 ? levelStr[m_ReducedLevel - 1] : "";
}

// Builds new titan objects instead of changing the old ones, so a view still holding the previous
// pointer keeps a consistent titan. IsClose is true from the start and becomes false only at the
// end of a full record; a null record leaves it true, with state 1, titan id 0 and end time -1.
void AllianceTitanData::SetAllianceTitanData(std::int64_t allianceId, const msg::DLeagueBoss* record) {
    AllianceId = allianceId;
    IsClose = true;
    m_CurAllianceTitanInfo = std::make_shared<AllianceTitanInfo>();
    m_CurAllianceTitanInfo->AllianceId = allianceId;
    if (!record) {
        State = 1;
        m_CurAllianceTitanInfo->EndTime = -1;
        return;
    }
    State = record->status();
    m_CurAllianceTitanInfo->Id = record->sn();
    m_CurAllianceTitanInfo->CurHp = std::max(record->hp(), 0);
    // The record has a single time field whose meaning depends on the state. In state 1 it is when
    // the current titan leaves; otherwise it is when the next one arrives, so it goes to a second
    // object whose id stays 0.
    if (State == 1) {
        m_CurAllianceTitanInfo->EndTime = record->nexttime();
    } else {
        m_CurAllianceTitanInfo->EndTime = 0;
        m_NextAllianceTitanInfo = std::make_shared<AllianceTitanInfo>();
        m_NextAllianceTitanInfo->AllianceId = allianceId;
        m_NextAllianceTitanInfo->EndTime = record->nexttime();
    }
    // Both containers are emptied before the replay below, because SetAllianceTitanEvent adds to
    // whatever is there and a second record would otherwise double the totals.
    m_AllianceTitanEventList.clear();
    m_AllianceTitanEventDict.clear();
    for (const auto& e : record->events()) SetAllianceTitanEvent(EventOf(e));
    // The chapter comes through a hook that may not be installed yet; calling it is guarded, and
    // chapter 0 is used until then.
    const int chapter = JumpManager::Models().WorldMapModelCurChapterId.IsInstalled()
                            ? JumpManager::Models().WorldMapModelCurChapterId()
                            : 0;
    // The record's time is in milliseconds and the stored one in whole seconds, so 5999 is passed
    // on as 5.
    SetTitanPos(chapter, record->nexttime() / 1000);
    IsClose = false;
}

void AllianceTitanData::SetAllianceTitanEvent(const AllianceTitanEventPtr& event) {
    m_AllianceTitanEventList.push_back(event);
    AllianceTitanEventPtr& total = m_AllianceTitanEventDict[event->MemberId];
    if (!total) {
        // After a first attack the log and the map share one object. That is why a further attack
        // builds a new sum below instead of adding to the total in place, which would change the
        // logged attack too.
        total = event;
        return;
    }
    // The copy takes name, icon and trophies from the attack being added. Attacks of 300 and then
    // 200 give a total of 500 with log time 0, while the log still holds 300 and 200.
    auto sum = std::make_shared<AllianceTitanEvent>(*event);
    sum->Damage = total->Damage + event->Damage;
    sum->LogTime = 0;
    total = std::move(sum);
}

namespace {
// The last announced time is an int setting while it fits one, as devices hold it today; a later
// one (past 2038) is kept as text under the same key, so every cycle still compares later.
constexpr const char* kAnnouncedKey = "SetAllianceTitanData";
}  // namespace

void AllianceTitanData::SetTitanPos(std::int32_t chapterId, std::int64_t announcedTime) {
    using engine::SettingsStore;
    // The comparison is strict, so receiving the same record again keeps the place already drawn,
    // and a time of 0 never draws one.
    if (SettingsStore::GetInt64(kAnnouncedKey, 0) < announcedTime) {
        SettingsStore::SetInt64(kAnnouncedKey, announcedTime);
        const auto place = ConfAllianceBossIndex::DrawPlace(
            chapterId, [](int count) { return engine::EngineRandom::Range(0, count); });
        // If no place could be drawn, the coordinates stored earlier stay in force.
        if (place) {
            SettingsStore::SetInt("SetAllianceTitanDataX", place->first);
            SettingsStore::SetInt("SetAllianceTitanDataY", place->second);
        }
    }
    // The position is read back on every call, drawn or not, so a newly created object picks up
    // the stored place.
    m_CurTitanPos = {static_cast<float>(SettingsStore::GetInt("SetAllianceTitanDataX", 0)),
                     static_cast<float>(SettingsStore::GetInt("SetAllianceTitanDataY", 0))};
}

std::vector<std::shared_ptr<AllianceTitanInfo>> AllianceTitanData::GetAllianceTitanInfoList() const {
    std::vector<std::shared_ptr<AllianceTitanInfo>> list;
    if (State != 1 && m_NextAllianceTitanInfo) list.push_back(m_NextAllianceTitanInfo);
    list.push_back(m_CurAllianceTitanInfo);
    return list;
}

std::shared_ptr<AllianceTitanInfo> AllianceTitanData::GetCurAllianceTitanInfo() const {
    // While no titan is up this returns the coming one. The current titan is the fallback when no
    // record has created a coming one, as in the initial state 0.
    return State == 1 || !m_NextAllianceTitanInfo ? m_CurAllianceTitanInfo : m_NextAllianceTitanInfo;
}

std::shared_ptr<AllianceTitanInfo> AllianceTitanData::GetAllianceTitanInfo(std::int32_t titanId) const {
    // Only the current titan is compared; the coming one has no id to match. An id of 0 matches
    // the current object while there is no titan.
    return m_CurAllianceTitanInfo && m_CurAllianceTitanInfo->Id == titanId ? m_CurAllianceTitanInfo : nullptr;
}

const std::vector<AllianceTitanEventPtr>& AllianceTitanData::AllianceTitanEventList() {
    // Sorting happens on each call because new events are appended at the end. The returned
    // reference is to the member itself, so later events or records change what the caller sees.
    std::sort(m_AllianceTitanEventList.begin(), m_AllianceTitanEventList.end(),
              [](const AllianceTitanEventPtr& a, const AllianceTitanEventPtr& b) { return a->LogTime > b->LogTime; });
    return m_AllianceTitanEventList;
}

std::vector<AllianceTitanEventPtr> AllianceTitanData::GetTopAllianceTitanDamageList() const {
    std::vector<AllianceTitanEventPtr> list;
    for (const auto& [id, total] : m_AllianceTitanEventDict)
        if (total->Damage > 0) list.push_back(total);
    Rank(list);
    return list;
}

std::vector<AllianceTitanEventPtr> AllianceTitanData::GetAllianceTitanDamageList() const {
    const auto& members = m_AllianceData.AllianceMemberInfoDict();
    std::vector<AllianceTitanEventPtr> list;
    // Totals whose member is not in the roster are taken first, so that the roster loop below adds
    // each remaining person exactly once.
    for (const auto& [id, total] : m_AllianceTitanEventDict)
        if (!members.contains(id)) list.push_back(total);
    for (const auto& [id, member] : members) {
        if (const auto found = m_AllianceTitanEventDict.find(id); found != m_AllianceTitanEventDict.end()) {
            list.push_back(found->second);
            continue;
        }
        // A member without a total gets a temporary entry that is not stored in the map, so asking
        // for the list never makes someone look like an attacker.
        auto none = std::make_shared<AllianceTitanEvent>();
        none->MemberId = member->Id;
        none->MemberName = member->Name;
        none->MemberIconId = member->IconId;
        none->MemberTrophies = member->Trophies;
        list.push_back(std::move(none));
    }
    Rank(list);
    return list;
}

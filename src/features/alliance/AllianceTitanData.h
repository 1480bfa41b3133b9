#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ConfAllianceBoss.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfMonster.h"
#include "engine/Sprite.h"
#include "protocol/schema/alliance.pb.h"
#include "protocol/schema/battle.pb.h"

class AllianceData;
using ConfMonsterRow = ConfMonster::RowPtr;
using ConfLevelDataRow = ConfLevelData::RowPtr;

enum class TitanType : std::int32_t { None = 0, Ordinary = 1, Rare = 2 };

// One titan, its looks and its drop read from the tables on every ask: a titan whose rows are
// missing still shows, with empty texts and its hit points as its own maximum.
class AllianceTitanInfo {
public:
    std::int64_t AllianceId = 0;
    std::int32_t Id = 0;  // 0: no titan
    std::int32_t CurHp = 0;
    // Escape time of a titan that is up, arrival time of the coming one, 0 once it is over, -1
    // while the alliance has no hunt (ms).
    std::int64_t EndTime = 0;

    static ConfAllianceBoss::RowPtr GetConfAllianceBoss(std::int32_t id);
    static ConfMonsterRow GetConfMonster(std::int32_t id);

    ConfMonsterRow ConfMonster() const { return GetConfMonster(Id); }
    std::string Name() const;
    std::string Model() const;
    std::int32_t MaxHp() const;
    engine::SpritePtr LabelSprite() const;
    engine::SpritePtr LabelSprite2() const;
    std::string EffectBgName() const;
    std::int32_t Star() const;
    ConfItem::RowPtr DropConfItem() const;
    engine::SpritePtr DropItemIconSprite() const;
    std::int32_t DropItemStar() const;
    std::int32_t LevelId() const;
    ConfLevelDataRow ConfLevelData() const;
    std::int32_t Battlefield() const;
    TitanType Type() const;

private:
    mutable std::optional<std::array<std::string, 5>> effectNames;
};

// One attack, or one member's total over the current titan.
struct AllianceTitanEvent {
    std::int64_t MemberId = 0;
    std::string MemberName;
    std::int64_t Damage = 0;  // a member's total may pass the int32 range of one attack
    std::int64_t LogTime = 0;
    std::int32_t MemberIconId = 0;
    std::int32_t MemberTrophies = 0;
    std::int64_t AvatarInfo = 0;
};
using AllianceTitanEventPtr = std::shared_ptr<AllianceTitanEvent>;

class AllianceTitanBattleResult {
public:
    std::int64_t AllianceId = 0;
    std::int32_t TitanId = 0;
    std::int32_t CurTitanHp = 0;
    std::int32_t Damge = 0;
    std::string TopName;
    std::int64_t FinishTime = 0;

    void SetAllianceTitanBattleResult(std::int64_t allianceId, const msg::SCBattleResult& msg);
    std::string TitanName() const;
    std::int32_t MaxTitanHp() const;
};

struct MemberDamageInfo {
    std::int64_t MemberId = 0;
    std::string MemberName;
    std::int32_t Damage = 0;
};

class AllianceTitanResult {
public:
    std::int64_t AllianceId = 0;
    std::int32_t TitanId = 0;
    std::int32_t CurTitanHp = 0;
    std::int32_t State = 0;
    std::int32_t Reason = 0;
    std::string ScoreRank;
    std::int32_t m_ReducedLevel = 0;
    std::int32_t Damage = 0;
    std::optional<msg::DDropInfo> DropInfo;

    void SetAllianceTitanResult(std::int64_t allianceId, const msg::SCLeagueBossResultMsg& msg);
    void Clear();
    const std::vector<MemberDamageInfo>& MemberDamageInfoList() const { return m_MemberDamageInfoList; }

    ConfMonsterRow ConfMonster() const { return AllianceTitanInfo::GetConfMonster(TitanId); }
    std::string TitanName() const;
    std::string Model() const;
    std::int32_t MaxTitanHp() const;
    engine::SpritePtr LabelSprite() const;
    TitanType Type() const;
    std::int32_t Star() const;
    float ModelScale() const;
    // "I" to "XX" for 1 to 20, else empty.
    std::string ReducedLevel() const;

private:
    std::vector<MemberDamageInfo> m_MemberDamageInfoList;
};

// The hunt as the own alliance knows it: the current and coming titans, the attack log with a
// total per member, the player's last titan battle, the last hunt result and the titan's place on
// the world map. Only server messages write it.
class AllianceTitanData {
public:
    explicit AllianceTitanData(AllianceData& owner) : m_AllianceData(owner) {}

    std::int64_t AllianceId = 0;
    bool IsClose = true;
    std::int32_t State = 0;  // 1 up, 2 defeated, 3 escaped

    void SetAllianceTitanData(std::int64_t allianceId, const msg::DLeagueBoss* record);
    void SetAllianceTitanBattleResult(const msg::SCBattleResult& msg) {
        m_AllianceTitanBattleResult.SetAllianceTitanBattleResult(AllianceId, msg);
    }
    void ClearAllianceTitanResult() { m_AllianceTitanResult.Clear(); }
    void SetAllianceTitanResult(const msg::SCLeagueBossResultMsg& msg) {
        m_AllianceTitanResult.SetAllianceTitanResult(AllianceId, msg);
    }

    const std::shared_ptr<AllianceTitanInfo>& CurAllianceTitanInfo() const { return m_CurAllianceTitanInfo; }
    const std::shared_ptr<AllianceTitanInfo>& NextAllianceTitanInfo() const { return m_NextAllianceTitanInfo; }
    std::pair<float, float> CurTitanPos() const { return m_CurTitanPos; }
    AllianceTitanBattleResult& GetAllianceTitanBattleResult() { return m_AllianceTitanBattleResult; }
    AllianceTitanResult& GetAllianceTitanResult() { return m_AllianceTitanResult; }

    // The coming titan first while none is up, then the current one.
    std::vector<std::shared_ptr<AllianceTitanInfo>> GetAllianceTitanInfoList() const;
    std::shared_ptr<AllianceTitanInfo> GetCurAllianceTitanInfo() const;
    std::shared_ptr<AllianceTitanInfo> GetAllianceTitanInfo(std::int32_t titanId) const;
    // Newest first (sorted in place).
    const std::vector<AllianceTitanEventPtr>& AllianceTitanEventList();
    std::vector<AllianceTitanEventPtr> GetTopAllianceTitanDamageList() const;
    // Attackers who have left, then every member (0 damage when it has not attacked), ranked.
    std::vector<AllianceTitanEventPtr> GetAllianceTitanDamageList() const;

    void SetAllianceTitanEvent(const AllianceTitanEventPtr& event);
    // Draws a new place from the chapter's group once per later announced time (whole seconds);
    // the place is kept device-wide so it survives restarts, and times past 2038 still compare.
    void SetTitanPos(std::int32_t chapterId, std::int64_t announcedTime);

private:
    AllianceData& m_AllianceData;
    std::shared_ptr<AllianceTitanInfo> m_CurAllianceTitanInfo = std::make_shared<AllianceTitanInfo>();
    std::shared_ptr<AllianceTitanInfo> m_NextAllianceTitanInfo;
    std::pair<float, float> m_CurTitanPos{0.F, 0.F};
    std::vector<AllianceTitanEventPtr> m_AllianceTitanEventList;
    std::map<std::int64_t, AllianceTitanEventPtr> m_AllianceTitanEventDict;
    AllianceTitanBattleResult m_AllianceTitanBattleResult;
    AllianceTitanResult m_AllianceTitanResult;
};

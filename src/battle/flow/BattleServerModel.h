#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "foundation/Singleton.h"
#include "protocol/schema/records.pb.h"

// The start replies are only named by reference here: their generated headers would come with
// this one into every battle unit. The records it holds by value need theirs.
namespace msg {
class SCBattleResult;
class SCLeagueBossBattle;
class SCLeagueWarBattle;
class SCMazeMove;
class SCMonthBattle;
class SCPvpBattle;
class SCStageLevelActivityBattle;
class SCStageLevelBattle;
}  // namespace msg

// Entry types of the battle log; the numbers and the integers of each entry are read by the
// server's replay.
enum class BattleLogType : std::int32_t {
    Random = 1,
    Hurt = 2,
    Recover = 3,
    AddPower = 4,
    ReducePower = 5,
    AddBuff = 6,
    RemoveBuff = 7,
    Dead = 8,
    MoveMatch = 9,
    ClickMatch = 10,
    Skill = 11,
    UseItem = 12,
    AllHeroRevive = 13,
    TalentSkillStart = 14,
    TalentSkillEnd = 15,
};

// The player's operations as the wave entries of the result record carry them.
enum class BattleEventType : std::int32_t {
    MoveMatch = 1,
    ClickMatch = 2,
    Skill = 3,
    UseItem = 4,
    MonsterDead = 5,
    HeroDead = 6,
    AllHeroRevive = 7,
};

// The server's side of the current battle: the start replies of every battle kind, the result
// record with its battle log and events, the result exchange and the local battle log file.
class BattleServerModel : public Singleton<BattleServerModel> {
public:
    // The values of the result record's battleType (not the battle kinds).
    struct BattleType {
        static constexpr std::int32_t pve = 1;
        static constexpr std::int32_t pvp = 2;
        static constexpr std::int32_t boss = 3;
        static constexpr std::int32_t quest = 4;
        static constexpr std::int32_t monthRace = 5;
        static constexpr std::int32_t allianceWar = 6;
        static constexpr std::int32_t maze = 7;
    };
    static constexpr const char* LocalFileName = "BattleLog";

    std::string battleToken;
    std::int32_t curBattleTeamId = 0;
    msg::DStageLevelBattle dStageLevelBattle;
    msg::DStageLevelActivityBattle dStageLevelActivityBattle;
    std::int32_t seed = 0;
    std::map<std::int32_t, msg::DBattleRoundInfo> BattleRoundDic;
    std::map<std::int32_t, msg::DBattleResultHero*> BattleHeroResult;
    std::shared_ptr<msg::DBattleResult> dBattleResult;
    bool _isBattleLogPush = false;
    bool m_IsFrist = false;
    std::int32_t TotalBoxNum = 0, TotalMaterialNum = 0, DropFoodNum = 0, DropIronNum = 0, DropRNum = 0,
                 DropFoodAndIron = 0;
    bool _isSendResult = false;
    std::int32_t _sendResultTime = 0;
    engine::RoutineHandle _delayCallBattleResultCoroutine;
    float battleStartTime = 0.0f;
    float waveStartTime = 0.0f;
    std::int32_t m_TitanLevelId = 0;
    std::int32_t m_TitanBattlefield = 0;
    std::string battleResultStr;
    std::string AppPath;

    // Start handlers.
    void SCStageLevelBattle(const msg::SCStageLevelBattle& msg);
    void SCStageLevelBattle1(const msg::SCMazeMove& msg);
    void SCStageLevelActivityBattle(const msg::SCStageLevelActivityBattle& msg);
    void SCMonthBattle(const msg::SCMonthBattle& msg);
    void SCPvpBattle(const msg::SCPvpBattle& msg);
    void SCLeagueWarBattle(const msg::SCLeagueWarBattle& msg);
    void SCLeagueBossBattle(const msg::SCLeagueBossBattle& msg);
    void OnSCResurrectBattle(const std::string& token);

    void InitBattleResultStart(const msg::DBattleTeam* battleTeam);
    void UseBattleEnergy();
    const msg::DBattleRoundInfo* GetBattleRoundInfo(std::int32_t wave) const;
    std::int32_t TitanBattlefield() const { return m_TitanBattlefield; }
    std::int32_t TitanLevelId() const { return m_TitanLevelId; }
    bool IsFrist() const { return m_IsFrist; }
    bool HasFamily() const { return hasFamily_; }
    void SetHasFamily(bool value) { hasFamily_ = value; }
    bool IsWin() const { return dBattleResult && dBattleResult->iswin(); }
    std::int64_t GetBossCurHp() const { return dBattleResult ? dBattleResult->bossstarthp() : 0; }
    void SetBattleStartTime();
    std::int32_t GetCurBattleTime() const;
    void SetWaveStartTime();
    std::int32_t GetCurWaveEndTime() const;

    // The battle log and the record's summaries.
    void SetBattleResultLog(BattleLogType logType, std::initializer_list<std::int32_t> value);
    void SetBattleResultLog(BattleLogType logType, const std::vector<std::int32_t>& value);
    void SetBattleResultEvent(BattleEventType type, const std::vector<std::int32_t>& params);
    void SetBattleResultEvent(BattleEventType type, std::initializer_list<std::int32_t> params);
    void UpdateBattleWaveEnd(std::int32_t wave);
    void SetBossHp(std::int64_t hp);
    void SetHerosHp();
    void SetTotalUseTime(std::int32_t ms);
    const std::vector<msg::DBattleResultLog>& BattleResultLogList() const { return _battleResultLogList; }

    // The result exchange.
    void SendBattleResultEnd(bool isComplete, bool isWin, std::int32_t highestCombo, std::int32_t CurActiveSn);
    void SendBattleResult();
    void DelayCallBattleResult();
    void SetBattleResultBool();
    void SCBattleResult(const msg::SCBattleResult& msg);
    void IsSocketconnect();

    // The local file.
    void BattleDataSwapString();
    void SaveBattleDataLocal(const std::string& text);
    void SendBattleDataLocal(const std::string& token);
    void ReSaveBattleLog() {}
    std::string LocalFilePath() const;

    // A token as the log may show it: a short prefix and the length.
    static std::string MaskToken(const std::string& token);
    // Hit points as the record carries them: the low 32 bits.
    static std::int32_t Low32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }

    // Forgets the current battle (tests and an account switch).
    void ResetRun();

private:
    friend class Singleton<BattleServerModel>;
    BattleServerModel();
    explicit BattleServerModel(std::string appPath);

    bool refusedAsDuplicate() const;
    void storeCommon(const std::string& token, std::int32_t teamId, std::int32_t replySeed, bool replyHasFamily);
    void takeRounds(const google::protobuf::RepeatedPtrField<msg::DBattleRoundInfo>& rounds);
    template <class Reply>
    void startLevel(const Reply& msg, std::int32_t battleType);
    template <class Info>
    void takeDrops(const Info& info);
    template <class Info>
    void copyRewards(const Info& info);
    void newRecord(std::int32_t battleType, const std::string& token, bool logPush);
    // One entry per wave of the reply, in the reply's order (the server matches them by place).
    void addWaveEntries(const google::protobuf::RepeatedPtrField<msg::DBattleRoundInfo>& rounds);
    void sendResultRequest();
    bool noRecording() const;
    void appendLog(BattleLogType logType, const std::int32_t* value, std::size_t count);
    void appendEvent(BattleEventType type, const std::int32_t* params, std::size_t count);
    void sendNow();

    bool hasFamily_ = false;
    // Entries of the running battle; the record's battleLog takes them over at the end, and
    // entries written afterwards go out with a re-send.
    std::vector<msg::DBattleResultLog> _battleResultLogList;
    // The last battle's entries, cleared, taken in order by the next battle's: an entry keeps the
    // room of its values, so a battle like the last one writes its log without allocating.
    std::vector<msg::DBattleResultLog> spareLogs_;
    std::size_t spareNext_ = 0;
    bool logHandedOver_ = false;
};

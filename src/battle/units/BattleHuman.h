#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/SkillPoint.h"
#include "battle/units/BattleBuff.h"
#include "engine/EngineLog.h"
#include "state/HeroEquipProperty.h"

enum class BattleLogType : std::int32_t;
class CallBackContext;
class ConfBuffUp;
class IBattleUnit;
namespace engine {
class Transform;
}  // namespace engine

// The base of every unit that fights: heroes, enemies and minions. It is the only place where hit
// points and power change, and each change writes its entry to the battle log so that the server
// can replay the battle. Views are reached only through GetUI and the abstract operations.
class BattleHuman : public SkillPoint {
public:
    using Action = std::function<void()>;
    static constexpr std::int32_t LogSideEnemy = 1;
    static constexpr std::int32_t LogSideOther = 2;

    BattleHuman();
    virtual ~BattleHuman() = default;
    BattleHuman(const BattleHuman&) = delete;
    BattleHuman& operator=(const BattleHuman&) = delete;

    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    std::int32_t power = 0;
    std::int32_t maxPower = 0;
    bool dead = false;
    std::int32_t atk = 0;
    std::int32_t def = 0;
    std::int32_t relation = 0;
    std::int32_t CritAdd = 0;
    std::int32_t ReviceAdd = 0;
    std::int32_t PowerAdd = 0;
    HeroEquipProperty EquipProperty;
    std::vector<BattleBuffPtr> buffs;
    std::vector<BattleBuffPtr> buffsHide;
    std::vector<BattleBuffPtr> buffsScreenCatch;
    std::vector<BattleBuffPtr> mazeBuffs;
    const ConfBuffUp* confBuffUp = nullptr;
    std::int32_t AddbuffId = 0;
    std::int32_t FULL_PERCENT = 100;
    std::int32_t position = 0;
    std::int32_t confSn = 0;
    bool hasPlayedDead = false;
    std::int32_t skillId = 0;
    std::int32_t commonSkillId = 0;
    BattleBuffPtr _attackBattleBuff;
    std::vector<BattleBuffPtr> _attacktedBattleBuffs;
    bool IsEnemy = false;
    std::int32_t SiliceUiNum = 0;
    bool IsMinion = false;
    std::int32_t TalentsSkillId = 0;
    std::int32_t TalentsSkillLv = 0;
    // Talent stat kind (TalentModel.StatType) to bonus, in insertion order.
    std::vector<std::pair<std::int32_t, std::int32_t>> TalentsAddDictionary;
    // Minions are units whose owner is this one; newest first.
    std::vector<BattleHuman*> MinionList;
    std::vector<BattleHuman*> _deadMinionList;
    std::vector<BattleHuman*> _hurtMinionList;
    // Every minion ever attached to this unit: a pushed-out or dead one still plays its death later.
    std::vector<std::unique_ptr<BattleHuman>> ownedMinions;
    std::int32_t RoundHitReflectNum = 0;
    std::int32_t _lastHurtDamge = 0;
    std::vector<BattleHuman*> CurAttackList;
    bool IsAttcked = false;
    Action TalentCallBack75;
    std::int32_t Talent_70_comboNum = -1;
    bool _silence = false;
    std::int32_t _skillHitNum = 0;
    bool IsGhost = false;

    // --- bound by the subclasses
    virtual std::vector<BattleHuman*> getNearTarget(bool containDead) = 0;
    virtual const HeroEquipProperty& getEquipProperty() const = 0;
    virtual std::int32_t getRelation() const = 0;
    virtual std::int32_t getAtk() const = 0;
    virtual std::int32_t getDef() const = 0;
    Point3 getSkillStartPoint() override = 0;
    Point3 getSkillEndPoint() override = 0;
    virtual Point3 getSkillBottomPoint() = 0;
    virtual void refreshBuffUI() = 0;
    virtual void ChangeLayer(bool isChange) = 0;
    virtual std::int32_t getSkillLevel() const = 0;
    virtual bool isDead() const = 0;
    virtual const ConfBuffUp* GetTroopBuffData() = 0;
    virtual IBattleUnit* GetUI() = 0;
    virtual void kill(CallBackContext* context) = 0;
    virtual void addPowerMovie(std::int32_t addPower) = 0;
    virtual void reducePowerMovie() = 0;
    virtual void reviveMovie(std::int32_t hp) = 0;
    // The view's transform; null where the unit has no view.
    virtual engine::Transform* GetTransform() = 0;
    virtual void itemChoose() = 0;
    virtual void clearItemChoose() = 0;
    virtual void AddAttackRound(std::int32_t num) = 0;
    virtual void ShowSilenceUI(bool isSilence) = 0;
    virtual void DodgeDamage() = 0;
    virtual void addPower(std::int32_t power);
    virtual void reducePower(std::int32_t power);
    virtual BattleHuman* GetGodFather() { return nullptr; }
    virtual void DeadGhost() { IsGhost = true; }
    virtual void GhostToNormal();
    virtual void SetMinionGroup(bool) {}
    // 1 for an enemy (and what derives from it), 2 for the rest.
    virtual std::int32_t LogSide() const { return LogSideOther; }

    // --- stats
    void AddEquip();
    void AddTalentsBonus();
    void AddTroopBuff();

    // --- hit points
    void hurt(std::int32_t damage, std::int32_t& realDamage);
    void HurtOnly(std::int64_t damage);
    std::int32_t MinionHurt(std::int32_t damage);
    void HurtMovie(const Action& hpZeroAction, const Action& hpZeroOneAction, const Action& hpZeroLoopAction,
                   const Action& callBackAction);
    Action recover(std::int32_t value, std::int32_t& realAddHp);
    void recoverNoMivie(std::int32_t value);
    std::int64_t getHp() const { return hp; }
    std::int64_t getMaxHp() const { return maxHp; }
    std::int32_t LastHurtDamage() const { return _lastHurtDamge; }

    // --- power
    std::int32_t getPower() const { return power; }
    std::int32_t getMaxPower() const { return maxPower; }
    bool isFullPower() const { return maxPower >= 1 && power >= maxPower; }
    void Effect1Action(std::int32_t addPower);

    // --- death and revive
    // Called twice before the view's kill, this writes two `Dead` entries: the server's replay
    // counts them, the live battle's and the simulator's alike.
    void KillNoMovie();
    void revive(std::int64_t hp);
    void UpdateDeadSkillId(std::int32_t SkillId, std::int32_t skillTime, BattleHuman* hitH);
    bool CanPlayDeadMovie(std::int32_t sid, BattleHuman* hitH);

    // --- minions
    void AddMinion(BattleHuman* minion);
    BattleHuman* RemoveLastMinion();
    void RemoveMinion(std::int32_t key);
    std::vector<BattleHuman*>& GetMinionList() { return MinionList; }
    void PlayDeadMinion();

    // --- ghost state
    void PlayGhost();
    void PlayGhostToNormal();

    // --- silence and counters
    bool silence() const { return _silence; }
    void silence(bool v) { _silence = v; }
    void AddSiliceBuffUINum() { ++SiliceUiNum; }
    void RemoveSiliceBuffUINum() {
        if (SiliceUiNum > 0) --SiliceUiNum;
    }
    bool IsSiliceUI() const { return SiliceUiNum > 0; }
    void SetRoundHitReflectNum(std::int32_t value) { RoundHitReflectNum = value; }
    void AddAttackList(BattleHuman* h);
    std::int32_t GetPosition() const { return position; }
    std::int32_t GetConfSn() const { return confSn; }
    std::int32_t GetCritAdd() const { return CritAdd; }
    std::int32_t GetReviceAdd() const { return ReviceAdd; }
    std::int32_t GetPowerAdd() const { return PowerAdd; }

    // --- buffs
    void addBuff(const BattleBuffPtr& b);
    void CheckAttckBuff(const BattleBuffPtr& buff);
    void AddHurtBuffNum(std::int32_t damage);
    void AddAttkBuffNum();
    void countBuff(bool AtkHuman);
    void CountBuffEffect();
    void buffEffect(const BattleBuffPtr& b);
    void MinionBuffEffect();
    void AddBuffEffect(const BattleBuffPtr& buff);
    void ClearBuffEffect(const BattleBuffPtr& buff);
    void ClearSilenceBuffCount(const BattleBuffPtr& buff);
    void clearBuff();
    void clearDebuff();
    void ClearBuffWithType(std::int32_t type);
    void AddHideCatchBuff(const BattleBuffPtr& b);
    bool Talent70Sucess() const;
    void ClearTalent70State() { Talent_70_comboNum = -1; }
    std::int32_t GetGoodBuffCount() const;
    const std::vector<BattleBuffPtr>& getBuffs() const { return buffs; }
    const std::vector<BattleBuffPtr>& getBuffsHide() const { return buffsHide; }
    const std::vector<BattleBuffPtr>& GetBuffsHideReal() const { return buffsScreenCatch; }

    // The icons of the buff row: buffs with an icon that are neither hidden nor family buffs.
    std::vector<std::string> BuffIconNames() const;

    // Unit and buff prefix of every log entry: side, config sn, position.
    std::vector<std::int32_t> LogHead() const;
    std::string Describe() const;

private:
    // A unit's debug line, built only when a log line reaches anyone: units change on every hit.
    template <class Text>
    static void Debug(Text&& text) {
        if (engine::EngineLog::Wanted(engine::LogType::Log)) engine::EngineLog::Log(text());
    }
    // One log entry [side, sn, position, amount, after] and its debug line.
    void LogUnitChange(BattleLogType type, const char* what, std::int32_t amount, std::int32_t after);
    void LogBuff(bool added, const BattleBuff& b);
    void ClearByBuffType(std::int32_t buffType);
    bool IsCountedSilence(const BattleBuff& buff) const;
};

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BattleHuman;
class CallBackContext;
class ConfImpact;
class ConfSkill;
class ServerBattleModel;

// One cast of a skill in a headless battle: a hero's special skill, or an enemy's special skill or
// common attack. The cast picks its targets, rolls, and applies damage, heals, buffs and the other
// impacts at once through the shared rules; what the battle would animate is queued in `effects`,
// and the skill completes one frame after the cast whatever the queued steps do.
class ServerHeroBattleSkill : public std::enable_shared_from_this<ServerHeroBattleSkill> {
public:
    using Action = std::function<void()>;

    ServerHeroBattleSkill(std::shared_ptr<ServerBattleModel> battleModel, const ConfSkill* confSkill, BattleHuman* mine,
                          std::int32_t level, Action completeCallBack, bool commonAttack);

    // A cast as the constructor makes it, in a record kept from an earlier cast that is over: when
    // the last holder lets a cast go, its record is emptied as its destruction would empty it (the
    // model and the callables let go) and waits for the next cast with its lists' room.
    static std::shared_ptr<ServerHeroBattleSkill> Make(std::shared_ptr<ServerBattleModel> battleModel,
                                                       const ConfSkill* confSkill, BattleHuman* mine, std::int32_t level,
                                                       Action completeCallBack, bool commonAttack);

    std::shared_ptr<ServerBattleModel> battleModel;
    const ConfSkill* confSkill;
    BattleHuman* mine;
    std::int32_t level;
    Action completeCallBack;
    bool commonAttack;
    std::vector<BattleHuman*> targets;
    std::vector<BattleHuman*> friends;
    std::vector<BattleHuman*> deadFriends;
    std::vector<Action> effects;
    std::vector<Action> effectsNoBullet;
    std::vector<std::int32_t> bullet3Dic;
    const ConfImpact* bulletImpact = nullptr;
    const ConfImpact* damageReceiveImpact = nullptr;
    std::vector<std::int32_t> damageList;
    std::vector<std::int32_t> reboundHurtRateList;
    bool IsHit = false;
    std::vector<std::pair<BattleHuman*, bool>> HitList;
    std::vector<BattleHuman*> HitAddMissList;

    // This skill, or none when the other side has no living unit (nothing is then rolled, recorded
    // or completed).
    std::shared_ptr<ServerHeroBattleSkill> doEffect(BattleHuman* selectedTarget);
    void playEffect();
    void skillComplete();

    void skillEffectEnemy(BattleHuman* t, std::int32_t impactEnemy, std::int32_t targetEnemy, std::int32_t position,
                          bool isHaveBullet, std::int32_t totalHurtCount);
    void skillEffectFriend(BattleHuman* t, std::int32_t impactFriend, std::int32_t targetFriend, std::int32_t position);
    void bulletFly(BattleHuman* t, Action arriveCallBack);

private:
    // The room of a cast's lists: units on one side, and the steps of all its targets' impacts.
    static constexpr std::size_t kUnitsRoom = 16;
    static constexpr std::size_t kStepsRoom = 32;
    static constexpr std::size_t kAftermathRoom = 4;
    std::shared_ptr<CallBackContext> counter_;
    // Each target's steps for after its impact, in records the cast keeps from cast to cast: the
    // queued step that plays them names its record by address, which a list of its own per target
    // (and a callable too big to store inline) would cost an allocation each.
    struct Aftermath {
        Aftermath();
        std::vector<Action> steps;
        // The target whose projectile the steps wait for.
        BattleHuman* target = nullptr;
        void play() const;
    };
    std::vector<std::unique_ptr<Aftermath>> aftermaths_;
    std::size_t aftermathsUsed_ = 0;
    Aftermath* takeAftermath(BattleHuman* target);
    // What a hit's after-step settles (the deaths it caused), in records the cast keeps, so that
    // the step names its record and fits the callable without a block of its own.
    struct DamageAfter {
        BattleHuman* t = nullptr;
        std::int32_t counterPercent = -1;
        float r = 0.0f;
        std::int32_t sn = 0;
        // The holders of a shared hurt, a range of `sharers_`.
        std::size_t sharersFrom = 0;
        std::size_t sharersTo = 0;
    };
    std::vector<DamageAfter> damageAfters_;
    std::vector<BattleHuman*> sharers_;
    // The targets of the pass under way, in a list kept from cast to cast.
    std::vector<BattleHuman*> selected_;
    void settleDamage(std::size_t record);
    void skillEffectEnemy(BattleHuman* t, const ConfImpact& c, std::int32_t impactEnemy, std::int32_t targetEnemy,
                          std::int32_t position, bool isHaveBullet, std::int32_t totalHurtCount);

    struct Recycle;
    // Lets go of what the cast held, in the order its destruction would, keeping the lists' room.
    void recycle();

    bool rollHit();
    // The impact's num and rate at the skill's level; false (with a configuration error) beyond them.
    bool levelValues(const ConfImpact& c, std::int32_t& num, std::int32_t& rate) const;
    Action damage(BattleHuman* t, const ConfImpact& c, std::int32_t impactEnemy, std::int32_t targetEnemy,
                  std::int32_t position, std::int32_t counterPercent, bool protect, std::int32_t totalHurtCount);
    Action addBuff(BattleHuman* t, const ConfImpact& c, std::int32_t counterPercent, bool protect, BattleHuman* caster);
    Action revive(BattleHuman* t, const ConfImpact& c);
    // The impacts both sides treat alike (recover, power, buff clearing, revive): true when c is one.
    bool sharedImpact(BattleHuman* t, const ConfImpact& c, std::int32_t counterPercent, bool protect, Action& after);
    // MAX_HP's heal at once: num + maxHp x rate / 100; its step, or none.
    Action maxHpHeal(BattleHuman* t, const ConfImpact& c);
    Action completeOne() const;
};

// One projectile of a cast: it arrives at once.
class ServerBattleSkillBulletWave {
public:
    BattleHuman* mine;
    BattleHuman* t;
    const ConfSkill* confSkill;
    std::function<void()> arriveCallBack;
    std::int32_t waveNum;

    void doFly() { fly(arriveCallBack); }
    void fly(const std::function<void()>& arrive) const;
};

#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/flow/CallBackContext.h"
#include "battle/presentation/SkillPoint.h"
#include "battle/skills/BattleSkill.h"

class BattleHuman;
class BattleModel;
class ConfImpact;
class ConfSkill;

// One cast of a skill row: a hero's skill, a talent skill, an enemy's or a minion's skill or
// common attack. doEffect applies the whole cast at once (hit rolls, every impact on every target,
// revives, kills) and queues its views; playEffect starts them; a delayed call finishes the cast.
// Made with std::make_shared: the queued views and the finish keep the cast alive, so a cast that
// doEffect returned must be played (playEffect) to be released.
class HeroBattleSkill : public BattleSkill, public std::enable_shared_from_this<HeroBattleSkill> {
public:
    HeroBattleSkill(BattleModel* battleModel, std::shared_ptr<const ConfSkill> confSkill, BattleHuman* mine, std::int32_t level,
                    Action completeCallBack, bool commonAttack, std::int32_t callBackTime);

    BattleModel* battleModel;
    std::shared_ptr<const ConfSkill> confSkill;
    BattleHuman* mine;
    std::int32_t level;
    Action completeCallBack;
    std::vector<BattleHuman*> targets;
    std::vector<BattleHuman*> friends;
    std::vector<BattleHuman*> deadFriends;
    std::vector<Action> effects;
    std::vector<Action> effectsNoBullet;
    std::vector<Action> effectsShowHit;
    std::int32_t waveAmount = 1;
    std::map<std::int32_t, std::int32_t> bullet3Dic;
    bool commonAttack;
    const ConfImpact* bulletImpact = nullptr;
    const ConfImpact* damageReceiveImpact = nullptr;
    std::vector<std::int32_t> damageList;
    std::vector<std::int32_t> reboundHurtRateList;
    bool IsHit = false;
    std::map<BattleHuman*, bool> HitList;
    std::map<BattleHuman*, bool> HitAddMissList;
    std::int32_t maxDelayTime = 0;
    std::int32_t CallBackTime;
    std::int32_t SkillExtroAddTime = 0;

    // This cast, or null when nothing was cast: no skill row, or no unit on the other side (the
    // completion has then already run).
    std::shared_ptr<HeroBattleSkill> doEffect(BattleHuman* selectedTarget, std::int32_t screenTimeOffset);
    void playEffect();
    // Runs the completion once.
    void skillComplete(const std::any& obj = {});
    void bulletFly(BattleHuman& t, const ConfSkill& confSkill, Action arriveCallBack);
    void skillEffectEnemy(BattleHuman& t, const ConfSkill& confSkill, std::int32_t impactEnemy, std::int32_t targetEnemy,
                          std::int32_t level, std::int32_t position, CallBackContext* context, bool isHaveBullet,
                          std::int32_t totalHurtCount);
    void skillEffectFriend(BattleHuman& t, const ConfSkill& confSkill, std::int32_t impactFriend,
                           std::int32_t targetFriend, std::int32_t level, std::int32_t position,
                           CallBackContext* context);

private:
    struct EnemyHit;
    // The damage sequence of a hurt-type impact; its view.
    Action Damage(const std::shared_ptr<EnemyHit>& hit, const ConfSkill& skill, std::int32_t impactEnemy, std::int32_t targetEnemy,
                  std::int32_t level, std::int32_t position, std::int32_t totalHurtCount, std::int32_t& viewDelay);
    // POWER, CLEAR_BUFF, CLEAR_DEBUFF, REVIVE and MAX_HP, which both sides apply alike; false for
    // any other type.
    bool HandlerImpact(BattleHuman& t, const ConfImpact& row, CallBackContext* context, std::int32_t lv,
                       std::int32_t elementPCount, bool isProtect, BattleHuman* buffCaster, Action& impact);
    Action MissView(BattleHuman& t, const ConfImpact& row, CallBackContext* context);
    void TargetDeathCheck(BattleHuman& t, CallBackContext* context);
    void CasterDeathCheck(CallBackContext* context);
    void SharerDeathCheck(BattleHuman& s, CallBackContext* context);
    BattleHuman& CasterView();
    void Finish(bool battleRuns);
    Point3 ScreenEffectPoint(BattleHuman* selectedTarget);

    CallBackContext context_;
};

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

// The stand-in caster of a skill that no unit on the field casts: its bullets leave from the
// battle's enemy skill point.
class BattleAllianceSkillItem : public SkillPoint {
public:
    Point3 getSkillStartPoint() override;
    Point3 getSkillEndPoint() override;
    Point3 getSkillBottomPoint();
    void ChangeLayer(bool) {}
};

// One cast of an alliance, family, season or maze skill, for either side: with IsEnemy the wave's
// enemies are its friends and the living heroes its targets, otherwise the other way round. Like
// the item cast it rolls nothing, takes flat damage from the impact row and passes no caster to
// the impact handlers; it writes no log entry of its own and always finishes by its timer.
// Made with std::make_shared: the queued views and the finish keep the cast alive until it ends,
// whether or not playEffect was called.
class AllianceBattleSkill : public BattleSkill, public std::enable_shared_from_this<AllianceBattleSkill> {
public:
    AllianceBattleSkill(BattleModel* battleModel, std::shared_ptr<const ConfSkill> confSkill, BattleAllianceSkillItem* mine,
                        Action completeCallBack, bool isEnemy, std::int32_t level);

    BattleModel* battleModel;
    std::shared_ptr<const ConfSkill> confSkill;
    BattleAllianceSkillItem mine;
    std::int32_t level;
    Action completeCallBack;
    std::vector<BattleHuman*> targets;
    std::vector<BattleHuman*> friends;
    std::vector<BattleHuman*> deadFriends;
    std::vector<Action> effects;
    std::vector<Action> effectsNoBullet;
    std::int32_t waveAmount = 1;
    std::map<std::int32_t, std::int32_t> bullet3Dic;
    std::int32_t maxDelayTime = 0;
    bool IsEnemy;

    // This cast; null only without a skill row or a battle (the completion then runs at once).
    std::shared_ptr<AllianceBattleSkill> doEffect(BattleHuman* selectedTarget);
    void playEffect();
    void skillComplete(const std::any& obj = {});
    void bulletFly(BattleHuman& t, const ConfSkill& confSkill, Action arriveCallBack);
    void skillEffectEnemy(BattleHuman& t, const ConfSkill& confSkill, std::int32_t impactEnemy, std::int32_t targetEnemy,
                          std::int32_t level, std::int32_t position, CallBackContext* context, bool isHaveBullet);
    void skillEffectFriend(BattleHuman& t, const ConfSkill& confSkill, std::int32_t impactFriend,
                           std::int32_t targetFriend, std::int32_t level, std::int32_t position,
                           CallBackContext* context);

private:
    std::int32_t HurtAmount(BattleHuman& t, const ConfImpact& row, std::int32_t targetEnemy, std::int32_t position) const;
    void Finish(bool battleRuns);

    CallBackContext context_;
};

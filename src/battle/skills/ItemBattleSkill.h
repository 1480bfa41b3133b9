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
class BattleItem;
class BattleModel;
class ConfImpact;
class ConfSkill;

// The skill of a battle item the player uses instead of a move: always for the heroes against the
// enemies, at level 1, without hit rolls or the caster's talents, with flat damage. Built like the
// hero cast: doEffect applies everything at once, playEffect starts the views, a delayed call
// finishes. Made with std::make_shared: the queued views and the finish keep the cast alive, so a
// cast that doEffect returned must be played (playEffect) to be released.
class ItemBattleSkill : public BattleSkill, public std::enable_shared_from_this<ItemBattleSkill> {
public:
    ItemBattleSkill(BattleModel* battleModel, std::shared_ptr<const ConfSkill> confSkill, BattleItem* mine, Action completeCallBack);

    BattleModel* battleModel;
    std::shared_ptr<const ConfSkill> confSkill;
    BattleItem* mine;
    std::int32_t level = 1;
    Action completeCallBack;
    std::vector<BattleHuman*> targets;
    std::vector<BattleHuman*> friends;
    std::vector<BattleHuman*> deadFriends;
    std::vector<Action> effects;
    std::vector<Action> effectsNoBullet;
    std::int32_t waveAmount = 1;
    std::map<std::int32_t, std::int32_t> bullet3Dic;
    std::int32_t maxDelayTime = 0;

    // This cast, or null when no enemy lives (the completion then never runs and the item is kept).
    std::shared_ptr<ItemBattleSkill> doEffect(BattleHuman* selectedTarget);
    void SetBattleLog(std::int32_t targetType, std::int32_t targetPos);
    void skillEffectEnemy(BattleHuman& t, const ConfSkill& confSkill, std::int32_t impactEnemy, std::int32_t targetEnemy,
                          std::int32_t level, std::int32_t position, CallBackContext* context, bool isHaveBullet);
    void skillEffectFriend(BattleHuman& t, const ConfSkill& confSkill, std::int32_t impactFriend,
                           std::int32_t targetFriend, std::int32_t level, std::int32_t position,
                           CallBackContext* context);
    void bulletFly(BattleHuman& t, const ConfSkill& confSkill, Action arriveCallBack);
    void playEffect();
    void skillComplete(const std::any& obj = {});

private:
    // Where the bullets of a cast without an item slot leave from: the origin.
    class SlotPoint : public SkillPoint {
    public:
        Point3 getSkillStartPoint() override { return {}; }
        Point3 getSkillEndPoint() override { return {}; }
    };

    std::int32_t ItemSn() const;
    std::int32_t ItemPosition() const;
    void Finish(bool battleRuns);

    SlotPoint slotPoint_;
    std::int32_t landingsDue_ = 0;
    CallBackContext context_;
};

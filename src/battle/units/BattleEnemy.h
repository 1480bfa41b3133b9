#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleHuman.h"
#include "battle/units/ViewHandle.h"
#include "engine/Vector3.h"
#include "foundation/Wrap32.h"

class BattleSHero;
class CallBackContext;
class CommonAttackContext;
class ConfArray;
class ConfHero;
class ConfMonster;
class EnemyItem;

// A unit of the enemy side: a monster of its row, or an opponent's hero. Beyond the unit base it
// has an attack countdown, the board columns it covers, neighbours, drops and, for a boss, the
// weak point the troops can hit to stun it.
class BattleEnemy : public BattleHuman {
public:
    static constexpr std::int32_t MaxWeakAmount = 3;

    BattleEnemy(std::string npcImage, std::int32_t relation, std::int32_t hp, std::int32_t atk, std::int32_t def,
                std::int32_t power, std::int32_t curHp);

    ViewHandle<EnemyItem> enemyItem;
    std::vector<std::int32_t> positionX;
    std::int32_t positionY = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t round = 0;
    std::int32_t recycleRound = 0;
    std::int32_t OldRound = 0;
    CallBackContext* refreshFinishCallBack = nullptr;
    std::string npcImage;
    bool boss = false;
    std::vector<BattleEnemy*> nearTargets;
    bool skillRound = false;
    std::int32_t boxAmount = 0;
    std::int32_t MaterialAmount = 0;
    float npcScale = 1.0f;
    float npcCircleScale = 1.0f;
    const ConfMonster* confMonster = nullptr;
    const ConfHero* confHero = nullptr;
    std::shared_ptr<BattleSHero> heroData;
    bool _IsHaveWeakPoint = false;
    Point3 WeakPos;
    std::int32_t CurWeakAmount = 0;
    std::int32_t CurWeakPointX = 0;
    std::int32_t HitWeakPointAmount = 0;
    bool _IsWeaked = false;
    Point3 skillStartPoint, skillEndPoint, skillBottomPoint;

    void init(EnemyItem* item, std::vector<std::int32_t> positionX, std::int32_t positionY, std::int32_t round,
              std::int32_t recycleRound, const ConfMonster& cf);
    void init(EnemyItem* item, std::vector<std::int32_t> positionX, std::int32_t positionY, std::int32_t round,
              std::int32_t recycleRound, const ConfHero& cf, std::shared_ptr<BattleSHero> hd);
    void initNear(std::int32_t pos, const std::vector<BattleEnemy*>& es, const ConfArray& array);
    // Store the place and move the view there; y names the view's foot, so its centre stands half
    // its height above.
    void setX(std::int32_t value);
    void setY(std::int32_t value);

    std::int32_t Boss() const;
    std::int32_t Sn() const;
    std::int32_t HitPoint() const;
    bool isOnRound() const { return round == 1; }
    bool IsHaveWeakPoint() const { return _IsHaveWeakPoint; }
    bool IsWeaked() const { return _IsWeaked; }
    Point3 GetBossWeakPos() const { return WeakPos; }
    // Where a troop striking this enemy ends its run: the world y of its view (of its map anchor
    // while it has none).
    float getAttackY() const;
    // The world position of the view; (0, 0) while it has none.
    engine::Vector2 getGlobalPoint() const;

    void reduceRound();
    void refreshRound();
    void AddPowerNoCheckBuff(std::int32_t power);
    void clearPower();
    void KillQuickly();
    void commonHurt(std::int32_t damage, std::int32_t& playDamage) { hurt(damage, playDamage); }
    Action commonHurtMovie(std::int32_t realDamage, std::int32_t damage, CommonAttackContext* callback,
                           const std::string& damageText, const std::string& damageSkin);
    Action commonHurtMoviePos(std::int32_t realDamage, std::int32_t damage, CommonAttackContext* callback, Point3 pos,
                              const std::string& damageText, const std::string& damageSkin);

    void UpdateWeakPoint();
    std::int32_t AddHitWeakPoint(std::int32_t hitX);
    void WeakPointAction();
    void WeakPointAttackEnd();

    // --- view forwarding
    void tick();
    void attackAction(Action callBack);
    void attackEndAction(Action callBack);
    void select();
    void cancelSelect();
    void ShowSkillName(const std::string& skillName);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void showZhuangjiEffect();

    // --- the unit base's operations
    std::vector<BattleHuman*> getNearTarget(bool onlyDead) override;
    const HeroEquipProperty& getEquipProperty() const override { return EquipProperty; }
    std::int32_t getRelation() const override { return relation; }
    std::int32_t getAtk() const override { return atk; }
    std::int32_t getDef() const override { return def; }
    Point3 getSkillStartPoint() override;
    Point3 getSkillEndPoint() override;
    Point3 getSkillBottomPoint() override;
    void refreshBuffUI() override;
    void ChangeLayer(bool) override {}
    std::int32_t getSkillLevel() const override;
    bool isDead() const override { return dead; }
    const ConfBuffUp* GetTroopBuffData() override;
    IBattleUnit* GetUI() override;
    void kill(CallBackContext* context) override;
    void addPowerMovie(std::int32_t addPower) override;
    void reducePowerMovie() override;
    void reviveMovie(std::int32_t hp) override;
    engine::Transform* GetTransform() override;
    void itemChoose() override;
    void clearItemChoose() override;
    void AddAttackRound(std::int32_t num) override { round = Wrap32::Add(round, num); }
    void ShowSilenceUI(bool isSilence) override;
    void DodgeDamage() override;
    void addPower(std::int32_t power) override;
    void DeadGhost() override;
    void GhostToNormal() override;
    void SetMinionGroup(bool bb) override;
    std::int32_t LogSide() const override { return LogSideEnemy; }

private:
    // Where skills meet the body: its group's place (start and end) or its own (bottom), at z 10.
    Point3 bodyPoint(bool group) const;
    // The view, its back link, the columns and row, and the countdown both set-ups share.
    void Place(EnemyItem* item, std::vector<std::int32_t> positionX, std::int32_t positionY, std::int32_t round,
               std::int32_t recycleRound);

    std::shared_ptr<const ConfBuffUp> troopBuffUp_;
};

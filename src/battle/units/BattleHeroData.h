#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleHuman.h"
#include "engine/Vector3.h"

class BattleHero;
class BattleSHero;
class ConfHero;

// One of the player's heroes in a battle, built from its team record and hero row for one team
// slot and bound to its card view.
class BattleHeroData : public BattleHuman {
public:
    BattleHeroData(std::shared_ptr<BattleSHero> heroData, const ConfHero& confHero, std::int32_t position);

    std::shared_ptr<BattleSHero> heroData;
    const ConfHero* confHero;
    BattleHero* battleHero = nullptr;
    std::vector<BattleHuman*> nearTargets;
    Action Impact_44_CallBack;
    Point3 skillStartPoint, skillEndPoint, skillBottomPoint;
    engine::Vector2 globalPoint;

    const std::shared_ptr<BattleSHero>& DheroData() const { return heroData; }
    void init();
    void setUI(BattleHero* view) { battleHero = view; }
    void SetHpAndHpMax(std::int32_t value) { hp = maxHp = value; }
    // hs holds one entry per team slot, empty slots null; pos is this hero's index in it.
    void initNear(std::int32_t pos, const std::vector<BattleHeroData*>& hs);
    std::string GetTroopCard() const;

    void AddPowerNoCheckBuff(std::int32_t power) { BattleHuman::addPower(power); }
    void clearPower();
    void ResetPowerAnim();
    bool IsUIFullPower() const;
    void DoImpact_44();
    void DoImpact_44_CallBack();
    bool HasImpact_44_CallBack() const { return static_cast<bool>(Impact_44_CallBack); }
    void KillQuickly();

    // --- view forwarding
    void tick();
    void skillAttackMovie(Action callBack);
    void RefreshFamilyIcon();
    // The world position of the card's portrait, kept in globalPoint; (0, 0) without a card.
    engine::Vector2 getGlobalPoint();
    // The card's anchor of the power particles; null without a card.
    engine::Transform* ParticalPos() const;

    // --- the unit base's operations
    std::vector<BattleHuman*> getNearTarget(bool onlyDead) override;
    const HeroEquipProperty& getEquipProperty() const override { return EquipProperty; }
    std::int32_t getRelation() const override;
    std::int32_t getAtk() const override { return atk; }
    std::int32_t getDef() const override { return def; }
    Point3 getSkillStartPoint() override;
    Point3 getSkillEndPoint() override;
    Point3 getSkillBottomPoint() override;
    void refreshBuffUI() override;
    void ChangeLayer(bool isChange) override;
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
    void AddAttackRound(std::int32_t) override {}
    void ShowSilenceUI(bool isSilence) override;
    void DodgeDamage() override;
    void addPower(std::int32_t power) override;
    void reducePower(std::int32_t power) override;
    void DeadGhost() override;
    void GhostToNormal() override;
    void SetMinionGroup(bool bb) override;

private:
    // Where skills meet the portrait: its place at z 10, or, for the bottom, half a unit below it
    // at its own z; zero without a card.
    Point3 imagePoint(bool bottom) const;
    std::shared_ptr<const ConfBuffUp> troopBuffUp_;
};

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/units/BattleHuman.h"

class ConfMinion;
class MinionObj;

// A minion: a small unit a summon attaches to another unit, its godfather, which it shields. Its
// side is its father's (the summoner), its colour its godfather's. It has no power bar, no buff
// row, no item choice and no special skill, so most unit operations do nothing; its hits are
// taken by its godfather's minion line.
class BattleMinionData : public BattleHuman {
public:
    // Builds the minion with its view still hidden. A godfather that already has three minions
    // loses its oldest to this one (kept in RemovedLastMinion). The caller puts the minion at the
    // front of the godfather's list (AddMinion) and, in its view, plays PlayLastMinionRemove and
    // AddMinionMovie.
    BattleMinionData(const ConfMinion& config, BattleHuman& father, BattleHuman& godfather);
    ~BattleMinionData() override;

    // Builds a minion that lives as long as its godfather (a pushed-out or dead minion still plays
    // its death later), the way a summon makes one.
    static BattleMinionData& Create(const ConfMinion& config, BattleHuman& father, BattleHuman& godfather);

    const ConfMinion& Config;
    MinionObj* UI = nullptr;
    BattleHuman* Father;
    BattleHuman* Godfather;
    BattleMinionData* RemovedLastMinion = nullptr;
    Point3 skillStartPoint, skillEndPoint, skillBottomPoint;

    void PlayLastMinionRemove();
    void PlayDeadMovie();
    void AddMinionMovie();
    void tick();
    void skillAttackMovie(Action) {}
    // The attack animation; callBack when the blow lands.
    void AttackAction(Action callBack);
    void AttackEndAction(Action callBack);

    // --- the unit base's operations
    std::vector<BattleHuman*> getNearTarget(bool) override { return {}; }
    const HeroEquipProperty& getEquipProperty() const override { return EquipProperty; }
    std::int32_t getRelation() const override { return relation; }
    std::int32_t getAtk() const override { return atk; }
    std::int32_t getDef() const override { return def; }
    Point3 getSkillStartPoint() override { return ViewPoint(skillStartPoint, true); }
    Point3 getSkillEndPoint() override { return ViewPoint(skillEndPoint, true); }
    Point3 getSkillBottomPoint() override { return ViewPoint(skillBottomPoint, false); }
    void refreshBuffUI() override {}
    void ChangeLayer(bool) override {}
    std::int32_t getSkillLevel() const override { return 1; }
    bool isDead() const override { return dead; }
    const ConfBuffUp* GetTroopBuffData() override { return confBuffUp; }
    IBattleUnit* GetUI() override;
    void kill(CallBackContext* context) override;
    void addPowerMovie(std::int32_t) override {}
    void reducePowerMovie() override {}
    void reviveMovie(std::int32_t) override {}
    engine::Transform* GetTransform() override;
    void itemChoose() override {}
    void clearItemChoose() override {}
    void AddAttackRound(std::int32_t) override {}
    void ShowSilenceUI(bool) override {}
    void DodgeDamage() override {}
    void addPower(std::int32_t) override {}
    void reducePower(std::int32_t) override {}
    BattleHuman* GetGodFather() override { return Godfather; }

private:
    void init();
    // The view waits hidden, at scale 1 and local place 0, first in its godfather's minion row.
    void PlaceView();
    // An anchor point, taken once from where the view stands in its godfather's minion row; a view
    // with no row (a headless godfather) takes its godfather's bottom point.
    Point3 ViewPoint(Point3& cache, bool raised);
    // The "BattleMinionLog" line of a new minion, written on the battle's worker.
    void SaveLocal() const;
};

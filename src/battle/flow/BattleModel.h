#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/BattleConstants.h"
#include "battle/flow/MoveTeam.h"
#include "battle/units/BattleHuman.h"
#include "engine/Vector3.h"

// Held in vectors built and destroyed in the model's own unit: the generated header stays out of
// the battle units that include this one.
namespace msg {
class DMazeSkill;
}

class BattleEnemy;
class BattleHeroData;
class BattleItem;
class BattleMap;
class CallBackContext;
class CommonAttackContext;
class CommonAttackItem;
class EnemyItem;
class HeroData;
class ConfArray;
class ConfLevelData;
class MatchFightData;
class ScreenBattle;
namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

// The state and the rule book of one running battle: waves, the five hero slots, the current
// wave's enemies on the enemy grid, the player's target, the combo and troop bookkeeping, and the
// alliance, season and maze skill state. The battle manager makes one per battle and drives it
// turn by turn; the views only read it.
//
// The operations are spread over files by concern: BattleModel.cpp (set-up, waves, spawns),
// BattleModelTurn.cpp (turn steps, hero skills, items, revive), BattleModelQueries.cpp (targets,
// weak points, unit queries), BattleModelSceneSkills.cpp (families, minions, alliance, season and
// maze skills), BattleModelCommonAttack.cpp (troop hits) and BattleModelEnemyTurn.cpp (the
// enemies' actions).
class BattleModel {
public:
    using Action = std::function<void()>;
    using EnemyPtr = std::shared_ptr<BattleEnemy>;
    using HeroPtr = std::shared_ptr<BattleHeroData>;
    using ArgList = std::vector<std::any>;
    static constexpr std::int32_t AllianceSkillMaxPower = 100;
    static constexpr std::int32_t HeroSlots = 5;
    static constexpr std::int32_t ItemSlots = 4;

    BattleModel();
    virtual ~BattleModel();
    BattleModel(const BattleModel&) = delete;
    BattleModel& operator=(const BattleModel&) = delete;

    // --- state, in the order the rules list it
    std::int32_t waveAmount = 0;
    std::int32_t waveAmountTotal = 3;
    std::int32_t roundTimes = 0;
    std::int32_t pvpIncreaseDmg = 100;
    std::unique_ptr<BattleMap> enemyMap;
    std::vector<EnemyPtr> enemies;
    // The enemies of the earlier waves, held until the battle ends: a skill whose finish is still
    // due when the next wave stands names them, and a buff one of them cast on a hero reads its
    // caster for as long as it lasts.
    std::vector<EnemyPtr> fallenEnemies;
    std::vector<HeroPtr> heros;  // always HeroSlots entries, null where empty
    BattleItem* itemChoose = nullptr;
    engine::SceneObject* heroGroup = nullptr;
    engine::RectTransform* enemyStage = nullptr;
    ScreenBattle* battleScene = nullptr;
    bool waitingResult = false;
    float dispearY = 0.0f;
    EnemyPtr selectedEnemy;
    Point3 enemySkillPoint;
    Point3 heroSkillPoint;
    std::int32_t endRoundNum = 0;
    BattleHuman* itemTarget = nullptr;
    std::int32_t teamId = 1;
    std::int32_t levelId = 0;
    std::shared_ptr<const ConfLevelData> levelData;
    std::shared_ptr<CommonLevelInfo> LevelInfo;
    std::int32_t dropAmount = 0;
    std::int32_t dropMaterialAmount = 0;
    std::string token;
    std::int32_t battleType = 0;
    std::vector<CommonAttackItem*> CurMoveTroopList;
    std::int32_t SuperElement = 0;
    std::int32_t ReviveNum = 0;
    bool IsUseMatchItem = false;
    bool IsFirstMatchAfterUse = false;
    std::int32_t AllianceSkillId = 0;
    std::int32_t curAllianceSkillPower = 0;
    bool IsCanAllianceSkill = false;
    std::vector<msg::DMazeSkill> mazeFSkillIds, mazeESkillIds;
    std::int32_t _startSkillId = 0, _roundSkillId = 0;
    std::int32_t _s2MaxPower = 0, _s2PowerCast = 0, _s2CurPower = 0;
    // Family id -> members, in the order the families were first met.
    std::vector<std::pair<std::int32_t, std::vector<BattleHuman*>>> FamilyTeamHeroDic, FamilyTeamEnemyDic;
    std::int32_t skillAmount = 0;
    engine::Vector2 endPoint;
    std::int32_t commonAttackCallBackAmount = 0;
    bool isCommonAttakEnd = false;
    std::map<std::int32_t, std::int32_t> arrDic;  // column -> lowest cleared row
    std::vector<Action> twList;
    std::int32_t curComboNum = 0;
    std::int32_t deadComboNum = 0;
    bool IsComboEnd = true;
    bool isCrit = false;
    std::vector<EnemyPtr> curAtkEnemys;
    // The joins of the troop batches whose hits may still be playing.
    std::vector<std::shared_ptr<CommonAttackContext>> commonAttackJoins;
    // A death a cast started may play on after the cast's own views have ended, and it counts the
    // cast's join down when it is over: the model keeps the cast until its join has come down.
    void KeepCastUntilJoined(std::shared_ptr<const void> cast, const CallBackContext& join);
    std::vector<std::pair<std::shared_ptr<const void>, const CallBackContext*>> castJoins;
    std::vector<std::any> dataResult;
    // The enemy views under the stage; replaced with the wave.
    std::vector<std::unique_ptr<EnemyItem>> enemyViews;

    // --- set-up (battle start)
    // False (with the reason logged) when the level's wave row is missing: the battle cannot run.
    bool init(std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage, ScreenBattle* battleScene,
              engine::SceneObject* heroGroup, std::shared_ptr<CommonLevelInfo> levelInfo);
    void initPvp(std::int32_t teamId, engine::RectTransform* enemyStage, ScreenBattle* battleScene,
                 engine::SceneObject* heroGroup, std::int32_t allinceSkillId);
    void initHero();
    void initItem();
    void InitS2Skill(std::int32_t startSkillId, std::int32_t roundSkillId, std::int32_t manaMax, std::int32_t manaCast);
    void InitMazeSkill(const std::vector<msg::DMazeSkill>& startSkillIds);

    // --- waves and spawns
    void nextWave();
    // Spawns the current wave; false (with an error logged) when a row the spawn needs is missing.
    virtual bool refreshEnemy();
    // What a spawn of this battle would miss (a formation, monster or round record), empty when
    // every wave has its rows: a start checks it before the battle counts as running.
    virtual std::string MissingSpawnRow() const;
    void initNear(const std::vector<EnemyPtr>& list, const ConfArray& array);
    void ReSortEnemyPos();
    void enemyRefreshFinish(const ArgList& args);
    void KillWaveCollection(std::int32_t wave);
    void clearEnemy();

    // --- turn steps
    void beginRound(bool newWave);
    void tick();
    void resultEnd();
    bool isWaitingResult() const { return waitingResult; }
    void ClearRoundData();

    // --- common attack (troop hits)
    void commonActtack(const std::vector<MatchFightData>& checkSaveArr, bool isEnd, std::int32_t comboNum,
                       const MoveTeamDic& moveDic, const MoveTeamDic& removePreDic);
    static std::int32_t SortFun(const MatchFightData& a, const MatchFightData& b);
    void initPos(const MatchFightData& cell);
    // targets empty: the column has no living enemy.
    void gridMoveHandle(const MatchFightData& cell, const std::vector<BattleEnemy*>& targets,
                        const MoveTeamDic& removePreDic, const std::shared_ptr<CommonAttackContext>& join);
    Action gridAttackTarget(BattleEnemy& t, const MatchFightData& cell, std::int32_t targetNum,
                            const std::vector<BattleHeroData*>& heroes, const MoveTeamDic& removePreDic, float endY,
                            CommonAttackItem* troop, CommonAttackContext* context);
    // Null when no hero of the colour gains power.
    Action generatePowerPoint(std::int32_t colour, CommonAttackItem* troop, bool noTarget);
    void runTw();
    void afterCommonAttack(const ArgList& args);

    // --- enemy turn
    void enemyAttack(std::int32_t num);
    std::vector<EnemyPtr>& getAttackEnemies();
    void enemyAttackNext(std::vector<EnemyPtr>& list, std::int32_t num);
    // Null when no enemy is at full power (the list is then left as it is).
    std::vector<EnemyPtr>* refreshAttackEnemies(std::vector<EnemyPtr>& list);
    void AllianceSkillCallBack(std::vector<EnemyPtr>& list);
    void EnemyMinionAttack();
    void afterEnemyAttack();

    // --- hero skills, items, revive
    // The cast, or null when none resulted (the completion has then already run).
    std::shared_ptr<class HeroBattleSkill> heroSkillAttack(BattleHeroData& hero, Action completion);
    // The item's skill, or null when no enemy lives (the completion then never runs).
    std::shared_ptr<class ItemBattleSkill> itemSkillAttack(BattleItem& item, Action completion);
    void addSkillAmount() { ++skillAmount; }
    void reduceSkillAmount() { --skillAmount; }
    bool isSkillClear() const { return skillAmount < 1; }
    void clearTap();
    bool itemChooseEnenmy();
    bool itemChooseHero(bool onlyDead, std::int32_t useItemType);
    std::vector<BattleHeroData*> GetItemChooseHeros(std::int32_t sn);
    void ReviveAllHero();
    void CheckHunmanKill();
    void MinionSkillAttack(BattleHuman& minion, Action callBack);

    // --- targets, weak points, unit queries
    void chooseTarget(const EnemyPtr& enemy);
    BattleEnemy* getSelectedTarget() const;
    void clearTarget();
    void itemChooseClear();
    engine::SceneObject* getHeroGroup() const { return heroGroup; }
    Point3 getHeroSkillPoint() const;
    void UpdateEnemyWeakPoint();
    void ResetBossWeak();
    std::vector<EnemyPtr>& getAllEnemies() { return enemies; }
    std::vector<BattleEnemy*> getAliveEnemies() const;
    std::vector<BattleHuman*> getAliveEnemiesHuman() const;
    std::int32_t GetAliveEnemyNum() const;
    bool IsHaveAliveEnemies() const;
    bool IsRoundOver() const;
    bool IsRoundOverQuickly() const;
    bool isAllEnemyDead() const;
    bool IsTiTan() const;
    std::vector<HeroPtr>& GetAllHerosData() { return heros; }
    std::vector<BattleHeroData*> getAliveHeros() const;
    std::vector<BattleHuman*> getAliveHerosHuman() const;
    std::vector<BattleHeroData*> getDeadHeros() const;
    bool IsHaveAliveHero() const;
    std::vector<BattleHeroData*> getHerosByRelation(std::int32_t relation) const;
    std::vector<BattleHeroData*> getAddPointHero(std::int32_t relation) const;
    std::vector<BattleEnemy*> getFullPowerEnemies() const;
    // The shared pointer of an enemy of the wave (null when it is not one).
    EnemyPtr EnemyPtrOf(const BattleEnemy* enemy) const;

    // --- families, minions, alliance, season and maze skills
    void UpdateHeroFamily();
    void UpdateEnemyFamily();
    void UseFamilySkill(std::int32_t family, BattleHuman& target, std::int32_t count);
    std::int32_t CheckHeroFamilyNum(std::int32_t family) const;
    std::int32_t CheckEnemyFamilyNum(std::int32_t family) const;
    std::vector<BattleHuman*> GetHeroMinions() const;
    std::vector<BattleHuman*> GetEnemyMinions() const;
    void MinionsAttack(std::shared_ptr<std::vector<BattleHuman*>> list, Action end);
    void HeroMinionAttack();
    void HeroMinionAttackCallBack();
    void AddAllianceSkillPower();
    bool IsMaxAllianceSkillPower() const { return curAllianceSkillPower > 99; }
    void ClearAllianceSkillPower();
    void AllinceSkillAttack(std::int32_t id, Action callBack);
    void S2RoundSkillAttack(std::int32_t id, Action callBack);
    void S2StartSkillAttack(std::int32_t id, Action callBack);
    void UseS2StartSkill();
    void UseS2RoundSkill();
    void ResetS2RoundSkill();
    void UseMazeFStartSkill();
    void UseMazeEStartSkill();

    // Expires with the model: a completion that outlives the battle checks it before it acts.
    std::weak_ptr<void> AliveToken() const { return alive_; }

protected:
    // What every kind of spawn does before and after placing its units.
    std::shared_ptr<CallBackContext> beginSpawn(const ConfArray& array, std::int32_t waitAmount);
    void placeStage(const ConfArray& array);
    // The new wave takes the stage; the one it replaces joins the fallen.
    void standWave(std::vector<EnemyPtr> list);
    void finishSpawn(std::vector<EnemyPtr> list, const ConfArray& array);
    // The size and skills of a spawned unit's row.
    struct EnemyLook {
        std::int32_t size = 100, atkSkill = 0, specialSkill = 0;
    };
    // Puts a spawned enemy on the grid at its place in the formation and plays its entry.
    void standEnemy(const EnemyPtr& enemy, std::unique_ptr<EnemyItem> view, std::size_t index, const EnemyLook& look,
                    const ConfArray& array, CallBackContext& context, bool isDead);
    // The opponent's team (one entry per team position, null where empty) as the wave; keepHp
    // takes each hero's hit points left from earlier fights.
    bool spawnOpponents(const std::vector<std::shared_ptr<const HeroData>>& team, bool keepHp);
    std::shared_ptr<CallBackContext> spawnContext_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The raid opponent's team as the enemies of the one wave.
class BattleModelPvp : public BattleModel {
public:
    bool refreshEnemy() override;
    std::string MissingSpawnRow() const override;
};

// The defending alliance member's team, with the hit points it has left from earlier fights.
class BattleModelAllian : public BattleModel {
public:
    bool refreshEnemy() override;
    std::string MissingSpawnRow() const override;
};

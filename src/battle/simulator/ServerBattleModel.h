#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "battle/simulator/ServerBattleEnemy.h"
#include "battle/simulator/ServerBattleHeroData.h"
#include "battle/simulator/ServerBattleMap.h"
#include "battle/simulator/ServerMatchFightData.h"

class CallBackContext;
class ConfArray;
class ConfLevelData;
class ConfLevelInfo;
class ConfMonster;
class ConfSkill;
class ServerCommonAttackContext;
class ServerHeroBattleSkill;
class BattleItem;
class ItemBattleSkill;
namespace engine {
class Transform;
}  // namespace engine

// The state of one headless battle: the team's heroes, the current wave's enemies, the wave and
// turn counters, the drops still to place and the flags the driver, the board and the skills read.
// The driver makes a new one for every battle (Next), which takes over the lists the last one kept
// for its steps.
class ServerBattleModel : public std::enable_shared_from_this<ServerBattleModel> {
public:
    using Action = std::function<void()>;
    using EnemyPtr = std::shared_ptr<ServerBattleEnemy>;
    using Enemies = std::vector<EnemyPtr>;
    using Heroes = std::vector<ServerBattleHeroData*>;

    ServerBattleModel();
    virtual ~ServerBattleModel();

    std::int32_t waveAmount = 0;
    std::int32_t waveAmountTotal = 3;
    Enemies enemies;
    ServerBattleHeroData::Slots heros;
    std::unique_ptr<ServerBattleMap> enemyMap;
    bool waitingResult = false;
    std::int32_t endRoundNum = 0;
    EnemyPtr selectedEnemy;
    BattleHuman* itemTarget = nullptr;
    BattleItem* itemChoose = nullptr;
    std::int32_t teamId = 1;
    std::int32_t levelId = 0;
    std::shared_ptr<const ConfLevelInfo> levelInfo;
    std::shared_ptr<const ConfLevelData> levelData;
    std::int32_t dropAmount = 0;
    std::int32_t dropMaterialAmount = 0;
    std::string token;
    std::int32_t battleType = 0;
    std::int32_t roundTimes = 0;
    std::int32_t pvpIncreaseDmg = 100;
    std::int32_t SuperElement = 0;
    std::int32_t ReviveNum = 0;
    bool IsUseMatchItem = false;
    bool IsFirstMatchAfterUse = false;
    std::int32_t skillAmount = 0;
    std::int32_t curComboNum = 0;
    bool IsComboEnd = true;
    bool isCommonAttakEnd = false;
    bool isCrit = false;
    Enemies curAtkEnemys;
    // Troops never move in the headless battle; the driver only asks whether any does.
    std::int32_t CurMoveTroopCount = 0;
    Point3 enemySkillPoint, heroSkillPoint;
    // The recorded event of the cast under way, in a list kept from cast to cast.
    std::vector<std::int32_t> castEvent;

    // The steps that wait a frame hold the model by its address and this number: `Current` tells
    // whether it is still the driver's battle, reading the model only when it is.
    std::uint32_t Serial() const { return serial_; }
    static bool Current(const ServerBattleModel* model, std::uint32_t serial);

    // --- set-up
    // A new model for the next battle. When nothing but `last` holds the last battle's model and none
    // of its steps is under way, the new one takes over the lists and the enemies' grid that model
    // kept for its steps, emptied but keeping their room: a battle then does not grow them afresh.
    // `aside`, where the caller keeps one, holds a second model whose lists take turns with the
    // last one's: the new model takes those aside, once nothing else holds them, and the last
    // model goes aside in their place, also when a cast still holds it.
    static std::shared_ptr<ServerBattleModel> Next(const std::shared_ptr<ServerBattleModel>& last,
                                                   std::shared_ptr<ServerBattleModel>* aside = nullptr);
    // Something besides `model` holds it, or one of its steps or lent lists is under way.
    static bool HeldElsewhere(const std::shared_ptr<ServerBattleModel>& model);
    void init(std::int32_t levelId, std::int32_t teamId);
    void initPvp(std::int32_t teamId, float stageWidth, float stageHeight);
    void initHero();
    void initItem() {}

    // The alive heroes in slot order as they stand when asked, held in place: the driver's round
    // steps walk them every turn while a buff may bring one down.
    struct HeroSnapshot {
        std::array<ServerBattleHeroData*, std::tuple_size_v<ServerBattleHeroData::Slots>> at{};
        std::size_t count = 0;
        ServerBattleHeroData* const* begin() const { return at.data(); }
        ServerBattleHeroData* const* end() const { return at.data() + count; }
    };
    HeroSnapshot aliveHeroSnapshot() const;

    // Enemies lent for one walk, in list order, by address: a list kept by the model, filled when lent
    // and emptied, keeping its room, when the walk ends. The driver walks the alive enemies several
    // times a turn; a walk may start another, which gets a list of its own. Addresses are enough: the
    // wave's list holds its enemies until the next wave replaces it, which only the bus's later
    // delivery of the road's end does, and the driver lets its model go only from a later frame.
    using EnemyRefs = std::vector<ServerBattleEnemy*>;
    class EnemyList {
    public:
        EnemyList(EnemyList&& other) noexcept;
        EnemyList& operator=(EnemyList&&) = delete;
        ~EnemyList();
        ServerBattleEnemy* const* begin() const { return list_->data(); }
        ServerBattleEnemy* const* end() const { return list_->data() + list_->size(); }
        std::size_t size() const { return list_->size(); }
        bool empty() const { return list_->empty(); }
        EnemyRefs& list() { return *list_; }

    private:
        friend class ServerBattleModel;
        EnemyList(const ServerBattleModel& owner, EnemyRefs& list) : owner_(&owner), list_(&list) {}
        const ServerBattleModel* owner_;
        EnemyRefs* list_;
    };
    EnemyList lendEnemyList() const;
    EnemyList aliveEnemyList() const;

    // --- queries (new lists, slot or list order)
    Heroes getAliveHeros() const;
    std::vector<BattleHuman*> getAliveHerosHuman() const;
    // The same into a list the caller keeps (emptied first).
    void aliveHerosHuman(std::vector<BattleHuman*>& out) const;
    void aliveEnemiesHuman(std::vector<BattleHuman*>& out) const;
    Heroes getAllHeros() const;
    Heroes getDeadHeros() const;
    Heroes getHerosByRelation(std::int32_t relation) const;
    Heroes getAddPointHero(std::int32_t relation) const;
    Enemies getAliveEnemies() const;
    std::vector<BattleHuman*> getAliveEnemiesHuman() const;
    const Enemies& getAllEnemies() const { return enemies; }
    Enemies getFullPowerEnemies() const;
    bool IsRoundOver() const;
    bool IsHaveAliveHero() const;
    bool IsHaveAliveEnemies() const;
    bool isAllEnemyDead() const;
    bool isWaitingResult() const { return waitingResult; }
    bool isSkillClear() const { return skillAmount < 1; }
    ServerBattleEnemy* getSelectedTarget() const;
    // The headless battle has no hero row.
    engine::Transform* getHeroGroup() const { return nullptr; }

    // --- small operations
    void resultEnd() { waitingResult = false; }
    void addSkillAmount() { ++skillAmount; }
    void reduceSkillAmount() { --skillAmount; }
    // The hero's cast of its special skill, whose row the caller has looked up.
    std::shared_ptr<ServerHeroBattleSkill> heroSkillAttack(ServerBattleHeroData& hero, const ConfSkill& skill,
                                                           Action callBack);
    // The item's skill cast at itemTarget as the live battle's item cast, without a model: null
    // when it found nothing to cast at.
    std::shared_ptr<ItemBattleSkill> itemSkillAttack(BattleItem& it, Action callBack);
    void chooseTarget(const EnemyPtr& enemy);
    void clearTarget();
    // Marks the living enemies as item targets; true when there was one.
    bool itemChooseEnenmy();
    // Marks the heroes an item of that aim may take (the fallen ones only, or the living ones the
    // item would change: hit points below the stored maximum for type 1, power below full for 2);
    // true when one was marked.
    bool itemChooseHero(bool onlyDead, std::int32_t useItemType);
    void itemChooseClear() {}
    // The driver's battle clears its item marks, and the stage is told to close.
    void clearTap();
    void clearEnemy() { enemies.clear(); }
    void tick() {}
    void CheckHunmanKill();
    void ReviveAllHero();

    // --- waves
    void beginRound(bool newWave);
    void nextWave();
    virtual void refreshEnemy();
    void initNear(const Enemies& es, const ConfArray& formation);
    void enemyRefreshFinish();
    void UpdateEnemyWeakPoint();
    void ResetBossWeak();
    // The boxes or materials of the wave being built: a single-precision ceiling of what is left
    // over the waves still to come, taken off what is left.
    std::int32_t dropShare(std::int32_t& left) const;

    // --- a board move
    void commonActtack(const std::vector<ServerMatchFightData>& checkSaveArr, bool isEnd, std::int32_t comboNum);
    static bool SortFun(const ServerMatchFightData& a, const ServerMatchFightData& b);

    // --- the enemies' round
    void enemyAttack(std::int32_t num);
    Enemies& getAttackEnemies();
    void refreshAttackEnemies(Enemies& list) const;
    void enemyAttackNext(std::int32_t num);
    void EnemtAttackNext() { enemyAttackNext(0); }
    void afterEnemyAttack(std::int32_t num);

private:
    // What one clear step works with: its wait counter, its cleared jewels in attack order, the
    // enemies each one meets and the heroes of the jewel being handled. Kept from step to step, one
    // for each step under way (a troop's hit can start the next), so that a step makes no new lists.
    struct StepWork;
    std::vector<std::unique_ptr<StepWork>> stepWork_;
    std::size_t stepDepth_ = 0;
    // The last battle's step work, emptied (it named that battle's units).
    void takeStepWork(ServerBattleModel& old);
    // The hurt steps of a clear step in the order they are queued: a hero's hurt or a wait of the
    // step's counter completed. They run once every troop has hit.
    struct TroopStep {
        CallBackContext* wait = nullptr;
        ServerBattleHeroData* hurt = nullptr;
    };
    std::vector<TroopStep> troopSteps_;
    // The after-part of a clear step waiting for its frame: the enemies as the step found them and
    // the step's flags, in records kept from step to step. The frame delay holds the model, its
    // number and the record's place only, so that the callable needs no block of its own.
    struct AfterStep {
        Enemies list;
        bool isEnd = false;
        std::int32_t num = 0;
        bool used = false;
    };
    std::vector<std::unique_ptr<AfterStep>> afterSteps_;
    mutable std::vector<std::unique_ptr<EnemyRefs>> enemyLists_;
    mutable std::size_t enemyListsLent_ = 0;
    // The list the next wave's enemies are gathered in, kept from wave to wave.
    Enemies spareEnemies_;
    std::uint32_t takeAfterStep();
    // The enemies' grid of this size, laid out; the one kept from the last battle when there is one.
    void layOutMap(float stageWidth, float stageHeight);
    void runAfterStep(std::uint32_t slot);
    // The after-part of a clear step; its one caller, `runAfterStep`, holds the model throughout.
    void afterCommonAttack(const Enemies& list, bool isEnd, std::int32_t num);
    // Tells this model from a later one made at the same address, for the steps that wait a frame.
    inline static std::uint32_t lastSerial_ = 0;
    std::uint32_t serial_ = ++lastSerial_;

    void gridMoveHandle(const ServerMatchFightData& g, const std::vector<ServerBattleEnemy*>& enemys, StepWork& work);
    void gridAttackTarget(ServerBattleEnemy& be, const ServerMatchFightData& g, const Heroes& heroes, StepWork& work);
    // Power for the heroes of the jewel's colour, `work.heroes` as the jewel's troop picked them.
    bool generatePowerPoint(bool notarget, StepWork& work);
    // Places the wave's boxes and materials on random enemies (off the seeded stream).
    void placeDrops(const Enemies& es, std::int32_t boxes, std::int32_t materials) const;
    void refreshTutorialWave();
    // The i-th monster of a wave, set up and placed on the grid.
    EnemyPtr makeEnemy(const ConfMonster& m, const ConfArray& formation, std::size_t i,
                       std::span<const std::int32_t> columns, std::int32_t firstRound);
    // Whether this model is still the driver's battle: steps scheduled by a battle that was torn
    // down or replaced do nothing.
    bool current() const;
    static bool SortAttackOrder(const EnemyPtr& a, const EnemyPtr& b);
    // Ready to cast its special skill as the enemies' round orders them: standing, full and not silenced.
    static bool fullPower(const ServerBattleEnemy& e);
    // --- set-up's own
    // Units of earlier waves and battles that nothing else holds any more: the next ones are these
    // renewed rather than allocated.
    std::vector<std::shared_ptr<ServerBattleHeroData>> heroPool_;
    Enemies enemyPool_;
    // Retired enemies something else still held (a step or a cast that outlived its battle): they
    // join the pool at a later battle once nothing else holds them, instead of being lost to it.
    Enemies heldEnemies_;
    static constexpr std::size_t kHeldEnemiesRoom = 16;
    void sweepHeldEnemies();
    // The last model's pools of units and its held enemies.
    void takePools(ServerBattleModel& old);
    // The lists and the grid a battle's steps keep, and the units nothing else holds, from `old`.
    void takeLists(ServerBattleModel& old);
    void retireUnits(ServerBattleModel& old);
    // Empties the list, keeping for renewal the enemies that only it holds.
    void retireEnemies(Enemies& list);
    std::shared_ptr<ServerBattleHeroData> makeHero(const msg::DHero& record, std::shared_ptr<const ConfHero> conf,
                                                   std::int32_t position);
};

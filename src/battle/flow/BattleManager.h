#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "foundation/BackgroundTasks.h"
#include "foundation/Singleton.h"

// Only named by reference here: the generated header is the heaviest thing a battle unit reads.
namespace msg {
class DMazeSkill;
}

class BattleEnemy;
class BattleHeroData;
class BattleHuman;
class BattleItem;
class BattleModel;
class CommonAttackItem;
class ScreenBattle;
class TimerClock;
namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

// The one controller of the battle on screen. It builds the battle model for the battle kind,
// puts the team in place, drives the turn cycle from the board's results and the road run, and
// runs hero skills, items and the revive. The battle screen calls one start when it opens and
// OnDestroy when it closes.
class BattleManager : public Singleton<BattleManager> {
public:
    static constexpr int TimerClockId = 2;

    std::unique_ptr<BattleModel> battleInfo;
    // The model of the battle on screen; null between battles.
    static BattleModel* CurrentModel() { return Instance().battleInfo.get(); }
    bool battleFinish = false;
    engine::Vector2 globalMarterialCollectPoint;
    engine::Vector2 globalBoxCollectPoint;
    bool isFledBattle = false;
    bool isSkillCom = true;
    float _skillTime = 0.0f;
    std::int32_t currentBattleType = 0;
    std::int32_t pvpBattleAmount = 0;
    TimerClock* timer = nullptr;
    bool FinalLock = false;
    bool IsInBattle = false;
    bool IsBattleEnd = false;
    bool BattleTimeOut = false;
    bool IsGemRevive = false;
    std::int32_t GemReviveNum = 0;
    bool RoundType = false;
    ScreenBattle* battleScene = nullptr;
    std::string ComboBRtype;
    std::vector<std::string> costList;

    // Out of line: the model is only declared here.
    ~BattleManager();

    // --- starts (false, with an error tip, when the battle cannot be set up)
    bool start(std::int32_t battleType, std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage,
               engine::SceneObject* heroGroup, ScreenBattle* battleScene, std::int32_t dropAmount,
               std::int32_t dropMaterialAmount, const std::string& token);
    bool startMaze(std::int32_t battleType, std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage,
                   engine::SceneObject* heroGroup, ScreenBattle* battleScene, std::int32_t dropAmount,
                   std::int32_t dropMaterialAmount, const std::string& token);
    bool StartPvp(std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage,
                  engine::SceneObject* heroGroup, ScreenBattle* battleScene, std::int32_t dropAmount,
                  const std::string& token);
    bool StartAllinceBattle(std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage,
                            engine::SceneObject* heroGroup, ScreenBattle* battleScene, std::int32_t dropAmount,
                            const std::string& token, std::int32_t allinceSkillId);
    bool StartTitan(std::int32_t teamId, engine::RectTransform* enemyStage, engine::SceneObject* heroGroup,
                    ScreenBattle* battleScene, std::int32_t dropAmount, std::int32_t dropMaterialAmount,
                    const std::string& token);
    void InitS2Skill(std::int32_t startSkillId, std::int32_t roundSkillId, std::int32_t manaMax, std::int32_t manaCast);
    void InitMazeSkill(const std::vector<msg::DMazeSkill>& startSkillIds);
    void OnDestroy();
    void initHero();
    void initItems();

    // --- the background worker that writes the local battle log
    void InitBackThread();
    void AddBackGroundTask(std::function<void()> action);
    void DestroyBackgroundTask();
    // The worker; null before the first start, and then nothing is saved.
    BackgroundTasks* GetBackgroundTask() { return backgroundTask_.get(); }
    void StartBackgroundTask() { InitBackThread(); }
    // Runs what is queued and stops the worker (the layer's stop).
    void StopBackgroundTask();

    // --- queries
    std::vector<BattleEnemy*> aliveEnemys() const;
    BattleItem* GetBattleItemById(std::int32_t id) const;
    BattleHeroData* GetHeroDataByIndex(std::int32_t index) const;
    float GetPvpExtraDamage() const;
    bool IsCanSpecialElement() const;
    std::int32_t getDefendTeamId() const { return 1; }
    std::int32_t getPvpAtkTeamId() const { return 1; }

    // --- turn cycle
    void timerFunc(float progress);
    void match3Result(const std::any& result);
    void match3End();
    void runBgEnd();
    void nextWave();
    void humanRoundEnd(std::int32_t num);
    // values[1] is the round number.
    void enemyRound(const std::vector<std::any>& values);
    void enemyRoundEnd();
    void endRound();
    void RefreshHumanBuff(bool whichRound);
    bool isBattleEnd() const;
    bool isBattleEndQuickly() const;
    bool isBattleFinish() const { return battleFinish; }

    // --- the finish
    void finishBattle(bool isWin);
    void FinishiBattleAnimFun(bool isWin);
    // True when it showed the revive offer (the defeat then waits for the player), false when it
    // ran the defeat at once.
    bool FinishBattle(std::function<void()> defeat);
    void WindowTokTwiceNotarize(std::int32_t tokenNum, std::function<void()> defeat);
    void BattleEndDataCollection(bool isWin);
    void battleRestart(std::int32_t dropAmount, const std::string& battleToken);
    // The gem price of the next revive; none when the price list has no valid entry for it.
    std::optional<std::int32_t> RevivePrice();
    // No revive comes (the player declined the offer, or the server refused the revive paid for):
    // the defeat that waited for the answer plays.
    void ReviveRefused();

    // --- hero skills, items, revive
    bool canOperate() const;
    bool isCanSkill(const BattleHeroData& hero) const;
    BattleHeroData* getCanSkillHero() const;
    void UpdateSkillTime();
    bool IsSkillTimeOver() const;
    void heroSkillAttack(BattleHeroData& hero);
    void itemSkillAttack(BattleItem& item);
    void ReviveAllHero();
    void CheckHunmanKill();
    void MinionSkillAttack(BattleHuman& minion, std::function<void()> callBack);

    // --- troops and drops
    void AddMoveTroop(CommonAttackItem* troop);
    void RemoveMoveTroop(CommonAttackItem* troop);
    bool HasTroopMoving() const;
    engine::Vector2 getMarterialPoint();
    engine::Vector2 getBoxPoint();
    BattleEnemy* GetAliveEnemyByPos(std::int32_t pos) const;

    // Forgets the battle and the run's caches (tests).
    void ResetRun();

private:
    friend class Singleton<BattleManager>;
    BattleManager();
    bool startLevel(bool maze, std::int32_t battleType, std::int32_t levelId, std::int32_t teamId,
                    engine::RectTransform* enemyStage, engine::SceneObject* heroGroup, ScreenBattle* battleScene,
                    std::int32_t dropAmount, std::int32_t dropMaterialAmount, const std::string& token);
    // What a raid, alliance war or titan start passes on.
    struct OpponentStart {
        std::int32_t kind = 0, levelId = 0, allinceSkillId = 0, dropAmount = 0, dropMaterialAmount = 0;
        std::string token;
    };
    bool startOpponents(const OpponentStart& start, std::unique_ptr<BattleModel> next, std::int32_t teamId,
                        engine::RectTransform* enemyStage, engine::SceneObject* heroGroup, ScreenBattle* battleScene);
    void EnterBattleCollection(std::int32_t levelId);
    void subscribe();
    void unsubscribe();
    void ensureTimer();
    void removeTimer();
    void abandonBattle();
    // A round that ended with every hero down: the defeat follows after a pause.
    void loseAfterPause();
    // The defeat of a month-race battle while its revive offer is out; empty otherwise.
    std::function<void()> pendingDefeat_;
    std::unique_ptr<BackgroundTasks> backgroundTask_;
};

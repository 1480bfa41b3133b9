#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/ServerMatchDriver.h"
#include "foundation/Singleton.h"
#include "ui/NotificationManager.h"

class TimerClock;

// Drives one headless battle at a time: the player's part of each turn from the board's results,
// the enemies' round, the round end with its wave changes and the end, which it reports with one
// "ApplicationCMD_PVE_TEST_EDITOR" carrying the win flag. Steps are chained by direct calls, by
// notifications the bus delivers on a later frame and by frame delays, so a battle never blocks.
class ServerBattleManager : public Singleton<ServerBattleManager>, public ServerMatchDriver {
public:
    std::shared_ptr<ServerBattleModel> battleInfo;
    bool battleFinish = false;
    // The fields behind currentBattleType(), isSkillCom() and IsInBattle(), which the board reads.
    std::int32_t currentBattleType_ = 0;
    bool isSkillCom_ = true;
    bool IsInBattle_ = false;
    bool FinalLock = false;
    bool isFledBattle = false;
    bool BattleTimeOut = false;
    std::int32_t pvpBattleAmount = 0;
    bool timerRunning = false;

    // Told after each clear step the driver took from the board (the simulator's trace).
    std::function<void(const ServerMatch3Result&)> onStep;

    // --- starting and ending
    void start(std::int32_t levelId, std::int32_t teamId, std::int32_t dropAmount, std::int32_t dropMaterialAmount,
               const std::string& token);
    void StartPvp() {}
    void StartTitan(std::int32_t teamId, std::int32_t dropAmount, std::int32_t dropMaterialAmount,
                    const std::string& token);
    void battleRestart(std::int32_t dropAmount, const std::string& battleToken);
    void ReleaseBattle();
    void finishBattle(bool win);
    void FinishiBattleAnimFun(bool win);
    void ReviveAllHero();

    // --- results from the board and the heroes
    void match3End();
    bool isCanSkill(const ServerBattleHeroData& hero) const;
    ServerBattleHeroData* getCanSkillHeroData() const;
    void heroSkillAttack(ServerBattleHeroData& hero);
    void runBgEnd();

    // --- round steps
    void humanRoundEnd(std::int32_t num);
    void RefreshHumanBuff(bool whichRound);
    void enemyRound(std::int32_t num);
    void enemyRoundEnd(std::int32_t num);
    void endRound(std::int32_t num);
    void nextWave();
    void CheckHunmanKill();

    // --- queries
    bool isBattleFinish() const { return battleFinish; }
    bool isBattleEnd() const;
    bool canOperate() const { return battleInfo && battleInfo->waitingResult; }
    bool HasTroopMoving() const { return battleInfo && battleInfo->CurMoveTroopCount > 0; }
    float GetPvpExtraDamage() const;
    std::int32_t getDefendTeamId() const { return 1; }
    std::int32_t getPvpAtkTeamId() const { return 1; }
    void timerFunc() {
        if (battleInfo) battleInfo->tick();
    }
    void EnterBattleCollection(std::int32_t levelId);

    // --- what the board asks
    bool IsInBattle() const override { return IsInBattle_; }
    bool IsCanSpecialElement() const override { return battleInfo && battleInfo->SuperElement == 0; }
    bool isBattleEndQuickly() const override;
    void aliveEnemysPositionX(std::vector<std::int32_t>& positions) const override;
    std::int32_t currentBattleType() const override { return currentBattleType_; }
    bool isSkillCom() const override { return isSkillCom_; }
    std::int32_t getCanSkillHero() const override;
    void heroSkillAttack(std::int32_t heroSlot) override;
    void match3Result(const ServerMatch3Result& result) override;
    void ResetBossWeak() override {
        if (battleInfo) battleInfo->ResetBossWeak();
    }
    bool IsUseMatchItem() const override { return battleInfo && battleInfo->IsUseMatchItem; }
    void SetIsUseMatchItem(bool value) override {
        if (battleInfo) battleInfo->IsUseMatchItem = value;
    }
    bool IsFirstMatchAfterUse() const override { return battleInfo && battleInfo->IsFirstMatchAfterUse; }
    void SetIsFirstMatchAfterUse(bool value) override {
        if (battleInfo) battleInfo->IsFirstMatchAfterUse = value;
    }

private:
    friend class Singleton<ServerBattleManager>;
    ServerBattleManager() = default;

    void listen();
    void unlisten();
    // Whether the turn lets a hero cast: the board waits for a move and the battle goes on.
    bool skillTurn() const;
    // Whether the hero's own state lets it cast: not silenced and its power full.
    static bool skillReady(const ServerBattleHeroData& hero);
    // The unit tick clock of a titan battle and of a revive.
    void startTimer();
    void stopTimer();
    // The start steps both battle kinds share once their model is set up.
    void enter(std::int32_t dropAmount, std::int32_t dropMaterialAmount, const std::string& token);

    MsgCallbackForVoid bgEnd_{this, &ServerBattleManager::runBgEnd};
    MsgCallback liveResult_{this, &ServerBattleManager::ignoreLiveResult};
    // Only the live board posts its results on the bus; the headless board calls match3Result.
    void ignoreLiveResult(const std::any&) {}
    void onTick(float) { timerFunc(); }
    bool listening_ = false;
    // The next battle's model, made as the last one was let go: it has that model's step lists.
    std::shared_ptr<ServerBattleModel> spare_;
    // A model kept aside for a battle whose last model a cast still holds (ServerBattleModel::Next).
    std::shared_ptr<ServerBattleModel> aside_;
};

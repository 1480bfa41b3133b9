#pragma once
// The raid ready-to-battle window (1901): the player's five teams beside the opponent's defence
// team, stake and card; it asks for an opponent as its opener says, re-rolls for food (or gems),
// opens the opponent's profile and the team editor, and attacks: the battle start request, the
// preload of the battle's assets, a one-time warm-up of the battle's templates, the battle screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/raids/RaidWindowParams.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class RaidsHeroItemInfoScript;

class Window_RaidsReadyToBattleScript : public DialogWindow {
public:
    using Param = raid_params::ReadyToBattle;
    static constexpr int Id = 1901;
    static constexpr int perNum = 5;
    static constexpr float kFightGuardSeconds = 15.0f;
    inline static const std::array<const char*, 5> resourceList{"Battle/Screen_Battle", "Battle/BattleHero",
                                                                "Battle/CommonAttackItem", "Battle/DamageUI",
                                                                "Battle/EnemyItem"};

    bool isScreenfFit() override { return true; }
    void OnBack() override { onClose(); }

    const Param& param() const { return param_; }
    std::int32_t currentSelectTeamId() const { return currentSelectTeamId_; }
    bool loading() const { return loading_; }
    std::size_t warmedUp() const { return index_; }

    // The buttons, as their clicks run them.
    void onClose();
    void onEditTeam();
    void onReroll();
    void onAttack();
    void onOpponentInfo();
    void SelectTeam(std::int32_t teamId);

protected:
    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void drawOwnSide();
    void fillPage(int page);
    void drawOpponent();
    void setLoading(bool on);
    void recolourCosts();
    void onMatch();
    void onReRollNotice();
    void preload();
    void warmUp(bool success, int run);
    void enterBattle(int run);
    void loadFailed();
    void showWaiting(bool on);
    std::int32_t rerollCost() const;
    void listen(bool on);

    Param param_;
    std::int32_t currentSelectTeamId_ = 1;
    // The team the last battle start request named: its assets are the ones preloaded.
    std::int32_t sentTeamId_ = 1;
    float sendFightTime_ = 0.0f;
    std::size_t index_ = 0;
    bool loading_ = false;
    // Each loading state's end and each preload is counted, so that a late completion of an
    // earlier one changes nothing.
    int loadingRun_ = 0, preloadRun_ = 0;
    std::vector<RaidsHeroItemInfoScript*> ownCells_;
    MsgCallbackForVoid onMatch_{this, &Window_RaidsReadyToBattleScript::onMatch};
    MsgCallbackForVoid onBeforeBattle_{this, &Window_RaidsReadyToBattleScript::preload};
    MsgCallbackForVoid onReRoll_{this, &Window_RaidsReadyToBattleScript::onReRollNotice};
    MsgCallbackForVoid onToken_{this, &Window_RaidsReadyToBattleScript::recolourCosts};
};

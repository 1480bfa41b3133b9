#pragma once
// The alliance war's team editor (1221): the defence team (201, saved with Apply, five heroes or
// none) or the attack team (202) with which the player attacks one enemy member, shown beside an
// enemy panel with that member's heroes and hit points. The attack itself is the opener's: the
// editor runs its callbacks when the player fights and when the battle's assets are ready.
#include <cstdint>
#include <map>

#include "engine/Component.h"
#include "features/alliance/AllianceParams.h"
#include "features/alliance/AllianceWarData.h"
#include "features/teams/FightGuard.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class TeamData;
class TroopsItem_New;
class RaidsHeroItemInfoScript;
class UTweenPosition;
class WindowDownloadTip;

// One enemy hero: hit points bar and text, the hero and its troop.
class EditTeamAllianceWarItem : public engine::Copyable<EditTeamAllianceWarItem> {
public:
    static constexpr const char* TemplateName = "Window_EditTeam/EditTeamAllianceWarItem";
    static constexpr float kBarWidth = 204;
    static EditTeamAllianceWarItem* CreateItem(engine::SceneObject* parent);
    void SetData(const WarHeroInfoPtr& hero);

private:
    RaidsHeroItemInfoScript* heroItem_ = nullptr;
    TroopsItem_New* troopsItem_ = nullptr;
};

// The attacked member: name, power, points and five heroes; slides in and out.
class EditTeamAllianceWarEnemy : public engine::Copyable<EditTeamAllianceWarEnemy> {
public:
    void Open(std::int64_t playerId);
    void PlayTween(bool forward);
    const std::map<int, EditTeamAllianceWarItem*>& itemDict() const { return itemDict_; }

private:
    std::map<int, EditTeamAllianceWarItem*> itemDict_;
    bool bound_ = false;
};

class Window_EditTeamAllianceWar : public DialogWindow {
public:
    using Param = alliance_param::EditTeamAllianceWar;
    static constexpr int Id = 1221;
    static constexpr std::int32_t NeedToken = 1;

    bool IsAutoClose() override { return false; }
    bool IsFullScreen() override { return true; }
    void OnBack() override;

    const Param& param() const { return param_; }
    AllianceWarStage allianceWarStage() const { return allianceWarStage_; }
    std::int32_t HaveTokenNum() const;
    EditTeamAllianceWarEnemy* enemy() const { return enemy_; }

    void onHandleAutoFill();
    void onHandleClickApply();
    void onHandleClickFight();
    void onHandleClickEnemyInfo();
    void OnClickClose();
    void OnClickHero(std::int32_t position);
    void OnClickTeamTroop(std::int32_t position);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void listen(bool on);
    void SetViewState();
    void SetTeamCostAndPower();
    void RefreshTokenInfo();
    void SetHeroTroopInfo();
    bool CheckDefendTeamIsFull();
    void saveDefence();
    void OnFight();
    void OnBattleReady();
    void OnAllianceWarUpdate();
    void CloseWindow();

    Param param_;
    TeamData* currentTeamData_ = nullptr;
    AllianceWarStage allianceWarStage_ = AllianceWarStage::None;
    static inline FightGuard fightGuard_;
    int run_ = 0;
    EditTeamAllianceWarEnemy* enemy_ = nullptr;
    WindowDownloadTip* downloadTip_ = nullptr;
    MsgCallbackForVoid onToken_{this, &Window_EditTeamAllianceWar::RefreshTokenInfo};
    MsgCallbackForVoid onReady_{this, &Window_EditTeamAllianceWar::OnBattleReady};
    MsgCallbackForVoid onWar_{this, &Window_EditTeamAllianceWar::OnAllianceWarUpdate};
    MsgCallbackForVoid onSaved_{this, &Window_EditTeamAllianceWar::CloseWindow};
};

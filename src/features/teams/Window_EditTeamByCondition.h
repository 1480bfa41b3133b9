#pragma once
// The conditional team editor (1220): one special team under the conditions of its special-attack
// row (highest hero, troop and item stars), its five slots and four items, the energy the battle
// costs and Fight. It sends no battle request of its own: the opener's callbacks send the start and
// enter the battle once its assets are loaded.
#include <cstdint>
#include <map>
#include <memory>

#include "config/tables/ConfSpecialAttack.h"
#include "engine/Component.h"
#include "features/teams/FightGuard.h"
#include "features/worldmap/WorldMapServices.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class TeamData;
class WindowDownloadTip;

// One condition badge: its kind's title and as many lit stars as it gives.
class EditTeamConditionItem : public engine::Copyable<EditTeamConditionItem> {
public:
    static constexpr const char* TemplateName = "Window_EditTeam/EditTeamConditionItem";
    static EditTeamConditionItem* CreateItem(engine::SceneObject* parent);
    void SetInfo(const ConfSpecialAttack::ConditionBadge& badge);
    void OnClick();
    std::int32_t conditionType() const { return conditionType_; }

private:
    std::int32_t conditionType_ = 0;
};

class Window_EditTeamByCondition : public DialogWindow {
public:
    using Param = EditTeamByCondition;
    static constexpr int Id = 1220;
    static constexpr float kGuardSeconds = 15.0f;
    static constexpr int kItemSlots = 4;

    bool IsAutoClose() override { return false; }
    bool IsFullScreen() override { return true; }
    void OnBack() override;

    const Param& param() const { return param_; }
    bool ScBattleReturn() const { return ScBattleReturn_; }

    void OnClickHero(std::int32_t position);
    void OnClickTeamTroop(std::int32_t position);
    void OnClickItem();
    void onHandleClickFight();
    void OnClickClose();

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void listen(bool on);
    void RefreshTokenInfo();
    void idle();
    void busy();
    void OnFight();
    void OpenShop();
    void OnBattleReady();
    void CloseWindow();
    std::int32_t itemLimit() const;
    Param recordNow() const;

    Param param_;
    TeamData* currentTeamData_ = nullptr;
    std::shared_ptr<const ConfSpecialAttack> confSpecialAttack_;
    static inline FightGuard fightGuard_;
    bool ScBattleReturn_ = false;
    int run_ = 0;
    WindowDownloadTip* downloadTip_ = nullptr;
    MsgCallbackForVoid onToken_{this, &Window_EditTeamByCondition::RefreshTokenInfo};
    MsgCallbackForVoid onReady_{this, &Window_EditTeamByCondition::OnBattleReady};
    MsgCallbackForVoid onSaved_{this, &Window_EditTeamByCondition::CloseWindow};
};

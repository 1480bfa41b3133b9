#pragma once
// The troop card (1112): picture, name, class, stars, level, its stats with a tip each, a frame in
// its element's colour and, opened from the inventory side, the lock that keeps it from being
// consumed. The card follows the troop's store updates while it is shown.
#include <memory>

#include "battle/presentation/BattleResultRows.h"
#include "features/teams/EditTeamModes.h"
#include "engine/Delegate.h"
#include "ui/DialogWindow.h"

class TroopData;

class Window_TroopInfoScript : public DialogWindow {
public:
    using Param = WindowParams::TroopInfo;
    static constexpr int Id = 1112;
    static constexpr int kStatRows = 6;

    // The record the card shows: the troop alone is the inventory's opening.
    static Param ParamOf(const std::shared_ptr<TroopData>& troop, OpenTroopInfoType type);
    ~Window_TroopInfoScript() override;

    const std::shared_ptr<const TroopData>& troopData() const { return troopData_; }
    void onHandleLock();
    void onHandleUnLock();
    void ShowStatTip(int row);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    OpenTroopInfoType type() const { return static_cast<OpenTroopInfoType>(param_.OpenTroopInfoType); }
    void initUI();
    void setProperty();
    void refreshUI(const std::shared_ptr<TroopData>& troop);
    void sendLock(bool locked);

    Param param_;
    std::shared_ptr<const TroopData> troopData_;
    engine::Delegate<void(const std::shared_ptr<TroopData>&)> onTroopUpdate_{this, &Window_TroopInfoScript::refreshUI};
};

#pragma once
// The pool window (2102): one pool's carousel of the heroes and troops it can give, the centre
// card's details, the draw buttons with their prices or the free draw, the free draw's count-down
// and the pool chest. The result show calls its ten-draw presses for its own draw-again buttons.
#include <cstdint>
#include <map>
#include <memory>

#include "config/tables/ConfSummonGroups.h"
#include "engine/Delegate.h"
#include "features/summon/SummonCarousel.h"
#include "features/summon/SummonCards.h"
#include "features/summon/SummonPoolPanel.h"
#include "foundation/RunTimer.h"
#include "protocol/schema/summon.pb.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class Window_SummonInfo : public DialogWindow {
public:
    static constexpr int Id = 2102;
    static constexpr float kCardWidth = 420.0f;

    bool IsFullScreen() override { return true; }

    void OnFreeBtn();
    void OnOneBtn();
    void OnTenBtn();
    void OnTenFreeBtn();
    void OnClickBox();
    void OnHeroInfoBtn();
    void RefreshBtn();
    void RefreshBox();
    void OnUpdateSummonData();
    void OnCloseSummonCheck() { IsStopAutoRun = false; }
    // The back key leaves as the close button does, back to the pool list.
    void OnBack() override { onHandleClickClose(); }
    virtual ~Window_SummonInfo() = default;
    void onHandleClickClose();

    SummonCarousel& carousel() { return carousel_; }
    const ConfSummonGroups::RowPtr& pool() const { return confSummonGroups; }
    const std::shared_ptr<msg::DSummonInfo>& record() const { return serverData; }
    int boxCount() const { return boxNum; }
    std::int32_t centreSn() const { return herosn; }
    bool autoRunStopped() const { return IsStopAutoRun; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

    // What 2107 changes: the troop glow's range and whether troop cards take the colour update.
    virtual float troopAlphaRange() const { return 500.0f; }
    virtual bool troopColourUpdate() const { return true; }
    virtual bool countsDown() const { return true; }
    virtual bool movesBelowNotch() const { return true; }
    // The chest of 2107 closes when its supply is used up rather than for a cooldown.
    virtual bool atlantisChest() const { return false; }
    // 2107 has no free draws, so its template has no free buttons to bind.
    virtual bool freeDraws() const { return true; }
    virtual void showFamily(const ConfHero*) {}
    // The chest tip's count: the chests ready here, the chests the supply has left in 2107.
    virtual int chestTipCount() const { return boxNum; }

    void openCarousel();
    void startTicking();
    void refreshGems();
    std::int32_t dataAt(std::int64_t position);
    engine::SceneObject* makeItem(std::int64_t position);
    void OnSnapNearestChanged();
    void onUpdate();
    void perFrameCards();
    void onSecond();
    void send(SummonPoolPanel::Press press);
    void showChestTip();
    void showMonthPicture();
    void applyChest(const SummonPoolPanel::Chest& chest);

    ConfSummonGroups::RowPtr confSummonGroups;
    std::shared_ptr<msg::DSummonInfo> serverData;
    int oldIndex = 0;
    bool isInit = false;
    std::int32_t herosn = 0;
    float DragTime = 0.0f;
    bool IsStopAutoRun = false;
    bool IsCanFreeSummon = false;
    int boxNum = 0;
    float oldTime = 0.0f;
    // The carousel turns for the window's whole life, shown or not.
    RunTimer::Subscription ticking_{&RunTimer::OnUpdate, {this, &Window_SummonInfo::onUpdate}};
    SummonCarousel carousel_;
    std::map<engine::SceneObject*, std::unique_ptr<SummonCardItem>> heroCards_;
    std::map<engine::SceneObject*, std::unique_ptr<SummonTroopItem>> troopCards_;
    MsgCallbackForVoid onToken_{this, &Window_SummonInfo::refreshGems};
    MsgCallbackForVoid onButtons_{this, &Window_SummonInfo::RefreshBtn};
    MsgCallbackForVoid onData_{this, &Window_SummonInfo::OnUpdateSummonData};
    MsgCallbackForVoid onCheck_{this, &Window_SummonInfo::OnCloseSummonCheck};

};

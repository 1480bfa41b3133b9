#pragma once
#include <any>
#include <memory>

#include "engine/Routine.h"
#include "features/hud/MainUI_BottomMenu.h"
#include "features/hud/MainUI_LeftLower.h"
#include "features/hud/MainUI_LeftUpper.h"
#include "features/hud/MainUI_MazeTop.h"
#include "features/hud/MainUI_RightLower.h"
#include "features/hud/MainUI_RightUpper.h"
#include "ui/UIView.h"

// The main HUD over the home, world-map, quest-map and maze screens: element 2 of the face
// manager, made once the first time the face shows and never destroyed. It owns its seven panels
// and hands show, hide, the frame tick and the screen layouts on to them.
//
// While resource icons fly to the counters, the counters keep the amounts they show (the model
// already holds the new totals) and count each landing icon up; `removeRefreshTokenNotifyNum`
// counts the fly-ins still running, and when the last one lands the counters are read from the
// model again.
class Windows_MainUIScript : public UIView {
public:
    static constexpr const char* kTemplate = "Windows_MainUI/Windows_MainUI";

    Windows_MainUIScript();
    ~Windows_MainUIScript() override;

    void Show(engine::Transform* parent) override;
    void Hide(bool dispose) override;
    using UIView::Hide;

    MainUI_RightLower* GetMainUIRightLower() const { return rightLower.get(); }
    void CheckFunctionBtnOpen();
    void OnUpdate();
    void refreshTokenUI();
    void RemoveRefreshTokenNotify();
    void HarvestResAnimFinish();
    void clickMap();
    void clickTown();
    void clickQuests();
    void clickMaze();
    void ShowChapterLevelInfo_HideMainUI(const std::any& value);
    void ShowQuestLevelInfo_HideMainUI(const std::any& value);
    void ShowMazeLevelInfo_HideMainUI(const std::any& value);
    void RelocateMainUITween(const std::any& value);
    void ResetMainUIShow() { EnterHomeMainUIShow(true); }
    void SendTokenAndPush();
    void EnterHomeMainUIShow(bool resetBtn);
    void ResetEnterMapAnchorShow(bool isFrom);
    void ResetEnterQuestsAnchorShow(bool isFrom);
    void ResetEnterHomeAnchorShow(bool resetBtn);

    // How many hero rows the pre-warm makes: min(max(heroes held, hero bag size), 30).
    static int PrewarmCount(int heroes, int heroBag);
    // Makes one hero row of the hero windows and leaves it in their shared pool.
    void PrewarmHeroItem();

    std::unique_ptr<MainUI_LeftUpper> leftUpper;
    std::unique_ptr<MainUI_RightUpper> rightUpper;
    std::unique_ptr<MainUI_LeftLower> leftLower;
    std::unique_ptr<MainUI_MazeTop> mazeTop;
    std::unique_ptr<MainUI_ButtonItem> buttonItem;
    std::unique_ptr<MainUI_RightLower> rightLower;
    std::unique_ptr<MainUI_Bottom> bottom;
    engine::SceneObject* maskGo = nullptr;
    int removeRefreshTokenNotifyNum = 0;
    bool isHeroBeforeLoaded = false;
    int prewarmed = 0;

protected:
    void OnInit() override;

private:
    void listenPermanent(bool on);
    void listenShown(bool on);
    void listenRefreshToken(bool on);
    void anchorOnAMap(bool isFrom, bool rightUpperFrom, bool groupsFrom);
    void CheckHideBlack();
    void HideBlackCallback();
    void OnAddRoomMsgInfo();
    void OnPlayerLeaveAlliance(const std::any&);
    void OnPlayerJoinAlliance(const std::any&);
    void OnChatNotOpen();
    void OnPlayerAllianceInit();
    void OnMazeEnter();
    void GoQuests();
    engine::Routine prewarm(int count);

    bool shownListeners_ = false;
    bool refreshTokenListener_ = false;
    bool allianceInitListener_ = false;
    bool ticking_ = false;
};

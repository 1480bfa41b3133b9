#pragma once
#include <any>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "foundation/UTweener.h"
#include "ui/GameButton.h"
#include "ui/HongDian.h"

// The HUD's two rows of feature buttons that take turns (heroes, missions, alliance, inbox; then
// ranking, shop, options, inventory). A switch slides the shown row out and, once it is out, the
// other row in: `isMove` holds from the start of the slide-out to its end, so a click during a
// slide-out is ignored and one during the slide-in starts the next switch.
class MainUI_BottomMenu {
public:
    explicit MainUI_BottomMenu(engine::SceneObject* root);
    ~MainUI_BottomMenu();
    MainUI_BottomMenu(const MainUI_BottomMenu&) = delete;
    MainUI_BottomMenu& operator=(const MainUI_BottomMenu&) = delete;

    void Show();
    void Hide();
    void CheckFunctionBtnOpen();
    void OnHandleMenu(engine::SceneObject* menuFront);
    void SetInviteDediva(engine::SceneObject* menuFront);
    void upDown();
    void downUp();
    void GetUnReadMsgCount(const std::any& value);

    engine::SceneObject *Rect_Bottom1 = nullptr, *Rect_Bottom2 = nullptr;
    engine::SceneObject *Image_Black1 = nullptr, *Image_Black2 = nullptr, *Image_White = nullptr;
    GameButton *GameButton_Heros = nullptr, *GameButton_Missions = nullptr, *GameButton_Alliance = nullptr,
               *GameButton_Inbox = nullptr;
    GameButton *GameButton_Ranking = nullptr, *GameButton_Shop = nullptr, *GameButton_Options = nullptr,
               *GameButton_Inventory = nullptr;
    UTweenPosition *uTweenPosition1 = nullptr, *uTweenPosition2 = nullptr;
    bool isMove = false;
    bool isUp = true;
    engine::Vector2 pos1{}, pos2{};
    engine::SceneObject* SetRedDot = nullptr;
    HongDian *HeroListRedDot = nullptr, *MissionRedDot = nullptr, *InboxRedDot = nullptr, *InventoryRedDot = nullptr,
             *ShopRedDot = nullptr, *AllianceRedDot = nullptr, *AllianceWarRedDot = nullptr;

private:
    void slideOut(engine::SceneObject* menuFront, bool fromFirstRow);
    void badges(bool add);
    void showHeroList();
    void showBag();
    void onHandleClickMission();
    void onAlliance();
    void onUnEnableAlliance();
    void onHandleClickOptions();
    void onHandleClickInbox();
    void onHandleClickRank();
    void onHandleClickShop();

    engine::SceneObject* root_;
    engine::WeakRef<UTweenPosition> row1_, row2_;
};

// The bottom strip under the HUD.
class MainUI_Bottom {
public:
    explicit MainUI_Bottom(engine::SceneObject* root);
    void Show();
    void Hide() {}
    void PlayTween(bool show);
    void ResetPosition(bool isFrom);

    UTweenPosition* uTweenPositionBottom = nullptr;

private:
    engine::SceneObject* root_;
};

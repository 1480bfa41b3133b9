#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/SceneObject.h"
#include "engine/Selectable.h"
#include "features/viewparts/MainUI_MissionBox.h"
#include "foundation/UTweener.h"
#include "ui/GameButton.h"

// The three energies with their regeneration count-downs.
class MainUI_TopEnergy {
public:
    explicit MainUI_TopEnergy(engine::SceneObject* root);
    void Show();
    void Hide() {}
    void CheckFunctionBtnOpen();
    void OnUpdate();

    GameButton *GameButton_PveEnergy = nullptr, *GameButton_RaidEnergy = nullptr, *GameButton_BossEnergy = nullptr;
    engine::Image *Image_PveEnergyIcon = nullptr, *Image_RaidEnergyIcon = nullptr, *Image_BossEnergyIcon = nullptr;
    engine::Text *Text_PveEnergy = nullptr, *Text_RaidEnergy = nullptr, *Text_BossEnergy = nullptr;
    engine::Text *Text_PveEnergyCountDown = nullptr, *Text_RaidEnergyCountDown = nullptr,
                 *Text_BossEnergyCountDown = nullptr;
    float lastUpdateTime = -1.0f;

    // The count-downs' texts now (public for the tests' clock).
    void RefreshCountDowns();

private:
    void onHandlePveEnergyTips();
    void onHandleRaidEnergyTips();
    void onHandleBossEnergyTips();
};

// The upper-left panel: the player's head, level, experience and raid badge, the energies, the
// three mission boxes of the HUD, the update button and, in test mode, the GM button.
class MainUI_LeftUpper {
public:
    explicit MainUI_LeftUpper(engine::SceneObject* root);
    ~MainUI_LeftUpper();
    MainUI_LeftUpper(const MainUI_LeftUpper&) = delete;
    MainUI_LeftUpper& operator=(const MainUI_LeftUpper&) = delete;

    void Show();
    void Hide();
    void OnUpdateMissionBox();
    void CheckUpdateVisible();
    void UpdateVideoBtn() {}
    void PlayTween(bool show);
    void ResetPosition(bool isFrom);
    void EnterMazeBtnTween(bool isFrom);
    void CheckFunctionBtnOpen() { topEnergy.CheckFunctionBtnOpen(); }
    void OnUpdate();

    // Whether the update button shows: hidden when the store's version is below the client's, or
    // with three left gift buttons or more. Versions join their parts three digits each.
    static bool UpdateButtonShown(std::string_view switchVersion, std::string_view clientVersion, int leftGiftCount);
    // The name as the head shows it: at most 10 characters, else the first 10 and "...".
    static std::string ShortName(const std::string& name);

    MainUI_TopEnergy topEnergy;
    GameButton* GameButton_Head = nullptr;
    UTweenPosition *uTweenPositionLeftUpper = nullptr, *uTweenPositionTop = nullptr, *uTweenPositionBox = nullptr;
    engine::Text *Text_PlayerName = nullptr, *Text_PlayerLevel = nullptr;
    engine::Image *Image_PlayerBg = nullptr, *Image_PlayerIcon = nullptr, *Image_PlayerPin = nullptr,
                  *Image_RaidsHead = nullptr;
    engine::Slider* Slider_PlayerExp = nullptr;
    GameButton* GameButton_Gm = nullptr;
    MainUI_MissionBox *Box1 = nullptr, *Box2 = nullptr, *Box3 = nullptr;
    engine::SceneObject* mUpdateRect = nullptr;
    GameButton *mUpdateBtn = nullptr, *mVideoBtn = nullptr;

private:
    void listen(bool on);
    void UpdateClient();
    void ClickVideo();
    void onHandleClickHead();
    void onHandleShowGm();

    bool listening_ = false;
};

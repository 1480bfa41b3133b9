/*
 * Gives the lower-left corner of the HUD its navigation buttons and its gift row. The panel
 * receives its screen moves as four callbacks, holds scene buttons, tweens and badges through raw
 * pointers, and owns the gift row through a unique_ptr. The row keeps a raw pointer to the layout
 * it is bound to, and UpdateButtonList accepts another layout later.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "engine/SceneObject.h"
#include "features/hud/MainUI_GiftButton.h"
#include "foundation/UTweener.h"
#include "ui/GameButton.h"
#include "ui/HongDian.h"

// The left gift row (Christmas, New Year, tarot, spring festival, calendar, carnival, points
// store), bound to the layout of whichever of the Maze and Quests holders shows.
class MainUI_LeftLowerButtonList : public GiftButtonRow {
public:
    explicit MainUI_LeftLowerButtonList(engine::SceneObject* layout);
    ~MainUI_LeftLowerButtonList();
    MainUI_LeftLowerButtonList(const MainUI_LeftLowerButtonList&) = delete;
    MainUI_LeftLowerButtonList& operator=(const MainUI_LeftLowerButtonList&) = delete;

    void UpdateButtonList(engine::SceneObject* layout);
    void Show();
    void Hide();
    void UpdateGift();
    void OnUpdate();
    void UpdateGiftText();
    // Does nothing itself; the panel's Dispose deletes the whole row, which runs the row's
    // destructor.
    void Dispose() {}

    engine::SceneObject* layout() const { return layout_; }

private:
    engine::SceneObject* layout_ = nullptr;
    bool listening_ = false;
};

// The lower-left panel: the Map, Town, Quests, Maze and Raids buttons with their screen moves,
// the Quests and Maze badges and the left gift row.
class MainUI_LeftLower {
public:
    // The four callbacks share one type, so two swapped arguments still compile. Keep the order
    // map, town, quests, maze.
    MainUI_LeftLower(engine::SceneObject* root, std::function<void()> clickMap, std::function<void()> clickTown,
                     std::function<void()> clickQuests, std::function<void()> clickMaze);
    ~MainUI_LeftLower();
    MainUI_LeftLower(const MainUI_LeftLower&) = delete;
    MainUI_LeftLower& operator=(const MainUI_LeftLower&) = delete;

    void Show();
    void Hide();
    void CheckFunctionBtnOpen();
    void OnUpdate();
    // Leaves buttonList null, so code that runs afterwards must test the pointer. A second call
    // has no further effect.
    void Dispose() { buttonList.reset(); }

    void PlayTween(bool show);
    void ResetPosition(bool isFrom);
    void SetButtonMapActive(bool show);
    void SetButtonTownActive(bool show);
    void SetButtonMapQuests(bool show);
    void SetButtonMapMaze(bool show);
    void GoMap();
    void GoTown();
    void GoQuests();
    void GoMaze();
    void EnterMapOrQuestsBtnTween();
    void EnterHomeBtnTween();

    UTweenPosition* uTweenPositionLeftLower = nullptr;
    GameButton *GameButton_Map = nullptr, *GameButton_Town = nullptr, *GameButton_Raids = nullptr,
               *GameButton_Quests = nullptr, *GameButton_Maze = nullptr;
    UTweenPosition *uTweenPositionMap = nullptr, *uTweenPositionTown = nullptr, *uTweenPositionQuests = nullptr,
                   *uTweenPositionMaze = nullptr;
    engine::SceneObject* tx = nullptr;
    std::unique_ptr<MainUI_LeftLowerButtonList> buttonList;
    HongDian *QuestsRedDot = nullptr, *MazeRedDot = nullptr;

private:
    void onUnableQuests();
    void onRaids();
    void onUnableRaids();
    // Calling an empty std::function throws std::bad_function_call, so whoever builds the panel
    // must pass a real function for each of the four buttons.
    void clickMap() { clickMap_(); }
    void clickTown() { clickTown_(); }
    void clickQuests() { clickQuests_(); }
    void clickMaze() { clickMaze_(); }
    bool questsOpen() const;
    void holder(GameButton* button, bool show);
    void mapButton(bool show);

    engine::SceneObject* root_;
    std::function<void()> clickMap_, clickTown_, clickQuests_, clickMaze_;
};

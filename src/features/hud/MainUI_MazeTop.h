#pragma once
#include <any>
#include <vector>

#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "protocol/schema/records.pb.h"
#include "ui/GameButton.h"

// One hero head of the maze bar: the hero's small painting and, when dead, the grey look and the
// dead mark.
class MazeHeroHead {
public:
    explicit MazeHeroHead(engine::SceneObject* root);
    void Init(std::int64_t heroId, int index, const std::vector<std::int32_t>& status);
    void SetDieState(bool dead);
    engine::SceneObject* root() const { return root_; }

private:
    engine::SceneObject* root_;
};

// The maze's top bar while a run is active: the run's heroes with their dead marks, the three rows
// of maze skills, the run's remaining time and the exit.
class MainUI_MazeTop {
public:
    enum class BuffType : int { Altar = 0, Random = 1, Item = 2 };

    explicit MainUI_MazeTop(engine::SceneObject* root);
    ~MainUI_MazeTop();
    MainUI_MazeTop(const MainUI_MazeTop&) = delete;
    MainUI_MazeTop& operator=(const MainUI_MazeTop&) = delete;

    void SetMazeTopIsShow(bool active);
    void Show();
    void ShowHeroUI();
    void ShowBuffUI();
    void ShowAltarBuff();
    void ShowRandomBuff();
    void ShowItemBuff();
    void UpdateBuffButton(const std::vector<msg::DMazeSkill>& skills, BuffType type, engine::SceneObject* holder);
    GameButton* GetBuffButton(engine::SceneObject* holder, int index);
    void ShowBuffIcon(GameButton* button, const msg::DMazeSkill& skill);
    void MazeBuffChange(const std::any& value);
    void RemoveIdeIcon(const std::any& value);
    void SkillSelect(const std::any&) { ShowAltarBuff(); }
    void ShowTime();
    void ExitMaze();
    void Hide() {}
    void OnUpdate() {}

    bool TimerRuns() const { return IEShowTimeAction.IsRunning(); }
    const std::vector<std::unique_ptr<MazeHeroHead>>& Heads() const { return headList; }

    GameButton* ExitButton = nullptr;
    engine::SceneObject* Rect_MercenaryHead = nullptr;
    engine::SceneObject *AltarBuff = nullptr, *RandomBuff = nullptr, *ItemBuff = nullptr;
    engine::Text* Time = nullptr;
    int heroCount = 0;
    int currentTeamId = -1;

private:
    engine::Routine showTime();
    void timeChanged() { Show(); }

    engine::SceneObject* root_;
    std::vector<std::unique_ptr<MazeHeroHead>> headList;
    engine::RoutineHandle IEShowTimeAction;
    std::vector<msg::DMazeSkill> altarSkillIds, randomSkillIds, itemSkillIds;
};

// The maze's item buttons: the trader, the use-item button and the layer's name and counter.
class MainUI_ButtonItem {
public:
    explicit MainUI_ButtonItem(engine::SceneObject* root);
    ~MainUI_ButtonItem();
    MainUI_ButtonItem(const MainUI_ButtonItem&) = delete;
    MainUI_ButtonItem& operator=(const MainUI_ButtonItem&) = delete;

    void InitUI();
    void UpdateBagButton();
    void OnShowMysteriousTrader();
    void OnShowUseItem();
    void OnShowNoItemTips();
    void SetFromDetailsIsShow(bool show);

    GameButton *mysteriousTraderBtn = nullptr, *useItenBtn = nullptr;
    std::vector<int> mazeItemList;
    engine::Text *LayerNumText = nullptr, *BoxText = nullptr;

private:
    engine::SceneObject* root_;
};

#pragma once
// A quest's levels of one difficulty (1320) over the zoomed quest map, with the time left. The
// list is laid out by its row count in the area below the HUD's upper panels and scrolls (reusing
// its rows) past six levels or where that area is shorter; once shown it starts near the last won
// level. A playable row hands its level to the team editor.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Delegate.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/DialogWindow.h"
#include "ui/LoopListView.h"

class Window_QuestInfoScript : public DialogWindow {
public:
    struct Param {
        std::shared_ptr<::QuestInfo> QuestInfo;
        int Difficulty = 0;
        bool IsEffect = false;
    };
    static constexpr int Id = 1320;

    // The list's height and vertical place for n rows, and whether it scrolls.
    struct ListLayout {
        float height = 0, y = 0;
        bool scrolls = false;
        friend bool operator==(const ListLayout&, const ListLayout&) = default;
    };
    static ListLayout LayoutFor(int rows, bool wideScreen, float canvasHeight);
    // That layout in the area the list is given under the HUD's upper panels (`areaHeight` high):
    // rows that fit are centred in it as in the full area; a list taller than the area keeps its
    // rows' heights and scrolls within it.
    static ListLayout InArea(const ListLayout& full, float areaHeight);
    // A row's height, and how far its content is lowered, at an index of n rows.
    static std::pair<float, float> RowSize(int index, int rows);
    // The row the list starts at once shown: the last won level's index, less four from the fifth.
    static int ScrollTarget(int levelIndex) { return levelIndex < 5 ? 0 : levelIndex - 4; }
    // In an area shorter than the list, the list starts at the last won level, so that it and the
    // open one after it are in sight.
    static int ScrollTargetInArea(int levelIndex) { return std::max(ScrollTarget(levelIndex), levelIndex - 1); }

    // The rows in sight, in list order.
    std::vector<engine::SceneObject*> rows() const { return LoopListView2_Level.ShownRows(); }
    LoopListView& list() { return LoopListView2_Level; }
    void OnBackMapClick();
    void StartLevel(const QuestLevelInfo& level);
    void OnBack() override { OnBackMapClick(); }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateData();
    void OnCompleteTimer();
    void SetEndTime();
    void onFrame();
    engine::SceneObject* OnIndexByLevelItem(LoopListView& list, int index);

    Param m_Param;
    int m_LevelIndex = 0;
    bool m_DelayShow = false;
    bool cutByArea_ = false;  // the area under the HUD is shorter than the list the rows ask for
    std::vector<const QuestLevelInfo*> m_QuestLevelInfos;
    LoopListView LoopListView2_Level;
    engine::Delegate<void()> onReveal_{this, &Window_QuestInfoScript::OnCompleteTimer};
    engine::Delegate<void()> onFrame_{this, 1, [this] { onFrame(); }};
};

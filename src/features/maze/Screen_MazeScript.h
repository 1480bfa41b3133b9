#pragma once
// Screen 8: the maze mode. Outside a run it shows the list of maze modes over the first layer's
// background; when the model announces a run it swirls into the board, centred on the token, and
// forwards the server's move replies to it; a maze battle's start reply preloads the battle and
// opens the battle screen.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "ui/GameButton.h"
#include "ui/LoopListView.h"
#include "ui/UIScreen.h"

class MazeGridCtrl;
class ScreenMoveCtl;

// One row of the mode list: 0 the normal maze, 1 the big one, 2 a third mode.
class MazeLevelItemScript {
public:
    explicit MazeLevelItemScript(engine::SceneObject* row);
    void SetData(int ID, std::function<void(int)> callback, std::function<void()> hideBackObj);
    void IsShowShade(int index);
    void EnterClick();
    engine::SceneObject* row() const { return row_; }

private:
    engine::SceneObject* row_;
    int index = -1;
    std::function<void(int)> callback;
    std::function<void()> hideBackObj;
};

class Screen_MazeScript : public UIScreen {
public:
    static constexpr int Id = 8;
    Screen_MazeScript();
    ~Screen_MazeScript() override;

    void MazeChangeScene();
    void EnterMaze();
    void MazeMove(const std::any& value);
    void OnBackMapClick();
    // The back key leads where the back button does, while the button is shown: during a run the
    // board stands in its place and the key does nothing.
    void OnBack() override;
    engine::SceneObject* OnIndexByLevelItem(LoopListView& list, int index);
    void loadjAssetBeforeBattle();
    void startUtRotation(float progress, int failCount);
    void handleOnLoadAssetFinished(bool success);
    void LoadFailHandle();
    void SetCurMazeLayer(int layer);

    MazeGridCtrl* grid() const { return gridCtrl.get(); }
    LoopListView& modeList() { return levelList; }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDispose() override;

private:
    engine::SceneObject* child(std::string_view path) const;

    std::unique_ptr<MazeGridCtrl> gridCtrl;
    std::unique_ptr<ScreenMoveCtl> m_ScreenMoveCtl;
    std::vector<int> m_MazeLevelInfos;
    LoopListView levelList;
    std::vector<std::unique_ptr<MazeLevelItemScript>> levelItems;
    GameButton* GameButton_BackMap = nullptr;
    bool subscribed_ = false;
    bool preloadFailed_ = false;
    int preloadRun_ = 0;
};

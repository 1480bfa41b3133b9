#pragma once
// The chapter view (1301) over the zoomed season map: the chapter's number and name, one level
// item per normal level placed at the level's position, and the way back to the world map. A
// chapter box claim while it is open rebuilds the items.
#include <memory>
#include <vector>

#include "features/worldmap/campaign/ChapterLevelItemScript.h"
#include "ui/DialogWindow.h"
#include "ui/NotificationManager.h"

class ChapterInfo;

class Window_ChapterInfoScript : public DialogWindow {
public:
    struct Param {
        const ::ChapterInfo* ChapterInfo = nullptr;
        bool IsEffect = false;
    };
    static constexpr int Id = 1301;

    const std::vector<std::unique_ptr<ChapterLevelItemScript>>& items() const { return items_; }
    void OnBackMapClick();
    void OnBack() override { OnBackMapClick(); }

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void UpdateData();
    void OnChapterLevelRefreshBox();

    Param param_;
    engine::SceneObject* content_ = nullptr;
    std::vector<std::unique_ptr<ChapterLevelItemScript>> items_;
    MsgCallbackForVoid onRefreshBox_{this, &Window_ChapterInfoScript::OnChapterLevelRefreshBox};
};

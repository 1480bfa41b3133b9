#pragma once
// One chapter place of a season map: the open entrance with the chapter's button (number, name,
// coins, the box marker, its idle and working decorations), or the lock with the count-down to the chapter's opening. The place
// reads its chapter's state again every tenth frame, so a chapter opens on time without a message.
#include <functional>

#include "engine/SceneObject.h"
#include "features/worldmap/campaign/WorldMapModel.h"

class WorldMapChapterItemScript {
public:
    explicit WorldMapChapterItemScript(engine::SceneObject* place);

    void SetData(const ChapterInfo& chapter, std::function<void()> onTap);
    void OnFrame();
    void CrossFadeAlpha(float alpha, bool play, float duration);
    void OnPolygonClick();
    const ChapterInfo* chapter() const { return m_ChapterInfo; }
    engine::SceneObject* place() const { return place_; }

private:
    engine::SceneObject* find(std::string_view path) const;
    void SetLockTime();
    void SetChapterState(ChapterState state);
    void UpdateButton();
    static bool ChapterViewActive();

    engine::SceneObject* place_;
    const ChapterInfo* m_ChapterInfo = nullptr;
    ChapterState m_ChapterState = ChapterState::Lock;
    ChapterBoxState m_ChapterBoxState = ChapterBoxState::Lock;
    std::function<void()> m_Callback;
};

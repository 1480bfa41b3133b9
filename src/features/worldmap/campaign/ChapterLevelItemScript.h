#pragma once
// One level of a chapter over the zoomed map (an entry of window 1301): its marker at the level's
// place with the look of its type and state, the path dots, the coins of its stage, the special
// skill badge, and on the chapter's last level the chapter box. A tap opens the level window, or
// the box window for the box.
#include <any>
#include <string>
#include <utility>

#include "engine/Delegate.h"
#include "engine/ObjectRef.h"
#include "engine/SceneObject.h"

class ChapterInfo;
class LevelInfo;

class ChapterLevelItemScript {
public:
    // The guide's steps that point at the attack buttons of the first levels; the chapter window
    // takes them back when it closes.
    static constexpr std::pair<int, int> kGuideSteps[] = {{10101, 60003}, {10102, 90001},  {10103, 90010},
                                                          {10104, 100000}, {10105, 130002}, {10201, 200004}};
    static constexpr const char* kBossEffect = "UI_tx_shimingweitx";

    explicit ChapterLevelItemScript(engine::SceneObject& item);
    ~ChapterLevelItemScript();
    ChapterLevelItemScript(const ChapterLevelItemScript&) = delete;
    ChapterLevelItemScript& operator=(const ChapterLevelItemScript&) = delete;

    void SetData(int index, const ChapterInfo& chapter, const LevelInfo& level, bool isLast, std::any data, bool play);
    engine::SceneObject& item() const { return item_; }
    const LevelInfo* levelInfo() const { return m_LevelInfo; }
    void OnAtkClick();
    void OnBoxClick(bool canGet);
    std::string BoxPicture() const;
    void OnCompleteTimer();
    void StopReveal();
    engine::SceneObject* bossEffect() const { return m_BossBodyEffect.get(); }

private:
    engine::SceneObject* find(std::string_view path) const;
    void UpdateView();
    void SetLevelType();
    void SetLevelState();
    void SetLastLevelState();
    void SetEffect();
    void ReturnBossEffect();
    void LoadBossFigure(const std::string& name, float scale);

    engine::SceneObject& item_;
    const ChapterInfo* m_ChapterInfo = nullptr;
    const LevelInfo* m_LevelInfo = nullptr;
    bool m_IsLast = false, m_IsEffect = false;
    int m_CurCoin = 0, m_MaxCoin = 0;
    std::any m_Data;
    engine::WeakRef<engine::SceneObject> m_BossBodyEffect;
    // Counts the fills: a figure whose load finishes after the item was filled again is dropped.
    int fills_ = 0;
    engine::Delegate<void()> onReveal_{this, &ChapterLevelItemScript::OnCompleteTimer};
};

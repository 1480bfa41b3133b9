#pragma once
// One level row of the quest info window: stage number, the dots down to the next row, the marks
// of its state (locked, playable, won), its energy cost and recommended power with their tips, its
// rewards and its name. The whole row is the button; only a playable row runs the window's action.
// Rows are reused by the window's recycling list, so each fill takes the level's state anew.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/RectTransform.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/GameButton.h"
#include "ui/NotificationManager.h"

class AwardItemScript1;

class QuestActiveLevelItemScript : public engine::Copyable<QuestActiveLevelItemScript> {
public:
    // The reward cells a row holds; a level with fewer rewards leaves the rest hidden.
    static constexpr int kAwardCells = 3;
    // The row of a list object, made on it the first time.
    static QuestActiveLevelItemScript& Of(engine::SceneObject& row);

    void SetData(std::shared_ptr<QuestInfo> quest, const QuestLevelInfo* level, bool isLast, bool play,
                 std::function<void()> callback);
    void SetSizeDelta(engine::Vector2 size, int type);
    void SetPoint(int num);
    void OnItemClick();
    void OnConsumeItem1Click();
    void OnConsumeItem2Click();
    QuestLevelState state() const { return m_QuestLevelState; }
    const QuestLevelInfo* level() const { return m_QuestLevelInfo; }

    static std::string EnergyText(int energy, std::int64_t held);

protected:
    void OnDestroy() override;

private:
    void bind();
    void listen(bool on);
    void UpdateView();
    void SetPoints();
    void SetState();
    void SetAwardItems();
    void OnSettingLanguageChange();

    bool bound_ = false;
    engine::WeakRef<engine::RectTransform> Rect_Item, Rect_Content;
    engine::WeakRef<GameButton> GameButton_Item, GameButton_Item1, GameButton_Item2;
    engine::WeakRef<engine::SceneObject> Rect_Points, Rect_Working, Rect_Pass, Rect_Lock, Rect_Consume, Rect_Awards,
        Rect_Difficulty;
    std::vector<engine::WeakRef<engine::Image>> Image_Points;
    engine::WeakRef<engine::Text> Text_Index, Text_ItemNum1, Text_ItemNum2, Text_Difficulty;
    std::vector<engine::WeakRef<AwardItemScript1>> AwardItemScripts;

    std::shared_ptr<QuestInfo> m_QuestInfo;
    const QuestLevelInfo* m_QuestLevelInfo = nullptr;
    QuestLevelState m_QuestLevelState = QuestLevelState::None;
    bool m_IsLast = false;
    std::function<void()> m_ItemClick;
    MsgCallbackForVoid onLanguage_{this, 1, [this] { OnSettingLanguageChange(); }};
};

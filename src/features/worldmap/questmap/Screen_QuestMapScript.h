#pragma once
// The event quest map (screen 6): a button per offered quest at its place on the map, which plays
// the quest's opening story once and zooms into the quest's level list, or opens the month race's
// own window. Back on the map it returns to the point it left.
#include <map>
#include <memory>

#include "features/home/scene/ScreenMoveCtl.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/UIScreen.h"

class Screen_QuestMapScript : public UIScreen {
public:
    using Param = param::Screen_QuestMapScript;
    static constexpr float kEnterScale = 2.0f;
    ~Screen_QuestMapScript() override;

    QuestMapState viewState() const { return state_; }
    const std::map<std::int32_t, engine::SceneObject*>& buttons() const { return buttons_; }
    void OnQuestClick(std::int32_t questId);
    void EnterQuestInfo(const std::shared_ptr<QuestInfo>& quest, int difficulty, bool isEffect);
    void EnterQuestMap(bool isEffect);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetQuestItems();
    void AddQuestItem(const std::shared_ptr<QuestInfo>& quest);
    void FillItem(engine::SceneObject& item, const QuestInfo& quest);
    void SetChapterAlpha(bool shown);
    engine::Vector2 SetScreenPoint(engine::Vector2 point);
    void PlaceMap(float scale, engine::Vector2 at);
    void SetQuestMapState(QuestMapState state);
    void listen(bool on);
    void onQuestChange(const std::any&) { SetQuestItems(); }

    Param param_;
    QuestMapState state_ = QuestMapState::QuestMap;
    bool listening_ = false;
    std::unique_ptr<ScreenMoveCtl> moveCtl_;
    engine::SceneObject* mapRoot_ = nullptr;
    std::map<std::int32_t, engine::SceneObject*> buttons_;
    MsgCallbackForVoid onBack_{this, 1, [this] { EnterQuestMap(true); }};
    MsgCallback onChange_{this, &Screen_QuestMapScript::onQuestChange};
};

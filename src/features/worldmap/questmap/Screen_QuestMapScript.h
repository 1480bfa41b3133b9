#pragma once
// The event quest map (screen 6): a button per offered quest at its place on the map, which plays
// the quest's opening story once and zooms into the quest's level list, or opens the month race's
// own window. Back on the map it returns to the point it left.
#include <map>
#include <memory>

#include "features/viewparts/ScreenMoveCtl.h"
#include "features/worldmap/questmap/QuestMapItems.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "ui/NotificationManager.h"
#include "ui/ShellParams.h"
#include "ui/UIScreen.h"

class Screen_QuestMapScript : public UIScreen {
public:
    using Param = param::Screen_QuestMapScript;
    ~Screen_QuestMapScript() override;

    QuestMapState viewState() const { return state_; }
    // The quest buttons by quest id, as the map shows them.
    std::map<std::int32_t, engine::SceneObject*> buttons() const;
    QuestMapItemScript* item(std::int32_t questId) const;
    void OnQuestClick(const std::shared_ptr<QuestInfo>& quest);
    void EnterQuestInfo(const std::shared_ptr<QuestInfo>& quest, int difficulty, bool isEffect);
    void EnterQuestMap(bool isEffect);
    void OnScreenActive(const std::any& value);
    void OnEnterQuestInfo(const std::any& value);

protected:
    void OnInit() override;
    void OnData() override;
    void OnOpen() override;
    void OnClose() override;
    void OnBack() override;

private:
    void SetQuestItems();
    void AddQuestItem(const std::shared_ptr<QuestInfo>& quest);
    void onFrame();
    void SetChapterAlpha(float alpha, bool play);
    engine::Vector2 SetScreenPoint(engine::Vector2 point);
    void RecordScreenPoint();
    void SetQuestMapState(QuestMapState state);
    void listen(bool on);
    void OnQuestUpdate(const std::any& value);
    void OnQuestAdd(const std::any& value);
    void OnQuestDel(const std::any& value);
    // A quest's start, once its opening story is over (or was seen before).
    void StartQuest(const std::shared_ptr<QuestInfo>& quest, int difficulty);
    static bool FunctionOpen(const char* switchKey);

    Param param_;
    QuestMapState state_ = QuestMapState::QuestMap;
    bool listening_ = false;
    std::unique_ptr<ScreenMoveCtl> moveCtl_;
    engine::SceneObject* mapRoot_ = nullptr;
    std::map<std::int32_t, std::unique_ptr<QuestMapItemScript>> items_;
    engine::Delegate<void()> onFrame_{this, &Screen_QuestMapScript::onFrame};
    MsgCallbackForVoid onBack_{this, 1, [this] { EnterQuestMap(true); }};
    MsgCallback onUpdate_{this, &Screen_QuestMapScript::OnQuestUpdate};
    MsgCallback onAdd_{this, &Screen_QuestMapScript::OnQuestAdd};
    MsgCallback onDel_{this, &Screen_QuestMapScript::OnQuestDel};
    MsgCallback onScreenActive_{this, &Screen_QuestMapScript::OnScreenActive};
    MsgCallback onJump_{this, &Screen_QuestMapScript::OnEnterQuestInfo};
};

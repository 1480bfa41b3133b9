#pragma once
// The main interface's quest button: a plain look, the month race look while a race is open, or
// the special look while a rare quest is offered. The view template places it on the button with
// its three look children; nothing else holds it. It also queues the race's opening prompt, once
// per race.
#include "engine/Component.h"
#include "features/worldmap/questmap/QuestMapModel.h"

class GameButtonQuestScript : public engine::Copyable<GameButtonQuestScript> {
public:
    // Makes the component known to the view templates.
    static void Register();

    void SetMonthRaceState();
    void CheckFunctionBtnOpen() { SetMonthRaceState(); }
    QuestMapModel::QuestButtonLook look() const { return look_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    QuestMapModel::QuestButtonLook look_ = QuestMapModel::QuestButtonLook::None;
    bool listening_ = false;
};

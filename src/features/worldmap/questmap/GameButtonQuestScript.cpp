/*
 * Keeps the quest button's look up to date by asking QuestMapModel for it with the player's level
 * and switching three named children to match. The look is set on Awake, then refreshed by frame
 * count and whenever the main interface's function buttons are checked. The listener joins in
 * Start and leaves in OnDestroy, with listening_ keeping the two paired.
 */
#include "features/worldmap/questmap/GameButtonQuestScript.h"

#include <utility>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ViewTemplate.h"
#include "state/PlayerModel.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"

namespace {
// Start and OnDestroy each build a callback here from the same object and method, so that the
// removal names the listener that was added.
MsgCallbackForVoid Listener(GameButtonQuestScript* self) { return {self, &GameButtonQuestScript::CheckFunctionBtnOpen}; }
}  // namespace

void GameButtonQuestScript::Register() {
    if (engine::ViewTemplate::IsRegistered("GameButtonQuestScript")) return;
    engine::ViewTemplate::RegisterComponent("GameButtonQuestScript",
                                            [](engine::SceneObject& o, const nlohmann::json&, engine::TemplateBuild&) {
                                                o.AddComponent<GameButtonQuestScript>();
                                            });
}

void GameButtonQuestScript::Awake() { SetMonthRaceState(); }

void GameButtonQuestScript::Start() {
    if (listening_) return;
    listening_ = true;
    NotificationManager::Instance().Add(ApplicationCMD::CheckMainUIFunctionBtnOpen, Listener(this));
}

void GameButtonQuestScript::OnDestroy() {
    if (listening_) NotificationManager::Instance().Remove(ApplicationCMD::CheckMainUIFunctionBtnOpen, Listener(this));
    listening_ = false;
}

void GameButtonQuestScript::Update() {
    // Runs on frames 0, 10, 20 and so on, about six times a second at 60 frames.
    if (engine::Time::frameCount() % 10 == 0) SetMonthRaceState();
}

// Exactly one look shows; below the quests' level, and without a race or rare quest, the plain one.
void GameButtonQuestScript::SetMonthRaceState() {
    using Look = QuestMapModel::QuestButtonLook;
    look_ = QuestMapModel::Instance().SetMonthRaceState(PlayerModel::Instance().Level);
    const std::pair<const char*, Look> looks[] = {
        {"Rect_None", Look::None}, {"Rect_MonthRace", Look::MonthRace}, {"Rect_Special", Look::Special}};
    // A child missing from the template is skipped and the others still switch.
    for (const auto& [name, which] : looks)
        if (engine::Transform* child = transform().Find(name)) child->gameObject().SetActive(which == look_);
}

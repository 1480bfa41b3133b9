/*
 * Wires the buttons of two context menus to replaceable actions and places the menus beside a
 * given point. Start attaches the click handlers once, while InitUI stores new actions and
 * positions the menu, so a menu can be shown again with other actions without adding handlers.
 */
#include "ui/QuestMenuTipScript.h"

#include "engine/Selectable.h"
#include "foundation/EventHelper.h"
#include "ui/GameButton.h"
#include "ui/TipPlacement.h"

namespace {
// The handler keeps a pointer to the action and reads it at each click, so InitUI may run before
// or after Start. The pointed-to member must outlive the handler. A missing button is skipped.
void wire(engine::Component& menu, const char* button, std::function<void()>* action) {
    if (auto* b = TipPlacement::Named<GameButton>(menu, button))
        b->onEnableClick().AddListener(engine::UIEvent<>::Handler([action] {
            if (*action) EventHelper::Instance.Do(*action);
        }));
}

void place(engine::Component& menu, engine::Vector3 position, float maxX) {
    engine::RectTransform* rect = TipPlacement::RectOf(menu);
    TipPlacement::PopIn(rect);
    if (!rect) return;
    rect->SetPosition(position);
    // Rebuilt before PlaceBeside, so that step finds the menu already laid out.
    TipPlacement::RebuildLayout(rect);
    TipPlacement::PlaceBeside(*rect, position, maxX, 220, -520, 590);
}
}  // namespace

void QuestMenuTipScript::Start() {
    wire(*this, "GameButton1", &m_Callback1);
    wire(*this, "GameButton2", &m_Callback2);
}

void QuestMenuTipScript::InitUI(engine::Vector3 position, std::function<void()> callback1, std::function<void()> callback2) {
    m_Callback1 = std::move(callback1);
    m_Callback2 = std::move(callback2);
    place(*this, position, 200);
}

void AllianceWarMenuTipScript::Start() {
    wire(*this, "GameButton1", &m_Callback1);
    wire(*this, "GameButton2", &m_Callback2);
    wire(*this, "GameButton3", &m_Callback3);
}

void AllianceWarMenuTipScript::InitUI(engine::Vector3 position, std::function<void()> callback1,
                                      std::function<void()> callback2, std::function<void()> callback3) {
    m_Callback1 = std::move(callback1);
    m_Callback2 = std::move(callback2);
    m_Callback3 = std::move(callback3);
    place(*this, position, 280);
}

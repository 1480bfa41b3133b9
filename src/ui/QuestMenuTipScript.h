#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Vector3.h"

// The context menus of the quest map (tip element 18, two buttons) and the alliance war map (tip
// element 19, three): each button runs its action when one is set; the callers' actions hide the
// menu through the tip manager.
class QuestMenuTipScript : public engine::Copyable<QuestMenuTipScript> {
public:
    void InitUI(engine::Vector3 position, std::function<void()> callback1, std::function<void()> callback2);

    std::function<void()> m_Callback1, m_Callback2;

protected:
    void Start() override;
};

class AllianceWarMenuTipScript : public engine::Copyable<AllianceWarMenuTipScript> {
public:
    void InitUI(engine::Vector3 position, std::function<void()> callback1, std::function<void()> callback2,
                std::function<void()> callback3);

    std::function<void()> m_Callback1, m_Callback2, m_Callback3;

protected:
    void Start() override;
};

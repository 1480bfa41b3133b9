#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Vector3.h"

class GameButton;

// The mission box tip (tip element 13): skipping the box's wait costs gems, paid through the gem
// dialog; too few gems lead to the not-enough-gems dialog and the action does not run.
class MissionBoxTipsScript : public engine::Copyable<MissionBoxTipsScript> {
public:
    void InitCommonTipUI(const std::string& titleID, engine::Vector3 position, std::function<void()> callAction,
                         std::int32_t diamond);

    std::function<void()> CallBack;
    std::int32_t diamond = 0;

protected:
    void Start() override;

private:
    void OnSkip(GameButton*) { skip(); }
    void skip();
};

// The head item tip (tip element 17): a head photo or pin previewed on the player's own head.
class HeadItemTipsScript : public engine::Copyable<HeadItemTipsScript> {
public:
    void InitTipUI(int sn, engine::Vector3 position);
};

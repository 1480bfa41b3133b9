#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"

// One toast on screen: its label rises from below its start and fades as its view template sets,
// then runs its end action and destroys itself. The rise and fade run on unscaled time, so a toast
// shown while the game's time is paused still leaves.
class DriftMessageItem : public engine::Copyable<DriftMessageItem> {
public:
    engine::ObjectRef<engine::Text> Text_MessageInfo;
    engine::Vector3 startPos{0, -100, 0};
    std::function<void()> callBack;
    int space = 20;

    // The rise and the fade as the template sets them.
    engine::Vector3 moveTo{0, 200, 0};
    float moveDuration = 1.5f;
    float alphaFrom = 1.0f, alphaTo = 0.0f, alphaDuration = 1.5f, alphaDelay = 0.0f;

    void InitInfo(const std::string& info, std::function<void()> ac);

protected:
    void play();
};

// A toast with a second, number line.
class DriftImageMessageItem : public engine::Copyable<DriftImageMessageItem, DriftMessageItem> {
public:
    engine::ObjectRef<engine::Text> numText;

    void InitInfo(const std::string& info, const std::string& num, std::function<void()> ac);
};

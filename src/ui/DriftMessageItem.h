#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/ObjectRef.h"
#include "engine/Vector3.h"
#include "foundation/UTweener.h"

// One toast on screen: it rises from below its start and fades by the tweens of its view template,
// then runs its end action and destroys itself. The templates run both tweens on unscaled time, so a
// toast shown while the game's time is paused still leaves.
class DriftMessageItem : public engine::Copyable<DriftMessageItem> {
public:
    engine::ObjectRef<engine::Text> Text_MessageInfo;
    engine::ObjectRef<UTweenPosition> Position;
    engine::ObjectRef<UTweenAlpha> Alpha;
    engine::Vector3 startPos{0, -100, 0};
    std::function<void()> callBack;
    int space = 20;

    void InitInfo(const std::string& info, std::function<void()> ac);

protected:
    void play();

private:
    void ended();
};

// A toast with a second, number line.
class DriftImageMessageItem : public engine::Copyable<DriftImageMessageItem, DriftMessageItem> {
public:
    engine::ObjectRef<engine::Text> numText;

    void InitInfo(const std::string& info, const std::string& num, std::function<void()> ac);
};

#pragma once
#include <memory>

#include "features/viewparts/ScreenMoveParam.h"

namespace engine {
class SceneObject;
}

// A developer's panel over a map screen's pan and zoom tuning: eleven input fields of the screen's
// view, each showing one value and storing what is typed into it. The tuning must outlive the panel;
// a field edited after the panel is gone changes nothing.
class SetScreenMoveParam {
public:
    SetScreenMoveParam(engine::SceneObject* viewRoot, ScreenMoveParam& param);

    // What a typed text stores: a number, or 0 for one that does not read as a finite number.
    static float Parse(const std::string& text);

private:
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

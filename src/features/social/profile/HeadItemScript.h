#pragma once
// The avatar cells of the naming and the picker: a head photo or frame cell (`HeadItemScript`) and
// a pin cell (`HeadPinItemScript`), each marking the pending choice it shows and choosing it on a tap.
#include <functional>

#include "engine/SceneObject.h"

class ConfHeadPhoto;

struct HeadItemScript {
    static constexpr const char* Template = "Window_SetNameAndHead/HeadItem";
    static engine::SceneObject* GetHeadItemScript(engine::SceneObject* parent);
    // A tap sets the pending head photo (type 2) or frame (type 1), then runs `preview` and `redraw`.
    static void InitUI(engine::SceneObject* cell, const ConfHeadPhoto& row, std::function<void()> preview,
                       std::function<void()> redraw);
};

struct HeadPinItemScript {
    static constexpr const char* Template = "Window_SetNameAndHead/HeadPinItem";
    static engine::SceneObject* GetHeadPinItemScript(engine::SceneObject* parent);
    // No row is the no-pin choice, whose sn is 0; a tap sets the pending pin, then runs both actions.
    static void InitUI(engine::SceneObject* cell, const ConfHeadPhoto* row, std::function<void()> ac,
                       std::function<void()> ac2);
};

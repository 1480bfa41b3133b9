#pragma once
#include "engine/SceneObject.h"

// A window's list area is either the row holder itself or a scroll area whose content holds the
// rows; the windows bind the area by its name and fill whichever it is.
struct ListArea {
    // The scroll content when the area scrolls, else the area; null stays null.
    static engine::SceneObject* Rows(engine::SceneObject* area);
};

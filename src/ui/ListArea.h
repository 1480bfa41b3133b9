#pragma once
#include "engine/SceneObject.h"

// A window's list area is either the row holder itself or a scroll area whose content holds the
// rows; the windows bind the area by its name and fill whichever it is.
struct ListArea {
    // The scroll content when the area scrolls, else the area; null stays null.
    static engine::SceneObject* Rows(engine::SceneObject* area);
    // Lays the filled rows out and lets the area take drags only when they outgrow its scroll's
    // viewport, so a drag over a few rows still reaches the list the area stands in; rows that fit
    // stand at the list's start.
    static void ScrollIfOutgrown(engine::SceneObject* area);
};

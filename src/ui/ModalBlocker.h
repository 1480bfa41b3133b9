#pragma once
#include <functional>

#include "engine/Graphic.h"
#include "engine/Transform.h"

// The parent's full-size "ModalBlocker" child: a black image at `alpha` that takes the clicks
// meant for what lies beneath and hands them to `onClick`. An existing blocker is returned as it
// is, click and all.
engine::Image* AddModalBlocker(engine::Transform& parent, std::function<void()> onClick, float alpha);

#pragma once
#include "engine/Transform.h"
#include "engine/Vector3.h"

// The press-scale tween of the tweened buttons: circular ease-in-out on unscaled time, replacing
// any scale tween the target still runs.
void PressScale(engine::Transform& target, engine::Vector3 to, float duration);

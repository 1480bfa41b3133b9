#pragma once
#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

// Turns its object steadily about its own axes.
class Rotato_OBJ : public engine::Copyable<Rotato_OBJ> {
public:
    // Degrees per second about x, y and z.
    engine::Vector3 rotate;

protected:
    void Update() override { transform().Rotate(rotate * engine::Time::deltaTime()); }
};

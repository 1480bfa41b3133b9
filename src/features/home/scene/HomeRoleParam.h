#pragma once
#include "engine/Component.h"

// Speeds a designer can attach to tune the walkers and flyers of the home scene by hand. Nothing in
// the client hands one over, so the table speeds rule unless a walker or flyer is given one.
class HomeRoleParam : public engine::Component {
public:
    float birdMoveSpeed = 30.0f;
    float dragonMoveSpeed = 25.0f;
    float personMoveSpeed = 12.0f;
};

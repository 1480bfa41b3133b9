#pragma once
#include "engine/Component.h"

// The base drawing order of the renderer on its object, for the order lifts above it.
class SortingOrderScript : public engine::Copyable<SortingOrderScript> {
public:
    int SortingOrder = 0;
};

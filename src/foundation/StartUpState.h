#pragma once
#include "engine/Event.h"
#include "foundation/GlobalConstants.h"

// The start-up state's changes, told as they are made: the start window reads the state once a
// frame, but a state may be set and left again within one frame (the login endpoint's answer and
// the notch query), and whoever follows the start-up must see every one. Main thread only.
class StartUpState {
public:
    // Sets GlobalConstants::initializeState and, when it changed, tells the listeners.
    static void Set(InitializeState state);
    static engine::Event<void(InitializeState)>& OnChange();
};

/*
 * The new state is stored before the listeners run, so one that reads the global sees the value it
 * was handed.
 */
#include "foundation/StartUpState.h"

void StartUpState::Set(InitializeState state) {
    if (GlobalConstants::initializeState == state) return;
    GlobalConstants::initializeState = state;
    OnChange().Invoke(state);
}

engine::Event<void(InitializeState)>& StartUpState::OnChange() {
    static engine::Event<void(InitializeState)> event;
    return event;
}

#pragma once

// Adds the player-state handlers to the handler registry, before MessageManger.Init binds them.
class StateHandlers {
public:
    static void Add();
};

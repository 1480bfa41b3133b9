#pragma once

// The player state's part of start-up: its handlers join the handler registry (before
// MessageManger.Init binds them), and the connection layer's questions about the player are
// answered from the player models.
class StateLayer {
public:
    static void Start();
};

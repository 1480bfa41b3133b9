#pragma once

// The app shell's part of start-up: the analytics collector hears the table rules' level events and
// reads the player it reports from the player state, and the platform bridge's analytics calls of
// the layers below go to the bridge.
class ShellLayer {
public:
    static void Start();
};
